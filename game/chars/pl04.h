// Character 0x04's callees of other areas not built yet, reached by name (tests bind them).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl04_call {

// The character's shell (kind, sub); the creator counts it in +470 and leaves its address, or 0,
// at +940.
extern port_named<void(PLW*, int32_t, int32_t)> pshl04_set;
// The attached object of kind 7 (flag 0: make it).
extern port_named<void(PLW*, int32_t)> pls04_set;

}  // namespace pl04_call
