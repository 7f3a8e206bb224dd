// Character 0x18's callees of other areas: those not built yet reached by name, the rest as
// pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl18_call {

// The projectile of kind k (0 the special's, 1 the super's): it counts itself in the live shells
// +470 and records itself at +20 and +940 (+940 = 0 when the pool was empty).
extern port_named<int32_t(PLW*, int32_t)> pshl18_00_set;
// The kick throw's struggle: the thrower's own lever and button changes, and the victim's
// escape (1), which also counts the hold time +508 down.
extern port_routine<void(PLW*)> pl_furi_check;
extern port_routine<int32_t(PLW*, PLW*)> pl_nige_check;
// The jumping grab's reach test on an opponent in the air.
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;

}  // namespace pl18_call
