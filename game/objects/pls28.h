// Character 0x28's effects: the sound of its intro sprite's flight, taken through a routine a
// test can point at a model.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace pls28_call {

extern port_routine<void(WORK*, int32_t)> VorqSnd_cw_vo_Req;

}  // namespace pls28_call
