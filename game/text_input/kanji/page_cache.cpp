// The cache of main pages (ten buffers in one list, most recently used first) and the search of
// the main index that says which page a reading belongs to.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/runtime/module_address.h"

using namespace kanji;

namespace kanji {

PAGE_BUF* cache_buffer(uint32_t address) {
  uint32_t start = port_data_addr_page_tab;
  if (address < start || address >= start + port_data_size_page_tab) return nullptr;
  if ((address - start) % sizeof(PAGE_BUF) != 0) return nullptr;
  return port_at<PAGE_BUF>(address);
}

}  // namespace kanji

namespace {

// True when the list from page_top holds each of the ten buffers once and then ends.
bool list_whole() {
  uint32_t seen = 0;
  uint32_t at = page_top;
  for (uint32_t n = 0; n < page_buffers; n++) {
    PAGE_BUF* b = cache_buffer(at);
    if (!b) return false;
    uint32_t bit = 1u << (b - page_tab);
    if (seen & bit) return false;
    seen |= bit;
    at = b->next;
  }
  return at == 0;
}

// The main pages the index names: mainupper bounds them, and the file has at most 1,024.
int32_t pages_known() { return mainupper < 0 ? 0 : mainupper > index_keys ? index_keys : mainupper; }

int32_t clamp_key(int32_t i) { return i < 0 ? 0 : i > index_keys ? index_keys : i; }

// The reading against index key i over at most 4 bytes, ending early where both have NUL.
int32_t compare_key(const uint8_t* reading, int32_t i) {
  const uint8_t* key = index_key(i);
  for (uint32_t k = 0; k < key_bytes; k++) {
    if (reading[k] != key[k]) return reading[k] < key[k] ? -1 : 1;
    if (reading[k] == 0) return 0;
  }
  return 0;
}

}  // namespace

extern "C" {

void init_page_tab() {
  for (uint32_t i = 0; i < page_buffers; i++) {
    page_tab[i].page = -1;
    page_tab[i].dirty = 0;
    page_tab[i].next = i + 1 < page_buffers ? port_addr(&page_tab[i + 1]) : 0;
  }
  page_top = port_addr(&page_tab[0]);
}

void init_page() {
  init_page_tab();
  init_entid_tab();
}

uint8_t* load_page(int32_t n) {
  // srch_page answers mainlower - 1 below the first key: such a page is no page of the file.
  if (n < 0 || n >= pages_known()) return nullptr;
  if (!list_whole()) init_page_tab();
  PAGE_BUF* previous = nullptr;
  PAGE_BUF* b = port_at<PAGE_BUF>(page_top);
  while (b->page != n && b->next != 0) {
    previous = b;
    b = port_at<PAGE_BUF>(b->next);
  }
  if (previous) {
    previous->next = b->next;
    b->next = page_top;
    page_top = port_addr(b);
  }
  if (b->page == n) return b->image;
  if (b->dirty == 1) write_page(b);
  b->dirty = 0;
  b->page = n;
  read_page(b);
  return b->image;
}

void update_nowpage() {
  if (PAGE_BUF* b = cache_buffer(page_top)) b->dirty = 1;
}

int32_t srch_page(const uint8_t* reading) {
  int32_t lo = clamp_key(mainlower), hi = clamp_key(mainupper);
  while (lo + 1 < hi) {
    int32_t mid = (lo + hi) / 2;
    int32_t c = compare_key(reading, mid);
    if (c == 0) return mid;
    if (c > 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  if (lo >= index_keys) return lo - 1;
  return compare_key(reading, lo) >= 0 ? lo : lo - 1;
}

int32_t page_fix(int32_t i, const uint8_t* reading) {
  if (i < 0 || i >= index_keys) return 0;
  const uint8_t* key = index_key(i);
  uint32_t d = 0;
  while (d < key_bytes && key[d] != 0 && reading[d] == key[d]) d++;
  return reading[d] != 0 ? 1 : 0;
}

}  // extern "C"
