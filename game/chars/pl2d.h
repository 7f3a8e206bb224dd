// Character 0x2d's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2d_call {

// The character's shells by kind (0 the ground shot, 1 the air shot, 2-4 the strong shot, 5-7
// and 8-10 the supers' by strength); the creator leaves its address, or 0, at +940.
extern port_routine<uint32_t(PLW*, int32_t)> pshl2d_set;
// Its attached objects by type: 1 and 2 the counters', 4 or 5 and 6 the drop's, 7 and 8 the
// grab super's end.
extern port_named<void(PLW*, int32_t)> pls2d_set;

}  // namespace pl2d_call
