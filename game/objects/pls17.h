// Character 0x17's attached objects: the voice request its intro figure makes, through a
// pointer a test may point at a recording version.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace pls17_call {

// The figure's voice cue, made while the figure carries the opponent's side and character id.
extern port_routine<void(WORK*, int32_t)> VorqSnd_wk_vo_Req;

}  // namespace pls17_call
