// Character 0x29's deletion effect, which its vanishing shells start, reached by name until it
// is built.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pshl29_calls {
extern port_named<uint32_t(HITCK_WORK*)> ef_delshl29_set;
}  // namespace pshl29_calls
