// Character 0x28's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl28_call {

// A shell by kind and part with the owner's strength: the shell's address, 0 when the pool was
// empty. The creator counts a made shell in +470 and leaves its answer (0 included) at +940.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pshl28_set;
// The attached object by kind (0 the intro's, 1 the win pose's): its address, 0 when the pool
// was empty.
extern port_named<uint32_t(PLW*, int32_t)> pls28_set;

}  // namespace pl28_call
