// The resident effects that differ from the plain steps: doubled scales (0x07, 0x10, 0x11,
// 0x12), 0x03's constant translucency, 0x0d's unmirrored first frame, 0x09's blend by number,
// 0x0a's own tint, 0x10's draw stack by number, 0x13's first frame of each number and the
// follower that each shell of 0x0e makes for itself.
#include <string.h>

#include "game/effects/resident_effects.h"
#include "game/flow/work.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int8_t below = -1, above = 1;
constexpr float translucent = 0.7f;  // 0x03
constexpr int32_t unmirrored_shift = 5;  // 0x0d, 0x2d: units of the x scale when the owner faces -x
constexpr uint8_t soft_number = 17;      // 0x09
constexpr uint32_t tint_flag = 0x400;    // 0x0a: colour factors from +100..+108
constexpr float tint[3] = {0.6f, 0.3f, 0.6f};
constexpr uint8_t low_stack_numbers[2] = {13, 14};  // 0x10: drawn on stack 0
constexpr int8_t top_prio = -1;
constexpr uint32_t table_at = 192 - offsetof(WORK, data188);  // 0x13: +192, the animation table

// 0x07 and 0x12: the entry, then, also in a frozen frame, twice the scale while the frame shown
// has a marker.
void marker_doubled_entry(WORK* w, const uint32_t (&phases)[4], const char* name) {
  obj_frame f = resident_enter(w, below);
  if (f == obj_runs) {
    obj_dispatch(phases, obj_phase(w), name, w);
    // The phase routine may have released the work.
    if (!work_linked(w)) return;
  }
  if (w->frame_b3 != 0) resident_twice_scale(w);
}

uint8_t first_number(const WORK* w, const char* hole) { return resident_number(w->owner, resident_first, hole); }

// 0x09: blend 5 for number 17, 1 for the others.
void blend_by_number(WORK* w) {
  uint8_t n = first_number(w, "efct09_char_set: owner's frame");
  if (n != 0) w->trans_no = n == soft_number ? resident_blend_soft : resident_blend;
}

// 0x0a: frames without a marker are drawn tinted, the others plain; alpha is never applied.
void tint_by_marker(WORK* w) {
  bool tinted = w->frame_b3 == 0;
  for (int i = 0; i < 3; i++) w->rgb[i] = tinted ? tint[i] : 1.0f;
  w->disp_flags = tinted ? tint_flag : 0;
}

// 0x10: numbers 13 and 14 on stack 0, the others on top of the owner's stack.
void stack_by_number(WORK* w) {
  uint8_t n = w->kind[work_kind34_byte];
  if (n == 0) return;
  if (n == low_stack_numbers[0] || n == low_stack_numbers[1]) {
    w->stack = 0;
  } else {
    w->prio = top_prio;
  }
}

uint32_t& table_of(WORK* w) { return *reinterpret_cast<uint32_t*>(w->data188 + table_at); }

// The 0x0e follower's shell (+20), or nullptr once it is no live record of the hit-check chain:
// the pool may have taken it back, and a creator may hand it to another shell.
HITCK_WORK* live_shell(const WORK* w) {
  HITCK_WORK* s = port_at<HITCK_WORK>(w->target);
  return w->target != 0 && hitck_linked(s) ? s : nullptr;
}

}  // namespace

void resident_first_frame(WORK* w, const char* hole) {
  uint8_t n = first_number(w, hole);
  if (n == 0) {
    w->kind[work_kind34_byte] = 0;
    w->shown = 0;
    return;
  }
  w->shown = 1;
  obj_call::ef_char_set(w, obj_anim_table(&obj_owner(w)->wk), n);
}

void resident_unmirrored_mov(WORK* w, void (*follow)(WORK*)) {
  if (!resident_owner_kept(w)) return;
  follow(w);
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  if (o->wk.facing != 0) w->x_int = static_cast<int16_t>(w->x_int - obj_scaled(unmirrored_shift, w->scale_x));
}

void resident_twice_scale(WORK* w) {
  w->scale_x = ps2_float_mul(w->scale_x, 2.0f);
  w->scale_y = ps2_float_mul(w->scale_y, 2.0f);
}

extern "C" {

// ---- 0x03: always at alpha 0.7 with the owner's colour factors ----

void efct03_move(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::none, true,     obj_alpha_flag,       obj_scale_form::same, obj_colour_form::all,
                               obj_stack_owner,      obj_prio_form::owner_below, obj_pause_rule::both};
  obj_frame f = obj_enter(w, rules);
  w->alpha = translucent;
  if (f == obj_runs) obj_dispatch(efct03_jmp_tbl__44, obj_phase(w), "efct03_jmp_tbl__44", w);
}
void efct03_char_set(WORK* w) { free_char_set(w); }
void efct03_int(WORK* w) { resident_int(w, efct03_char_set, resident_blend_soft); }
void efct03_mov(WORK* w) { resident_mov(w, efct03_char_set); }
void efct03_die(WORK* w) { resident_die(w); }
void efct03_ers(WORK* w) { resident_ers(w); }

// ---- 0x07 and 0x12: twice the scale on marked frames ----

void efct07_move(WORK* w) { marker_doubled_entry(w, efct07_jmp_tbl__44, "efct07_jmp_tbl__44"); }
void efct07_char_set(WORK* w) { free_char_set(w); }
void efct07_int(WORK* w) { resident_int(w, efct07_char_set, resident_blend); }
void efct07_mov(WORK* w) { resident_mov(w, efct07_char_set); }
void efct07_die(WORK* w) { resident_die(w); }
void efct07_ers(WORK* w) { resident_ers(w); }

void efct12_move(WORK* w) { marker_doubled_entry(w, efct12_jmp_tbl__44, "efct12_jmp_tbl__44"); }
void efct12_char_set(WORK* w) { free_char_set(w); }
void efct12_int(WORK* w) { resident_int(w, efct12_char_set, resident_blend); }
void efct12_mov(WORK* w) { resident_mov(w, efct12_char_set); }
void efct12_die(WORK* w) { resident_die(w); }
void efct12_ers(WORK* w) { resident_ers(w); }

// ---- 0x09: blend by number; the int frame unmirrored at 4/5 ----

void efct09_move(WORK* w) { resident_entry(w, efct09_jmp_tbl__44, "efct09_jmp_tbl__44", below); }
void efct09_char_set(WORK* w) {
  blend_by_number(w);
  free_char_set(w);
}
void efct09_int(WORK* w) {
  resident_int(w, efct09_char_set, resident_blend_soft);
  w->facing = 0;
}
void efct09_mov(WORK* w) { resident_mov(w, efct09_char_set); }
void efct09_die(WORK* w) { resident_die(w); }
void efct09_ers(WORK* w) { resident_ers(w); }

// ---- 0x0a: its own tint by the frame's marker ----

void efct0a_move(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::none, false,           0,        obj_scale_form::same, obj_colour_form::none,
                               obj_stack_owner,      obj_prio_form::owner_below, obj_pause_rule::both};
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(efct0a_jmp_tbl__44, obj_phase(w), "efct0a_jmp_tbl__44", w);
}
void efct0a_char_set(WORK* w) {
  free_char_set(w);
  tint_by_marker(w);
}
void efct0a_int(WORK* w) { resident_int(w, efct0a_char_set, resident_blend); }
void efct0a_mov(WORK* w) { resident_mov(w, efct0a_char_set); }
void efct0a_die(WORK* w) { resident_die(w); }
void efct0a_ers(WORK* w) { resident_ers(w); }

// ---- 0x0d: the first frame of its number, never mirrored, moved left when the owner faces -x ----

void efct0d_move(WORK* w) { resident_entry(w, efct0d_jmp_tbl__44, "efct0d_jmp_tbl__44", below); }
void efct0d_char_set(WORK* w) { resident_first_frame(w, "efct0d_char_set: owner's frame"); }

void efct0d_int(WORK* w) {
  resident_int(w, efct0d_char_set, resident_blend);
  w->facing = 0;
}

void efct0d_mov(WORK* w) { resident_unmirrored_mov(w, efct0d_char_set); }

void efct0d_die(WORK* w) { resident_die(w); }
void efct0d_ers(WORK* w) { resident_ers(w); }

// ---- 0x10: always twice the scale; the draw stack by number ----

void efct10_move(WORK* w) { resident_entry(w, efct10_jmp_tbl__44, "efct10_jmp_tbl__44", below, true); }
void efct10_char_set(WORK* w) {
  free_char_set(w);
  stack_by_number(w);
}
void efct10_int(WORK* w) { resident_int(w, efct10_char_set, resident_blend); }
void efct10_mov(WORK* w) { resident_mov(w, efct10_char_set); }
void efct10_die(WORK* w) { resident_die(w); }
void efct10_ers(WORK* w) { resident_ers(w); }

// ---- 0x11's pair: always twice the scale ----

void free_move_00180BC0(WORK* w) { resident_entry(w, free_jmp_tbl__54, "free_jmp_tbl__54", below, true); }
void efct_move_00180C90(WORK* w) { resident_entry(w, efct_jmp_tbl__63, "efct_jmp_tbl__63", above, true); }
void free_int_00180D60(WORK* w) { resident_int(w, free_char_set_00180FA0, resident_blend); }
void efct_int_00180E00(WORK* w) { resident_int(w, efct_char_set_00181030, resident_blend); }
void free_mov_00180EA0(WORK* w) { resident_mov(w, free_char_set_00180FA0); }
void efct_mov_00180F10(WORK* w) { resident_mov(w, efct_char_set_00181030); }
void efct_die_00180F80(WORK* w) { resident_die(w); }
void efct_ers_00180F90(WORK* w) { resident_ers(w); }

// ---- 0x13: hidden in its int frame, then the first frame of each number ----

void efct13_main(WORK* w) { resident_entry(w, efct13_jmp_tbl__44, "efct13_jmp_tbl__44", below); }

void efct13_int(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  table_of(w) = obj_anim_table(w);
  obj_at_owner(w, o);
  obj_setup(w, resident_blend, true, false);
}

void efct13_mov(WORK* w) {
  if (!resident_owner_kept(w)) return;
  obj_dispatch(efct13_mov_jp__56, w->kind[work_kind_byte], "efct13_mov_jp__56", w);
}

void type_0000_001815E0(WORK* w) {
  uint8_t& sub = w->rtn[0];
  if (sub == 0) {
    w->kind[work_kind34_byte] = 0;
    sub = 1;
  }
  if (sub != 1) return;
  uint8_t n = first_number(w, "type_0000_001815E0: owner's frame");
  if (n == 0) {
    w->kind[work_kind34_byte] = 0;
    w->shown = 0;
    return;
  }
  w->shown = 1;
  if (n != w->kind[work_kind34_byte]) {
    w->kind[work_kind34_byte] = n;
    obj_call::ef_char_set(w, table_of(w), n);
  }
  const PLW* o = obj_owner(w);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void efct13_die(WORK* w) { resident_die_hide(w); }
void efct13_ers(WORK* w) { resident_ers(w); }

// ---- 0x0e: the follower of a shell ----

void efct0e_set(HITCK_WORK* s) {
  if (!hitck_linked(s)) {
    port_asm_hole("efct0e_set: not a live shell");
    return;
  }
  WORK* w = resident_make(port_at<PLW>(s->wk.owner), efct_move_001804D0);
  if (w != nullptr) w->target = port_addr(s);
}

// The copies come from the shell; a shell already given back is not read.
void efct_move_001804D0(WORK* w) {
  if (const HITCK_WORK* s = live_shell(w)) {
    obj_follow_copy(w, &s->wk, {obj_owner_test::none, true, 0, obj_scale_form::same, obj_colour_form::all,
                                obj_stack_owner, obj_prio_form::owner_below, obj_pause_rule::both});
  }
  if (obj_pausing(obj_owner(w), obj_pause_rule::both)) return;
  obj_dispatch(efct_jmp_tbl__44, obj_phase(w), "efct_jmp_tbl__44", w);
}

void efct_int_00180580(WORK* w) {
  const HITCK_WORK* s = live_shell(w);
  if (s == nullptr) {
    Push_work(w);
    return;
  }
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  efct_char_set_001806F0(w);
  obj_at_owner(w, &s->wk);
  w->facing = s->wk.facing;
  obj_setup(w, resident_blend, true, w->shown != 0);
  w->pal_base = s->wk.pal_base;
}

void efct_mov_00180620(WORK* w) {
  const HITCK_WORK* s = live_shell(w);
  if (s == nullptr || s->wk.phase >= work_phase_die || s->wk.char_id != w->char_id) {
    Push_work(w);
    return;
  }
  efct_char_set_001806F0(w);
  w->facing = s->wk.facing;
  obj_at_owner(w, &s->wk);
}

void efct_die_001806D0(WORK* w) { resident_die(w); }
void efct_ers_001806E0(WORK* w) { resident_ers(w); }

}  // extern "C"
