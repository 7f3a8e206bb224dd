// Routine 0 (play): what its mode steps share with the routine's frame. The step tables of the
// modes hold functions of type int32_t(PLW*) (their result is not used by the mode handlers),
// each called through port_table_call with the step byte +7.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

extern "C" {

// The round-end check most play steps begin with: time over (to routine 4 or 5), the opponent
// lying knocked out (routine 6 mode 1: to routine 4 or 5 by +384) and, when `with_pose` is
// nonzero, the challenger pose (routine word (0, 0, 3) with animation 42). Returns 1 when one of
// the tests rewrote the routine bytes and the step must end now, else 0.
int32_t pl_round_end_ck(PLW* player, int32_t with_pose);

// Hit-stop animation: one frame forward when bit 0x01 (hs_char_move) or 0x02 (hs_char_move2) of
// byte 1 of the current frame attribute entry (+932) is set. Result: bit 0x80 of +179.
int32_t hs_char_move(PLW* player);
int32_t hs_char_move2(PLW* player);

// Step drivers of the dash, roll and run modes: cell +7 of their step table; the step's result.
int32_t rate_dash(PLW* player);
int32_t rate_escape(PLW* player);
int32_t rate_run(PLW* player);
int32_t rate0e_run(PLW* player);

}  // extern "C"
