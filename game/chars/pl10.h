// Character 0x10's callees of other areas not built yet, reached by name (a hole until they come;
// the tests point them at recorders).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl10_call {

// The character's attached parts: 0 the leaps' body parts, 1-4 the supers' front and back parts,
// 5 the rapid-press super's body part, 6 the win pose's and rival intros', 7 the plain intro's.
extern port_routine<void(PLW*, int32_t)> pls10_set;
// The shells: 0 the held super's, 1 the projectile; the creator records its shell at +20 and
// leaves its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl10_set;
// The dashing grab's explosions: the layer (0, the front one) and the offset in pixels.
extern port_named<void(PLW*, int32_t, int32_t, int32_t)> exp10_set;

}  // namespace pl10_call
