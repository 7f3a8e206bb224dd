// Character 0x0b's callees of other areas: the shell not built yet, reached by name; the win
// pose's effect through a pointer the tests may point at a recording version.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0b_call {

// The shell of the shots (kind 0 charged, 1-3 the super's, 4 the plain shot); the creator leaves
// its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl0b_set;
// The effect object of win pose 2.
extern port_routine<void(PLW*)> efct0b_set2;

}  // namespace pl0b_call
