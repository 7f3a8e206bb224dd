// The frame shift of the move steps: an animation that moves the player by whole pixels through
// its frame value +177 moves x that many pixels along the facing once, the value then cleared.
#pragma once
#include <stdint.h>

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"

inline void mv_frame_shift(PLW* p) {
  int8_t d = mv_marker2(p);
  if (d == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, d);
}

// One frame of the animation, then its shift.
inline void mv_animate_shifted(PLW* p) {
  mv_animate(p);
  mv_frame_shift(p);
}
