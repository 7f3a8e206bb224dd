// Character 0x2b's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl2b_call {

// The character's attached effect objects: kind 0 the landing burst of the hop, kind 2 the trail
// of the rising strikes and of super 4's leap: the object, or 0 when the pool was empty. The
// moves ignore the result.
extern port_named<void(PLW*, int32_t)> pls2b_set;

}  // namespace pl2b_call
