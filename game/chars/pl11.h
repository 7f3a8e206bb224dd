// Character 0x11's callees of other areas not built yet, reached by name (a hole until they come;
// the tests point them at recorders), and the dash rates of move 4's parts.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl11_call {

// The character's attached effects: 0 the rising attack's pair, 1 and 2 the intro against 0x10's,
// 3 the held projectile's.
extern port_named<void(PLW*, int32_t)> pls11_set;
// The shells: 0 the projectile (of move 1 and the intro against 0x0a), 1 the held projectile; the
// creator leaves its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl11_set;
// The grabs' explosions: the kind (0 or 1) and the position offset in pixels.
extern port_named<void(PLW*, int32_t, int32_t, int32_t)> exp11_set;
// The throw's spark on the thrown opponent: the framework's pointer.
using move_call::ef_phit_blade_set;

}  // namespace pl11_call

// Move 4's dash: the x speed and x acceleration of the strength's row, turned by the facing.
extern "C" int32_t dusmarl11_rate_set(PLW* p);
// Move 4's jumping part: airborne, rising at 4.0 under -0.375, forward 5.5 + 0.75 x strength.
extern "C" int32_t dusmarl11_rate_set2(PLW* p);
