// Character 0x09's callees of other areas not built yet, reached by name, and the throw services
// its held throw calls, as pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl09_call {

// The character's shells by kind (0 standing, 1 crouching, 2-4 and 5-7 the volleys); the new
// shell's address, or 0, is left at the owner's +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl09_set;
// The held throw's hits, the thrower's extra frames and the victim's escape.
extern port_routine<int32_t(PLW*, int32_t)> catch_dm_calc3;
extern port_routine<void(PLW*)> pl_furi_check;
extern port_routine<int32_t(PLW*, PLW*)> pl_nige_check;

}  // namespace pl09_call
