// What the roll, dodge, guard-cancel roll, gauge-charge, MAX, custom-combo, parry, just-defend and
// knock-down recovery steps of routine 0 share: the routines of other subsystems they call by
// name besides those of play_steps.h (a missing one is a hole reported once and skipped; the tests
// point them at recording functions), and the small moves these steps repeat.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace groove_call {

// Fight resolution: the gauge, the push-back, the throw input kept through a parry, the attack
// buttons and the facing of speeds.
extern port_routine<void(PLW*, int32_t)> super_calc;
extern port_routine<int32_t(PLW*)> sp_gauge_up;
extern port_routine<int32_t(PLW*, int32_t)> hit_back_sub;
extern port_routine<int32_t(PLW*)> block_nage_ck;
extern port_routine<void(PLW*)> pl_atck_sub;
extern port_routine<int32_t(PLW*)> rate_x_dir;
// The CPU player's guard.
extern port_named<int32_t(PLW*)> em_guard_set;

}  // namespace groove_call

// A step timer (+28, +30) counted down by one; the value it had before.
int16_t groove_count_down(int16_t& timer);
// Neutral after an action: routine word (0, 0, 2) with animation 1 when crouching, else
// (0, 0, 0) with animation 0, on the floor with the action state cleared.
void groove_to_neutral(PLW* p);
// Runs the handler of the player's mode +6 in the same frame; a mode past routine 0's table is
// the table's hole.
void groove_run_mode(PLW* p);
