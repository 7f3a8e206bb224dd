// Character 0x2f's callees of other areas, as pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2f_call {

// The slide's sound.
extern port_routine<void(PLW*)> pl_sliding_sd;

}  // namespace pl2f_call
