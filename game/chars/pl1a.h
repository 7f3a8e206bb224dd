// Character 0x1a's callees of other areas: those not built yet reached by name, the built ones
// through pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl1a_call {

// The character's attached objects by type: 5 the intro against 0x19, 7, 2 and 6 the hold of
// move 6, 1 and 2 the landing hit of move 10, and whatever type an object frame names.
extern port_routine<void(PLW*, int32_t)> pls1a_set;
// The air grab's reach test against the opponent, and the rising grab's (the fight resolution's).
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;
extern port_routine<int32_t(PLW*, int32_t)> dm_catch_check1;
// The explosion of super 10's landing hit at (dx, dy) from the player.
extern port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set;

}  // namespace pl1a_call
