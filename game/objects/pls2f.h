// Fighter 0x2f's props, bombs, flames and companion picture: the sounds and explosions they
// request, taken through routines a test can point at models.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/records/player.h"
#include "port/runtime/routine_pointer.h"

namespace pls2f_call {

extern port_routine<void(WORK*, int32_t)> VorqSnd_cw_vo_Req;
extern port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set;
extern port_routine<void(PLW*, int32_t)> pl_explose_sd;
extern port_routine<void(WORK*)> pshl2f1_exp0_pull;
extern port_routine<void(WORK*)> pshl2f1_exp1_pull;

}  // namespace pls2f_call
