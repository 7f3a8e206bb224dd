// Character 0x0b's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl0b_call {

// The shell of the shots (kind 0 charged, 1-3 the super's, 4 the plain shot); the creator leaves
// its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl0b_set;
// The effect object of win pose 2.
extern port_named<void(PLW*)> efct0b_set2;

}  // namespace pl0b_call
