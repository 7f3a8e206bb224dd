// Fighter 0x2f's owners for its objects' cases: both players of 0x2f on the object fixture, with
// a position block in their character record (hold-point records against opponent 0x2f, fire
// points), a current frame whose bytes 16-18 the cases set, small charge tables and flame data,
// and recorders for the sounds and explosions the objects request.
#pragma once
#include <stdio.h>
#include <string.h>

#include "game/objects/pls2f.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

namespace pls2f_test {

using namespace object_test;

// Hold point n against opponent 0x2f: {dx 4 + n, dy 30 + n}. Fire-point set k, flame i:
// {10 (i + 1) + k, 40 + 2 i + k}.
constexpr uint32_t hold_records = 4, fire_sets = 3;
inline int16_t hold_dx(int n) { return static_cast<int16_t>(4 + n); }
inline int16_t hold_dy(int n) { return static_cast<int16_t>(30 + n); }
inline int16_t fire_dx(int k, int i) { return static_cast<int16_t>(10 * (i + 1) + k); }
inline int16_t fire_dy(int k, int i) { return static_cast<int16_t>(40 + 2 * i + k); }

alignas(16) inline uint8_t block[1024];
inline CHAR_FRAME owner_frame;
inline uint8_t& frame_byte(uint32_t n) { return reinterpret_cast<uint8_t*>(&owner_frame)[n]; }

inline void make_block() {
  memset(block, 0, sizeof block);
  auto put32 = [](uint32_t at, uint32_t v) { memcpy(block + at, &v, 4); };
  constexpr uint32_t opponents_at = 32, holds_at = opponents_at + 4 * 48, fires_at = holds_at + 8 * hold_records;
  put32(16, opponents_at);
  put32(24, fires_at);
  put32(opponents_at + 4 * 0x2f, holds_at);
  for (int n = 0; n < static_cast<int>(hold_records); n++) {
    int16_t r[2] = {hold_dx(n), hold_dy(n)};
    memcpy(block + holds_at + 8 * n, r, 4);
  }
  for (int k = 0; k < static_cast<int>(fire_sets); k++) {
    for (int i = 0; i < 4; i++) {
      int16_t r[2] = {fire_dx(k, i), fire_dy(k, i)};
      memcpy(block + fires_at + 16 * k + 4 * i, r, 4);
    }
  }
}

// The charges' tables: animations 60 + s, hold offsets {s, 2 s} whole units, and rate r
// {x speed r + 1, x acceleration 0, y speed 2 r, y acceleration -1/16}.
inline void fill_tables() {
  for (uint32_t s = 0; s < 8; s++) type05_char_tbl__201[s] = static_cast<uint8_t>(60 + s);
  for (int32_t s = 0; s < 4; s++) {
    type05_ofs_tbl__200[2 * s] = s << 16;
    type05_ofs_tbl__200[2 * s + 1] = (2 * s) << 16;
  }
  for (int32_t r = 0; r < 4; r++) {
    type05_rate_tbl__254[4 * r] = (r + 1) << 16;
    type05_rate_tbl__254[4 * r + 1] = 0;
    type05_rate_tbl__254[4 * r + 2] = (2 * r) << 16;
    type05_rate_tbl__254[4 * r + 3] = -0x1000;
  }
}

inline char log_text[1024];
inline void note(const char* text) {
  size_t n = strlen(log_text);
  snprintf(log_text + n, sizeof log_text - n, "%s;", text);
}
inline void rec_sound(WORK*, int32_t id) {
  char t[32];
  snprintf(t, sizeof t, "cw(%d)", static_cast<int>(id));
  note(t);
}
inline void rec_bomb(WORK* w, int32_t dx, int32_t dy) {
  char t[48];
  snprintf(t, sizeof t, "bomb(%d,%d,%d)", static_cast<int>(w->x_int), static_cast<int>(dx), static_cast<int>(dy));
  note(t);
}
inline void rec_explose(PLW* p, int32_t) { note(p == &player_work[1] ? "explose(opponent)" : "explose(other)"); }
inline void rec_exp0(WORK*) { note("exp0"); }
inline void rec_exp1(WORK*) { note("exp1"); }

// Player 1 at x 10 (floor 20, y 20) facing +x, priority 6, palette 3, side 1; the opponent at
// x 60; animations 60-87 cell runs of 6 frames; a view from -400 to 400.
inline PLW* fresh_owner() {
  PLW* p = fresh_owners(0x2f);
  for (uint32_t n = 60; n <= 87; n++) put_cell_run(n, 6);
  make_block();
  reinterpret_cast<CHAR_DATA*>(image)->boxes = port_addr(block);
  fill_tables();
  set_view(-400, 400);
  memset(&owner_frame, 0, sizeof owner_frame);
  for (int s = 0; s < 2; s++) {
    player_work[s].wk.frame = port_addr(&owner_frame);
    player_work[s].floor_y = 20;
    player_work[s].wk.y_int = 20;
  }
  p->wk.x_int = 10;
  p->wk.facing = 1;
  p->wk.prio = 6;
  p->wk.pal_base = 3;
  p->side_no = 1;
  sys_work()->ko_hold = 0;
  log_text[0] = 0;
  port_test::bind(pls2f_call::VorqSnd_cw_vo_Req, rec_sound);
  port_test::bind(pls2f_call::ef_bomb_set, rec_bomb);
  port_test::bind(pls2f_call::pl_explose_sd, rec_explose);
  port_test::bind(pls2f_call::pshl2f1_exp0_pull, rec_exp0);
  port_test::bind(pls2f_call::pshl2f1_exp1_pull, rec_exp1);
  return p;
}

inline void done() {
  port_test::unbind(pls2f_call::VorqSnd_cw_vo_Req);
  port_test::unbind(pls2f_call::ef_bomb_set);
  port_test::unbind(pls2f_call::pl_explose_sd);
  port_test::unbind(pls2f_call::pshl2f1_exp0_pull);
  port_test::unbind(pls2f_call::pshl2f1_exp1_pull);
  player_work[0].super_freeze = player_work[1].super_freeze = 0;
  sys_work()->ko_hold = 0;
  unbind_models();
  Work_init();
}

inline WORK* make(PLW* p, int32_t kind, int32_t sub = 0) {
  uint32_t a = pls2f_set(p, kind, sub);
  return a != 0 ? work_at(a) : nullptr;
}

inline int32_t anim_of(const WORK* w) { return w->ss_char / 100; }

}  // namespace pls2f_test
