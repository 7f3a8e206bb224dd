// Character 0x0c's intro effect: made hidden at the fighter's x on its floor when the intro
// starts, it waits for the intro frame that carries a marker, then flies off in an arc for 19
// frames and fades out over 32 more while still flying, and is released.
#include <string.h>

#include "game/flow/system_work.h"
#include "game/objects/obj_display.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t anim_flight = 1;
constexpr uint8_t blend = 5;
constexpr uint8_t wide = 1;
constexpr int16_t flight_frames = 19, fade_frames = 32;
constexpr int32_t speed_x = 0x20000, speed_y = 0x60000, fall = -0x4000;  // 2.0, 6.0, -0.25 a frame
constexpr float fade_step = 0.03125f;                                    // 1/32 of the alpha a frame

enum : uint8_t { place, wait, fly, fade };

constexpr obj_rules rules = {obj_owner_test::id,    false, 0, obj_scale_form::same, obj_colour_form::none, obj_stack_owner,
                             obj_prio_form::owner_below, obj_pause_rule::both};

uint8_t& sub_of(WORK* w) { return w->rtn[0]; }
uint32_t& table_of(WORK* w) { return *reinterpret_cast<uint32_t*>(w->data188 + 4); }  // +192

// +28 -= 1; true when it was 1 or less before.
bool timer_done(WORK* w) {
  int16_t t = w->timer0;
  w->timer0 = static_cast<int16_t>(t - 1);
  return t <= 1;
}

void travel(WORK* w) {
  pl_rate_add(w);
  obj_call::ef_char_move(w);
}

}  // namespace

extern "C" {

void pl0c_eff_set(PLW* p, int32_t kind) {
  if (!obj_kind_fits(eff_move_tbl__58, kind, "pl0c_eff_set: kind past eff_move_tbl__58")) return;
  obj_new n{obj_list, port_slot_of(pl0c_eff_main), -1, static_cast<uint8_t>(kind), 0};
  n.wide = wide;
  obj_create(p, "pl0c_eff_set: owner is not a player record", n);
}

// The draw flags and colours belong to the effect: only the stack, priority and scale follow.
void pl0c_eff_main(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(eff_jmp_tbl__44, obj_phase(w), "eff_jmp_tbl__44", w);
}

void pl0c_eff_init(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->set_up = 1;
  table_of(w) = obj_anim_table(&o->wk);
  w->pal_base = o->wk.pal_base;
  w->shown = 0;
  w->trans_type = 4;
  w->trans_no = blend;
  pl0c_eff_move(w);
}

void pl0c_eff_move(WORK* w) { obj_dispatch(eff_move_tbl__58, w->kind[work_kind_byte], "eff_move_tbl__58", w); }
void pl0c_eff_die(WORK* w) { obj_hide_to_die(w); }
void pl0c_eff_erase(WORK* w) { obj_ers(w); }

void type_0000(WORK* w) {
  const PLW* o = obj_owner(w);
  switch (sub_of(w)) {
    case place:
      w->disp_flags = 0;
      sub_of(w) = wait;
      obj_call::ef_char_set(w, table_of(w), anim_flight);
      w->facing = o->wk.facing;
      w->x_int = o->wk.x_int;
      w->y_int = o->floor_y;
      // Not drawn before the marker frame, though its animation is started.
      w->shown = 0;
      return;
    case wait:
      if (sys_work()->intro_hold != 0 || o->wk.frame_b3 == 0) return;
      w->timer0 = flight_frames;
      w->shown = 1;
      sub_of(w) = fly;
      w->speed_x = w->facing != 0 ? -speed_x : speed_x;
      w->speed_y = speed_y;
      w->accel_x = 0;
      w->accel_y = fall;
      return;
    case fly:
      if (timer_done(w)) {
        w->alpha = 1.0f;
        w->timer0 = fade_frames;
        sub_of(w) = fade;
      }
      travel(w);
      return;
    case fade:
      w->disp_flags = obj_alpha_flag;
      w->alpha = ps2_float_sub(w->alpha, fade_step);
      if (timer_done(w)) {
        obj_to_die(w);
        return;
      }
      travel(w);
      return;
    default:
      return;
  }
}

}  // extern "C"
