// Character 0x00's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl00_call {

// Shells of the projectile (kinds 0 and 1) and of the shell-stream super (kinds 2-4); the new
// shell's address, or 0, is left at the owner's +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl00_set;
// The floor object of the rising super (flag 0: make it).
extern port_routine<void(PLW*, int32_t)> pls00_set;

}  // namespace pl00_call
