// Character 0x28's effects and frame overlays. Kind 0, the intro's sprite, stands beside the
// fighter showing the picture the fighter's frames name, then flies off with a sound. Kind 1, a
// win pose's sprite, enters from 472 units beside the fighter, travels 384 units toward it and
// stays with its second animation. The overlays keep their priorities for life and stand 4
// units nearer on their first frame.
#include "game/objects/pls28.h"

#include "game/flow/screen_scroll.h"
#include "game/objects/frame_overlay.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/sound/sound_requests.h"

namespace pls28_call {

port_routine<void(WORK*, int32_t)> VorqSnd_cw_vo_Req{::VorqSnd_cw_vo_Req, ::VorqSnd_cw_vo_Req};

}  // namespace pls28_call

namespace {

constexpr int8_t stack_effect = 2;
constexpr uint8_t blend = 5;

// Kind 0: 64 scaled units beside the owner; the flight at 4.0 outward and 1.0 up under
// -0.125, 32 moves at most, with sound 63.
constexpr int32_t beside = 64;
constexpr uint32_t anim_flight = 13;
constexpr int16_t flight_moves = 32;
constexpr int32_t flight_speed_x = -0x40000, flight_speed_y = 0x10000, flight_fall = -0x2000;
constexpr int32_t flight_sound = 63;
// Kind 1: 472 units out, 96 frames at 4.0, then animation 15.
constexpr uint32_t anim_enter = 14, anim_stay = 15;
constexpr int16_t enter_from = 472, enter_frames = 96;
constexpr int32_t enter_speed = 0x40000;

constexpr obj_rules rules = obj_display_rules(stack_effect, obj_prio_form::owner_below, obj_pause_rule::none);

constexpr obj_overlay behind = {free_char_set_0028AA70, 1, 0, true, false};
constexpr obj_overlay front = {efct_char_set_0028AAF0, -1, 0, true, false};

uint8_t& step_of(WORK* w) { return w->rtn[0]; }

// What both kinds' starts share after the place: set up, the owner's palette, margins 16, 16,
// 32, 32, blend 5.
void finish(WORK* w) { obj_setup(w, blend, true); }

void fly(WORK* w) { pl_rate_dir(reinterpret_cast<PLW*>(w)); }

}  // namespace

extern "C" {

uint32_t pls28_set(PLW* owner, int32_t kind) {
  if (!obj_kind_fits(pls28_jmp_tbl__130, kind, "pls28_set: kind past pls28_jmp_tbl__130")) return 0;
  obj_new n = {obj_list, port_slot_of(pls28_move), stack_effect, static_cast<uint8_t>(kind), 0};
  n.side_of_work = true;
  return port_addr(obj_create(owner, "pls28_set: owner is not a player record", n));
}

void pls28_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls28_jmp_tbl__130, w->kind[work_kind_byte], "pls28_jmp_tbl__130", w);
}

void pls28_char_set(WORK* w, int32_t anim) {
  obj_call::ef_char_set(w, obj_anim_table(&obj_owner(w)->wk), static_cast<uint32_t>(anim));
}

void type00_move_0028ACA0(WORK* w) { obj_dispatch(type00_jmp_tbl__138, obj_phase(w), "type00_jmp_tbl__138", w); }
void type01_move_0028AEB0(WORK* w) { obj_dispatch(type01_jmp_tbl__165, obj_phase(w), "type01_jmp_tbl__165", w); }

void type00_int_0028ACC0(WORK* w) {
  const PLW* o = obj_owner(w);
  step_of(w) = 0;
  obj_begin(w, o->wk.frame_b2);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, beside), o->wk.facing == 0);
  finish(w);
}

void type00_mov_0028ADC0(WORK* w) {
  if (step_of(w) == 0) {
    uint8_t n = obj_owner(w)->wk.frame_b2;
    if (n != 0) {
      obj_anim(w, n);
      return;
    }
    w->timer0 = flight_moves;
    step_of(w) = 1;
    w->speed_x = flight_speed_x;
    w->speed_y = flight_speed_y;
    w->accel_x = 0;
    w->accel_y = flight_fall;
    obj_anim(w, anim_flight);
    fly(w);
    pls28_call::VorqSnd_cw_vo_Req(w, flight_sound);
    return;
  }
  if (obj_call::screen_lr_ck(w) == 0) {
    obj_to_die(w);
    return;
  }
  int16_t t = w->timer0;
  w->timer0 = static_cast<int16_t>(t - 1);
  if (t == 1) {
    obj_to_die(w);
    return;
  }
  fly(w);
}

void type01_int_0028AED0(WORK* w) {
  const PLW* o = obj_owner(w);
  step_of(w) = 0;
  obj_begin(w, anim_enter);
  obj_at_owner(w, o);
  w->x_frac = 0;
  w->timer0 = enter_frames;
  const SCROLL_WORK* s = reinterpret_cast<const SCROLL_WORK*>(scroll_work);
  bool from_left = s->x.v < o->wk.x;
  w->facing = from_left ? 1 : 0;
  w->speed_x = from_left ? enter_speed : -enter_speed;
  w->x_int = static_cast<int16_t>(from_left ? o->wk.x_int - enter_from : o->wk.x_int + enter_from);
  finish(w);
}

void type01_mov_0028AFE0(WORK* w) {
  obj_step(w);
  if (step_of(w) != 0) return;
  w->x += w->speed_x;
  int16_t t = w->timer0;
  w->timer0 = static_cast<int16_t>(t - 1);
  if (t != 1) return;
  step_of(w) = 1;
  obj_anim(w, anim_stay);
}

void pls28_die(WORK* w) { obj_die_hide(w); }
void pls28_ers(WORK* w) { obj_ers(w); }

// ---- The frame overlays ----

void efct28_set(PLW* owner) {
  free_set_0028A5E0(owner);
  efct_set_0028A650(owner);
}

void free_move_0028A6C0(WORK* w) { obj_overlay_entry(w, free_jmp_tbl__54_00393870, "free_jmp_tbl__54_00393870"); }
void efct_move_0028A750(WORK* w) { obj_overlay_entry(w, efct_jmp_tbl__61_00393880, "efct_jmp_tbl__61_00393880"); }
void free_int_0028A7E0(WORK* w) { obj_overlay_int(w, behind); }
void efct_int_0028A8A0(WORK* w) { obj_overlay_int(w, front); }
void free_mov_0028A970(WORK* w) { obj_overlay_mov(w, behind); }
void efct_mov_0028A9E0(WORK* w) { obj_overlay_mov(w, front); }
void efct_die_0028AA50(WORK* w) { obj_die_erase(w); }
void efct_ers_0028AA60(WORK* w) { obj_ers(w); }

}  // extern "C"
