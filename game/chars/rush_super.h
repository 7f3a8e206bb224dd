// The run-up of the jumping rush supers (0x1c's super 8, 0x1f's super 7), on the frames whose
// marker is 0 or 2: marker 2 renews the run at 8.0 under -0.5 (the marker taken); the first
// such frame after the flash lifts the freeze, holds the opponent (super_time_set) and raises
// the dust; then x moves by the old speed along the facing, and a speed turned negative stops.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"

inline void mv_rush_run_up(PLW* p, int8_t marker) {
  if (marker == 2) {
    p->wk.speed_x = 0x80000;
    p->wk.accel_x = -0x8000;
    p->wk.frame_b3 = 0;
  }
  if (p->super_freeze != 0) {
    p->super_freeze = 0;
    move_call::super_time_set(p);
    move_call::ef_smoke_attack_set(p, 16);
  }
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
}
