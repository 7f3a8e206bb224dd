// Character 0x0c's callees of other areas, as pointers the tests may point at a recording version
// or an answer: its intro effect and the air-grab test of its high jump.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace pl0c_call {

// The character's intro effect (kind 0 is the only one passed).
extern port_routine<void(PLW*, int32_t)> pl0c_eff_set;
// The air-grab test of the high jump (thrower, victim, range row): 1 when the victim is caught.
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;

}  // namespace pl0c_call
