// Character 0x0e's callees of other areas not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0e_call {

// The shells of the shell moves (standing, in the air, and the supers' two): each takes a shell
// from the hit-check pool, records it at +940 and returns its address, or 0 when the pool is
// empty. The dark object of the dash-and-grab super comes from the same pool.
extern port_named<int32_t(PLW*)> pshl0e_00_set;
extern port_named<int32_t(PLW*)> pshl0e_01_set;
extern port_named<int32_t(PLW*)> pshl0e_es_set;
extern port_named<int32_t(PLW*)> pshl0e_esj_set;
extern port_named<int32_t(PLW*)> darkness_set;
// The dark effect of the super's throw-off (kind 0 from the ground, 1 from the air).
extern port_routine<void(WORK*, PLW*, int32_t)> darkness_eff_set;
// The character's bats (bats 0-3 at set-up, 4-7 in the intro and win poses), as a pointer a test
// may point at a recorder.
extern port_routine<void(PLW*, int32_t)> pl0e_bat_set;
// Its effect object (kind, sub-kind), as a pointer a test may point at a recorder: the work, or 0
// when the pool was empty.
extern port_routine<WORK*(PLW*, int32_t, int32_t)> pl0e_eff_set;

}  // namespace pl0e_call
