// What the win demo's steps, its quote and its objects share about the winning side.
#pragma once
#include <stdint.h>

#include "data_symbols.h"

// The winner's record by SYSTEM_WORK +273: player 2 when it is 1, else player 1.
PLW* win_winner();

// The character id of the team member `ahead` places after the current one (0 the current one,
// counted round the team), or -1 when the team size, the member or its order byte lies outside
// the team's four slots.
int32_t win_member_char(const PLW* w, uint32_t ahead);

