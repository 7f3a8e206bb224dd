// What the continue and game-over screens' load steps share.
#pragma once
#include <stdint.h>

// Palettes, textures, works and pending loads released, camera, background colour, fog and
// light back to their defaults.
void screen_scene_reset();
// The loads already in memory: their copy inside the free work area, 0x12B000 bytes from its
// offset 0x60000 to its offset 0x360000.
void screen_memory_copy();

// One frame of a screen countdown: true in the frame it was 1 or less.
inline bool screen_timer_ends(int16_t& timer) {
  int16_t t = timer;
  timer = static_cast<int16_t>(t - 1);
  return t <= 1;
}
