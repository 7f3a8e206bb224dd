// Character 0x0a's callees of other areas not built yet, reached by name, and the spark effects
// its intro and grab make, as pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0a_call {

// The attached objects of the intro and the teleports (kind, sub).
extern port_routine<WORK*(PLW*, int32_t, int32_t)> pls0a_set;
// The projectile of move 9; the creator leaves its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*)> pshl0a_set;
// The special and super hit sparks at (dx, dy) from the player.
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_spe_set;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_sup_set;

}  // namespace pl0a_call
