// Character 0x13's callee of an area not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl13_call {

// The shells: kind 0 the ground projectile, 1 the air one, 2 the super's. The creator counts a
// shell it made in +470 itself.
extern port_named<int32_t(PLW*, int32_t)> pshl13_00_set;

}  // namespace pl13_call
