// Character 0x25's effects: the voice its contact effect requests, taken through a routine a
// test can point at a model.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace pls25_call {

extern port_routine<void(WORK*, int32_t)> VorqSnd_wk_vo_Req;

}  // namespace pls25_call
