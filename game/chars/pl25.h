// Character 0x25's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl25_call {

// The character's shells of kinds 0-7 with their sub-kind (kind 0 makes the pair, sub-kinds 0
// and 1): each counts itself in +470 and the last one made is left at +940 (0 when the pool was
// empty) and returned.
extern port_routine<uint32_t(PLW*, int32_t, int32_t)> pshl25_set;
// The attached objects of kinds 0-2 with their animation (the moves use kind 1 with 20, 27 or
// 36 and kind 2 with 0): the new work, or 0 when the pool was empty.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls25_set;

}  // namespace pl25_call
