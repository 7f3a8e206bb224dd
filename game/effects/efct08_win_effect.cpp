// Fighter 0x08's win-pose effect, which plays the effect animation the fighter's frame marker
// (byte 3, signed) names, and the end phases it shares with the mask and nails objects.
#include "game/effects/resident_effects.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "port/records/module_range.h"

namespace {

// The owner test is mov's.
constexpr obj_rules rules = {obj_owner_test::none, true,           0, obj_scale_form::same, obj_colour_form::all,
                             obj_stack_owner,      obj_prio_form::owner_below, obj_pause_rule::both};

// Falls back to 0, the value the callers treat as no effect, when the fighter's frame lies outside
// module memory.
int8_t marker(const PLW* o) {
  if (port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) return static_cast<int8_t>(port_at<const CHAR_FRAME>(o->wk.frame)->marker);
  port_asm_hole("efct08_char_set: fighter's frame");
  return 0;
}

// Stores the marker so later calls can tell a new one from the one playing. It is sign-extended on
// its way to the animation number: byte 0xFF is -1 and goes on as 0xFFFFFFFF, not 255.
void start(WORK* w, int8_t m) {
  w->kind[work_kind34_byte] = static_cast<uint8_t>(m);
  obj_call::ef_char_set(w, obj_anim_table(w), static_cast<uint32_t>(static_cast<int32_t>(m)));
}

}  // namespace

extern "C" {

void efct08_set(PLW* p) { resident_make(p, efct08_move); }

void efct08_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(efct08_jmp_tbl__44, obj_phase(w), "efct08_jmp_tbl__44", w);
}

// Markers 0, 3, 3, 0, 3 on successive calls hide, start 3, step it, hide, then start 3 afresh,
// because a 0 also clears the stored marker.
void efct08_char_set(WORK* w) {
  const PLW* o = obj_owner(w);
  int8_t m = marker(o);
  if (m == 0) {
    w->kind[work_kind34_byte] = 0;
    w->shown = 0;
    return;
  }
  w->shown = 1;
  if (m != static_cast<int8_t>(w->kind[work_kind34_byte])) {
    start(w, m);
  } else if (o->hit_stop_still == 0) {
    // A starting call does not step, and hit stop holds the current frame.
    obj_call::ef_char_move(w);
  }
}

void efct08_int(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  int8_t m = marker(o);
  if (m != 0) start(w, m);
  obj_at_owner(w, o);
  w->facing = o->wk.facing;
  obj_setup(w, resident_blend, true, m != 0);
}

// Facing and position are copied even while hit stop holds the animation.
void efct08_mov(WORK* w) {
  if (!resident_owner_kept(w)) return;
  efct08_char_set(w);
  const PLW* o = obj_owner(w);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void efct08_die(WORK* w) { resident_die(w); }
void efct08_ers(WORK* w) { resident_ers(w); }

}  // extern "C"
