// The effect character 0x0b throws in a win pose: launched 59 (x scale) to the side the fighter
// faces and 99 (y scale) above it, it rises and sinks in an arc while drifting back across the
// fighter's x at 1/64 of its starting offset a frame, holds still for 4 frames once it is down to
// 85 (y scale) above the floor, drops to the floor and lands there, switching from animation 17
// to 18, which it plays until the work lists are cleared.
#include "game/effects/resident_effects.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t anim_flight = 17, anim_landed = 18;
constexpr int32_t launch_side = 59, launch_rise = 99, hold_height = 85;
constexpr int32_t drift_share = 64;
constexpr int32_t rise_speed = 0x20000, rise_pull = -0x1000;  // 2.0, -1/16 a frame
constexpr int32_t fall_speed = 0x10000, fall_pull = -0x2000;  // 1.0, -1/8 a frame
constexpr int16_t hold_frames = 4;
constexpr int16_t nearer = 4;  // the z integer part
constexpr uint8_t wide = 1;

enum : uint8_t { rise, hold, fall, rest };

constexpr obj_rules rules = obj_display_rules(obj_stack_owner, obj_prio_form::owner_below, obj_pause_rule::both);

uint8_t& sub_of(WORK* w) { return w->rtn[0]; }

void drift(WORK* w) {
  w->y = static_cast<int32_t>(static_cast<uint32_t>(w->y) + static_cast<uint32_t>(w->speed_y));
  w->speed_y = static_cast<int32_t>(static_cast<uint32_t>(w->speed_y) + static_cast<uint32_t>(w->accel_y));
  w->x = static_cast<int32_t>(static_cast<uint32_t>(w->x) + static_cast<uint32_t>(w->speed_x));
}

}  // namespace

extern "C" {

void efct0b_set2(PLW* p) { resident_make(p, efct0b_move2, wide); }

void efct0b_move2(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(efct0b_jmp_tbl2__89, obj_phase(w), "efct0b_jmp_tbl2__89", w);
}

void efct0b_int2(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  obj_call::ef_char_set(w, obj_anim_table(&o->wk), anim_flight);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled(launch_side, w->scale_x), o->wk.facing != 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(launch_rise, w->scale_y));
  w->accel_y = rise_pull;
  w->speed_y = rise_speed;
  w->z = static_cast<int32_t>(static_cast<uint32_t>(w->z) - (static_cast<uint32_t>(nearer) << 16));
  w->speed_x = static_cast<int32_t>((static_cast<int64_t>(o->wk.x) - w->x) / drift_share);
  obj_setup(w, resident_blend_soft, true);
}

void efct0b_mov2(WORK* w) {
  const PLW* o = obj_owner(w);
  switch (sub_of(w)) {
    case rise: {
      drift(w);
      float f = ps2_float_add(static_cast<float>(o->floor_y), ps2_float_mul(static_cast<float>(hold_height), w->scale_y));
      if (static_cast<float>(w->y_int) <= f) {
        w->timer0 = hold_frames;
        sub_of(w) = hold;
      }
      obj_call::ef_char_move(w);
      return;
    }
    case hold:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) {
        w->accel_y = fall_pull;
        w->speed_y = fall_speed;
        sub_of(w) = fall;
      }
      return;
    case fall:
      drift(w);
      if (o->floor_y < w->y_int) {
        obj_call::ef_char_move(w);
        return;
      }
      // Landed, exactly on the floor even when this frame's fall went past it.
      w->y_int = o->floor_y;
      w->y_frac = 0;
      sub_of(w) = rest;
      obj_call::ef_char_set(w, obj_anim_table(&o->wk), anim_landed);
      return;
    case rest:
      obj_call::ef_char_move(w);
      return;
    default:
      return;
  }
}

}  // extern "C"
