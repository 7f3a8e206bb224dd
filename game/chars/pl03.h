// Character 0x03's callees of other areas not built yet, reached by name (tests bind them).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl03_call {

// The character's shells: 0 the projectile, 1 the large projectile of special 5, 2 the rival
// intro's; the creator counts the shell in +470 itself and leaves its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl03_00_set;

}  // namespace pl03_call
