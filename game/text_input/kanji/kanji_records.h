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
