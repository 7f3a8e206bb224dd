// Character 0x12's callees of other areas: those not built yet reached by name, and the built
// attached objects and explosion effect as pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl12_call {

// The attached objects (kind 0 the win pose's, 1 and 2 the intro against 0x01's, 3 the low
// dash's hop, 4 the leap's landing, 5 the dashing super's take-off).
extern port_routine<void(PLW*, int32_t)> pls12_set;
// The shells: 0-2 the shell super's by level, 6-8 the projectile's by strength. The creator
// counts a shell it made in +470 itself.
extern port_named<int32_t(PLW*, int32_t)> pshl12_00_set;
// The explosion the shell super sets off on each marker, dx from the player.
extern port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set;

}  // namespace pl12_call
