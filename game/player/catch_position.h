// The thrower's catch records: for each victim character, one 8-byte record per catch position,
// chosen by byte 16 of the thrower's current frame. Throws place and pose the held victim from
// them; the records come from character data on the disc, so a record outside module memory or
// a victim id past the table moves and poses nothing.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

struct CATCH_POS {
  int16_t x;         // +0: mirrored by the thrower's facing
  int16_t y;         // +2
  uint8_t flip;      // +4: xor the thrower's facing gives the victim's
  uint8_t relation;  // +5: non-zero sets the victim's +338
  uint8_t pose;      // +6
  uint8_t rot;       // +7: the victim's rotation is this x 256
};
static_assert(sizeof(CATCH_POS) == 8);

// The record for this victim at the thrower's current frame; false (a hole) when there is none.
bool catch_position(const PLW* t, const PLW* v, CATCH_POS* out);
// The victim's facing, rotation +172 (whole, or only its sign), relation byte +338 and caught pose.
void catch_turn_and_pose(const PLW* t, PLW* v, const CATCH_POS& r, bool sign_only);
