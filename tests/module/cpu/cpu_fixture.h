// A CPU player over a CPU file in module memory: the character data record points at the file's
// tables, the actions, resets and the IF and CASE tests the reader calls are test doubles that
// record what they saw, and the holes of a read can be listed.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/cpu/cpu_read.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"

namespace cpu_test {

constexpr uint32_t file_capacity = 16384;
inline uint8_t file[file_capacity];
inline uint32_t data_record[16];  // the character data record; +32..+60 the file's tables

// What the doubles saw.
inline int32_t actions;
inline int16_t w2_at_action[4];
inline int32_t resets[3];
inline bool answers[8];
inline int32_t answer_count, answer_next;
inline uint8_t probe_depth;

inline bool next_answer() { return answer_next < answer_count ? answers[answer_next++] : false; }

inline void rec_action(PLW*) {
  if (actions < 4) w2_at_action[actions] = em_err_w2[1];
  actions++;
}
template <int K>
void rec_reset(PLW*) {
  resets[K]++;
}
// An IF test: true goes on, false passes over the IF block as the game's tests do.
inline void if_double(PLW* p) {
  if (next_answer()) {
    next_read(p);
    return;
  }
  d6_w = p->cpu_if_depth;
  if_read_sub(p);
  next_read(p);
}
inline void if_probe(PLW* p) {
  probe_depth = p->cpu_if_depth;
  next_read(p);
}
inline void case_double(PLW* p) {
  if (next_answer()) {
    next_read(p);
  } else {
    sw_case_seek(p);
  }
}

constexpr uint32_t if_test = 5, if_probe_test = 6, case_test = 3;

struct poke {
  uint32_t* cell;
  uint32_t old;
};
inline poke pokes[32];
inline int32_t poke_count;
template <typename F>
void set_cell(uint32_t* cell, F* fn) {
  if (poke_count < 32) pokes[poke_count++] = {cell, *cell};
  *cell = port_slot_of(fn);
}
inline void restore_cells() {
  while (poke_count > 0) {
    poke_count--;
    *pokes[poke_count].cell = pokes[poke_count].old;
  }
}

inline uint32_t table(uint32_t i) { return data_record[8 + i]; }
inline uint32_t word32(uint32_t a) { return port_read32(a); }
// Script k of an offset table; a block of a blocks table.
inline uint32_t entry(uint32_t t, uint32_t k) { return t + word32(t + 4 * k); }

// Player 2, a CPU player of character 5 at script level 1, difficulty 31, over the bytes of a CPU
// file; both players' records otherwise clear.
inline PLW* fresh(const uint8_t* bytes, uint32_t n) {
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  memset(file, 0, sizeof file);
  memcpy(file, bytes, n < file_capacity ? n : file_capacity);
  memset(data_record, 0, sizeof data_record);
  for (uint32_t i = 0; i < 8; i++) data_record[8 + i] = port_addr(file) + port_read32(port_addr(file) + 4 * i);
  PLW* p = &player_work[1];
  PLW* o = &player_work[0];
  p->side_no = 1;
  p->cpu = 1;
  p->wk.char_id = 5;
  p->wk.char_data = port_addr(data_record);
  p->opponent = port_addr(o);
  o->opponent = port_addr(p);
  p->cpu_level = 1;
  p->cpu_difficulty = 31;
  Krnd0 = 1;  // the generator as its boot set-up leaves it
  Krnd1 = 195;
  memset(em_err_w, 0, sizeof em_err_w);
  memset(em_err_w2, 0, sizeof em_err_w2);
  memset(lib_ptr, 0, sizeof lib_ptr);
  restore_cells();
  port_apply_fixups(port_fixup_list1);  // the handler tables as boot leaves them
  for (uint32_t i = 0; i < 8; i++) set_cell(&em_read_tbl__1649[i], &rec_action);
  set_cell(&em_read_tbl__2169[0], &rec_reset<0>);
  set_cell(&em_read_tbl__2169[1], &rec_reset<1>);
  set_cell(&em_read_tbl__2169[2], &rec_reset<2>);
  set_cell(&em_read60_tbl[if_test], &if_double);
  set_cell(&em_read60_tbl[if_probe_test], &if_probe);
  set_cell(&em_reada1_tbl__1201[case_test], &case_double);
  actions = 0;
  memset(w2_at_action, 0, sizeof w2_at_action);
  memset(resets, 0, sizeof resets);
  answer_count = answer_next = 0;
  probe_depth = 0;
  return p;
}

inline void answer(bool a) {
  if (answer_count < 8) answers[answer_count++] = a;
}

// Seeds the generator so that the draws at the given positions (0 = the next draw) pick the given
// choices from `block` (row +1187 of player p), by writing those choice bytes.
inline void force_choices(PLW* p, uint32_t block, const int32_t* at, const uint8_t* choice, int32_t n) {
  for (uint32_t seed = 1; seed < 4096; seed++) {
    Krnd0 = static_cast<uint8_t>(seed >> 8);
    Krnd1 = static_cast<uint8_t>(seed);
    uint32_t draws[8];
    for (int32_t i = 0; i < 8; i++) draws[i] = Rnd() & 31;
    bool ok = true;
    for (int32_t i = 0; i < n; i++)
      for (int32_t j = 0; j < i; j++)
        if (draws[at[i]] == draws[at[j]] && choice[i] != choice[j]) ok = false;
    if (!ok) continue;
    Krnd0 = static_cast<uint8_t>(seed >> 8);
    Krnd1 = static_cast<uint8_t>(seed);
    for (int32_t i = 0; i < n; i++) *port_at<uint8_t>(block + p->cpu_row + draws[at[i]]) = choice[i];
    return;
  }
}

using flow_test::hole_calls;

}  // namespace cpu_test
