// One counter step's parameters of the rapid-press recognizer, in the per-side scratch blocks
// `rapid_w` (two a side: counter B, then counter A), rebuilt from the pattern on every call.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct RAPID_BLOCK {
  uint16_t pressed;    // +0: the facing-relative pressed word of this frame
  uint16_t buttons;    // +2: the buttons that count
  uint16_t window;     // +4: calls allowed between two presses
  uint16_t threshold;  // +6: presses to exceed
  uint32_t window_at;  // +8: module address of the record byte counting the window down
  uint32_t count_at;   // +12: module address of the record byte counting the presses
};
static_assert(sizeof(RAPID_BLOCK) == 16);
static_assert(offsetof(RAPID_BLOCK, window_at) == 8);
static_assert(offsetof(RAPID_BLOCK, count_at) == 12);

struct RAPID_W {
  RAPID_BLOCK block[2];  // counter B (heavy buttons), counter A (light buttons)
};
static_assert(sizeof(RAPID_W) == 32);
