// The fight update's callees of other subsystems: the built ones through pointers, those not
// built yet by name (a missing one is a hole reported once and skipped). The tests point both
// kinds at recording functions.
#pragma once
#include <stdint.h>

#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace fight_call {

extern port_routine<void()> oshi_move_vanilla;
extern port_routine<void()> check;
extern port_routine<void()> ScrollMainMove;
extern port_routine<void(int32_t)> camera_move;
extern port_routine<void()> stage_set_move;

}  // namespace fight_call
