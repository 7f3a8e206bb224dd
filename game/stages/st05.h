// Shared by stage 0x05's two files (the approaching object, and the arrival sequence it starts):
// the fields this stage gives its own meaning, the works it creates and the glides they move by.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/module_range.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/ps2_float.h"

namespace st05 {

inline float add(float a, float b) { return ps2_float_add_aligned(a, b); }
inline float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
inline float mul(float a, float b) { return ps2_float_mul(a, b); }
inline float div(float a, float b) { return ps2_float_div(a, b); }

// +144: the model number a work was made with, which its pictures step from.
inline int32_t& model_base(STAGE_WORK* w) { return w->round_seen; }
// +148: the approaching object's round count seen last.
inline int32_t& round_last(STAGE_WORK* w) { return *reinterpret_cast<int32_t*>(&w->data148[0]); }
// +20: a swing driver's partner work.
inline uint32_t& partner(STAGE_WORK* w) { return *reinterpret_cast<uint32_t*>(&w->data20[0]); }

// The work at a link field, or null for an empty link or one outside module memory.
inline STAGE_WORK* linked(uint32_t address) {
  if (!port_in_module(address, sizeof(STAGE_WORK))) return nullptr;
  return port_at<STAGE_WORK>(address);
}
inline STAGE_WORK* owner_of(const STAGE_WORK* w) { return linked(w->owner); }
inline WORK* as_work(STAGE_WORK* w) { return reinterpret_cast<WORK*>(w); }

// The model shown and the one it was made with.
inline void model_set(STAGE_WORK* w, int32_t model) {
  w->model_no = static_cast<uint16_t>(model);
  model_base(w) = model;
  w->model = port_data_addr_model_work;
}
// The picture `offset` models past the base.
inline void picture_set(STAGE_WORK* w, int32_t offset) {
  w->model_no = static_cast<uint16_t>(model_base(w) + offset);
  w->model = port_data_addr_model_work;
}

// A stage object of list 7 (placed by `mode` against `ref`) with model `model`, or null when the
// pool is empty.
inline STAGE_WORK* made(WORK* ref, uint32_t mode, int32_t model) {
  WORK* n = stage_call::Pull_work(ref, work_list_stage, mode);
  if (n == nullptr) return nullptr;
  STAGE_WORK* w = stage_work_of(n);
  w->move = port_slot_of(stage_wk_move);
  model_set(w, model);
  return w;
}

inline void copy3(float* to, const float* from) { memcpy(to, from, 12); }
// A 16-byte colour record {alpha, red, green, blue} into +96..+111.
inline void colour_set(STAGE_WORK* w, const float* record) { memcpy(&w->alpha, record, 16); }

// The per-frame steps (target - position) / n of the axes in `axes` (bit k: axis k) into `steps`.
inline void glide_steps(float* steps, const float* target, const float* position, float n, uint32_t axes = 7) {
  for (int32_t k = 0; k < 3; k++) {
    if (axes & (1u << k)) steps[k] = div(sub(target[k], position[k]), n);
  }
}
inline void glide_add(float* position, const float* steps) {
  for (int32_t k = 0; k < 3; k++) position[k] = add(position[k], steps[k]);
}
// +28 counted down: true once the count is over (it was 1 or less).
inline bool count_over(STAGE_WORK* w) {
  const int16_t c = w->counter;
  w->counter = static_cast<int16_t>(c - 1);
  return c <= 1;
}

// One frame of a glide on +28: true while it still moves (the steps are added), false once
// the counter has run out.
inline bool glide_frame(STAGE_WORK* w) {
  w->counter = static_cast<int16_t>(w->counter - 1);
  if (w->counter < 0) return false;
  glide_add(w->pos, w->pos0);
  return true;
}

}  // namespace st05
