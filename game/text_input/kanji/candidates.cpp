// Candidate chains: walking them, their widths, the merge of candidate lists by priority into a
// segment's chain without repeated texts, the raw candidates made from the reading, keeping the
// chosen candidate, and the univ pool the nodes and lists are blocks of.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

namespace kanji {

port_named<int32_t()> alloc_block{"alloc_mem"};
port_named<int32_t(uint32_t)> free_block{"free_mem"};
port_named<int32_t(uint32_t)> free_chain{"free_khmemlist"};
port_named<int32_t(int32_t, int32_t, uint32_t)> render_reading{"roman_makedisp__as_i32i32i32_i32"};
port_named<int32_t(int32_t, int32_t, int32_t, uint32_t)> reading_text{"trans_roman__as_i32i32i32i32_i32"};

UNIV_BLOCK* pool_block(uint32_t address) {
  uint32_t start = port_data_addr_univ_mem;
  if (address < start || address >= start + port_data_size_univ_mem) return nullptr;
  if ((address - start) % univ_block_size != 0) return nullptr;
  return port_at<UNIV_BLOCK>(address);
}

HCHAR* position_record(int32_t pos) {
  return static_cast<uint32_t>(pos) < position_count ? &hchar[pos] : nullptr;
}

KOUHO* candidate_end(uint32_t c, uint32_t& budget) {
  KOUHO* k = kouho_at(c);
  while (k) {
    if (budget == 0) return nullptr;
    budget--;
    if ((k->flags & kouho_continues) == 0) return k;
    k = kouho_at(k->next);
  }
  return nullptr;
}

int16_t learned_priority(const KOUHO* k) { return static_cast<int16_t>(k->id[6] | k->id[7] << 8); }

}  // namespace kanji

using namespace kanji;

namespace {

constexpr uint16_t learned_bonus = 1000;

KH_LIST* list_at(uint32_t address) { return reinterpret_cast<KH_LIST*>(pool_block(address)); }

uint32_t store_start() { return port_data_addr_wdsbuf; }
// The store's end; one outside the store means an empty store.
uint32_t store_end() {
  return e_khstr >= store_start() && e_khstr <= store_start() + store_bytes ? e_khstr : store_start();
}

// The text a candidate is compared by: its word part, empty for a raw candidate.
int32_t key_text(const KOUHO* k, uint32_t c, uint8_t* text) {
  if (k->flags & kouho_raw) {
    text[0] = 0;
    return 0;
  }
  return word_part_text(c, text);
}

// A text that does not fit the store is not recorded.
void record_key(const uint8_t* text, int32_t length) {
  uint32_t end = store_end();
  if (length < 0 || length > 255 || end + 1 + static_cast<uint32_t>(length) > store_start() + store_bytes) return;
  uint8_t* at = port_at<uint8_t>(end);
  at[0] = static_cast<uint8_t>(length);
  memcpy(at + 1, text, static_cast<uint32_t>(length));
  e_khstr = end + 1 + static_cast<uint32_t>(length);
}

// Whether sel is one of the candidates of chain.
bool in_chain(uint32_t chain, uint32_t sel) {
  uint32_t budget = pool_blocks;
  for (uint32_t c = chain; kouho_at(c);) {
    if (c == sel) return true;
    KOUHO* end = candidate_end(c, budget);
    if (!end) return false;
    c = end->next;
  }
  return false;
}

}  // namespace

extern "C" {

uint32_t kh_followed(uint32_t c) {
  uint32_t budget = pool_blocks;
  KOUHO* end = candidate_end(c, budget);
  return end ? end->next : 0;
}

uint32_t kh_skip(uint32_t c) {
  uint32_t budget = pool_blocks;
  KOUHO* end = candidate_end(c, budget);
  if (!end) return 0;
  uint32_t next = end->next;
  end->next = 0;
  return next;
}

uint32_t take_kouho(uint32_t c, int32_t n) {
  uint32_t budget = pool_blocks;
  for (int32_t i = 0; i < n; i++) {
    KOUHO* end = candidate_end(c, budget);
    if (!end || !kouho_at(end->next)) return 0;
    c = end->next;
  }
  return c;
}

int32_t kh_count(uint32_t chain) {
  uint32_t budget = pool_blocks;
  int32_t n = 0;
  for (uint32_t c = chain; kouho_at(c) && budget > 0; n++) {
    KOUHO* end = candidate_end(c, budget);
    // A candidate whose continuation leads nowhere still counts; a walk out of budget ends.
    if (!end) return budget > 0 ? n + 1 : n;
    c = end->next;
  }
  return n;
}

uint32_t kh_endof(uint32_t chain) {
  uint32_t budget = pool_blocks, last = 0;
  for (uint32_t c = chain; kouho_at(c);) {
    KOUHO* end = candidate_end(c, budget);
    if (!end) break;
    last = port_addr(end);
    c = end->next;
  }
  return last;
}

int32_t kh_length(uint32_t c) {
  KOUHO* k = kouho_at(c);
  if (!k) return 0;
  if (k->flags == kouho_raw) return 2 * cur_len;
  int32_t width = 2 * (cur_len - k->consumed);
  uint32_t budget = pool_blocks;
  for (KOUHO* n = k; n && budget > 0; budget--) {
    width += static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(n->text), kouho_piece_size));
    if ((n->flags & kouho_continues) == 0) break;
    n = kouho_at(n->next);
  }
  return width;
}

uint32_t kh_priority(uint32_t info, int32_t learned) {
  if (learned != 0) return static_cast<uint16_t>(learned + learned_bonus);
  const WORD_INFO* w = record_at<const WORD_INFO>(info);
  return w ? static_cast<uint16_t>(w->priority) : 0;
}

uint32_t kh_merge_getone(uint32_t lists) {
  KH_LIST* best = nullptr;
  uint32_t budget = pool_blocks;
  for (KH_LIST* l = list_at(lists); l && budget > 0; l = list_at(l->next), budget--) {
    // On equal keys the earlier list keeps the lead.
    if (kouho_at(l->chain) && (!best || l->key > best->key)) best = l;
  }
  if (!best) return 0;
  uint32_t c = best->chain;
  best->chain = kh_skip(c);
  KOUHO* first = kouho_at(best->chain);
  best->key = static_cast<uint16_t>(first ? kh_priority(best->info, learned_priority(first)) : 0);
  return c;
}

int32_t kh_append(int32_t, uint32_t* head, uint32_t* tail, uint32_t c) {
  KOUHO* k = kouho_at(c);
  if (!k || !record_at<uint32_t>(port_addr(head)) || !record_at<uint32_t>(port_addr(tail))) return 0;
  uint8_t text[sjis_room];
  int32_t length = key_text(k, c, text);
  if (exist_kouho(text, length)) {
    free_chain(c);
    return 0;
  }
  record_key(text, length);
  if (*head == 0) {
    *head = c;
  } else if (KOUHO* t = kouho_at(*tail)) {
    t->next = c;
  }
  uint32_t budget = pool_blocks;
  KOUHO* end = candidate_end(c, budget);
  *tail = end ? port_addr(end) : c;
  return 0;
}

int32_t kh_append_init(int32_t, uint32_t chain) {
  e_khstr = store_start();
  uint32_t budget = pool_blocks;
  for (uint32_t c = chain; KOUHO* k = kouho_at(c);) {
    uint8_t text[sjis_room];
    record_key(text, key_text(k, c, text));
    KOUHO* end = candidate_end(c, budget);
    if (!end) break;
    c = end->next;
  }
  return 0;
}

int32_t exist_kouho(const uint8_t* text, int32_t length) {
  uint32_t end = store_end();
  for (uint32_t at = store_start(); at < end;) {
    const uint8_t* entry = port_at<const uint8_t>(at);
    uint32_t n = entry[0];
    if (at + 1 + n > end) break;
    if (static_cast<int32_t>(n) == length && memcmp(entry + 1, text, n) == 0) return 1;
    at += 1 + n;
  }
  return 0;
}

int32_t kh_mergesort(int32_t start, uint32_t lists) {
  HCHAR* h = position_record(start);
  if (!h) return 0;
  uint32_t head = kouho_at(h->chain) ? h->chain : 0;
  uint32_t tail = kh_endof(head);
  kh_append_init(start, head);
  // Every take removes a candidate from a list; a list looping back on itself ends with the pool.
  for (uint32_t taken = 0; taken < pool_blocks; taken++) {
    uint32_t c = kh_merge_getone(lists);
    if (c == 0) break;
    kh_append(start, &head, &tail, c);
  }
  // The merge has always asked for one block more than it uses.
  alloc_block();
  h->chain = head;
  return 0;
}

int32_t init_univmem() {
  if (first_init == 0 && mem_count == static_cast<int32_t>(pool_blocks)) return 0;
  for (uint32_t i = 0; i < pool_blocks; i++) univ_mem[i].next_free = i + 1 < pool_blocks ? port_addr(&univ_mem[i + 1]) : 0;
  free_univ = port_addr(&univ_mem[0]);
  mem_count = static_cast<int32_t>(pool_blocks);
  first_init = 0;
  return 0;
}

uint32_t create_kouho(const uint8_t* record) {
  // The text is read from the sixth byte, at most a node's piece of it.
  if (!port_in_module(port_addr(record), 5 + kouho_piece_size)) return 0;
  KOUHO* k = kouho_at(static_cast<uint32_t>(alloc_block()));
  if (!k) return 0;
  // The raw candidate is shown from the reading over the whole segment: one node keeps as much of
  // its text as fits in whole characters.
  memset(k, 0, sizeof *k);
  k->flags = kouho_raw;
  kstrncpy(k->text, record + 5, kouho_piece_size - 1);
  memset(k->id, 0xFF, sizeof k->id);
  return port_addr(k);
}

uint32_t null_kouho() {
  KOUHO* k = kouho_at(static_cast<uint32_t>(alloc_block()));
  if (!k) return 0;
  memset(k, 0, sizeof *k);
  memset(k->id, 0xFF, sizeof k->id);
  return port_addr(k);
}

uint32_t raw_kouho(int32_t start, int32_t length, int32_t mode) {
  static const uint8_t raw_head[5] = {0xFF, 0xFF, 0x00, 0x00, 0x00};
  memcpy(wdsbuf, raw_head, sizeof raw_head);
  wdsbuf[5] = 0;
  reading_text(start, length, mode, port_addr(&wdsbuf[5]));
  wdsbuf[store_bytes - 1] = 0;
  return create_kouho(wdsbuf);
}

uint32_t khmem_raw(int32_t mode) {
  HCHAR* h = position_record(cur_pos);
  if (!h) return 0;
  if (h->chain != 0) free_chain(h->chain);
  h->chain = raw_kouho(cur_pos, cur_len, mode);
  return h->chain;
}

int32_t unify_khmem(int32_t start, int32_t mode) {
  HCHAR* h = position_record(start);
  if (!h || !kouho_at(h->chain)) return 0;
  if (mode == 1 && (sel_job == 1 || func_mode >= 3)) {
    uint32_t sel = take_kouho(top_kh, gun_nkh);
    // A selection that is not in this segment's chain leaves the chain to its first candidate.
    if (sel != h->chain && in_chain(h->chain, sel)) {
      uint32_t budget = pool_blocks;
      for (uint32_t c = h->chain; c != sel && budget > 0; budget--) {
        KOUHO* k = kouho_at(c);
        if (!k) break;
        uint32_t next = k->next;
        free_block(c);
        c = next;
      }
      h->chain = sel;
    }
  }
  uint32_t rest = kh_skip(h->chain);
  if (rest != 0) free_chain(rest);
  return 0;
}

int32_t free_kouholists(uint32_t lists) {
  uint32_t budget = pool_blocks;
  for (KH_LIST* l = list_at(lists); l && budget > 0; l = list_at(l->next), budget--) {
    if (l->chain != 0) free_block(l->chain);
  }
  return 0;
}

}  // extern "C"
