// Character 0x27's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built. Its resident shell (made at init, its address at +940)
// reads byte 19 of the fighter's frames by itself.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl27_call {

// The character's shells by kind (0 the resident one, 1 the rapid attack's): the shell's
// address, 0 when the pool was empty.
extern port_routine<uint32_t(PLW*, int32_t)> pshl27_set;
// Its attached objects by kind and sub-kind: the object's address, 0 when the pool was empty.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls27_set;
// The rush super's second grab: whether the hit opponent can be caught with throw range `range`.
extern port_routine<int32_t(PLW*, int32_t)> dm_catch_check;

}  // namespace pl27_call
