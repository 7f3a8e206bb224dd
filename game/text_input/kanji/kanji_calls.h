// What the kana-kanji engine shares between its files: the callees it reaches by name (the
// dictionary's file service, the number candidates, the conversion request that opens the
// dictionary), and the checks that keep its tables' addresses inside the tables.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/records/module_range.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/routine_pointer.h"

namespace kanji {

// The file service, the number candidates of one number mode and the conversion request 28.
extern port_named<int32_t(const char*)> rom_open;
extern port_named<int32_t(int32_t)> rom_close;
extern port_named<int32_t(int32_t, uint8_t*, int32_t)> rom_read;
extern port_named<int32_t(int32_t, int32_t, int32_t)> rom_seek;
extern port_named<int32_t(int32_t, const uint8_t*, int32_t)> rom_write;
extern port_named<int32_t(int32_t, int32_t, int32_t, int32_t)> number_candidates;
extern port_named<int32_t()> open_dic_request;

// The univ pool's allocator, the release of a chain, the window's first group, the segment
// length, the segment-head and following-word searches, the temp record's word encoding, the
// dictionary's learning and registration, the reading renderers and the window's drawing.
extern port_named<int32_t()> alloc_block;
extern port_named<int32_t(uint32_t)> free_block;
extern port_named<int32_t(uint32_t)> free_chain;
extern port_named<int32_t()> first_group;
extern port_named<int32_t(int32_t)> segment_length;
extern port_named<int32_t(int32_t)> no_segment_head;
extern port_named<int32_t(int32_t, int32_t, int32_t, int32_t)> following_words;
extern port_named<int32_t(uint32_t)> free_following;
extern port_named<int32_t(uint32_t, uint32_t)> encode_word;
extern port_named<int32_t(uint32_t)> encoded_length;
extern port_named<int32_t(uint32_t, int32_t, uint32_t, int32_t)> learn_choice;
extern port_named<int32_t(uint32_t)> register_word;
extern port_named<int32_t(int32_t, int32_t, uint32_t)> render_reading;
extern port_named<int32_t(int32_t, int32_t, int32_t, uint32_t)> reading_text;
extern port_routine<int32_t()> draw_window;

constexpr uint32_t page_buffers = 10;
constexpr uint32_t temp_page_count = 8;
constexpr uint32_t bucket_count = 80;
constexpr uint32_t node_count = 512;
constexpr uint32_t entid_count = 128;
constexpr int32_t index_keys = 1024;
constexpr uint32_t key_bytes = 4;
// Where the file's parts begin.
constexpr int32_t index_offset = 1024;
constexpr int32_t temp_offset = 5120;
constexpr int32_t pages_offset = 13312;

constexpr uint32_t pool_blocks = 2000;
constexpr uint32_t position_count = 80;
constexpr uint32_t reading_cells = 48;
constexpr uint32_t store_bytes = 1024;
// The Shift-JIS text of display codes needs a byte a code and its NUL.
constexpr uint32_t sjis_room = 160;

// A record of type T at a module address, or nullptr when it would lie outside module memory or
// off its alignment.
template <typename T>
inline T* record_at(uint32_t address) {
  if (!port_in_module(address, sizeof(T)) || address % alignof(T) != 0) return nullptr;
  return port_at<T>(address);
}

// A block of the univ pool at a module address, or nullptr when the address is none.
UNIV_BLOCK* pool_block(uint32_t address);
inline KOUHO* kouho_at(uint32_t address) { return reinterpret_cast<KOUHO*>(pool_block(address)); }
// The record of reading position pos, or nullptr outside the 80.
HCHAR* position_record(int32_t pos);
// The last node of the candidate that begins at c: nullptr when a link leads to no block or the
// walk uses up budget, the nodes a whole walk may visit (the pool's size).
KOUHO* candidate_end(uint32_t c, uint32_t& budget);
// A candidate's learned priority (0 = none).
int16_t learned_priority(const KOUHO* k);
// The candidate's word part as Shift-JIS in dst (sjis_room bytes), made through meanbuf;
// returns its length.
int32_t word_part_text(uint32_t c, uint8_t* dst);

// The page-cache buffer at a module address, or nullptr when it is not one of page_tab's.
PAGE_BUF* cache_buffer(uint32_t address);
// The node at a module address, or nullptr when it is not one of node_tab's.
HASH_NODE* hash_node(uint32_t address);
// Index key i (4 bytes, NUL-padded).
inline const uint8_t* index_key(int32_t i) { return &mainindex[static_cast<uint32_t>(i) * key_bytes]; }

}  // namespace kanji
