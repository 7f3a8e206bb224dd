// Two placements attached objects repeat every frame: standing on the owner's whole position,
// and drawing just over the owner in its draw stack.
#pragma once

#include "port/records/player.h"

// +60..+71 = the owner's x, y and third coordinate.
inline void obj_at_owner(WORK* w, const PLW* o) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
}

// The owner's draw stack, priority owner's + 1 (8-bit wrap).
inline void obj_over_owner(WORK* w, const PLW* o) {
  w->stack = o->wk.stack;
  w->prio = static_cast<int8_t>(o->wk.prio + 1);
}
