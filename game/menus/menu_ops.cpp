// The menu screens' shared operations.
#include "game/menus/menu_ops.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_math.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint16_t confirm_bit = 0x10;
constexpr uint16_t cancel_bit = 0x20;
constexpr int16_t arrow_cycle = 40;
constexpr int32_t flash_period = 30;
constexpr int32_t flash_colour = 6;  // op_argb_tbl entry of a flashing item

// Player 2's test reads only the low byte of its word, where both tested bits lie.
int32_t pressed_silently(uint16_t bit) {
  // input_disp holds the controlling players, bit 0 for player 1 and bit 1 for player 2; presses
  // of a player outside the mask are ignored.
  uint8_t players = sys_work()->input_disp;
  if ((players & 1) && (Psw[0].sw_new & bit)) return 1;
  if ((players & 2) && (static_cast<uint8_t>(Psw[1].sw_new) & bit)) return 1;
  return 0;
}

// Hides the object at once but only marks it for release. The result is 1 so that the removal
// tests can return it directly.
int32_t removed(MENU_OBJ* o) {
  o->shown = 0;
  o->phase = menu_obj_dying;
  return 1;
}

// The steps fit the cycle: 40 frames of 0.025 take the opacity from 1 to 0, while the arrow drifts
// 40 * 0.075 = 3 units. The position is left alone, so the first cycle starts from wherever the
// object stands.
void arrow_restart(MENU_OBJ* o) {
  o->timer = arrow_cycle;
  o->shown = 1;
  o->tint_step[2] = 0.025f;
  o->tint_step[0] = 0.075f;
  o->alpha = 1.0f;
  o->draw_flags |= 0x20;
}

}  // namespace

extern "C" {

int32_t shot_ok_ck_no_snd() { return pressed_silently(confirm_bit); }
int32_t shot_ng_ck_no_snd() { return pressed_silently(cancel_bit); }

int32_t shot_ok_snd(int32_t alt) {
  VorqSnd_cm_sd_Req(alt != 0 ? 151 : 146, 8);
  return 0;
}

int32_t shot_ng_snd(int32_t alt) {
  VorqSnd_cm_sd_Req(alt != 0 ? 152 : 147, 8);
  return 0;
}

int32_t op_dead_check(WORK* w) {
  if (sys_work()->seq_clock == 0) return 0;
  return removed(menu_obj(w));
}

int32_t gr_dead_check(WORK* w) {
  if (gr_kill_w == 0) return 0;
  return removed(menu_obj(w));
}

// The step values are cut to a byte before the test, so a die_step of -1 matches body_step 255.
// The general test comes first and has already marked the object when it answers 1.
int32_t edit_dead_check(WORK* w) {
  if (op_dead_check(w)) return 1;
  MENU_OBJ* o = menu_obj(w);
  uint8_t step = sys_work()->body_step;
  if (step != static_cast<uint8_t>(o->die_step) && step != static_cast<uint8_t>(o->die_step2)) return 0;
  return removed(o);
}

// Pulses the tint along half a sine wave while the opacity stays fixed. Each table entry is four
// floats, opacity and then three colours. The timer advances 6 degrees a frame: 0 gives black, 15
// gives 90 degrees and the full colour, 29 gives 174, then it wraps, so the sine never turns
// negative.
void op_item_flash_sub(WORK* w) {
  MENU_OBJ* o = menu_obj(w);
  const float* c = &op_argb_tbl[4 * flash_colour];
  if (o->sub_step == 0) {
    o->sub_step = 1;
    o->alpha = c[0];
    for (int i = 0; i < 3; i++) o->tint[i] = c[i + 1];
    o->timer2 = 0;
  }
  if (o->sub_step != 1) return;
  int32_t t = o->timer2 + 1;
  o->timer2 = static_cast<int16_t>(t >= flash_period ? 0 : t);
  float angle = ps2_float_div(ps2_float_mul(ps2_float_mul(static_cast<float>(o->timer2), 6.0f), 3.1415927f), 180.0f);
  float s = flSin(angle);
  for (int i = 0; i < 3; i++) o->tint[i] = ps2_float_mul(c[i + 1], s);
  o->alpha = c[0];
}

// States: 0 waits while held, 1 restarts, 2 runs the cycle, 3 is parked. A hold set in mid-cycle
// takes effect only when the cycle ends, and after a release state 3 spends one call going back to
// 1.
void arrow_flash_move2(WORK* w, int32_t dir) {
  MENU_OBJ* o = menu_obj(w);
  switch (o->sub_step) {
    case 0:
      if (o->arrow_hold != 0) {
        o->shown = 0;
        return;
      }
      o->sub_step = 1;
      [[fallthrough]];
    case 1:
      arrow_restart(o);
      o->sub_step = 2;
      [[fallthrough]];
    case 2: {
      // t is the value before the decrement, so the 40th call after a restart sees 1. The move
      // below still runs after the reset, so a new cycle begins one step from home with opacity
      // 0.975.
      int16_t t = o->timer--;
      if (t == 1) {
        if (o->arrow_hold != 0) {
          o->sub_step = 3;
        } else {
          o->timer = arrow_cycle;
          o->alpha = 1.0f;
          o->pos[0] = o->home[0];
        }
      }
      o->pos[0] = dir != 0 ? ps2_float_add_aligned(o->pos[0], o->tint_step[0])
                           : ps2_float_sub_aligned(o->pos[0], o->tint_step[0]);
      o->alpha = ps2_float_sub_aligned(o->alpha, o->tint_step[2]);
      return;
    }
    case 3:
      if (o->arrow_hold != 0) {
        o->shown = 0;
      } else {
        o->sub_step = 1;
      }
      o->pos[0] = o->home[0];
      return;
    default:
      return;
  }
}

int32_t stg_mdlmove_calc(uint32_t table, int32_t length, int32_t time, int32_t count) {
  const int16_t* entries = port_at<int16_t>(table);
  // No entry lasts less than a frame: a count of 0, or more entries than frames, answers entry 0.
  if (count < 1 || length < count) return entries[0];
  // Time is split into equal steps and wraps: length 40 and count 4 give 10 frames each, so time
  // 25 answers entry 2 and time 45 entry 0. The division drops remainders: length 10 and count 3
  // give 3 frames each, and time 9 is already back at entry 0.
  if (time < 0) time = 0;
  int32_t d = length / count;
  return entries[(time / d) % count];
}

void dm09_sp_calc_us(float* distance, float* speed, float* accel, int32_t frames) {
  float n = static_cast<float>(frames);
  for (int i = 0; i < 3; i++) {
    speed[i] = ps2_float_div(distance[i], n);
    accel[i] = 0.0f;
  }
}

}  // extern "C"
