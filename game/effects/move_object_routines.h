// The routines of other areas the named move set-ups call, as pointers a test may point at
// recorders (the catch and its sound are the throw routine's, throw_call).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace routine_call {

extern port_routine<int32_t(PLW*, int32_t, uint32_t)> pl_char_set;
extern port_routine<void(PLW*)> pl_super_set;
extern port_routine<void(PLW*)> pl_special_set;
extern port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req;

}  // namespace routine_call
