// Character 0x21's callees of other areas: those not built yet reached by name, the built ones
// as pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl21_call {

// The shell of kind k (0 the special's, 1-3 the super's by strength) with the owner's strength;
// it records the shell at +940 (0 when the pool was empty).
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl21_set;
// The footstep sound, and the gauge refill of the gauge super (after super_calc, for each
// fighter).
extern port_routine<void(PLW*)> pl_fstep_sd;
extern port_routine<void(PLW*)> sp_gauge_up_sub;

}  // namespace pl21_call

// The end of the throw and the taunt: animating, +508 counted down; below 0 back to crouching
// (+439 set) or standing.
int32_t pl21_timed_end(PLW* p);

// The gauge super's constants by groove 0-5: the full gauge it gives itself and the share it
// gives the opponent.
constexpr int32_t pl21_full_gauge[6] = {168, 144, 192, 100, 216, 72};
constexpr int32_t pl21_gauge_share[6] = {64, 55, 73, 37, 82, 28};
