// Character 0x0f's picture of the grab super's knock-out finish: held at the camera's x above
// the fighter's floor on the top draw stack, unmirrored, while both players are hidden. It runs
// on list 2 without a pause, so it keeps counting and following the camera through hit-stop.
#include "game/objects/obj_display.h"

namespace {

constexpr uint32_t list_frozen = 2;
constexpr uint8_t anim = 0;
constexpr int8_t top_stack = 7;
constexpr int32_t rise = 81;
constexpr int16_t hold_frames = 10;

constexpr obj_follow follow = {false, true, true, 0, true, true, false};

}  // namespace

extern "C" {

void pls0f_set(PLW* owner, int32_t a) {
  if (static_cast<uint8_t>(a) != 0) return;
  obj_create(owner, "pls0f_set: owner is not a player record",
             {list_frozen, port_slot_of(pls0f_fr4_move), -1, 0, 0});
}

void pls0f_fr4_move(WORK* w) {
  if (obj_entry(w, follow) == obj_released) return;
  w->stack = top_stack;
  obj_screen_place(w, obj_owner(w), rise);
  obj_dispatch(pls0f_fr4_jmp_tbl__50, obj_phase(w), "pls0f_fr4_jmp_tbl__50", w);
}

void pls0f_fr4_int(WORK* w) {
  obj_begin(w, anim);
  w->facing = 0;
  w->timer0 = hold_frames;
  obj_setup(w, 5, true);
}

// Shown at least 10 frames after the start, then until the special mode is over.
void pls0f_fr4_mov(WORK* w) { obj_hold_while_special(w); }

void pls0f_die(WORK* w) { obj_die_next(w); }
void pls0f_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
