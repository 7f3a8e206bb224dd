// Character 0x06's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl06_call {

// The character's shell; its address, or 0 when the pool was empty, is left at +940.
extern port_named<HITCK_WORK*(PLW*)> pshl06_set;
// The attached object (kind, sub).
extern port_routine<WORK*(PLW*, int32_t, int32_t)> pls06_set;

}  // namespace pl06_call
