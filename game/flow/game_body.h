// The fight body (game main step 2): its steps by Sys+4, and the two sequences the steps share.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

// The end of every fight-body frame: the draw stacks rebuilt from the shown works, then (only for
// the fight step) the round-end presentation's start, then the fight's draw callback queued.
void fight_frame_tail(bool round_end_presentation);

// One step of filling a player's vitality toward target by 100, while the amount still to fill
// (PLW +1342) is not 0. The round call and the score steps fill both players with it.
void vitality_fill_step(PLW* player, int16_t target);
