// The resident effects' shared steps, the set-ups of fighters 0x01-0x13 and the objects that run
// the plain steps: the pair of 0x01 and 0x0f (also serving 0x1e, 0x22, 0x25, 0x26, 0x29, 0x2b
// and 0x2c), the single object of 0x02, 0x06 and 0x16, and the objects of 0x04 and 0x0b.
#include "game/effects/resident_effects.h"

#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/records/module_range.h"

namespace {

constexpr obj_rules rules(int8_t prio_by, bool doubled) {
  return {obj_owner_test::none,
          true,
          0,
          doubled ? obj_scale_form::twice : obj_scale_form::same,
          obj_colour_form::all,
          obj_stack_owner,
          prio_by < 0 ? obj_prio_form::owner_below : obj_prio_form::owner_above,
          obj_pause_rule::both};
}

constexpr int8_t below = -1, above = 1;
constexpr uint8_t wide = 1;  // +142: the drawer leaves the x scale undoubled

}  // namespace

WORK* resident_make(PLW* p, void (*move)(WORK*), uint8_t wide_flag) {
  obj_new n{obj_list, port_slot_of(move), -1, 0, 0};
  n.wide = wide_flag;
  return obj_create(p, "resident effect set-up: owner is not a player record", n);
}

obj_frame resident_enter(WORK* w, int8_t prio_by, bool doubled) { return obj_enter(w, rules(prio_by, doubled)); }

void resident_entry(WORK* w, const uint32_t (&phases)[4], const char* name, int8_t prio_by, bool doubled) {
  if (resident_enter(w, prio_by, doubled) == obj_runs) obj_dispatch(phases, obj_phase(w), name, w);
}

uint8_t resident_number(uint32_t source, uint32_t at, const char* hole) {
  if (!port_in_module(source, sizeof(WORK))) {
    port_asm_hole(hole);
    return 0;
  }
  uint32_t frame = port_at<const WORK>(source)->frame;
  if (!port_in_module(frame, sizeof(CHAR_FRAME))) {
    port_asm_hole(hole);
    return 0;
  }
  return port_at<const uint8_t>(frame)[at];
}

void resident_int(WORK* w, void (*follow)(WORK*), uint8_t blend) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  // With nothing playing, the follow step starts what the frame names, before the place is set.
  w->kind[work_kind34_byte] = 0;
  follow(w);
  obj_at_owner(w, o);
  w->facing = o->wk.facing;
  obj_setup(w, blend, true, w->shown != 0);
}

bool resident_owner_kept(WORK* w) {
  if (w->char_id == obj_owner(w)->wk.char_id) return true;
  Push_work(w);
  return false;
}

void resident_mov(WORK* w, void (*follow)(WORK*)) {
  if (!resident_owner_kept(w)) return;
  follow(w);
  const PLW* o = obj_owner(w);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void resident_die(WORK* w) {
  w->phase = static_cast<uint8_t>(w->phase + 1);
  Push_work(w);
}

void resident_die_hide(WORK* w) {
  w->shown = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
}

void resident_ers(WORK* w) { Push_work(w); }

extern "C" {

// ---- Set-ups ----

void efct01_set(PLW* p) {
  free_set(p);
  efct_set(p);
}
void efct0f_set(PLW* p) { efct01_set(p); }
void efct02_set(PLW* p) { resident_make(p, efct_move_0017AAB0); }
void efct06_set(PLW* p) { efct02_set(p); }
void efct03_set(PLW* p) { resident_make(p, efct03_move, wide); }
void efct04_set(PLW* p) { resident_make(p, efct04_move); }
void efct07_set(PLW* p) { resident_make(p, efct07_move); }
void efct09_set(PLW* p) { resident_make(p, efct09_move); }
void efct0a_set(PLW* p) { resident_make(p, efct0a_move); }
void efct0b_set(PLW* p) { resident_make(p, efct0b_move, wide); }
void efct0d_set(PLW* p) { resident_make(p, efct0d_move); }
void efct10_set(PLW* p) { resident_make(p, efct10_move); }
void efct11_set(PLW* p) {
  free_set_00180AE0(p);
  efct_set_00180B50(p);
}
void efct12_set(PLW* p) { resident_make(p, efct12_move); }
void efct13_set(PLW* p) { resident_make(p, efct13_main); }

// ---- The pair of 0x01 and 0x0f: the first number behind the owner, the second in front ----

void free_move(WORK* w) { resident_entry(w, free_jmp_tbl__90, "free_jmp_tbl__90", below); }
void efct_move(WORK* w) { resident_entry(w, efct_jmp_tbl__97, "efct_jmp_tbl__97", above); }
void free_int(WORK* w) { resident_int(w, free_char_set, resident_blend); }
void efct_int(WORK* w) { resident_int(w, efct_char_set, resident_blend); }
void free_mov(WORK* w) { resident_mov(w, free_char_set); }
void efct_mov(WORK* w) { resident_mov(w, efct_char_set); }
void efct_die(WORK* w) { resident_die(w); }
void efct_ers(WORK* w) { resident_ers(w); }

// ---- The single object of 0x02, 0x06 and 0x16 ----

void efct_move_0017AAB0(WORK* w) { resident_entry(w, efct_jmp_tbl__54, "efct_jmp_tbl__54", below); }
void efct_int_0017AB60(WORK* w) { resident_int(w, efct_char_set_0017AC90, resident_blend); }
void efct_mov_0017AC00(WORK* w) { resident_mov(w, efct_char_set_0017AC90); }
void efct_die_0017AC70(WORK* w) { resident_die(w); }
void efct_ers_0017AC80(WORK* w) { resident_ers(w); }

// ---- 0x04 ----

void efct04_move(WORK* w) { resident_entry(w, efct04_jmp_tbl__44, "efct04_jmp_tbl__44", below); }
void efct04_char_set(WORK* w) { free_char_set(w); }
void efct04_int(WORK* w) { resident_int(w, efct04_char_set, resident_blend); }
void efct04_mov(WORK* w) { resident_mov(w, efct04_char_set); }
void efct04_die(WORK* w) { resident_die(w); }
void efct04_ers(WORK* w) { resident_ers(w); }

// ---- 0x0b: drawn soft; its die only hides, ers releases a frame later ----

void efct0b_move(WORK* w) { resident_entry(w, efct0b_jmp_tbl__44, "efct0b_jmp_tbl__44", below); }
void efct0b_char_set(WORK* w) { free_char_set(w); }
void efct0b_int(WORK* w) { resident_int(w, efct0b_char_set, resident_blend_soft); }
void efct0b_mov(WORK* w) { resident_mov(w, efct0b_char_set); }
void efct0b_die(WORK* w) { resident_die_hide(w); }
void efct0b_ers(WORK* w) { resident_ers(w); }

}  // extern "C"
