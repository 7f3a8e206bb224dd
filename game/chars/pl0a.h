// Character 0x0a's callees of other areas not built yet, reached by name (tests bind them).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl0a_call {

// The attached objects of the intro and the teleports (kind, sub).
extern port_named<void(PLW*, int32_t, int32_t)> pls0a_set;
// The projectile of move 9; the creator leaves its address, or 0, at +940.
extern port_named<void(PLW*)> pshl0a_set;

}  // namespace pl0a_call
