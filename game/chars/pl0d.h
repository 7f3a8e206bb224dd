// Character 0x0d's callees of other areas: those not built yet reached by name, and the built
// ones its grabs use as pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0d_call {

// The shells of the projectiles (kind 0 the plain shot, 1 the air shot, 2-4 the strong shot,
// 5-7 and 8-10 the supers' by strength); the creator leaves its address, or 0, at +940.
extern port_named<void(PLW*, int32_t)> pshl0d_set;
// The character's attached objects: 1, 4 and 5 the grab super's end, 2 the win pose's.
extern port_named<void(PLW*, int32_t)> pls0d_set;
// The fight's special screen mode: SYSTEM_WORK +284 = -1, both players hidden.
extern port_named<void()> pelun_mp_on;
// The grab super's finishing throw and the end of the special screen mode.
extern port_routine<void(PLW*, int32_t)> catch_out2;
extern port_routine<void(PLW*)> pelun_mp_off;
// The somersault's air-grab test (thrower, victim, range row).
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;

}  // namespace pl0d_call
