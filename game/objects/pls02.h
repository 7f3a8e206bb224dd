// Character 0x02's intro prop: the routines it calls through pointers the tests may point at
// recorders.
#pragma once
#include <stdint.h>

#include "game/objects/attached.h"
#include "port/runtime/routine_pointer.h"

namespace pls02_call {

// The special hit spark, given the prop itself, and the owner's punch sound.
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_spe_set;
extern port_routine<void(PLW*, int32_t)> pl_punch1_sd;

}  // namespace pls02_call
