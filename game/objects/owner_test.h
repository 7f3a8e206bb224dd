// The test several objects' run steps make of their owner: it holds while the owner's +4 is 1
// (in play) or its routine byte +5 is 1, and the object ends once it fails.
#pragma once

#include "port/records/player.h"

inline bool obj_owner_holds(const PLW* o) { return o->wk.phase == 1 || o->wk.rtn[0] == 1; }

// The owner's position words +60..+71.
inline void obj_at_owner(WORK* w, const WORK* from) {
  w->x = from->x;
  w->y = from->y;
  w->z = from->z;
}
