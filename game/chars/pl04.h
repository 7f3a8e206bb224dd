// Character 0x04's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl04_call {

// The character's shell (kind, sub); the creator counts it in +470 and leaves its address, or 0,
// at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl04_set;
// The floor object of the steered specials and the type-2 intro (flag 0: make it).
extern port_routine<void(PLW*, int32_t)> pls04_set;

}  // namespace pl04_call
