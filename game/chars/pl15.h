// Character 0x15's callees of other areas, through pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "data_symbols.h"
#include "port/runtime/routine_pointer.h"

namespace pl15_call {

// The low strike's shell: takes it from the hit-check pool and records it at +940 (0 when the
// pool is empty); unlike 0x14's it does not count in the live shells +470.
extern port_routine<int32_t(PLW*)> pshl15_set;

}  // namespace pl15_call
