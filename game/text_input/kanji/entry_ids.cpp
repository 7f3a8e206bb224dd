// The entry-id table, which gives dictionary entries the small numbers candidates refer to them
// by, and the bitmap of the readings' first two characters kept in the header.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

using namespace kanji;

namespace {

constexpr uint32_t bitmap_row = 11;
constexpr uint8_t first_kana = 161;
constexpr uint8_t last_kana = 0xF3;
constexpr uint32_t bitmap_bytes = (last_kana - first_kana) * bitmap_row + bitmap_row;
constexpr uint32_t temp_page_span = 4096;

ENTID* entry_at(int32_t i) {
  if (static_cast<uint32_t>(i) >= entid_count || entid_tab[i].count == 0) return nullptr;
  return &entid_tab[i];
}

bool in_page(int16_t offset, int32_t page) {
  return offset != -1 && static_cast<int32_t>(static_cast<uint16_t>(offset) / temp_page_span) == page;
}

// The bitmap byte and bit of a reading's first one or two characters; nullptr when a byte used
// is no kana (160 or less, or past the last kana) or the bitmap is not in module memory.
uint8_t* bitmap_bit(const uint8_t* reading, int32_t single, uint8_t* mask) {
  uint8_t c1 = reading[0];
  if (c1 < first_kana || c1 > last_kana) return nullptr;
  uint32_t column = 0;
  if (single != 1) {
    uint8_t c2 = reading[1];
    if (c2 < first_kana || c2 > last_kana) return nullptr;
    column = c2 - 160u;
  }
  if (!port_in_module(entry2code, bitmap_bytes)) return nullptr;
  *mask = static_cast<uint8_t>(1u << (column % 8));
  return port_at<uint8_t>(entry2code + (c1 - first_kana) * bitmap_row + column / 8);
}

}  // namespace

extern "C" {

void init_entid_tab() {
  for (ENTID& e : entid_tab) e = ENTID{0, 0, 0, 0, -1};
}

int32_t set_entid_tab(int32_t key1, int32_t key2, int32_t tempoffset, int32_t rtime) {
  uint16_t k1 = static_cast<uint16_t>(key1);
  int16_t k2 = static_cast<int16_t>(key2), t = static_cast<int16_t>(tempoffset);
  int32_t free_entry = -1;
  for (uint32_t i = 0; i < entid_count; i++) {
    ENTID& e = entid_tab[i];
    if (e.count == 0) {
      if (free_entry < 0) free_entry = static_cast<int32_t>(i);
      continue;
    }
    if (e.key1 == k1 && e.key2 == k2 && e.tempoffset == t) {
      // A count that wrapped to 0 would free an entry still in use.
      if (e.count < 255) e.count++;
      return static_cast<int32_t>(i);
    }
  }
  if (free_entry < 0) return -1;
  entid_tab[free_entry] = ENTID{1, static_cast<uint8_t>(rtime), k1, k2, t};
  return free_entry;
}

int32_t get_entid_tab(int32_t i, int32_t* key2, int32_t* tempoffset, int32_t* rtime) {
  ENTID* e = entry_at(i);
  if (!e) return -1;
  if (port_in_module(port_addr(key2), 4)) *key2 = e->key2;
  if (port_in_module(port_addr(tempoffset), 4)) *tempoffset = e->tempoffset;
  if (port_in_module(port_addr(rtime), 4)) *rtime = e->rtime;
  return e->key1;
}

int32_t free_entid_tab(int32_t i) {
  ENTID* e = entry_at(i);
  if (!e) return -1;
  e->count--;
  return 0;
}

void clear_entid_tmp(int32_t tempoffset) {
  int16_t t = static_cast<int16_t>(tempoffset);
  for (ENTID& e : entid_tab) {
    if (e.tempoffset == t) e.tempoffset = -1;
  }
}

void clear_entid_tmpall(int32_t page) {
  for (ENTID& e : entid_tab) {
    if (in_page(e.tempoffset, page)) e.tempoffset = -1;
  }
}

int32_t chk_entry2(const uint8_t* reading, int32_t single) {
  uint8_t mask = 0;
  uint8_t* byte = bitmap_bit(reading, single, &mask);
  return byte && (*byte & mask) == 0 ? 1 : 0;
}

void set_entry2(const uint8_t* reading, int32_t single) {
  uint8_t mask = 0;
  if (uint8_t* byte = bitmap_bit(reading, single, &mask)) {
    *byte = static_cast<uint8_t>(*byte | mask);
    entry2upd = 1;
  }
}

}  // extern "C"
