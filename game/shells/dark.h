// The dark object of character 0x0e and the darkness effect it starts, called through a pointer
// a test may point at a recorder.
#pragma once
#include "game/shells/shell_frame.h"

namespace dark_calls {
// (object, owner, flag): flag 0 for the move's ground variant.
extern port_routine<void(WORK*, PLW*, int32_t)> darkness_eff_set;
}  // namespace dark_calls
