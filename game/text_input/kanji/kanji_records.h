// The kana-kanji engine's records: the kana buffer's cells, the page cache's buffers, the hash
// index's nodes and the entry-id table's entries. Addresses are module addresses (u32).
#pragma once
#include <stddef.h>
#include <stdint.h>

struct KANA_CELL {
  uint16_t code;  // +0: JIS code of a two-byte character, or the byte of a one-byte one
  uint16_t gap2;
  int32_t bytes;  // +4: 1 or 2
};
static_assert(offsetof(KANA_CELL, bytes) == 4);
static_assert(sizeof(KANA_CELL) == 8);

constexpr uint32_t dic_page_size = 1024;

struct PAGE_BUF {
  int32_t page;  // +0: main page held, -1 when empty
  int32_t dirty;  // +4: 1 when changed since read
  uint32_t next;  // +8: next buffer of the recency list, 0 after the last
  uint8_t image[dic_page_size];  // +12
};
static_assert(offsetof(PAGE_BUF, dirty) == 4);
static_assert(offsetof(PAGE_BUF, next) == 8);
static_assert(offsetof(PAGE_BUF, image) == 12);
static_assert(sizeof(PAGE_BUF) == 1036);

struct HASH_NODE {
  uint32_t record;  // +0: the temp record
  uint32_t next;  // +4: next node of the bucket's chain or of the free list
};
static_assert(sizeof(HASH_NODE) == 8);

struct ENTID {
  uint8_t count;  // +0: use count, 0 = free
  uint8_t rtime;  // +1: recency
  uint16_t key1;  // +2
  int16_t key2;  // +4
  int16_t tempoffset;  // +6: -1 = none
};
static_assert(offsetof(ENTID, key1) == 2);
static_assert(offsetof(ENTID, key2) == 4);
static_assert(offsetof(ENTID, tempoffset) == 6);
static_assert(sizeof(ENTID) == 8);

// The univ pool's block: candidate nodes, candidate lists, word-structure nodes and the records
// the learning reads are laid over one. A free block links the next free one in its first word.
constexpr uint32_t univ_block_size = 24;
struct UNIV_BLOCK {
  uint32_t next_free;
  uint8_t rest[univ_block_size - 4];
};
static_assert(sizeof(UNIV_BLOCK) == 24);

// A candidate node. The first node of a candidate carries the consumed length and the
// identifier; a continuation node only its flags, its piece of the text and the link.
constexpr uint32_t kouho_piece_size = 10;
constexpr uint8_t kouho_continues = 0x01;
constexpr uint8_t kouho_raw = 0x80;
struct KOUHO {
  uint8_t flags;  // +0: bit 0 a continuation node follows; bit 7 raw (the reading itself)
  uint8_t text[kouho_piece_size];  // +1: piece of the word, Shift-JIS, NUL-terminated
  uint8_t consumed;  // +11: reading characters the word part covers
  uint8_t id[8];  // +12: entry-id index (bytes 0-3), learned priority (s16, bytes 6-7); all 0xFF none
  uint32_t next;  // +20: next node; the last node of a candidate links the next candidate
};
static_assert(offsetof(KOUHO, text) == 1);
static_assert(offsetof(KOUHO, consumed) == 11);
static_assert(offsetof(KOUHO, id) == 12);
static_assert(offsetof(KOUHO, next) == 20);
static_assert(sizeof(KOUHO) == univ_block_size);

// A candidate list of the merge: its word information, the priority of its first candidate, its
// chain and the next list.
struct KH_LIST {
  uint32_t info;  // +0: WORD_INFO
  uint16_t key;  // +4
  uint16_t gap6;
  uint32_t chain;  // +8
  uint32_t next;  // +12
};
static_assert(offsetof(KH_LIST, key) == 4);
static_assert(offsetof(KH_LIST, chain) == 8);
static_assert(offsetof(KH_LIST, next) == 12);
static_assert(sizeof(KH_LIST) <= univ_block_size);

// The word information a dictionary search gives: it begins as a word-structure node does, then
// the base priority of its candidates.
struct WORD_INFO {
  int16_t length;  // +0: reading characters
  uint8_t pos;  // +2: part of speech
  uint8_t form;  // +3
  int16_t priority;  // +4: base priority
  uint16_t gap6;
};
static_assert(offsetof(WORD_INFO, priority) == 4);
static_assert(sizeof(WORD_INFO) == 8);

// A word-structure node: a word that begins at a reading position.
struct BSMEM {
  int16_t length;  // +0: reading characters
  uint8_t pos;  // +2
  uint8_t form;  // +3
  uint32_t next;  // +4
};
static_assert(offsetof(BSMEM, next) == 4);
static_assert(sizeof(BSMEM) <= univ_block_size);

// The record of a reading position: the words that begin there, longest first, and the
// candidate chain of the segment that begins there.
struct HCHAR {
  uint32_t bsmem;  // +0
  uint32_t chain;  // +4
};
static_assert(sizeof(HCHAR) == 8);

// A word as it is registered or written as a temp record.
struct WORD_REC {
  uint32_t yomi;  // +0: reading codes
  int16_t yomi_len;  // +4
  uint8_t zero;  // +6
  uint8_t pos;  // +7
  uint8_t sub;  // +8
  uint8_t gap9[3];
  uint32_t tango;  // +12: Shift-JIS text, NUL-terminated
};
static_assert(offsetof(WORD_REC, yomi_len) == 4);
static_assert(offsetof(WORD_REC, pos) == 7);
static_assert(offsetof(WORD_REC, sub) == 8);
static_assert(offsetof(WORD_REC, tango) == 12);
static_assert(sizeof(WORD_REC) == 16);

// What the learning of a choice reads: a record naming a candidate, the learning value (of the
// chosen one) and the next record of a chain.
struct LEARN_REC {
  uint32_t candidate;  // +0
  int16_t value;  // +4
  uint16_t gap6;
  uint32_t next;  // +8
};
static_assert(offsetof(LEARN_REC, value) == 4);
static_assert(offsetof(LEARN_REC, next) == 8);
static_assert(sizeof(LEARN_REC) == 12);
