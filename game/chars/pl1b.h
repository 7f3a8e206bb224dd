// Character 0x1b's callees of other areas: those not built yet reached by name, the built ones
// through pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl1b_call {

// The character's attached objects by type (the take-offs 6, the grabs 13, super 7's dash 1, 3
// and its end 2, the throw 8, the win poses 4, the projectile starts' lightning 10, 11 and 12).
extern port_routine<void(PLW*, int32_t)> pls1b_set;
// Its shells of kind 0-3; the shell records itself at PLW +20 while it lives and clears it when
// it ends.
extern port_routine<HITCK_WORK*(PLW*, int32_t)> pshl1b_set;
// A held grab's later hits (the fight resolution's), and the super hit sparks.
extern port_routine<int32_t(PLW*, int32_t)> catch_dm_calc2;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_sup_set;

}  // namespace pl1b_call
