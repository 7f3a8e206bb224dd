// Character 0x2c's drawn effects, none of them in the hit checks: the intro effect with its voice
// (kind 0), the win pose's prop that drops in beside the fighter (1), the contact effect that
// waits hidden for an attack to connect (2), the intro prop that falls and slides off the screen
// (3), and the resident players of the effects the fighter's frames (4) and its projectile's
// frames (5) name by their effect byte.
#include "game/chars/move_framework.h"
#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/objects/riding_shell.h"
#include "game/objects/scaled_offset.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t blend_bright = 5, blend_plain = 1;
constexpr int32_t intro_voice = 4;
constexpr uint8_t attack_live = 17;  // the owner's +177 on an attack's active frames
constexpr int32_t drop_speed_x = 0x40000, drop_speed_y = -0x80000;
constexpr uint32_t anim_landed = 7, anim_shell_effect = 8;
constexpr uint8_t step_idle = 0, step_playing = 1;

constexpr obj_rules rules = {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::none,
                             -1, obj_prio_form::keep, obj_pause_rule::opponent};

uint8_t& step_of(WORK* w) { return w->rtn[0]; }      // +5
uint8_t& contact_of(WORK* w) { return w->rtn[2]; }   // +7

// Every int: to mov, the animation, the owner's display block once, its stack, palette and facing,
// margins 16, 16, 32, 32, drawing mode 4 with `blend`, then the kind's priority.
void start(WORK* w, uint32_t anim, bool shown, int8_t prio, uint8_t blend) {
  const PLW* o = obj_owner(w);
  step_of(w) = step_idle;
  if (w->kind[work_kind_byte] <= 3) w->kind[work_kind34_byte] = 0;
  w->phase = work_phase_move;
  w->char_data = o->wk.char_data;
  pls2c_char_set(w, static_cast<int32_t>(anim));
  obj_copy_display(w, o);
  w->stack = o->wk.stack;
  obj_setup(w, blend, true, shown);
  w->facing = o->wk.facing;
  w->prio = prio;
}

// The signed effect byte of a record's current frame (0 when it has no readable frame).
int32_t effect_byte(uint32_t frame, const char* hole) {
  if (!port_in_module(frame, sizeof(CHAR_FRAME))) {
    port_asm_hole(hole);
    return 0;
  }
  return static_cast<int8_t>(port_at<const CHAR_FRAME>(frame)->voice23);
}

// Step 1 of kinds 4 and 5: play; at the end, hidden and idle again.
void play_out(WORK* w) {
  if (obj_step(w) == 0) return;
  w->shown = 0;
  step_of(w) = step_idle;
}

// Shown at `from` moved by the record {dx, dy}: dx away from the facing when `behind`.
void start_effect(WORK* w, const WORK* from, const int16_t* rec, bool behind, uint32_t anim) {
  w->shown = 1;
  step_of(w) = step_playing;
  obj_at_owner(w, from);
  w->facing = from->facing;
  bool minus = (from->facing != 0) == behind;
  obj_offset_x(w, w->x_int, rec[0], !minus);
  w->y_int = static_cast<int16_t>(w->y_int + rec[1]);
  pls2c_char_set(w, static_cast<int32_t>(anim));
}

}  // namespace

extern "C" {

uint32_t pls2c_set(PLW* owner, int32_t kind, int32_t sub) {
  if (!obj_kind_fits(pls2c_jmp_tbl__44, kind, "pls2c_set: kind past pls2c_jmp_tbl__44")) return 0;
  WORK* w = obj_create(owner, "pls2c_set: owner is not a player record",
                       {obj_list, port_slot_of(pls2c_move), obj_stack_owner, static_cast<uint8_t>(kind),
                        static_cast<uint8_t>(sub), obj_prio_form::owner_below});
  if (w == nullptr) return 0;
  w->set_up = 1;
  w->pal_base = owner->wk.pal_base;
  obj_at_owner(w, owner);
  return port_addr(w);
}

void pls2c_char_set(WORK* w, int32_t anim) { obj_anim(w, static_cast<uint32_t>(anim)); }

void pls2c_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls2c_jmp_tbl__44, w->kind[work_kind_byte], "pls2c_jmp_tbl__44", w);
}

void type00_move_0028E5D0(WORK* w) { obj_dispatch(pls2c_ty00_tbl__54, obj_phase(w), "pls2c_ty00_tbl__54", w); }
void type01_move_0028E770(WORK* w) { obj_dispatch(pls2c_ty01_tbl__72, obj_phase(w), "pls2c_ty01_tbl__72", w); }
void type02_move_0028E9D0(WORK* w) { obj_dispatch(pls2c_ty02_tbl__94, obj_phase(w), "pls2c_ty02_tbl__94", w); }
void type03_move_0028EB90(WORK* w) { obj_dispatch(pls2c_ty03_tbl__117, obj_phase(w), "pls2c_ty03_tbl__117", w); }
void type04_move_0028EDB0(WORK* w) { obj_dispatch(pls2c_ty04_tbl__141, obj_phase(w), "pls2c_ty04_tbl__141", w); }
void type05_move_0028F000(WORK* w) { obj_dispatch(pls2c_ty05_tbl__169, obj_phase(w), "pls2c_ty05_tbl__169", w); }

// ---- Kind 0: the intro effect ----

void type00_int_0028E5F0(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, 5, true, static_cast<int8_t>(o->wk.prio + 1), blend_bright);
  obj_at_owner(w, o);
}

void type00_mov_0028E700(WORK* w) {
  if (obj_end(w)) {
    obj_to_die(w);
    return;
  }
  obj_step(w);
  if (w->frame_b3 != 1) return;
  w->frame_b3 = 0;
  move_call::pl_speech(obj_owner(w), intro_voice);
}

// ---- Kind 1: the win pose's prop ----

void type01_int_0028E790(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, 6, true, static_cast<int8_t>(o->wk.prio + 1), blend_bright);
  obj_at_owner(w, o);
  bool right = o->wk.facing != 0;
  obj_offset_x(w, o->wk.x_int, obj_scaled(104, o->wk.scale_x), !right);
  w->speed_x = right ? drop_speed_x : -drop_speed_x;
  w->speed_y = drop_speed_y;
  w->accel_x = w->accel_y = 0;
  // A sum, not a product: 208 units above plus the vertical scale.
  int32_t rise = ps2_float_to_int(ps2_float_add_aligned(208.0f, o->wk.scale_y));
  w->y_int = static_cast<int16_t>(w->y_int + rise);
}

void type01_mov_0028E930(WORK* w) {
  if (step_of(w) == 0) {
    const PLW* o = obj_owner(w);
    w->x += w->speed_x;
    w->y += w->speed_y;
    if (w->y_int < o->floor_y) {
      w->y_int = o->floor_y;
      w->y_frac = 0;
      step_of(w) = 1;
      pls2c_char_set(w, anim_landed);
      return;
    }
  }
  obj_step(w);
}

// ---- Kind 2: the contact effect ----

void type02_int_0028E9F0(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, 0, false, static_cast<int8_t>(o->wk.prio + 1), blend_plain);
  obj_at_owner(w, o);
}

void type02_mov_0028EAF0(WORK* w) {
  if (contact_of(w) != 0) {
    if (obj_step(w) != 0) obj_hide_to_die(w);
    return;
  }
  const PLW* o = obj_owner(w);
  if (o->attack_result != 0) {
    contact_of(w) = 1;
    w->shown = 1;
    return;
  }
  if (o->wk.frame_b2 != attack_live) obj_hide_to_die(w);
}

// ---- Kind 3: the intro prop ----

void type03_int_0028EBB0(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, 4, true, -1, blend_bright);
  obj_at_owner(w, o);
  w->speed_x = o->wk.speed_x;
  w->speed_y = o->wk.speed_y;
  w->accel_x = o->wk.accel_x;
  w->accel_y = o->wk.accel_y;
  obj_offset_x(w, o->wk.x_int, 40, o->wk.facing != 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int - 39);
}

void type03_mov_0028ED00(WORK* w) {
  if (step_of(w) == 0) {
    const PLW* o = obj_owner(w);
    pl_rate_add(w);
    if (o->floor_y >= w->y_int) {
      w->y_int = o->floor_y;
      w->y_frac = 0;
      w->frame_timer = 1;
      step_of(w) = 1;
    }
  } else {
    w->x += w->speed_x;
    if (obj_call::screen_lr_ck(w) == 0) {
      step_of(w) = 0;
      obj_to_die(w);
    }
  }
  obj_step(w);
}

// ---- Kinds 4 and 5: the effects the frames name ----

void type04_int_0028EDD0(WORK* w) { start(w, anim_shell_effect, false, 1, blend_plain); }

void type04_mov_0028EEB0(WORK* w) {
  if (step_of(w) != step_idle) {
    play_out(w);
    return;
  }
  const PLW* o = obj_owner(w);
  if (obj_owner_hit(o)) return;
  int32_t n = effect_byte(o->wk.frame, "pls2c kind 4: owner's frame");
  if (n == 0) return;
  const int16_t* rec = obj_offset_record(type04_pos_tbl__150, n, 1, "type04_pos_tbl__150");
  if (rec != nullptr) start_effect(w, &o->wk, rec, true, type04_chr_tbl__151[n]);
}

void type05_int_0028F020(WORK* w) { start(w, anim_shell_effect, false, 1, blend_plain); }

// Without a live projectile at the owner's +940 it is done, as when the projectile dies.
void type05_mov_0028F100(WORK* w) {
  if (step_of(w) != step_idle) {
    play_out(w);
    return;
  }
  const PLW* o = obj_owner(w);
  const HITCK_WORK* s = obj_shell_at(o->registered_work, "pls2c kind 5: +940 is not a shell record");
  if (s == nullptr || s->wk.phase > work_phase_move) {
    obj_hide_to_die(w);
    return;
  }
  int32_t n = effect_byte(s->wk.frame, "pls2c kind 5: shell's frame");
  if (n == 0) return;
  const int16_t* rec = obj_offset_record(type05_pos_tbl__178, n, 1, "type05_pos_tbl__178");
  if (rec != nullptr) start_effect(w, &s->wk, rec, false, anim_shell_effect);
}

void pls2c_die(WORK* w) {
  w->phase = work_phase_erase;
  Push_work(w);
}
void pls2c_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
