// Keeping the fighters inside the visible screen: what other routines share of it.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

// Moves a throw pair (the thrower and the opponent it holds) together so that neither leaves
// the screen, keeping their distance; sets both +480. The caller decides whether it runs at all.
void pl_pair_clamp(PLW* thrower);

// The x of the screen centre, scroll_work +6.
int32_t pl_screen_centre();
// The camera x as its 16.16 value, scroll_work +4.
int32_t pl_camera_x();
