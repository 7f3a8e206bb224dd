// The engine's candidate tests: the univ pool's allocator, the release of a chain and the
// window's first group as doubles that behave as the engine expects of them, and candidates,
// chains and lists made of pool blocks from plain texts.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "tests/module/framework/named_binding.h"

namespace kanji_test {

struct pool_log {
  int32_t allocs, frees, chain_frees, first_groups, draws;
  uint32_t last_freed_chain;
};
inline pool_log calls;
// When set, the allocator gives no block.
inline bool pool_dry;

inline int32_t fake_alloc_mem() {
  calls.allocs++;
  if (pool_dry || !kanji::pool_block(free_univ)) return 0;
  uint32_t block = free_univ;
  free_univ = port_at<UNIV_BLOCK>(block)->next_free;
  mem_count--;
  return static_cast<int32_t>(block);
}

inline void give_back(uint32_t block) {
  port_at<UNIV_BLOCK>(block)->next_free = free_univ;
  free_univ = block;
  mem_count++;
}

inline int32_t fake_free_mem(uint32_t block) {
  calls.frees++;
  if (kanji::pool_block(block)) give_back(block);
  return 0;
}

// Every node of the chain, as the link of each leads on.
inline int32_t fake_free_khmemlist(uint32_t chain) {
  calls.chain_frees++;
  calls.last_freed_chain = chain;
  for (uint32_t n = 0, at = chain; n < kanji::pool_blocks && kanji::kouho_at(at); n++) {
    uint32_t next = kanji::kouho_at(at)->next;
    give_back(at);
    at = next;
  }
  return 0;
}

// The window on the first group of the current segment.
inline int32_t fake_init_kouho() {
  calls.first_groups++;
  HCHAR* h = kanji::position_record(cur_pos);
  top_kh = h ? h->chain : 0;
  gun_num = inc_gun(top_kh);
  gun_nkh = 0;
  return 0;
}

inline int32_t fake_disp_kouho() {
  calls.draws++;
  return 0;
}

// The pool set up afresh, the doubles bound, the segment records and the window cleared.
struct pool_double {
  port_test::bound<int32_t()> alloc{kanji::alloc_block, fake_alloc_mem};
  port_test::bound<int32_t(uint32_t)> free{kanji::free_block, fake_free_mem};
  port_test::bound<int32_t(uint32_t)> chain{kanji::free_chain, fake_free_khmemlist};
  port_test::bound<int32_t()> first{kanji::first_group, fake_init_kouho};
  port_test::bound<int32_t()> draw{kanji::draw_window, fake_disp_kouho};
  pool_double() { reset(); }
  void reset() {
    calls = pool_log{};
    pool_dry = false;
    first_init = 1;
    init_univmem();
    memset(hchar, 0, port_data_size_hchar);
    memset(wdsbuf, 0, port_data_size_wdsbuf);
    e_khstr = port_data_addr_wdsbuf;
    cur_pos = 0;
    cur_len = 3;
    top_kh = 0;
    gun_num = gun_nkh = 0;
    kwin_len = 40;
    sel_job = func_mode = 0;
  }
};

inline const uint8_t* u8(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

inline bool lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A candidate of text (whole characters, as many nodes as its pieces need), its consumed length,
// learned priority and entry-id index; all eight identifier bytes 0xFF when entid is -1.
inline uint32_t make_candidate(const uint8_t* text, uint32_t length, uint8_t consumed, int16_t learned = 0, int32_t entid = 0,
                               uint8_t flags = 0) {
  uint32_t first = 0;
  KOUHO* previous = nullptr;
  uint32_t at = 0;
  do {
    KOUHO* k = kanji::kouho_at(static_cast<uint32_t>(fake_alloc_mem()));
    if (!k) return 0;
    memset(k, 0, sizeof *k);
    uint32_t n = 0;
    while (at + n < length) {
      uint32_t w = lead_byte(text[at + n]) ? 2 : 1;
      if (n + w > kouho_piece_size - 1) break;
      n += w;
    }
    memcpy(k->text, text + at, n);
    at += n;
    if (previous) {
      previous->flags |= kouho_continues;
      previous->next = port_addr(k);
    } else {
      first = port_addr(k);
      k->flags = flags;
      k->consumed = consumed;
      if (entid == -1) {
        memset(k->id, 0xFF, sizeof k->id);
      } else {
        memcpy(k->id, &entid, 4);
        k->id[6] = static_cast<uint8_t>(learned);
        k->id[7] = static_cast<uint8_t>(static_cast<uint16_t>(learned) >> 8);
      }
    }
    previous = k;
  } while (at < length);
  return first;
}

inline uint32_t word(const char* text, uint8_t consumed = 3, int16_t learned = 0, int32_t entid = 0) {
  return make_candidate(reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(strlen(text)), consumed, learned, entid);
}

inline KOUHO* node(uint32_t c) { return kanji::kouho_at(c); }

inline KOUHO* last_node(uint32_t c) {
  KOUHO* k = node(c);
  while (k && (k->flags & kouho_continues)) k = node(k->next);
  return k;
}

// The candidates linked into one chain, in order.
template <typename... C>
inline uint32_t chain_of(C... c) {
  const uint32_t candidates[] = {static_cast<uint32_t>(c)...};
  uint32_t head = 0;
  KOUHO* tail = nullptr;
  for (uint32_t c : candidates) {
    if (tail) {
      tail->next = c;
    } else {
      head = c;
    }
    tail = last_node(c);
  }
  return head;
}

// The chain's candidates as "text|text|...", each its nodes' pieces joined.
inline const char* texts(uint32_t chain) {
  static char out[512];
  out[0] = 0;
  uint32_t n = 0;
  for (KOUHO* k = node(chain); k && n < 200; n++) {
    size_t used = strlen(out);
    snprintf(out + used, sizeof out - used, "%.*s", static_cast<int>(kouho_piece_size), reinterpret_cast<const char*>(k->text));
    if ((k->flags & kouho_continues) == 0) {
      used = strlen(out);
      if (used + 1 < sizeof out) strcat(out, "|");
    }
    k = node(k->next);
  }
  size_t used = strlen(out);
  if (used && out[used - 1] == '|') out[used - 1] = 0;
  return out;
}

// A list of the merge over a chain, its key the priority of its first candidate.
inline uint32_t make_list(WORD_INFO* info, uint32_t chain, uint32_t next = 0) {
  KH_LIST* l = reinterpret_cast<KH_LIST*>(kanji::pool_block(static_cast<uint32_t>(fake_alloc_mem())));
  memset(l, 0, sizeof *l);
  l->info = port_addr(info);
  l->chain = chain;
  l->next = next;
  KOUHO* first = node(chain);
  int16_t learned = first ? static_cast<int16_t>(first->id[6] | first->id[7] << 8) : 0;
  l->key = static_cast<uint16_t>(!first ? 0 : learned ? learned + 1000 : info->priority);
  return port_addr(l);
}

}  // namespace kanji_test
