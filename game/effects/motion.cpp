// Keyframe curves and the curve-driven steps of effects, the effects' on-screen test and the
// charge effect's scale.
#include <string.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// Keys of a curve lie in ascending time order, since the search in motion_float_liner stops at the
// first key later than t.
struct key {
  int16_t value;
  int16_t time;
};
static_assert(sizeof(key) == 4);

key key_at(uint32_t keys, int32_t i) {
  key k;
  memcpy(&k, port_at<const void>(keys + 4u * static_cast<uint32_t>(i)), 4);
  return k;
}

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

int16_t scroll_s16(uint32_t at) {
  int16_t v;
  memcpy(&v, &scroll_work[at], 2);
  return v;
}

constexpr uint32_t kinds = 6;  // scale curves 0-5, colour curves 6-11
constexpr uint8_t ramp_top = 9;

void set_colour(WORK* w, float c) { w->rgb[0] = w->rgb[1] = w->rgb[2] = c; }

// Phase 1 of the type steps: counts the delay down; true once it is over (shown, phase 2).
bool type_delay_over(WORK* w) {
  // The count drops before the test, so a delay of 3 gives 2, 1, 0 on three hidden calls and ends
  // on the fourth; a delay of 0 ends on the first. Clearing timer0 makes the curves start at t =
  // 0.
  w->timer0 = 0;
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 >= 0) return false;
  w->shown = 1;
  w->timer1 = 0;
  w->phase = 2;
  return true;
}

// The curve-driven phases shared by the two type steps: 2 samples and ages, 3 erases.
void type_phases(WORK* w, bool ramp) {
  if (w->phase == 2) {
    // A negative kind turns into a huge unsigned index, so the range check rejects it too.
    uint32_t k = static_cast<uint32_t>(static_cast<int8_t>(w->kind[0]));
    if (!effect_index_ok(w, "mot_dataX_tbl", k, port_data_size_mot_dataX_tbl / 4)) return;
    if (ramp && w->count143 != ramp_top) w->count143++;
    int32_t t = w->timer0;
    w->scale_x = effect_curve(mot_dataX_tbl[k], t, set06_scl_cnt[k]);
    w->scale_y = effect_curve(mot_dataY_tbl[k], t, set06_scl_cnt[k]);
    float a = effect_curve(mot_dataA_tbl[k], t, set06_alp_cnt[k]);
    set_colour(w, a);
    w->timer0++;
    // timer0 has already moved on here: with a limit of 10 the curves are sampled for t = 0 to 10,
    // eleven calls, and the call after that erases the object.
    if (set06_time_tbl[k] < w->timer0) w->phase = 3;
  } else if (w->phase == 3) {
    Push_work(w);
  }
}

}  // namespace

extern "C" {

// Linear interpolation between the two keys around t, holding the first value before the curve and
// the last one after it. An empty curve gives 0, a negative count the first key's value whatever t
// is.
float motion_float_liner(uint32_t keys, int32_t t, int32_t count) {
  if (count == 0) return 0.0f;
  uint32_t n = count < 0 ? 1 : static_cast<uint32_t>(count);
  if (!port_in_module(keys, 4ull * n)) {
    port_asm_hole(port_hole_name_at("motion_float_liner: curve", static_cast<int32_t>(keys)));
    return 0.0f;
  }
  if (count < 0) return f32_of(key_at(keys, 0).value);
  int32_t i = 0;
  while (i < count && key_at(keys, i).time <= t) i++;
  if (i == count) return f32_of(key_at(keys, count - 1).value);
  if (i == 0) return f32_of(key_at(keys, 0).value);
  // The search leaves a.time <= t < b.time, so the divisor is never zero. Values 100 at time 0 and
  // 200 at time 10 give 150 at t = 5.
  key a = key_at(keys, i - 1), b = key_at(keys, i);
  float ratio = ps2_float_div(f32_of(t - a.time), f32_of(b.time - a.time));
  float diff = ps2_float_sub_aligned(f32_of(b.value), f32_of(a.value));
  return ps2_float_add_aligned(f32_of(a.value), ps2_float_mul(ratio, diff));
}

// Both scales follow one curve; kind 2 takes scale curve 2 and colour curve 8. timer0 is only
// read, so this step does not age the object.
void motion_move(WORK* w) {
  uint32_t k = static_cast<uint32_t>(static_cast<int8_t>(w->kind[0]));
  if (!effect_index_ok(w, "mot_data_tbl", k, kinds)) return;
  int32_t t = w->timer0;
  w->scale_x = effect_curve(mot_data_tbl[k], t, set03_mot_cnt[k]);
  w->scale_y = effect_curve(mot_data_tbl[k], t, set03_mot_cnt[k]);
  set_colour(w, effect_curve(mot_data_tbl[kinds + k], t, set03_mot_cnt[kinds + k]));
}

void type00_move_002C54D0(WORK* w) {
  if (w->phase == 0) {
    // Three neighbouring values share a delay but have their own angle: 7 takes delay 2 and angle
    // 7. Both checks come before any write, so a failed one leaves the object in phase 0.
    uint32_t c = w->kind[1];
    if (!effect_index_ok(w, "init_time_tbl__62", c / 3, port_data_size_init_time_tbl__62 / 2)) return;
    if (!effect_index_ok(w, "init_ang_tbl__63", c, port_data_size_init_ang_tbl__63 / 2)) return;
    w->shown = 0;
    w->phase = 1;
    w->timer1 = init_time_tbl__62[c / 3];
    w->roll = static_cast<uint16_t>(init_ang_tbl__63[c]);
  }
  if (w->phase == 1 && !type_delay_over(w)) return;
  type_phases(w, false);
}

void type01_move_002C56F0(WORK* w) {
  if (w->phase == 0) {
    w->count143 = 0;
    // A zero delay runs out in this same call, so the object is shown and takes its first sample
    // at once.
    w->timer1 = 0;
    w->shown = 0;
    w->phase = 1;
  }
  if (w->phase == 1 && !type_delay_over(w)) return;
  type_phases(w, true);
}

int32_t screen_in_ck(WORK* w) {
  int32_t x = w->x_int, y = w->y_int;
  const uint8_t* m = work_margins(w);  // +168 above, +169 below, +170 right, +171 left
  // Horizontally an overlap with the view is enough, touching included; vertically y + m[0] and y
  // - m[1] must both lie within the limits.
  int32_t cx = scroll_s16(6), cy = scroll_s16(10);
  bool in = x + m[2] >= cx + scroll_s16(52) && cx + scroll_s16(54) >= x - m[3] &&
            cy + scroll_s16(56) + 224 >= y + m[0] && y - m[1] >= cy + scroll_s16(58);
  return in ? 1 : 0;
}

float ef_tame_scl_mul(float x) { return ps2_float_mul(x, 1.4f); }

}  // extern "C"
