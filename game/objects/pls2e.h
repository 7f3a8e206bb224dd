// Fighter 0x2e's objects: the voice its walking figure speaks, taken through a routine a test
// can point at a model.
#pragma once
#include <stdint.h>

#include "port/records/player.h"
#include "port/runtime/routine_pointer.h"

namespace pls2e_call {

extern port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req;

}  // namespace pls2e_call
