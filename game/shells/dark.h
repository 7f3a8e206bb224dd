// The dark object of character 0x0e: the darkness effect it starts is reached by name until the
// effects are built (the image still fades and hits without it).
#pragma once
#include "game/shells/shell_frame.h"

namespace dark_calls {
// (object, owner, flag): flag 0 for the move's ground variant.
extern port_named<void(HITCK_WORK*, PLW*, int32_t)> darkness_eff_set;
}  // namespace dark_calls
