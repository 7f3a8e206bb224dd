// Direction flips, which mirror a pad's directions for a player on the other side, and the
// angle of a configured stick.
#include <math.h>

#include "port/pads/game_pad.h"

// Entries for up with down or left with right, and 12-15, are 0.
const uint8_t pad_lever_flip[4][16] = {
    {0, 1, 2, 0, 4, 5, 6, 0, 8, 9, 10, 0, 0, 0, 0, 0},  // none
    {0, 1, 2, 0, 8, 9, 10, 0, 4, 5, 6, 0, 0, 0, 0, 0},  // left and right exchanged
    {0, 2, 1, 0, 4, 6, 5, 0, 8, 10, 9, 0, 0, 0, 0, 0},  // up and down exchanged
    {0, 2, 1, 0, 8, 10, 9, 0, 4, 6, 5, 0, 0, 0, 0, 0},  // both
};

// Pressure bytes up, down, left, right taken from these positions.
const uint8_t pad_depth_flip[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {1, 0, 2, 3}, {1, 0, 3, 2}};

namespace {

int16_t degrees_mod(int32_t d) { return static_cast<int16_t>((d % 360 + 360) % 360); }

constexpr float full_turn = 6.2831855f;

}  // namespace

void pad_stick_flip(PAD_STICK* s, uint32_t flip) {
  switch (flip) {
    case 1:
      s->x = static_cast<int16_t>(-s->x);
      s->degrees = degrees_mod(540 - s->degrees);
      break;
    case 2:
      s->y = static_cast<int16_t>(-s->y);
      s->degrees = degrees_mod(360 - s->degrees);
      break;
    case 3:
      s->x = static_cast<int16_t>(-s->x);
      s->y = static_cast<int16_t>(-s->y);
      s->degrees = degrees_mod(s->degrees + 180);
      break;
    default:
      s->degrees = degrees_mod(s->degrees);
      break;
  }
}

extern "C" {

// Unlike the read side, Y is not negated here.
int32_t flupdate_pad_stick_dir(PAD_STICK* s) {
  float radians = 0.0f;
  if (s->x != 0 || s->y != 0) {
    radians = static_cast<float>(atan2(static_cast<double>(s->y), static_cast<double>(s->x)));
    if (radians < 0.0f) radians += full_turn;
  }
  s->radians = radians;
  return 0;
}

}  // extern "C"
