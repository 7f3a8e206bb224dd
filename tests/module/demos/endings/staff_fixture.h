// Shared by the staff roll tests: a fresh ending at the roll's step with small known timing and
// look tables, a script written into staff_tbl, the skip button, the curve sampler and the
// message put recorded, and the objects of a list picked by kind.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/staff_roll.h"
#include "port/runtime/staff_credit.h"
#include "tests/module/demos/scenes/scene_fixture.h"

namespace staff_test {

using namespace scene_test;
namespace ec = ending_call;

// Curve k's keys lie at this fake address + k; the sampler returns 16 x (10 k + t), so a scale
// reads 10 k + t.
constexpr uint32_t curve_base = 1000;

inline float fake_curve(uint32_t keys, int32_t t, int32_t count) {
  note("curve", static_cast<int32_t>(keys), t, count);
  return static_cast<float>(16 * (10 * static_cast<int32_t>(keys - curve_base) + t));
}
inline int32_t skip_button() { return skip_pressed; }
inline void rec_mes_put(int32_t number, int32_t colour, const float* at) {
  note("mes", number, colour, at == mes_pos_tbl__388 ? 1 : 0);
}

// The roll's script: `bytes` written from the start of staff_tbl, the rest 0xFF.
inline void script(const uint8_t* bytes, uint32_t n) {
  memset(staff_tbl, 0xFF, sizeof staff_tbl);
  memcpy(staff_tbl, bytes, n);
}

inline void set_f32(float* table, uint32_t n, float v) {
  for (uint32_t i = 0; i < n; i++) table[i] = v;
}

// A fresh ending at the staff roll (+3 = 2, +4 = 0) of `kind`, credit off, every line `wait`
// frames apart, a letter rising 0.0625 a frame, the logo `end` frames after the script's end.
inline SYSTEM_WORK* fresh_roll(int32_t kind, int16_t wait = 10, int16_t end = 100) {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(ec::Start_demo_cut, &skip_button);
  stand_in(ec::dm_mes_put, &rec_mes_put);
  stand_in(staff_call::motion_float_liner, &fake_curve);
  port_staff_credit_state = 0;
  s->root_step = 4;
  s->scene_step = 2;
  s->body_step = 0;
  s->boss_beaten = static_cast<uint8_t>(kind);
  for (int16_t& w : wait_time_tbl) w = wait;
  set_f32(wait_speed_tbl, 5, 0.0625f);
  for (int16_t& e : end_time_tbl__109) e = end;
  name_sz_tbl[0] = 0.5f;
  name_sz_tbl[1] = 1.0f;
  name_scl_tbl[0] = 0.25f;
  name_scl_tbl[1] = 0.5f;
  for (uint32_t i = 0; i < 12; i++) name_fad_tbl[i] = 0.125f * static_cast<float>(i + 1);
  // Decorations: variant 0 from every random value, delays 0-5, models 12-23, curves by id.
  memset(rnd_tbl__160, 0, sizeof rnd_tbl__160);
  for (uint8_t i = 0; i < 6; i++) time_tbl__159[i] = time_tbl__174[i] = i;
  for (uint8_t i = 0; i < 3; i++) mdl_tbl__248[i] = static_cast<uint8_t>(1 + i);
  for (uint8_t i = 0; i < 12; i++) {
    mdl_tbl__284[i] = static_cast<uint8_t>(12 + i);
    scl_x_tbl__280[i] = static_cast<uint8_t>(i % 4);
    scl_y_tbl__281[i] = static_cast<uint8_t>(4 + i % 4);
  }
  for (uint32_t k = 0; k < 8; k++) mot_data_tbl__279[k] = curve_base + k;
  set_f32(pos_z_tbl__283, 64, 0.5f);
  static const uint8_t empty[] = {0xFE, 0xFE, 0xFE, 0xFE, 0xFF};
  script(empty, sizeof empty);
  return s;
}

inline void release_roll() {
  release(ec::Start_demo_cut);
  release(ec::dm_mes_put);
  release(staff_call::motion_float_liner);
  release_after_match();
  port_staff_credit_state = -1;
}

// One frame of the ending machine's roll step.
inline void roll_frame() {
  frame_now++;
  StaffrollMain(0);
}

inline void roll_frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) roll_frame();
}

// The works of a list with object kind `kind` (top first), at most max.
inline int32_t of_kind(uint32_t list, uint8_t kind, WORK** out = nullptr, int32_t max = 0) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next) {
    WORK* w = work_at(a);
    if (w->kind[3] != kind) continue;
    if (n < max) out[n] = w;
    n++;
  }
  return n;
}

inline WORK* find_kind(uint32_t list, uint8_t kind, uint8_t id) {
  for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next) {
    WORK* w = work_at(a);
    if (w->kind[3] == kind && w->kind[0] == id) return w;
  }
  return nullptr;
}

}  // namespace staff_test
