// The explosions of characters 0x10, 0x11 and 0x1f: one-shot works that stand where a move put
// them, in front of or behind the fighter, and play one animation of its object table.
#pragma once
#include <stdint.h>

#include "game/objects/attached.h"

// The explosion offset: w at the owner's position with x moved by dx units of the owner's
// scale (back when its facing is set, forward when it is 0) and y raised by dy units.
void exp_offset_place(WORK* w, const PLW* o, int32_t dx, int32_t dy);
