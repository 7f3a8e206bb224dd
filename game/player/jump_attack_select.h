// The jump-attack setters (pl00_jatck_set ... pl2f_jatck_set, the cells of pl_jatck_jmp) call
// into the fight resolution for the attack start, the button reading and the facing of speeds,
// through pointers the tests point at recording functions where a check needs the arguments.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/routine_pointer.h"

namespace jatck {

struct callees {
  // (player, number): starts group-3 attack animation `number` and prepares the attack.
  port_routine<void(PLW*, int32_t)> pl_atck_nml{::pl_atck_nml, ::pl_atck_nml};
  // Strength +322 and kind +505 from the buttons.
  port_routine<void(PLW*)> pl_atck_sub{::pl_atck_sub, ::pl_atck_sub};
  // Negates the x speed and acceleration when the player faces toward smaller x.
  port_routine<int32_t(PLW*)> rate_x_dir{::rate_x_dir, ::rate_x_dir};
};
extern callees calls;

}  // namespace jatck
