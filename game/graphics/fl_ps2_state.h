// The graphics library's console drawing state record, with the fields other parts read.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct FL_PS2_STATE {
  int32_t frame_mode;          // 0 = field drawing at half height (the start state)
  uint8_t unknown4[44];
  float depth_max;             // 16,777,000.0 once the library has started
  uint8_t unknown52[844];
  uint32_t clear_colour;       // 0x00RRGGBB
  int32_t draw_offset_x;
  int32_t draw_offset_y;
  int32_t screen_offset_x;     // subtracted from drawing coordinates
  int32_t screen_offset_y;
  uint8_t unknown916[64];
  int32_t render_phase;        // 1 rendering, 2 ended
  int32_t buffer_index;        // double-buffer index
};
static_assert(sizeof(FL_PS2_STATE) == 988);
static_assert(offsetof(FL_PS2_STATE, depth_max) == 48);
static_assert(offsetof(FL_PS2_STATE, clear_colour) == 896);
static_assert(offsetof(FL_PS2_STATE, draw_offset_x) == 900);
static_assert(offsetof(FL_PS2_STATE, draw_offset_y) == 904);
static_assert(offsetof(FL_PS2_STATE, screen_offset_x) == 908);
static_assert(offsetof(FL_PS2_STATE, screen_offset_y) == 912);
static_assert(offsetof(FL_PS2_STATE, render_phase) == 980);
static_assert(offsetof(FL_PS2_STATE, buffer_index) == 984);

// The library's z-operation record: the depth-test mode of render state 103 and the clear-pending
// flag that the flip sets and the pending frame clear consumes.
struct FL_PS2_ZOPE {
  uint32_t mode;           // 0, 1, 3 or 7
  uint8_t unknown4[12];
  uint8_t clear_pending;
  uint8_t unknown17[3];
};
static_assert(sizeof(FL_PS2_ZOPE) == 20);
static_assert(offsetof(FL_PS2_ZOPE, clear_pending) == 16);
