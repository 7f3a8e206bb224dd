// Character 0x2f's callees of other areas: built ones as pointers a test may point at recorders,
// the steps of later moves by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2f_call {

// The slide's sound.
extern port_routine<void(PLW*)> pl_sliding_sd;
// The two steps of special 11, the hop into the jump mode, which has no step table.
extern port_named<int32_t(PLW*)> pl2f_spb0;
extern port_named<int32_t(PLW*)> pl2f_spb1;

}  // namespace pl2f_call
