// Fighter 0x14's frame-following effects, all drawn at twice the owner's scale: two resident works
// told apart by their layer byte +32 (0: the frame's first number behind the fighter, 1: its
// second in front), and the work a trailing shell brings, which shows the first number of the
// shell's own frame at the shell and ends with it.
#include "game/effects/effect_creators.h"
#include "game/effects/resident_effects.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"

namespace {

constexpr uint8_t layer_front = 1;

uint8_t layer(const WORK* w) { return w->kind[work_kind_byte]; }

constexpr obj_rules rules(obj_prio_form prio) {
  return {obj_owner_test::none,  true, 0, obj_scale_form::twice, obj_colour_form::all, obj_stack_owner, prio,
          obj_pause_rule::both};
}

// The trailing shell (+20), or nullptr once it is no live record of the hit-check chain: the pool
// may have taken it back and handed it to another shell.
HITCK_WORK* parent(const WORK* w) {
  HITCK_WORK* s = port_at<HITCK_WORK>(w->target);
  return w->target != 0 && hitck_linked(s) ? s : nullptr;
}

HITCK_WORK* parent_or_release(WORK* w) {
  HITCK_WORK* s = parent(w);
  if (s == nullptr) Push_work(w);
  return s;
}

// +4 += 1 and hidden: die releases the work at its next move.
void hide_to_die(WORK* w) {
  w->shown = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
}

}  // namespace

extern "C" {

void efct14_set(PLW* p) {
  const char* hole = "efct14_set: owner is not a player record";
  obj_create_pair(p, hole, {obj_list, port_slot_of(free14_move), -1, 0, 0},
                  {obj_list, port_slot_of(free14_move), -1, layer_front, 0});
}

void free14_move(WORK* w) {
  obj_prio_form prio = layer(w) != 0 ? obj_prio_form::owner_above : obj_prio_form::owner_below;
  if (obj_enter(w, rules(prio)) == obj_runs) obj_dispatch(free14_jmp_tbl__53, obj_phase(w), "free14_jmp_tbl__53", w);
}

void free14_ps_move(WORK* w) {
  const HITCK_WORK* s = parent_or_release(w);
  if (s == nullptr) return;
  // The stack and priority come from the shell, the rest of the display from the owner.
  obj_frame f = obj_enter(w, rules(obj_prio_form::keep));
  w->stack = s->wk.stack;
  w->prio = static_cast<int8_t>(s->wk.prio - 1);
  if (f == obj_runs) obj_dispatch(free14_ps_jmp_tbl__65, obj_phase(w), "free14_ps_jmp_tbl__65", w);
}

void free14_char_set(WORK* w) { effect_follow(w, resident_first, false, true, "free14_char_set: frame source"); }
void efct14_char_set(WORK* w) { effect_follow(w, resident_second, false, true, "efct14_char_set: frame source"); }
void free14_ps_char_set(WORK* w) {
  effect_follow(w, resident_first, true, true, "free14_ps_char_set: frame source");
}

void free14_int(WORK* w) {
  resident_int(w, layer(w) != 0 ? efct14_char_set : free14_char_set, resident_blend);
  w->facing = 0;  // unmirrored in its first frame; mov takes the owner's facing
}

void free14_ps_int(WORK* w) {
  const HITCK_WORK* s = parent_or_release(w);
  if (s == nullptr) return;
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  free14_ps_char_set(w);
  obj_at_owner(w, &s->wk);
  w->facing = 0;
  obj_setup(w, resident_blend, true, w->shown != 0);
}

void free14_mov(WORK* w) {
  if (!resident_owner_kept(w)) return;
  const PLW* o = obj_owner(w);
  if (o->wk.phase > 1) {
    hide_to_die(w);
  } else if (layer(w) != 0) {
    efct14_char_set(w);
  } else {
    free14_char_set(w);
  }
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void free14_ps_mov(WORK* w) {
  if (!resident_owner_kept(w)) return;
  const HITCK_WORK* s = parent_or_release(w);
  if (s == nullptr) return;
  // The shell at its die or erase phase: hidden now, released by die at the next move.
  if (s->wk.phase > work_phase_move) {
    hide_to_die(w);
  } else {
    free14_ps_char_set(w);
  }
  w->facing = s->wk.facing;
  obj_at_owner(w, &s->wk);
}

void free14_die(WORK* w) { resident_die(w); }
void free14_ers(WORK* w) { resident_ers(w); }

}  // extern "C"
