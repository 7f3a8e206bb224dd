// A frame made the player's current one: its address, the hurt set and attribute entry it names
// and the frame bytes the player keeps a copy of. Shared by the animation core and the caught
// poses of a throw.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/player/char_frame.h"

inline void pl_frame_load(PLW* p, uint32_t address, const CHAR_FRAME& f) {
  p->wk.frame = address;
  p->box_set = p->box_sets + char_box_set_size * f.box_set;
  p->frame_attr = p->frame_attrs + char_attr_size * f.attr;
  p->wk.frame_b2 = static_cast<uint8_t>(f.shift);
  p->wk.frame_b3 = f.marker;
  p->wk.frame_timer = f.time;
  p->wk.frame_flags = f.flags;
  p->wk.ss_char = f.b4;
  p->wk.frame_b14 = f.b14;
}
