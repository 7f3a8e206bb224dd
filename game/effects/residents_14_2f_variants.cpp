// The resident effects of fighters 0x18-0x2e that differ from the plain steps: 0x18 on stack 2
// at the top priority, 0x19 and 0x2e in drawing mode 1, 0x1f's doubled scale and translucent
// high numbers, 0x2e's scale doubled on marked frames, and 0x2d's unmirrored first frame.
#include "game/effects/resident_effects.h"
#include "game/flow/work.h"

namespace {

constexpr int8_t below = -1, above = 1;
constexpr int8_t fixed_stack = 2;  // 0x18
constexpr uint8_t plain_type = 1;  // +38 of 0x19 and 0x2e
constexpr int8_t opaque_numbers = 8;  // 0x1f: numbers above are drawn at translucent_alpha
constexpr float translucent_alpha = 0.7f;

// 0x1f: numbers 9-127 drawn at alpha 0.7 whatever the owner's flags.
void translucent_above_8(WORK* w) {
  if (static_cast<int8_t>(w->kind[work_kind34_byte]) <= opaque_numbers) return;
  w->alpha = translucent_alpha;
  w->disp_flags = obj_alpha_flag;
}

void int_plain_type(WORK* w, void (*follow)(WORK*)) {
  resident_int(w, follow, resident_blend);
  w->trans_type = plain_type;
}

}  // namespace

extern "C" {

// ---- 0x18: always stack 2 at priority -1, drawn soft ----

void efct18_move(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::none, true,        0,    obj_scale_form::same, obj_colour_form::all,
                               fixed_stack,          obj_prio_form::fixed_below, obj_pause_rule::both};
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(efct18_jmp_tbl__44, obj_phase(w), "efct18_jmp_tbl__44", w);
}
void efct18_char_set(WORK* w) { free_char_set(w); }
void efct18_int(WORK* w) { resident_int(w, efct18_char_set, resident_blend_soft); }
void efct18_mov(WORK* w) { resident_mov(w, efct18_char_set); }
void efct18_die(WORK* w) { resident_die(w); }
void efct18_ers(WORK* w) { resident_ers(w); }

// ---- 0x19: drawing mode 1 ----

void efct19_move(WORK* w) { resident_entry(w, efct19_jmp_tbl__44, "efct19_jmp_tbl__44", below); }
void efct19_char_set(WORK* w) { free_char_set(w); }
void efct19_int(WORK* w) { int_plain_type(w, efct19_char_set); }
void efct19_mov(WORK* w) { resident_mov(w, efct19_char_set); }
void efct19_die(WORK* w) { resident_die(w); }
void efct19_ers(WORK* w) { resident_ers(w); }

// ---- 0x1f's pair: twice the scale (the first only on unmarked frames), high numbers translucent ----

void free1f_move(WORK* w) {
  obj_frame f = resident_enter(w, below);
  if (w->frame_b3 == 0) resident_twice_scale(w);
  translucent_above_8(w);
  if (f == obj_runs) obj_dispatch(free1f_jmp_tbl__54, obj_phase(w), "free1f_jmp_tbl__54", w);
}
void efct1f_move(WORK* w) {
  obj_frame f = resident_enter(w, above, true);
  translucent_above_8(w);
  if (f == obj_runs) obj_dispatch(efct1f_jmp_tbl__67, obj_phase(w), "efct1f_jmp_tbl__67", w);
}
void free1f_char_set(WORK* w) { free_char_set(w); }
void efct1f_char_set(WORK* w) { efct_char_set(w); }
void free1f_int(WORK* w) { resident_int(w, free1f_char_set, resident_blend); }
void efct1f_int(WORK* w) { resident_int(w, efct1f_char_set, resident_blend); }
void free1f_mov(WORK* w) { resident_mov(w, free1f_char_set); }
void efct1f_mov(WORK* w) { resident_mov(w, efct1f_char_set); }
void efct1f_die(WORK* w) { resident_die(w); }
void efct1f_ers(WORK* w) { resident_ers(w); }

// ---- 0x2d: the first frame of its number, never mirrored, moved left when the owner faces -x ----

void efct2d_move(WORK* w) { resident_entry(w, efct2d_jmp_tbl__44, "efct2d_jmp_tbl__44", below); }
void efct2d_char_set(WORK* w) { resident_first_frame(w, "efct2d_char_set: owner's frame"); }
void efct2d_int(WORK* w) {
  resident_int(w, efct2d_char_set, resident_blend);
  w->facing = 0;
}
void efct2d_mov(WORK* w) { resident_unmirrored_mov(w, efct2d_char_set); }
void efct2d_die(WORK* w) { resident_die(w); }
void efct2d_ers(WORK* w) { resident_ers(w); }

// ---- 0x2e: drawing mode 1; the scale taken after the phase routine, doubled on marked frames ----

void efct2e_move(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::none, true,       0,     obj_scale_form::none, obj_colour_form::all,
                               obj_stack_owner,      obj_prio_form::owner_below, obj_pause_rule::both};
  if (obj_enter(w, rules) == obj_runs) {
    obj_dispatch(efct2e_jmp_tbl__44, obj_phase(w), "efct2e_jmp_tbl__44", w);
    // The phase routine may have released the work.
    if (!work_linked(w)) return;
  }
  const PLW* o = obj_owner(w);
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
  if (w->frame_b3 != 0) resident_twice_scale(w);
}
void efct2e_char_set(WORK* w) { free_char_set(w); }
void efct2e_int(WORK* w) { int_plain_type(w, efct2e_char_set); }
void efct2e_mov(WORK* w) { resident_mov(w, efct2e_char_set); }
void efct2e_die(WORK* w) { resident_die(w); }
void efct2e_ers(WORK* w) { resident_ers(w); }

}  // extern "C"
