// Helpers the stage objects move, turn and fade with: a keyed interpolation, a closed loop of
// values walked forward or backward, colour fades toward or away from full colour, the position
// index of a set record, and the sand-storm object.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t fade_waiting = 0;
constexpr uint8_t fade_running = 1;
constexpr uint8_t fade_done = 2;

struct motion_key {
  int16_t value;
  int16_t frame;
};
static_assert(sizeof(motion_key) == 4);

motion_key key_at(uint32_t table, int32_t i) {
  motion_key k;
  memcpy(&k, port_at<const void>(table + static_cast<uint32_t>(i) * 4), 4);
  return k;
}

float value_at(uint32_t table, int32_t i) { return port_readf(table + static_cast<uint32_t>(i) * 4); }

// A loop's step, its segment and the frame within it, for t taken round the loop; false (a hole)
// for a count or total a division cannot take, or a table outside module memory.
struct loop_place {
  int32_t step, seg, frac;
};
bool loop_of(const char* who, uint32_t table, int32_t total, int32_t t, int32_t count, loop_place* out) {
  if (count < 1 || total < count) {
    port_asm_hole(who);
    return false;
  }
  if (!port_in_module(table, static_cast<uint64_t>(count) * 4)) {
    port_asm_hole(who);
    return false;
  }
  const int32_t step = total / count;
  const int32_t span = step * count;
  t %= span;
  if (t < 0) t += span;
  *out = {step, t / step, t % step};
  return true;
}

float between(float from, float to, int32_t frac, int32_t step) {
  const float slope = ps2_float_div(ps2_float_sub_aligned(to, from), stage_f32(step));
  return ps2_float_add_aligned(from, ps2_float_mul(stage_f32(frac), slope));
}

// The fades' shared machine: the start computes each step from `from[k]`, running adds or takes
// the step each frame.
uint32_t fade(float a, float b, WORK* work, int32_t frames, bool toward_full) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->fade_phase) {
    case fade_done:
      return 1;
    case fade_running:
      w->fade_left = static_cast<int16_t>(w->fade_left - 1);
      if (w->fade_left < 0) {
        w->fade_phase = fade_done;
        return 0;
      }
      for (int32_t k = 0; k < 3; k++) {
        w->colour[k] = toward_full ? ps2_float_add_aligned(w->colour[k], w->fade_step[k])
                                   : ps2_float_sub_aligned(w->colour[k], w->fade_step[k]);
      }
      return 0;
    case fade_waiting:
      if (a < b) return 0;
      w->fade_left = static_cast<int16_t>(frames);
      w->fade_phase = fade_running;
      for (int32_t k = 0; k < 3; k++) {
        const float from = toward_full ? w->colour[k] : w->fade_step[k];
        w->fade_step[k] = ps2_float_div(ps2_float_sub_aligned(1.0f, from), stage_f32(frames));
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

extern "C" {

float stg_mtnmove_calc_l(uint32_t table, int32_t t, int32_t count) {
  if (count < 1 || !port_in_module(table, static_cast<uint64_t>(count) * 4)) {
    port_asm_hole("stg_mtnmove_calc_l");
    return 0.0f;
  }
  int32_t i = 0;
  while (i < count && key_at(table, i).frame <= t) i++;
  if (i == 0) return stage_f32(key_at(table, 0).value);
  if (i == count) return stage_f32(key_at(table, count - 1).value);
  const motion_key a = key_at(table, i - 1), b = key_at(table, i);
  const float part = ps2_float_div(stage_f32(t - a.frame), stage_f32(b.frame - a.frame));
  const float span = ps2_float_sub_aligned(stage_f32(b.value), stage_f32(a.value));
  return ps2_float_add_aligned(stage_f32(a.value), ps2_float_mul(part, span));
}

float stg_tblmove_calc(uint32_t table, int32_t total, int32_t t, int32_t count) {
  loop_place p;
  if (!loop_of("stg_tblmove_calc", table, total, t, count, &p)) return 0.0f;
  const int32_t next = (p.seg + 1) % count;
  return between(value_at(table, p.seg), value_at(table, next), p.frac, p.step);
}

float stg_tblrevs_calc(uint32_t table, int32_t total, int32_t t, int32_t count) {
  loop_place p;
  if (!loop_of("stg_tblrevs_calc", table, total, t, count, &p)) return 0.0f;
  const int32_t k = count - 1 - p.seg;
  const int32_t next = k == 0 ? 0 : k - 1;  // the walk ends on the first value and holds it
  return between(value_at(table, k), value_at(table, next), p.frac, p.step);
}

uint32_t color_add(float a, float b, WORK* work, int32_t frames) { return fade(a, b, work, frames, true); }
uint32_t color_sub(float a, float b, WORK* work, int32_t frames) { return fade(a, b, work, frames, false); }

int8_t stg_get_initpos(uint32_t n) {
  int32_t s = 0;
  if (!stage_now(&s)) return 0;
  const uint32_t at = stage_set_tbl[s] + n * sizeof(STAGE_SET) + 1;
  if (stage_set_tbl[s] == 0 || !port_in_module(at, 1)) {
    port_asm_hole("stage_set_tbl");
    return 0;
  }
  return *port_at<const int8_t>(at);
}

void sand_storm_set() {
  WORK* w = Pull_work(nullptr, 5, pull_top);
  if (w == nullptr) return;
  w->move = port_slot_of(&sand_storm);
  sys_work()->seq_clock = -1;
}

}  // extern "C"
