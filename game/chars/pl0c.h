// Character 0x0c's callees of other areas not built yet, reached by name, and the air-grab test
// of its high jump as a pointer the tests may point at an answer.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0c_call {

// The character's effect object (kind 0: the one of the general intro).
extern port_named<void(PLW*, int32_t)> pl0c_eff_set;
// The air-grab test of the high jump (thrower, victim, range row): 1 when the victim is caught.
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;

}  // namespace pl0c_call
