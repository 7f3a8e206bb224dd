// Analog sticks of the pad library: the eight lever directions of a stick and its angle,
// magnitude and dead zone.
#pragma once
#include <stdint.h>

#include "port/pads/pad_records.h"

// Direction bits of the pad library (internal layout).
constexpr uint32_t pad_dir_up = 0x1;
constexpr uint32_t pad_dir_down = 0x2;
constexpr uint32_t pad_dir_left = 0x4;
constexpr uint32_t pad_dir_right = 0x8;

extern "C" {

// Direction bits (0..10) of a stick at x, y (-128..127, negative = left or up) by the port's
// 8 x 8 map; values outside that range take the map's edge cells.
uint32_t lever_analog_to_digital(int32_t x, int32_t y);
// The game's own versions, not called: the first reads the game data's copy of the map.
uint32_t lever_analog_to_digital__matched(int32_t x, int32_t y);

// Angle (radians and whole degrees, right 0, up a quarter turn) and magnitude of a stick; below
// the dead zone every field becomes 0. Returns 0.
int32_t update_pad_stick_dir(PAD_STICK* stick, int32_t dead_zone);
int32_t update_pad_stick_dir__matched(PAD_STICK* stick, int32_t dead_zone);

}  // extern "C"
