// What the teleporting fighters (0x05, 0x0a) share: the fade factor under the console's float
// rules, the turn to the opponent by position once placed, the 16-bit countdowns and the end of
// a super's flash.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "port/runtime/ps2_float.h"

// +40: the record is drawn with the fade factor +96.
constexpr uint32_t mv_draw_faded = 32;

// The fade factor n / d: the counter converted and divided as the console does.
inline void mv_fade_to(PLW* p, int32_t n, float d) {
  p->wk.disp_flags = mv_draw_faded;
  p->wk.alpha = ps2_float_div(ps2_float_value(ps2_float_from_int(n)), d);
}

// Facing 1 when the player stands at smaller x than the opponent, else 0.
inline void mv_face_by_position(PLW* p) { p->wk.facing = p->wk.x_int < pl_opponent(p)->wk.x_int ? 1 : 0; }

// A countdown read and stored minus 1: true when the value read was 0.
inline bool mv_count_out(int16_t& counter) {
  int16_t read = counter;
  counter = static_cast<int16_t>(read - 1);
  return read == 0;
}

// A super flash's second step: the freeze ends on the first frame whose marker is zero.
inline int32_t mv_flash_release(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}
