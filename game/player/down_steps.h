// What the knock-down, dizzy, crumple and hold modes of routine 1 share: the routines of other
// subsystems they call by name (a missing one is a hole reported once and skipped; the tests
// point them at recording functions), the dizzy start that ends a rise, and the small tests and
// writes every step repeats.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/routine_word.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace down_call {

// Fight resolution: the first-impact sound and rumble, the airborne down, the push-back step and
// the hold's tick.
extern port_routine<void(PLW*)> pl_down1_sd;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_gr_hit_set;
extern port_routine<int32_t(PLW*)> dm_down0;
extern port_routine<int32_t(PLW*, int32_t)> hit_back_sub;
extern port_routine<int32_t(PLW*, int32_t)> catch_dm_calc;
// The stage's camera shake.
extern port_routine<void(int32_t)> cam_shake_set;

}  // namespace down_call

// Damage animations (group 1).
constexpr uint32_t dm_anim_impact = 20;
constexpr uint32_t dm_anim_bounce = 21;
constexpr uint32_t dm_anim_second_landing = 22;
constexpr uint32_t dm_anim_rise = 25;
constexpr uint32_t dm_anim_dizzy = 26;
constexpr uint32_t dm_anim_lying = 27;
constexpr uint32_t dm_anim_roll = 31;
constexpr uint32_t dm_anim_crumple = 47;

constexpr int32_t dm_group = 1;
constexpr uint8_t dm_mode_down = 4;
constexpr uint8_t dm_mode_dizzy = 6;

// Starts the dizzy at the end of a rise: its time, animation and sound; some CPU characters
// shake it off at once.
void pl_dizzy_start(PLW* p);

// The common end of a reaction: the exit of routine 1 runs in the next frame.
inline void dm_to_exit(PLW* p) {
  p->reaction_end2 = 1;
  pl_routine_set(p, 1, 2, 0);
}
// Lying knocked out: routine 6 takes over.
inline void dm_knocked_out(PLW* p) {
  p->lying = 1;
  pl_routine_set(p, 6, 0, 0);
  pl_char_set(p, dm_group, dm_anim_lying);
}
inline uint8_t& dm_element(PLW* p) { return p->reaction_402[3]; }  // +405
inline bool dm_knocked(const PLW* p) { return p->vitality < 0; }
