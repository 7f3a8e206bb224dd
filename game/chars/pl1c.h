// Character 0x1c's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl1c_call {

// The character's shell of kind k (s + 3 the peak shot, s + 6 and s + 9 the standing shots, s the
// super): counts itself in the owner's live shells +470, records itself at +940 (0 when the pool
// was empty) and clears +940 when it ends.
extern port_routine<HITCK_WORK*(PLW*, int32_t)> pshl1c_00_set;

}  // namespace pl1c_call
