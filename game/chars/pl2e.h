// Character 0x2e's callees of other areas, as pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace pl2e_call {

// The throw's impact sounds on the thrown opponent (their hit kinds in hit_sd_tbl__730).
extern port_routine<void(PLW*, int32_t)> pl_tight_sd;
extern port_routine<void(PLW*, int32_t)> pl_bone_sd;
constexpr int32_t bone_sd_kind = 12;
constexpr int32_t tight_sd_kind = 13;

}  // namespace pl2e_call
