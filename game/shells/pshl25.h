// What character 0x25's eight shell kinds share: the set-up's head and drawing fields and the
// placement ahead of a reference along the owner's facing.
#pragma once
#include <stdint.h>

#include "game/shells/shell_frame.h"

// Phase on, the owner's character data, the clash bytes +340..+342 = `flags`, hits left and
// initial hits = `hits`, the hit data of list `list` by the hits left.
void shell25_int_head(HITCK_WORK* s, uint8_t flags, int16_t hits, uint32_t list);

// The drawing fields: +40 = 0, the colour factors 1.0, the owner's scales, +165 = 1, the owner's
// +166, margins 16, shown; facing and draw mode the owner's facing with 260, or (`turned`) the
// opposite facing with 1284.
void shell25_int_look(HITCK_WORK* s, bool turned);

// `from` moved by T(d x the owner's horizontal scale) toward larger x when the owner faces that
// way (`toward` nonzero), toward smaller x otherwise.
inline int16_t shell25_ahead(int16_t from, int32_t d, const PLW* o, bool toward) {
  return shell_offset(from, d, o->wk.scale_x, toward);
}
