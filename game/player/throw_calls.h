// The fight-resolution routines the throw, held and intro routines call: built ones through
// pointers, the rest by name until they are built (a missing one is a hole reported once and
// skipped); the tests point them at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace throw_call {

// May the opponent be thrown with the grab box `range`: 1 or 0.
extern port_routine<int32_t(PLW*, int32_t)> catch_check;
// Catches the opponent (routine 3 for it); its result is the victim.
extern port_routine<PLW*(PLW*)> ok_catch;
// The range test of a throw input in +476; an air grab is confirmed at once.
extern port_routine<int32_t(PLW*)> pl_nage_on;
// Place the victim by the thrower (0) or the thrower by the victim (1) from the catch data.
extern port_routine<void(PLW*)> catch_hosei0;
extern port_routine<void(PLW*)> catch_hosei1;
// The grab sound: a cell of hit_sd_tbl__730, called with its own hit kind.
extern port_routine<void(PLW*, int32_t)> pl_catch_sd;
constexpr int32_t catch_sd_kind = 9;

}  // namespace throw_call
