// Character 0x16's callees of other areas: those not built yet reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl16_call {

// The attached objects (kind, sub-kind) of the intro, the shells, the leap and the supers, as a
// pointer a test may point at a recorder: the work, or 0 when the pool was empty.
extern port_routine<WORK*(PLW*, int32_t, int32_t)> pls16_set;
// The shells (kind, sub-kind): each raises the live-shell count +470 itself and records the
// shell at +940 (0 when the pool was empty).
extern port_named<HITCK_WORK*(PLW*, int32_t, int32_t)> pshl16_set;

}  // namespace pl16_call
