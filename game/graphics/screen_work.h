// The screen transition record ScreenWork: a fade or a wipe, stepped once a frame by the main
// loop's screen step through screen_move_jmp__148. The registry keeps it as eight words, which
// is how the scenes that clear it see it; the fade and wipe code reads it through this record.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"

struct SCREEN_WORK {
  uint32_t active;   // +0: non-zero while a fade or wipe runs
  uint32_t mode;     // +4: 0 fade in, 1 fade out, 2 stop in, 3 stop out, 4 hold, 5 wipe in, 6 wipe out
  uint32_t colour;   // +8: fade colour; the fade modes rewrite its alpha byte (+11) every frame
  uint32_t counter;  // +12: frames left
  uint32_t total;    // +16: frames at the start
  uint32_t step;     // +20: step of the wipe sequences
  uint8_t unused[8];
};
static_assert(sizeof(SCREEN_WORK) == 32);
static_assert(offsetof(SCREEN_WORK, mode) == 4);
static_assert(offsetof(SCREEN_WORK, colour) == 8);
static_assert(offsetof(SCREEN_WORK, counter) == 12);
static_assert(offsetof(SCREEN_WORK, total) == 16);
static_assert(offsetof(SCREEN_WORK, step) == 20);
static_assert(sizeof(ScreenWork) == sizeof(SCREEN_WORK));

constexpr uint32_t screen_mode_fade_in = 0;
constexpr uint32_t screen_mode_fade_out = 1;
constexpr uint32_t screen_mode_stop_in = 2;
constexpr uint32_t screen_mode_stop_out = 3;
constexpr uint32_t screen_mode_hold = 4;
constexpr uint32_t screen_mode_wipe_in = 5;
constexpr uint32_t screen_mode_wipe_out = 6;

// The work list of the nine wipe panels.
constexpr uint32_t wipe_panel_list = 9;

inline SCREEN_WORK* screen_work() { return reinterpret_cast<SCREEN_WORK*>(ScreenWork); }
