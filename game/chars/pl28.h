// Character 0x28's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl28_call {

// A shell by kind and part with the owner's strength: the shell's address, 0 when the pool was
// empty. The creator counts a made shell in +470 and leaves its answer (0 included) at +940.
extern port_routine<uint32_t(PLW*, int32_t, int32_t)> pshl28_set;
// The attached object by kind (0 the intro's, 1 the win pose's): its address, 0 when the pool
// was empty.
extern port_named<uint32_t(PLW*, int32_t)> pls28_set;

}  // namespace pl28_call
