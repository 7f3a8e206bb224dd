// Character 0x27's effects, all purely visual. Kinds 0-3 and 5 dress the fighter's projectile,
// the shell the fighter registered last (+940): a translucent sprite that follows it through one
// of its steps, a sprite growing up from the floor under it, a row of three sprites and a
// one-shot sprite. Kind 4 circles the fighter on an ellipse through a special move.
#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/objects/riding_shell.h"
#include "game/objects/scaled_offset.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t last_kind = 5;
constexpr int16_t fade_frames = 10;
constexpr uint8_t follow_step = 5, grow_step = 6;  // the shell's mov steps +34 kinds 0-1 and 2 ride
constexpr uint8_t margin_near = 16, margin_far = 64;
constexpr float grow_limit = 1.2f, grow_by = 0.05f, fade_by = 0.1f;
constexpr uint16_t turn_step = 0x1000;    // kind 4: a turn in 16 frames
constexpr uint32_t eighth_turn = 0x2000;
constexpr float centre_rise = 8388608.0f;  // 128 units in 16.16
constexpr uint8_t mode_special = 8, special_live = 0x80;

constexpr obj_rules rules = {obj_owner_test::id_and_damage, false, 0, obj_scale_form::none, obj_colour_form::none,
                             -1, obj_prio_form::keep, obj_pause_rule::opponent};

const HITCK_WORK* shell_of(const WORK* w) {
  return obj_shell_at(obj_owner(w)->registered_work, "pls27: +940 is not a shell record");
}

// The common int: to mov, the animation, the owner's scale and colour blocks, the kind's stack,
// priority and blend, shown with margins 16, 16, 64, 64.
void start(WORK* w, uint32_t anim, int8_t stack, int8_t prio, uint8_t blend) {
  const PLW* o = obj_owner(w);
  w->phase = work_phase_move;
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  obj_anim(w, anim);
  obj_copy_scale(w, o);
  obj_copy_colour(w, o);
  w->stack = stack;
  w->prio = prio;
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->facing = o->wk.facing;
  w->shown = 1;
  uint8_t* m = work_margins(w);
  m[0] = m[1] = margin_near;
  m[2] = m[3] = margin_far;
  w->trans_type = 4;
  w->trans_no = blend;
}

// On the shell, or on the owner when there is none to sit on.
void at_shell_or_owner(WORK* w, const HITCK_WORK* s) {
  if (s != nullptr) {
    obj_at_owner(w, &s->wk);
  } else {
    obj_at_owner(w, obj_owner(w));
  }
}

// The shell is in the step `step` of its mov with a marked frame.
bool riding(const HITCK_WORK* s, uint8_t step) {
  return s != nullptr && s->wk.kind[work_kind34_byte] == step && s->wk.frame_b2 != 0;
}

void begin_fade(WORK* w) {
  w->timer0 = fade_frames;
  w->rtn[0] = 0;
  obj_to_die(w);
}

void on_floor_under(WORK* w, const HITCK_WORK* s) {
  if (s != nullptr) obj_at_owner(w, &s->wk);
  w->y_int = obj_owner(w)->floor_y;
}

bool owner_in_special(const PLW* o) {
  return o->wk.phase == 1 && o->wk.rtn[0] == 0 && o->wk.rtn[1] == mode_special &&
         (o->wk.frame_b2 & special_live) != 0 && !obj_owner_hit(o);
}

}  // namespace

extern "C" {

uint32_t pls27_set(PLW* owner, int32_t kind, int32_t sub) {
  if (kind < 0 || kind > last_kind) {
    port_asm_hole("pls27_set: kind past pls27_jmp_tbl__44");
    return 0;
  }
  WORK* w = obj_create(owner, "pls27_set: owner is not a player record",
                       {obj_list, port_slot_of(pls27_move), -1, static_cast<uint8_t>(kind), static_cast<uint8_t>(sub)});
  return w == nullptr ? 0 : port_addr(w);
}

void pls27_move(WORK* w) {
  if (obj_enter(w, rules) != obj_runs) return;
  int32_t kind = w->kind[work_kind_byte];
  // Cells past kind 5 are empty.
  if (kind > last_kind) {
    port_asm_hole(port_hole_name_at("pls27_jmp_tbl__44", kind));
    return;
  }
  obj_dispatch(pls27_jmp_tbl__44, kind, "pls27_jmp_tbl__44", w);
}

void type01_move_00289AB0(WORK* w) { obj_dispatch(pls27_ty01_tbl__54, obj_phase(w), "pls27_ty01_tbl__54", w); }
void type02_move_00289CC0(WORK* w) { obj_dispatch(pls27_ty02_tbl__79, obj_phase(w), "pls27_ty02_tbl__79", w); }
void type03_move_00289F40(WORK* w) { obj_dispatch(pls27_ty03_tbl__107, obj_phase(w), "pls27_ty03_tbl__107", w); }
void type04_move_0028A130(WORK* w) { obj_dispatch(pls27_ty04_tbl__128, obj_phase(w), "pls27_ty04_tbl__128", w); }
void type05_move_0028A420(WORK* w) { obj_dispatch(pls27_ty05_tbl__154, obj_phase(w), "pls27_ty05_tbl__154", w); }

// ---- Kinds 0 and 1: translucent on the shell ----

void type01_int_00289AD0(WORK* w) {
  start(w, 2, 1, 0, 1);
  w->disp_flags = obj_owner(w)->wk.disp_flags | obj_alpha_flag;
  at_shell_or_owner(w, shell_of(w));
}

void type01_mov_00289BE0(WORK* w) {
  const HITCK_WORK* s = shell_of(w);
  if (!riding(s, follow_step)) {
    begin_fade(w);
    return;
  }
  obj_at_owner(w, &s->wk);
  obj_step(w);
}

// Nine frames losing a tenth of alpha, hidden on the tenth, released on the next.
void type01_die_00289C60(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 <= 0) {
    w->shown = 0;
    obj_to_die(w);
    return;
  }
  w->alpha = ps2_float_sub_aligned(w->alpha, fade_by);
}

void type02_die(WORK* w) { type01_die_00289C60(w); }

// ---- Kind 2: grows up from the floor under the shell ----

void type02_int_00289CE0(WORK* w) {
  start(w, 3, 1, 0, 1);
  w->disp_flags = obj_owner(w)->wk.disp_flags | obj_alpha_flag;
  const HITCK_WORK* s = shell_of(w);
  at_shell_or_owner(w, s);
  w->y_int = obj_owner(w)->floor_y;
  w->scale_y = 0.0f;
  w->timer1 = fade_frames;
}

void type02_mov_00289E10(WORK* w) {
  const HITCK_WORK* s = shell_of(w);
  on_floor_under(w, s);
  if (!riding(s, grow_step)) {
    begin_fade(w);
    return;
  }
  obj_step(w);
  if (w->scale_y <= grow_limit && w->frame_b3 == 0) w->scale_y = ps2_float_add_aligned(w->scale_y, grow_by);
}

// ---- Kind 3: one of a row of three on the shell ----

void type03_int_00289F60(WORK* w) {
  uint8_t sub = w->kind[work_sub_kind_byte];
  start(w, 6u + sub, 1, 0, 1);
  w->disp_flags = obj_owner(w)->wk.disp_flags;
  at_shell_or_owner(w, shell_of(w));
  // Forward offset -(16 n x sx): behind the shell along its row.
  int16_t back = obj_scaled(16 * sub, w->scale_x);
  obj_offset_x(w, w->x_int, back, w->facing != 0);
}

void type03_mov_0028A0E0(WORK* w) {
  if (obj_end(w) || obj_owner_hit(obj_owner(w))) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

// ---- Kind 4: the ellipse about the fighter ----

void type04_int_0028A150(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, 1, 3, -1, 5);
  w->disp_flags = o->wk.disp_flags;
  obj_at_owner(w, o);
  obj_add_y(w, o, 144);
  w->timer0 = 0;
}

void type04_mov_0028A280(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!owner_in_special(o)) {
    obj_hide_to_die(w);
    return;
  }
  uint16_t angle = static_cast<uint16_t>(w->timer0);
  if (o->hit_stop == 0) angle = static_cast<uint16_t>(angle + turn_step);
  w->timer0 = static_cast<int16_t>(angle);
  obj_at_owner(w, o);
  uint32_t s1 = static_cast<uint32_t>(aaSin_tbl[(angle >> 8) & 0xFF]);
  uint32_t swing = 112u * s1;
  w->x = static_cast<int32_t>(static_cast<uint32_t>(w->x) + (o->wk.facing != 0 ? swing : 0u - swing));
  float f = ps2_float_mul(centre_rise, w->scale_y);
  int32_t s2 = aaSin_tbl[((eighth_turn - angle) >> 8) & 0xFF];
  float g = ps2_float_value(ps2_float_from_int(static_cast<int32_t>(48u * static_cast<uint32_t>(s2))));
  uint32_t rise = static_cast<uint32_t>(ps2_float_to_int(ps2_float_add_aligned(f, g)));
  w->y = static_cast<int32_t>(static_cast<uint32_t>(w->y) + rise);
}

// ---- Kind 5: once on the shell ----

void type05_int_0028A440(WORK* w) {
  start(w, 5, 1, 0, 1);
  w->disp_flags = obj_owner(w)->wk.disp_flags;
  const HITCK_WORK* s = shell_of(w);
  if (s != nullptr) w->facing = s->wk.facing;
  at_shell_or_owner(w, s);
}

void type05_mov_0028A550(WORK* w) {
  if (obj_step(w) != 0) obj_hide_to_die(w);
}

void pls27_die(WORK* w) {
  w->phase = work_phase_erase;
  Push_work(w);
}
void pls27_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
