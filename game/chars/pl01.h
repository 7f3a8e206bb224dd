// Character 0x01's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl01_call {

// The projectile's shell (kind 0); the new shell's address, or 0, is left at the owner's +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl01_set;
// The attached object of the heavy rising attack: kind 0 at the start, 1 when the travel stops.
extern port_routine<void(PLW*, int32_t)> pls01_set;

}  // namespace pl01_call
