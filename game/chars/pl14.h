// Character 0x14's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl14_call {

// The character's projectile of kind k (0 move 0, 1 move 2, 2, 3 and 6 the volley super, 5 the
// guard cancel): takes a shell from the hit-check pool, counts it in the owner's live shells
// +470 itself, records it at +940 and returns it, or 0 when the pool is empty.
extern port_named<int32_t(PLW*, int32_t)> pshl14_00_set;

}  // namespace pl14_call
