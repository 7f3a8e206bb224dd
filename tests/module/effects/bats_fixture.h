// Fighter 0x0e's bats on hand-made owners: an owner whose current frame carries the kind (byte 12)
// and the formation row (byte 18), small per-bat tables whose values differ by bat, a four-entry
// path, and bat animations 1-3 as cell runs (cell 100 n + frame).
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/effects/bats.h"
#include "game/flow/system_work.h"
#include "tests/module/effects/effect_fixture.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

namespace bat_test {

using namespace object_test;

constexpr int32_t one = 0x10000;

alignas(4) inline CHAR_FRAME owner_frame;
// {dx, dy, layer, 0, 0, 0}: level entries (dy 0) at 0 and 2.
struct path_entry {
  int16_t dx, dy;
  uint8_t layer, pad[3];
};
alignas(8) inline path_entry path[4];

inline void put_s16(uint8_t* rec, uint32_t at, int16_t v) { memcpy(rec + at, &v, 2); }
inline void put_s32(uint8_t* rec, uint32_t at, int32_t v) { memcpy(rec + at, &v, 4); }

// Flight record of bat n: constant x 1.0 + n/4, y 0.5; varying x 2.0 less 1/16, y 1.0 less 1/32.
inline void put_flight(int32_t* t, uint32_t n) {
  int32_t* f = t + 6 * n;
  f[0] = one + static_cast<int32_t>(n) * (one / 4);
  f[1] = one / 2;
  f[2] = 2 * one;
  f[3] = one / 16;
  f[4] = one;
  f[5] = one / 32;
}

inline void fill_tables() {
  for (uint32_t r = 0; r < 4; r++) {
    bat_10_rate[2 * r] = static_cast<int32_t>(r + 1) * 0x8000;
    bat_10_rate[2 * r + 1] = -static_cast<int32_t>(r + 1) * 0x800;
  }
  for (uint32_t i = 0; i < 32; i++) {
    bat_10_pos[2 * i] = static_cast<int16_t>(10 + i);
    bat_10_pos[2 * i + 1] = static_cast<int16_t>(40 + 2 * i);
  }
  path[0] = {10, 0, 8, {}};
  path[1] = {20, 5, 4, {}};
  path[2] = {30, 0, 8, {}};
  path[3] = {40, -5, 4, {}};
  for (uint32_t n = 0; n < 4; n++) {
    uint8_t* r = bat_20_data + 20 * n;
    memset(r, 0, 20);
    put_s32(r, 0, static_cast<int32_t>(20 + 10 * n) * one);
    put_s32(r, 4, static_cast<int32_t>(50 + 10 * n) * one);
    put_s16(r, 8, 0);
    uint32_t table = port_addr(path);
    memcpy(r + 12, &table, 4);
    r[16] = 0;
    put_s16(r, 18, 0x0C);  // four entries: positions 0, 4, 8, 12
  }
  for (uint32_t row = 0; row < 8; row++) {
    for (uint32_t n = 0; n < 4; n++) {
      uint8_t* r = bat_40_data + 8 * (4 * row + n);
      memset(r, 0, 8);
      put_s16(r, 0, static_cast<int16_t>(10 * (n + 1) + row));
      put_s16(r, 2, static_cast<int16_t>(30 + 5 * n + row));
      r[4] = static_cast<uint8_t>(n & 1);
      r[6] = n == 3 ? bat_layer_behind : bat_layer_front;
    }
  }
  for (uint32_t n = 0; n < 3; n++) {
    uint8_t* r = bat_50_data + 6 * n;
    put_s16(r, 0, static_cast<int16_t>(15 + 5 * n));
    put_s16(r, 2, static_cast<int16_t>(60 + n));
    r[4] = n == 1 ? bat_layer_behind : bat_layer_front;
    r[5] = 0;
  }
  for (uint32_t n = 0; n < 8; n++) {
    uint8_t* r = bat_70_data + 6 * n;
    put_s16(r, 0, static_cast<int16_t>(12 + 3 * n));
    put_s16(r, 2, static_cast<int16_t>(70 + n));
    r[4] = n % 2 != 0 ? bat_layer_behind : bat_layer_front;
    r[5] = 0;
    bat_a0_data[2 * n] = static_cast<int16_t>(25 + n);
    bat_a0_data[2 * n + 1] = static_cast<int16_t>(35 + n);
    bat_d0_pos[2 * n] = static_cast<int16_t>(5 + n);
    bat_d0_pos[2 * n + 1] = static_cast<int16_t>(45 + n);
    put_flight(bat_80_data, n);
    put_flight(BAT_b00_data, n);
    put_flight(bat_d0_data, n);
  }
  for (uint32_t n = 0; n < 2; n++) {
    uint8_t* r = bat_c0_data + 16 * n;
    memset(r, 0, 16);
    put_s16(r, 0, static_cast<int16_t>(8 + n));
    put_s16(r, 2, 50);
    put_s32(r, 4, static_cast<int32_t>(n + 1) * 0x18000);
    put_s32(r, 8, 0x4000);
    r[12] = bat_layer_front;
  }
}

// Player 1 of character 0x0e at x -60, y 0, facing `facing`, priority 5 on stack 2, its frame
// naming `kind`; the tables filled, no freeze or hold.
inline PLW* fresh_owner(uint8_t facing = 0, uint8_t kind = 0) {
  PLW* p = effect_test::fresh_effects(0x0e);
  for (uint32_t n = 1; n <= 3; n++) put_cell_run(n, 16);
  fill_tables();
  memset(&owner_frame, 0, sizeof owner_frame);
  owner_frame.voice23 = kind;
  p->wk.frame = port_addr(&owner_frame);
  p->wk.y = 0;
  p->wk.facing = facing;
  p->wk.prio = 5;
  p->wk.stack = 2;
  for (PLW& q : player_work) q.super_freeze = 0;
  sys_work()->intro_hold = 0;
  return p;
}

// Bat n of the owner on list 0, or nullptr once it is released.
inline WORK* find_bat(const PLW* p, uint8_t n) {
  for (uint32_t at = Work_chain_top[0]; at != 0; at = work_at(at)->next) {
    WORK* w = work_at(at);
    if (w->move == port_slot_of(pl0e_bat_main) && w->owner == port_addr(p) && w->kind[0] == n) return w;
  }
  return nullptr;
}

// Creates bats first..last and returns bat `first`.
inline WORK* make_bats(PLW* p, int32_t first, int32_t last) {
  for (int32_t n = first; n <= last; n++) pl0e_bat_set(p, n);
  return find_bat(p, static_cast<uint8_t>(first));
}

inline void kind_is(uint8_t k) { owner_frame.voice23 = k; }
inline void row_is(uint8_t row) { owner_frame.b15[3] = row; }

inline int32_t anim_of(const WORK* w) { return w->ss_char / 100; }

}  // namespace bat_test
