// Character 0x1a's cells: the effects' generic creator they share, reached by name until the
// effects are built.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pls1a_call {

// Makes a cell of kind a for the owner on list 0; kind 5 also runs its first frame at once.
extern port_named<void(PLW*, int32_t)> free_set_0027FF30;

}  // namespace pls1a_call
