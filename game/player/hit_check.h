// What the hit check pass and the player entry call of other subsystems: the damage dispatch, the
// shell checks, the judge points of a hit and the per-frame step of an initialised player
// (through their pointers). Tests
// point a slot at a recording function where a check needs the callee's effect.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace hit_check {

struct callees {
  port_routine<void(PLW*, PLW*)> dm_data_set{::dm_data_set, ::dm_data_set};  // (attacker, defender)
  port_routine<void(PLW*, PLW*, uint8_t*)> gp_at_checker{::gp_at_checker, ::gp_at_checker};  // (attacker, defender, keep)
  port_routine<void()> pshl_pshl_check{::pshl_pshl_check, ::pshl_pshl_check};
  port_routine<void()> pshl_pl_check{::pshl_pl_check, ::pshl_pl_check};
  port_routine<int32_t(PLW*)> pl_move_00267DC0{::pl_move_00267DC0, ::pl_move_00267DC0};
};
extern callees calls;

}  // namespace hit_check
