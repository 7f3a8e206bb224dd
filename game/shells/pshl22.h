// The attached objects character 0x22's shells start, reached by name until they are built.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pshl22_calls {
extern port_named<void(HITCK_WORK*, int32_t)> pls22_set2;
}  // namespace pshl22_calls
