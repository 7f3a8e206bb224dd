// Character 0x02's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl02_call {

// The character's shells: kind 0 the projectile, kind 1 the shooting super's shots.
extern port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl02_set;
// The attached object of the intro against 0x17 (kind 0).
extern port_routine<void(PLW*, int32_t, int32_t)> pls02_set;

}  // namespace pl02_call
