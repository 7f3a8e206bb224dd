// Character 0x17's callees of other areas: those not built yet reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl17_call {

// The attached objects by type: 0 the strike sparks, 1 a win pose's, 2 the quake, 3 and 4 the
// charging grab's hit and miss, 5 the intro against 0x12; as a pointer a test may point at a
// recorder.
extern port_routine<void(PLW*, int32_t)> pls17_set;
// The shell the absorber returns, of the kind of its strength; it records the shell at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl17_00_set;
// The leaping grab's reach test (the fight resolution's), as a pointer a test may point at a
// recorder; so too:
extern port_routine<int32_t(PLW*, int32_t)> dm_catch_check1;
// The explosions of the grabs at (dx, dy) from the player.
extern port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set;
// The super hit sparks of the supers' hits at (dx, dy) from the player.
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_sup_set;

}  // namespace pl17_call
