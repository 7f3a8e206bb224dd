// The fight's screen scroll: the record the stage's scroll step hands to the routine of
// scr_main_jmp__38 by its routine byte; it also keeps the stage routine's state and the camera
// shake.
#pragma once
#include <stddef.h>
#include <stdint.h>

// A 16.16 value with its halves.
union SCROLL_FIXED {
  int32_t v;
  struct {
    uint16_t frac;
    int16_t whole;
  };
};
static_assert(sizeof(SCROLL_FIXED) == 4);

struct SCROLL_WORK {
  uint8_t routine;  // +0: 0 set-up, 1 follow the players, 2 stopped
  uint8_t x1[3];
  SCROLL_FIXED x;        // +4
  SCROLL_FIXED y;        // +8
  uint32_t word12;       // +12: cleared by the set-up
  SCROLL_FIXED speed_x;  // +16
  SCROLL_FIXED speed_y;  // +20
  uint8_t x24[28];
  int16_t left_limit;   // +52
  int16_t right_limit;  // +54
  int16_t upper_limit;  // +56
  int16_t lower_limit;  // +58
  uint8_t stage_phase;     // +60: the stage routine: 0 not started, 1 starting, 2 running
  uint8_t stage_state[15];  // +61..+75: the current stage routine's own bytes
  uint8_t shake_kind;       // +76: 255 no shake
  uint8_t shake_step;       // +77: position in the shake's amplitude list
  int16_t left_edge;   // +78: x - 192
  int16_t right_edge;  // +80: x + 192
  int16_t shake_x;       // +82: horizontal camera offset of the shake
  int16_t shake_y;       // +84: vertical camera offset of the shake
  uint8_t x86[2];
  int16_t shake_left;    // +88: frames left in the current step
  int16_t shake_period;  // +90: frames per step
  uint8_t x92[84];
};
static_assert(sizeof(SCROLL_WORK) == 176);
static_assert(offsetof(SCROLL_WORK, x) == 4);
static_assert(offsetof(SCROLL_WORK, y) == 8);
static_assert(offsetof(SCROLL_WORK, word12) == 12);
static_assert(offsetof(SCROLL_WORK, speed_x) == 16);
static_assert(offsetof(SCROLL_WORK, speed_y) == 20);
static_assert(offsetof(SCROLL_WORK, left_limit) == 52);
static_assert(offsetof(SCROLL_WORK, right_limit) == 54);
static_assert(offsetof(SCROLL_WORK, upper_limit) == 56);
static_assert(offsetof(SCROLL_WORK, lower_limit) == 58);
static_assert(offsetof(SCROLL_WORK, left_edge) == 78);
static_assert(offsetof(SCROLL_WORK, stage_phase) == 60);
static_assert(offsetof(SCROLL_WORK, stage_state) == 61);
static_assert(offsetof(SCROLL_WORK, shake_kind) == 76);
static_assert(offsetof(SCROLL_WORK, shake_step) == 77);
static_assert(offsetof(SCROLL_WORK, right_edge) == 80);
static_assert(offsetof(SCROLL_WORK, shake_x) == 82);
static_assert(offsetof(SCROLL_WORK, shake_y) == 84);
static_assert(offsetof(SCROLL_WORK, shake_left) == 88);
static_assert(offsetof(SCROLL_WORK, shake_period) == 90);
