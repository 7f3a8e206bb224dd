// Character 0x20's callees of other areas not built yet, reached by name, and the bytes of its
// record its moves keep.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "port/runtime/call_by_name.h"

namespace pl20_call {

// The character's effect object of a kind (0 and 1 the win pose's, 5 and 6 the level-3
// super's) and sub-kind; none when the pool is empty.
extern port_named<void(PLW*, int32_t, int32_t)> pl20_eff_set;
// The level-3 super's shell (kind 0): its address at +940, 0 when the pool was empty; it does
// not count in +470.
extern port_routine<HITCK_WORK*(PLW*, int32_t)> pshl20_00_set;

}  // namespace pl20_call

namespace pl20_field {

using repeats = mv_char_field<964, int32_t>;       // the dash super's dashes still to come
using repeats_start = mv_char_field<968, int32_t>;  // their count at the start

}  // namespace pl20_field
