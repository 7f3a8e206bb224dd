// Character 0x1d's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl1d_call {

// The character's shell of kind k (0 move 0, 1 and 2 move 5, 3 and 4 move 9): counts itself in the
// owner's live shells +470 and records itself at +940 (0 when the pool was empty).
extern port_routine<void(PLW*, int32_t)> pshl1d_set;
// The attached object of type t (0 some win poses, 1 the intro, 2 super 7's rise); other types
// and an empty pool make none.
extern port_named<void(PLW*, int32_t)> pls1d_set;

}  // namespace pl1d_call
