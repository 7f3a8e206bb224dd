// Character 0x05's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl05_call {

// The character's shells by kind (0-2 the projectiles, 3-5 the supers'); the creator leaves the
// new shell's address at +20 and +940 (0 at +940 when the pool was empty) and counts it in +470.
extern port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl05_set;
// The attached object of the intro (kind, sub).
extern port_routine<void(PLW*, int32_t, int32_t)> pls05_set;

}  // namespace pl05_call
