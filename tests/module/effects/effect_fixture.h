// Effects on hand-made owners: the attached-object owners and character record (8-byte frame
// tables), small curves in every curve table of the common battle effects, 3-frame model
// animations, particle groups, star and burn records, a wide camera, and helpers that run one
// effect work frame by frame. Later effect tests add their tables to fresh_effects.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/objects/object_fixture.h"

namespace effect_test {

// ---- Curves ----

struct key {
  int16_t value, time;
};

alignas(16) inline uint8_t curve_image[2048];
inline uint32_t curve_used;

// A curve of n keys in module memory; its address.
inline uint32_t curve(const key* keys, uint32_t n) {
  uint32_t at = curve_used;
  memcpy(curve_image + at, keys, 4 * n);
  curve_used += 4 * n;
  return port_addr(curve_image + at);
}

// The curves every table starts with: scale 1.0 → 2.0 over 10 frames, colour 1.0 → 0.0.
constexpr key grow[2] = {{16, 0}, {32, 10}};
constexpr key fade[2] = {{16, 0}, {0, 10}};
inline uint32_t grow_curve, fade_curve;

// Cell i of a curve table: grow for even cells, fade for odd ones, count 2.
template <typename C, typename N>
inline void curves(C& table, N& counts) {
  for (uint32_t i = 0; i < sizeof table / sizeof table[0]; i++) table[i] = i % 2 == 0 ? grow_curve : fade_curve;
  for (uint32_t i = 0; i < sizeof counts / sizeof counts[0]; i++) counts[i] = 2;
}

// ---- Model animations, flames ----

struct mdl_frame {
  uint8_t time, flags;
  int16_t model;
};
alignas(16) inline mdl_frame guard_anims[15][3];
alignas(16) inline mdl_frame set09_anims[2][3];
alignas(16) inline uint8_t flame_bytes[2];  // first loop model 40, first ending model 80
alignas(16) inline uint32_t flame_tables[6][8];

// Burn type t: colour (red, green, blue) = (51 t, 102, 255 - 51 t).
inline uint8_t burn_red(uint32_t t) { return static_cast<uint8_t>(51 * t); }

// ---- Owners and tables ----

// Both owners of character c (object_test's), every effect table filled, sounds off, a camera
// whose view takes every test position; player 1.
inline PLW* fresh_effects(uint8_t c = 0) {
  PLW* p = object_test::fresh_owners(c);
  flow_test::unwatch_sounds();
  curve_used = 0;
  grow_curve = curve(grow, 2);
  fade_curve = curve(fade, 2);
  // mot_data_tbl: scale curves 0-5, colour curves 6-11.
  for (uint32_t i = 0; i < 12; i++) mot_data_tbl[i] = i < 6 ? grow_curve : fade_curve;
  for (int8_t& n : set03_mot_cnt) n = 2;
  for (uint32_t k = 0; k < 2; k++) {
    mot_dataX_tbl[k] = mot_dataY_tbl[k] = grow_curve;
    mot_dataA_tbl[k] = fade_curve;
    set06_scl_cnt[k] = set06_alp_cnt[k] = 2;
    set06_time_tbl[k] = 10;
    init_time_tbl__62[k] = static_cast<int16_t>(3 * k);
  }
  for (uint32_t k = 0; k < 6; k++) init_ang_tbl__63[k] = static_cast<int16_t>(0x1000 * k);
  for (uint32_t k = 0; k < 8; k++) {
    set02_e149_scl[k] = grow_curve;
    set02_e149_alp[k] = fade_curve;
  }
  // Kinds 6 and 7: key counts at [8], [9] and [12], [13], last ages at [16], [17].
  for (uint32_t i = 0; i < 18; i++) set02_alp_mot[i] = i < 16 ? 2 : 10;
  curves(set02_mot_tbl4, set02_cnt_tbl4);
  set02_mot_tbl4[6] = fade_curve;
  curves(set01_mot_tbl, set01_cnt_tbl);
  curves(set07_mot_tbl2, set07_cnt_tbl2);
  curves(set07_mot_tbl5, set07_cnt_tbl5);
  curves(set07_mot_tbl, set07_cnt_tbl);
  static const uint8_t ages[6] = {8, 10, 12, 14, 16, 20};
  memcpy(set03_time_tbl, ages, 6);
  for (uint32_t k = 0; k < 15; k++) {
    for (uint32_t i = 0; i < 3; i++) guard_anims[k][i] = {2, static_cast<uint8_t>(i == 2 ? 0x80 : 0), static_cast<int16_t>(50 + i)};
    type05_char_tbl[k] = port_addr(guard_anims[k]);
  }
  for (uint16_t& n : particle_num) n = 1;
  for (uint32_t g = 0; g < 3; g++) particle_data[g] = {4.0f + 2.0f * g, 0.5f, 3.0f};
  for (BLOCK_POS& d : piyo_pos_tbl) d = {10, 96};
  for (uint32_t i = 0; i < 4; i++) sdt_tbl[i] = {static_cast<uint8_t>(20 + i), 0, static_cast<int16_t>(0x4000 * i)};
  flame_bytes[0] = 40;
  flame_bytes[1] = 80;
  for (uint32_t t = 0; t < 6; t++) {
    for (uint32_t f = 0; f < 4; f++) {
      flame_tables[t][2 * f] = port_addr(&flame_bytes[0]);
      flame_tables[t][2 * f + 1] = port_addr(&flame_bytes[1]);
    }
    dt_tbl_00387DC0[t] = {port_addr(flame_tables[t]), static_cast<uint8_t>(255 - burn_red(t)), 102, burn_red(t), 0};
  }
  // set04 by kind k: grow and fade over a life of 10, models 100 + 4k; delays by sub-kind s % 4;
  // type 3's base angles 0x100 s; angle keys {0, 16, 32, 48} at times 0, 10, 20, 30 and, for the
  // facing owner and the other, a constant 16 and 32.
  for (uint32_t k = 0; k < 10; k++) {
    set04_scl_mot_x[k] = set04_scl_mot_y[k] = grow_curve;
    set04_alp_mot[k] = fade_curve;
    set04_scl_cnt[k] = set04_alp_cnt[k] = 2;
    set04_time_tbl[k] = 10;
    set04_mdl_tbl[k] = static_cast<uint8_t>(100 + 4 * k);
  }
  for (uint32_t s = 0; s < 9; s++) {
    timer_tbl__124[s] = timer_tbl__163[s] = timer_tbl__192[s] = static_cast<int8_t>(s % 4);
    type03_ang_tbl__149[s] = static_cast<int16_t>(0x100 * s);
  }
  static const int16_t e139[8] = {0, 0, 16, 10, 32, 20, 48, 30};
  static const int16_t e138[8] = {16, 0, 16, 10, 32, 0, 32, 10};
  memcpy(set04_e139_ang__150, e139, sizeof e139);
  memcpy(set04_e138_ang__164, e138, sizeof e138);
  // set09 kind k: three model frames of 2 game frames, models 60 + 3k.., the last with 0x80;
  // grow and fade curves, held after 5 + k frames.
  for (uint32_t k = 0; k < 2; k++) {
    for (uint32_t i = 0; i < 3; i++) set09_anims[k][i] = {2, static_cast<uint8_t>(i == 2 ? 0x80 : 0), static_cast<int16_t>(60 + 3 * k + i)};
    set09_char_tbl[k] = port_addr(set09_anims[k]);
    mot_data_tbl_00395FC0[2 * k] = grow_curve;
    mot_data_tbl_00395FC0[2 * k + 1] = fade_curve;
    set09_mot_cnt[2 * k] = set09_mot_cnt[2 * k + 1] = 2;
    set09_time_tbl[k] = static_cast<uint8_t>(5 + k);
  }
  // Ground hits by kind k: 4 pictures of 3 frames from model 10 + 4k on stack 2, scale 2.0; kind
  // 4 with drawing mode 5.
  for (uint32_t k = 0; k < 11; k++) {
    ef_gr_hit_tbl[k] = {static_cast<int8_t>(10 + 4 * k), 0, 2, static_cast<uint8_t>(k == 4 ? 5 : 1), 4, 3, 0, 2.0f, 2.0f};
  }
  // Power max: piece j draws model 70 + j on stack 2 + j with curve set 3j; every set grows x
  // and y and fades its third curve. Charge: character c's glow stands 12 + c before and 40 + c
  // above. Rage: kinds 0 and 1 draw models 90 and 91.
  for (uint32_t j = 0; j < 3; j++) {
    pms_tbl[3 * j] = static_cast<uint8_t>(70 + j);
    pms_tbl[3 * j + 1] = static_cast<uint8_t>(3 * j);
    pms_tbl[3 * j + 2] = static_cast<uint8_t>(2 + j);
  }
  for (uint32_t i = 0; i < 9; i++) {
    set07_mot_tbl3[i] = i % 3 == 2 ? fade_curve : grow_curve;
    set07_cnt_tbl3[i] = 2;
  }
  for (uint32_t c = 0; c < 48; c++) pl_tame_pos_tbl[c] = {static_cast<int16_t>(12 + c), static_cast<int16_t>(40 + c)};
  set06_mdl_tbl[0] = 90;
  set06_mdl_tbl[1] = 91;
  memset(scroll_work, 0, sizeof scroll_work);
  int16_t span[4] = {-1000, 1000, 1000, -1000};  // +52 left, +54 right, +56 top, +58 bottom
  memcpy(&scroll_work[52], span, 8);
  return p;
}

// ---- Running one work ----

// Calls the work's move slot once; false when the work has been erased.
inline bool step(WORK* w) {
  port_slot_call<void(WORK*)>(w->move, "effect test move", w);
  return work_linked(w);
}

// Frames until the work is erased (the erasing frame counted), at most `limit`.
inline int32_t life(WORK* w, int32_t limit = 400) {
  for (int32_t n = 1; n <= limit; n++) {
    if (!step(w)) return n;
  }
  return -1;
}

// The newest work of list l.
inline WORK* newest(uint32_t l) { return Work_chain_top[l] ? work_at(Work_chain_top[l]) : nullptr; }

inline uint32_t bits(float f) { return ps2_float_bits(f); }

// The mutation runs' random numbers: a linear congruential sequence from mutation_seed.
inline uint32_t mutation_seed;
inline uint32_t rand32() {
  mutation_seed = mutation_seed * 1103515245u + 12345u;
  return mutation_seed >> 8;
}

// The mutation runs' own numbers: a linear congruential sequence from `seed`.
struct lcg {
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
};

// The random generator's state now, to replay the draws a step makes.
struct rnd_seed {
  uint8_t a = Krnd0, b = Krnd1;
  void back() const {
    Krnd0 = a;
    Krnd1 = b;
  }
};

}  // namespace effect_test
