// Stick directions, angles and dead zones.
#include "port/pads/pad_stick.h"

#include "data_symbols.h"

#include <math.h>

namespace {

// Rows by Y from up (0) to down (7), columns by X from left (0) to right (7). The neutral area is
// wider horizontally near the middle row.
const uint8_t lever_map[8][8] = {
    {5, 5, 1, 1, 1, 1, 9, 9},
    {5, 5, 5, 1, 1, 9, 9, 9},
    {4, 5, 5, 0, 0, 9, 9, 8},
    {4, 4, 0, 0, 0, 0, 8, 8},
    {4, 4, 0, 0, 0, 0, 8, 8},
    {4, 6, 6, 0, 0, 10, 10, 8},
    {6, 6, 6, 2, 2, 10, 10, 10},
    {6, 6, 2, 2, 2, 2, 10, 10},
};

// Index 0 covers -128..-96, 7 covers 97..127; the sum is taken in 64 bits so that no x wraps
// into the wrong edge.
int lever_index(int32_t v) {
  int64_t i = (static_cast<int64_t>(v) + 127) / 32;
  return i < 0 ? 0 : i > 7 ? 7 : static_cast<int>(i);
}

constexpr float full_turn = 6.2831855f;

}  // namespace

extern "C" {

uint32_t lever_analog_to_digital(int32_t x, int32_t y) { return lever_map[lever_index(y)][lever_index(x)]; }

int32_t update_pad_stick_dir(PAD_STICK* stick, int32_t dead_zone) {
  int32_t x = stick->x, y = stick->y;
  float radians = 0.0f;
  if (x != 0 || y != 0) {
    // Y is negated as an integer, so a level stick gives +0 and an angle of 0, not -0.
    radians = static_cast<float>(atan2(static_cast<double>(-y), static_cast<double>(x)));
    if (radians < 0.0f) radians += full_turn;
  }
  float turns = radians / full_turn;
  int32_t degrees = static_cast<int32_t>(turns * 360.0f);
  double length = sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
  int32_t magnitude = length >= 127.0 ? 127 : static_cast<int32_t>(length);
  if (magnitude < dead_zone) {
    radians = 0.0f;
    x = y = magnitude = degrees = 0;
  }
  stick->x = static_cast<int16_t>(x);
  stick->y = static_cast<int16_t>(y);
  stick->magnitude = static_cast<int16_t>(magnitude);
  stick->degrees = static_cast<int16_t>(degrees);
  stick->radians = radians;
  return 0;
}

}  // extern "C"

extern "C" {

// The game's own versions: the map from the game data, the same steps otherwise.
uint32_t lever_analog_to_digital__matched(int32_t x, int32_t y) {
  return ps2lever_analog_to_digital[lever_index(y) * 8 + lever_index(x)];
}

int32_t update_pad_stick_dir__matched(PAD_STICK* stick, int32_t dead_zone) {
  return update_pad_stick_dir(stick, dead_zone);
}

}  // extern "C"
