// Character 0x19's callees of other areas: those not built yet reached by name, the built ones
// through pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl19_call {

// The shell of kind k (0 the projectile, 1 the charged one, 2 the second projectile, 3 the
// sliding shot's, 4 the diving attack's, 5 the super's): it counts itself in the live shells
// +470 and records itself at +20 and +940 (+940 = 0 when the pool was empty).
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl19_set;
// The attached object of kind k (0 the intro against 0x03, 2 the general intro, 3 the intro
// against 0x0a, 4-6 the throw rush's), in work list 0.
extern port_routine<void(PLW*, int32_t)> pls19_set;
// The guard sparks that end the intro against 0x03 and the explosions of that intro and of the
// carries and the throw rush at (dx, dy) from the player, as pointers a test may point at
// recorders.
extern port_routine<void(PLW*, int32_t, int32_t)> ef_pguard_sp_set;
extern port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set;

}  // namespace pl19_call
