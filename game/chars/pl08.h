// Character 0x08's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl08_call {

// The character's attached object (kind, sub): the win pose's and the intros' props.
extern port_routine<void(PLW*, int32_t, int32_t)> pls08_set;
// The character's effect object: the mask that comes off in win types 1 and 2.
extern port_routine<void(PLW*)> efct08_set;
// The dives' air-grab test (thrower, victim, range row), a pointer the tests may point at an
// answer.
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;

}  // namespace pl08_call

