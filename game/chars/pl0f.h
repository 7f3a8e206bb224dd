// Character 0x0f's callees of other areas: those not built yet reached by name, the built ones as
// pointers the tests may point at recorders. Its grab super's finishing throw, screen mode and
// the hold's both-hidden mode are 0x0d's (pl0d_call).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0f_call {

// The shells: 0 the projectile, 1 its second kind, 2-4 the punch super's by strength, 5 the
// kick super's; the creator leaves its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl0f_set;
// The character's attached object of the grab super's knock-out finish (kind 0).
extern port_routine<void(PLW*, int32_t)> pls0f_set;

}  // namespace pl0f_call
