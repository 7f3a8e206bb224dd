// The temp area of the user's own words: eight 1,024-byte pages used as a ring, records
// allocated from the current page, the oldest page reused when it is full, and the hash index
// that finds a record by its reading.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/runtime/module_address.h"

using namespace kanji;

namespace kanji {

HASH_NODE* hash_node(uint32_t address) {
  uint32_t start = port_data_addr_node_tab;
  if (address < start || address >= start + port_data_size_node_tab) return nullptr;
  if ((address - start) % sizeof(HASH_NODE) != 0) return nullptr;
  return port_at<HASH_NODE>(address);
}

}  // namespace kanji

namespace {

constexpr uint32_t page_bytes = dic_page_size;
// The reuse copies a record's reading into a work area of this many bytes.
constexpr uint32_t reading_work = 95;
constexpr uint32_t record_head = 3;

uint32_t area_start() { return port_data_addr_temp_pages; }
uint32_t page_start(uint32_t page) { return area_start() + page * page_bytes; }

void put_end_mark(uint32_t at) {
  if (at >= area_start() && at + 2 <= area_start() + port_data_size_temp_pages) {
    uint8_t* p = port_at<uint8_t>(at);
    p[0] = p[1] = 0;
  }
}

// The reading of a temp record, when the record lies in the temp area with its whole reading.
const uint8_t* record_reading(uint32_t record, uint32_t* length) {
  uint32_t end = area_start() + port_data_size_temp_pages;
  if (record < area_start() || record + record_head > end) return nullptr;
  const uint8_t* r = port_at<const uint8_t>(record);
  if (record + record_head + r[2] > end) return nullptr;
  *length = r[2];
  return r + record_head;
}

// Byte by byte as unsigned values; a reading that is a prefix of another sorts first.
int32_t compare_readings(const uint8_t* a, uint32_t a_length, const uint8_t* b, uint32_t b_length) {
  uint32_t n = a_length < b_length ? a_length : b_length;
  for (uint32_t i = 0; i < n; i++) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return a_length == b_length ? 0 : a_length < b_length ? -1 : 1;
}

// The current page's state as alloc_record needs it: a page of the ring, the free byte in it.
bool current_page_sound() {
  if (temp_page < 0 || temp_page >= static_cast<int32_t>(temp_page_count)) return false;
  uint32_t start = page_start(static_cast<uint32_t>(temp_page));
  return temp_end == start + page_bytes && temp_top >= start && temp_top + 2 <= temp_end;
}

}  // namespace

extern "C" {

int32_t tmpoffset(const uint8_t* address) {
  uint32_t d = port_addr(address) - area_start();
  if (port_addr(address) < area_start() || d >= port_data_size_temp_pages) return -1;
  return static_cast<int32_t>(d / page_bytes * 4096 + d % page_bytes);
}

uint8_t* load_temp(int32_t offset) {
  uint32_t o = static_cast<uint32_t>(offset) & 0xFFFF;
  uint32_t page = o / 4096, byte = o % 4096;
  if (page >= temp_page_count || byte >= page_bytes) return nullptr;
  return port_at<uint8_t>(page_start(page) + byte);
}

int32_t hashfunc(const uint8_t* reading) {
  uint8_t b = reading[0];
  return b >= 160 && b <= 239 ? b - 160 : 0;
}

void init_hash_tab() { memset(hash_tab, 0, port_data_size_hash_tab); }

void init_node_tab() {
  for (uint32_t i = 0; i < node_count; i++) {
    node_tab[i].record = 0;
    node_tab[i].next = i + 1 < node_count ? port_addr(&node_tab[i + 1]) : 0;
  }
  freelist = port_addr(&node_tab[0]);
}

uint32_t* srch_node(const uint8_t* reading, int32_t length, HASH_NODE** node) {
  uint32_t wanted = length < 0 ? 0 : static_cast<uint32_t>(length);
  uint32_t* link = &hash_tab[hashfunc(reading)];
  HASH_NODE* n = hash_node(*link);
  // A chain is at most every node once; a longer walk, or a link to no node, ends it.
  for (uint32_t steps = 0; n && steps < node_count; steps++) {
    uint32_t other_length = 0;
    const uint8_t* other = record_reading(n->record, &other_length);
    if (other && compare_readings(reading, wanted, other, other_length) <= 0) break;
    link = &n->next;
    n = hash_node(*link);
  }
  *node = n;
  return link;
}

HASH_NODE* alloc_node() {
  if (!hash_node(freelist)) page_gc();
  HASH_NODE* n = hash_node(freelist);
  // Every node in use even after a page was emptied: no node is given.
  if (!n) return nullptr;
  freelist = n->next;
  return n;
}

void free_node(HASH_NODE* node) {
  if (!hash_node(port_addr(node))) return;
  node->next = freelist;
  freelist = port_addr(node);
}

void reset_temp() {
  for (uint32_t p = 0; p < temp_page_count; p++) put_end_mark(page_start(p));
  temp_page = 0;
  temp_top = page_start(0);
  temp_end = temp_top + page_bytes;
}

void init_temp() {
  init_node_tab();
  init_hash_tab();
  // The records read are not kept: the file is read-only here, so nothing would keep new ones.
  read_temp();
  reset_temp();
  temp_updated = 0;
}

void page_gc() {
  if (current_page_sound()) put_end_mark(temp_top);
  uint32_t page = static_cast<uint32_t>(temp_page + 1) % temp_page_count;
  temp_page = static_cast<int32_t>(page);
  temp_top = page_start(page);
  temp_end = temp_top + page_bytes;
  for (uint32_t at = temp_top; at + record_head <= temp_end;) {
    const uint8_t* r = port_at<const uint8_t>(at);
    uint32_t size = static_cast<uint32_t>(r[0] | r[1] << 8);
    uint32_t length = r[2];
    if (size == 0) break;
    // A size that does not cover the reading or runs past the page ends the walk.
    if (size < record_head + length || at + size > temp_end) break;
    if (length != 0 && length <= reading_work) {
      uint8_t work[reading_work];
      memcpy(work, r + record_head, length);
      HASH_NODE* found = nullptr;
      uint32_t* link = srch_node(work, static_cast<int32_t>(length), &found);
      if (found && found->record == at) {
        *link = found->next;
        found->next = freelist;
        freelist = port_addr(found);
      }
    }
    at += size;
  }
  clear_entid_tmpall(temp_page);
}

uint8_t* alloc_record(int32_t size) {
  // A record and its end mark must fit one page.
  if (size < 0 || static_cast<uint32_t>(size) + 2 > page_bytes) return nullptr;
  if (!current_page_sound()) reset_temp();
  if (temp_top > temp_end - static_cast<uint32_t>(size) - 2) page_gc();
  uint32_t record = temp_top;
  temp_top += static_cast<uint32_t>(size);
  put_end_mark(temp_top);
  return port_at<uint8_t>(record);
}

}  // extern "C"
