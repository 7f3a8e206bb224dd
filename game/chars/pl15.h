// Character 0x15's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl15_call {

// The low strike's shell: takes it from the hit-check pool and records it at +940 (0 when the
// pool is empty); unlike 0x14's it does not count in the live shells +470.
extern port_named<int32_t(PLW*)> pshl15_set;

}  // namespace pl15_call
