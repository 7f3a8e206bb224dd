// What the kana-kanji engine shares between its files: the callees it reaches by name (the
// dictionary's file service, the number candidates, the conversion request that opens the
// dictionary), and the checks that keep its tables' addresses inside the tables.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"

namespace kanji {

// The file service, the number candidates of one number mode and the conversion request 28.
extern port_named<int32_t(const char*)> rom_open;
extern port_named<int32_t(int32_t)> rom_close;
extern port_named<int32_t(int32_t, uint8_t*, int32_t)> rom_read;
extern port_named<int32_t(int32_t, int32_t, int32_t)> rom_seek;
extern port_named<int32_t(int32_t, const uint8_t*, int32_t)> rom_write;
extern port_named<int32_t(int32_t, int32_t, int32_t, int32_t)> number_candidates;
extern port_named<int32_t()> open_dic_request;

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

// The page-cache buffer at a module address, or nullptr when it is not one of page_tab's.
PAGE_BUF* cache_buffer(uint32_t address);
// The node at a module address, or nullptr when it is not one of node_tab's.
HASH_NODE* hash_node(uint32_t address);
// Index key i (4 bytes, NUL-padded).
inline const uint8_t* index_key(int32_t i) { return &mainindex[static_cast<uint32_t>(i) * key_bytes]; }

}  // namespace kanji
