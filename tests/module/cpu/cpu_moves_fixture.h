// Two cross-linked players over a small CPU file (a level script and an attack script), the
// routines the CPU's operations and actions call pointed at recorders with set answers, and the
// game generator counted draw by draw.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/cpu_read.h"
#include "tests/module/cpu/cpu_fixture.h"
#include "tests/module/flow/scene_fixture.h"

namespace moves_test {

using scene_test::release;
using scene_test::stand_in;

// The CPU file: level scripts at +512, one attack block choosing the script at +640.
constexpr uint32_t level_at = 512, attack_at = 640;
constexpr uint16_t level_header = 7, attack_header = 3;
constexpr uint16_t nothing = 0x0C02;  // an instruction that ends the read without an action
constexpr uint8_t marker_flag = 1;

struct answers_t {
  int32_t auto_atck, pl0f, catch1, catch2, yoke, max_ok, super;
};
inline answers_t answers;
inline int32_t draws;
inline int32_t yoke_asks;
inline char log[512];

inline void note(const char* name, int32_t arg = -1) {
  size_t n = strlen(log);
  if (arg < 0) {
    snprintf(log + n, sizeof log - n, "%s%s", n ? " " : "", name);
  } else {
    snprintf(log + n, sizeof log - n, "%s%s:%d", n ? " " : "", name, arg);
  }
}
inline bool logged(const char* text) { return strstr(log, text) != nullptr; }

// The value the next draw of the game generator gives, without drawing it.
inline uint32_t next_draw() {
  uint8_t k0 = Krnd0, k1 = Krnd1;
  uint32_t v = ::Rnd();
  Krnd0 = k0;
  Krnd1 = k1;
  return v;
}

inline uint32_t counted_rnd() {
  draws++;
  return ::Rnd();
}
inline int32_t rec_auto_atck(PLW*) { return answers.auto_atck; }
inline int32_t rec_pl0f(PLW*) { return answers.pl0f; }
inline int32_t rec_catch(PLW*) { return answers.catch1; }
inline int32_t rec_catch2(PLW*) { return answers.catch2; }
inline int32_t rec_yoke_ck(PLW*) {
  yoke_asks++;
  return answers.yoke;
}
inline void rec_yoke_set(PLW*) { note("em_yoke_set"); }
inline int32_t rec_max_ok(PLW*) { return answers.max_ok; }
inline int32_t rec_super(PLW*) { return answers.super; }
inline void rec_cancel(PLW*) { note("cancel_time_set"); }
inline void rec_gauge(PLW*) { note("sp_gauge_up_set"); }
inline int32_t rec_max_set(PLW*) {
  note("max_start_set");
  return 0;
}
inline int32_t rec_char_set(PLW*, int32_t group, uint32_t n) {
  note("pl_char_set", group * 1000 + static_cast<int32_t>(n));
  return 0;
}
inline void rec_vc_stop(PLW*) { note("pl_vc_stop"); }
inline void rec_kiai_off(PLW*) { note("pl_kiai_off_sd"); }
inline int32_t rec_escape(PLW*) {
  note("pl_escape_set");
  return 0;
}
inline int32_t rec_smoke(PLW*, int32_t dir) {
  note("ef_smoke_dash_set", dir);
  return 0;
}

inline void put16(uint8_t* f, uint32_t at, uint16_t v) { memcpy(f + at, &v, 2); }
inline void put32(uint8_t* f, uint32_t at, uint32_t v) { memcpy(f + at, &v, 4); }

// Player 2 (CPU, difficulty 31) against player 1, both on the ground in routine 0 mode 0.
inline PLW* setup() {
  static uint8_t f[1024];
  memset(f, 0, sizeof f);
  const uint32_t tables[8] = {32, 48, 64, 80, 96, 224, 228, 232};
  for (uint32_t i = 0; i < 8; i++) put32(f, 4 * i, tables[i]);
  for (uint32_t l = 0; l < 4; l++) put32(f, 32 + 4 * l, level_at - 32);
  for (uint32_t l = 0; l < 4; l++) put32(f, 48 + 4 * l, 768 - 48);
  put32(f, 768 + 96, attack_at - 48);  // every choice byte is 0: this script
  put16(f, level_at, level_header);
  put16(f, level_at + 2, nothing);
  put16(f, attack_at, attack_header);
  put16(f, attack_at + 2, nothing);
  PLW* p = cpu_test::fresh(f, sizeof f);
  cpu_test::restore_cells();  // the module's own action and reset cells
  PLW* o = &player_work[0];
  p->wk.phase = o->wk.phase = 1;
  p->opponent_side = 1;
  p->wk.facing = 1;
  o->vitality = 1000;
  answers = {};
  draws = 0;
  yoke_asks = 0;
  log[0] = 0;
  cpu_call::Rnd.fn = counted_rnd;
  cpu_call::auto_atck_set.fn = rec_auto_atck;
  cpu_call::cancel_time_set.fn = rec_cancel;
  cpu_call::sp_gauge_up_set.fn = rec_gauge;
  cpu_call::max_start_ok_ck.fn = rec_max_ok;
  cpu_call::max_start_set.fn = rec_max_set;
  cpu_call::pl_char_set.fn = rec_char_set;
  cpu_call::pl_vc_stop.fn = rec_vc_stop;
  cpu_call::pl_kiai_off_sd.fn = rec_kiai_off;
  cpu_call::super_ck.fn = rec_super;
  stand_in(cpu_call::pl_escape_set, &rec_escape);
  stand_in(cpu_call::ef_smoke_dash_set, &rec_smoke);
  stand_in(cpu_call::pl0f_auto_atck, &rec_pl0f);
  stand_in(cpu_call::em_yoke_ck, &rec_yoke_ck);
  stand_in(cpu_call::em_yoke_set, &rec_yoke_set);
  stand_in(cpu_call::em_catch_ck, &rec_catch);
  stand_in(cpu_call::em_catch_ck2, &rec_catch2);
  return p;
}

// Back to the module's own routines and lookups by name.
inline void teardown() {
  cpu_call::Rnd.fn = cpu_call::Rnd.real;
  cpu_call::auto_atck_set.fn = cpu_call::auto_atck_set.real;
  cpu_call::cancel_time_set.fn = cpu_call::cancel_time_set.real;
  cpu_call::sp_gauge_up_set.fn = cpu_call::sp_gauge_up_set.real;
  cpu_call::max_start_ok_ck.fn = cpu_call::max_start_ok_ck.real;
  cpu_call::max_start_set.fn = cpu_call::max_start_set.real;
  cpu_call::pl_char_set.fn = cpu_call::pl_char_set.real;
  cpu_call::pl_vc_stop.fn = cpu_call::pl_vc_stop.real;
  cpu_call::pl_kiai_off_sd.fn = cpu_call::pl_kiai_off_sd.real;
  cpu_call::super_ck.fn = cpu_call::super_ck.real;
  release(cpu_call::pl_escape_set);
  release(cpu_call::ef_smoke_dash_set);
  release(cpu_call::pl0f_auto_atck);
  release(cpu_call::em_yoke_ck);
  release(cpu_call::em_yoke_set);
  release(cpu_call::em_catch_ck);
  release(cpu_call::em_catch_ck2);
}

inline PLW* opp() { return &player_work[0]; }

// One instruction with its operands, followed by a marker (SET_FLAGS 0, 1) and NOTHING, read as
// the reader runs a word: the marker's flag shows that the instruction went on to the next.
inline uint16_t script[32];
template <typename... W>
void run(PLW* p, W... words) {
  const uint16_t w[] = {static_cast<uint16_t>(words)..., 0x0900, 0, marker_flag, nothing};
  memset(script, 0, sizeof script);
  memcpy(script, w, sizeof w);
  p->cpu_flags = 0;
  cpu_read::load_instruction(p, port_addr(script));
  em_read_sub(p);
}
inline bool went_on(const PLW* p) { return (p->cpu_flags & marker_flag) != 0; }
inline uint16_t action(const PLW* p) { return static_cast<uint16_t>(p->cpu_action << 8 | p->cpu_action_kind); }
inline uint32_t routine_bytes(const PLW* p) {
  return static_cast<uint32_t>(p->wk.phase) << 24 | p->wk.rtn[0] << 16 | p->wk.rtn[1] << 8 | p->wk.rtn[2];
}
// An action selected and running, as after its start.
inline void choose_action(PLW* p, uint8_t family, uint8_t kind) {
  p->cpu_reading_done = 1;
  p->cpu_action = family;
  p->cpu_action_kind = kind;
}
inline bool running(const PLW* p) { return p->cpu_reading_done == 1; }

}  // namespace moves_test
