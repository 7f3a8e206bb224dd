// Character 0x26's move effects: the sound stop its throw effect asks for as it ends, taken
// through a routine a test can point at a model.
#pragma once
#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace pls26_call {

extern port_routine<void(PLW*)> pl_sd_stop;

}  // namespace pls26_call
