// Widescreen: the side-bar record (port_wide and the words after it) and the per-object record
// (port_wide_probe and its neighbours) that the game's camera and scene wrappers set.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/hal/hal_records.h"

struct PORT_WIDE {
  int32_t margin;            // extra width each side: 107 with widescreen on, else 0
  // Confines every object not in mode 4 to the middle picture. The numbered scenes' request for
  // a full-width frame sets it too (through draw_dm23): the camera set-ups then give the 2D layer
  // no side offset, which is the same zero reach.
  uint8_t middle_only;
  uint8_t pad[3];
  // Columns the scissor reaches right and left of the middle picture: the camera set-ups write
  // them as the 2D layer's two widescreen offsets.
  int32_t right;
  int32_t left;
  int32_t select_countdown;  // frames the select screens' special cases still apply
};
static_assert(sizeof(PORT_WIDE) == 20);
static_assert(offsetof(PORT_WIDE, middle_only) == 4);
static_assert(offsetof(PORT_WIDE, right) == 8);
static_assert(offsetof(PORT_WIDE, left) == 12);
static_assert(offsetof(PORT_WIDE, select_countdown) == 16);

// The object record, addressed from port_wide_probe (the wrappers write x offset at +20). The
// capture count and the object mode of the object being drawn are its neighbours before it.
struct PORT_WIDE_PROBE {
  uint32_t probe;           // set around some scenes: full-screen rectangles keep the extensions
  int32_t draw_pass;        // 1 stage pass, 2 second special pass, else normal
  uint8_t stage_flags;      // bit 0: the stage pass skips the stage's marked node
  uint8_t pad[3];
  // A numbered scene's request for a full-width frame (set by the scene runners, read and
  // cleared by draw_dm23); the other three bytes of the demo scenes' word are not read.
  uint8_t scene_full_width;
  uint8_t pad_demo[3];
  int32_t mode3_object;     // handler value of the normal pass's mode-3 object
  float x_offset;           // added to every x with the shift (modes 6 and 7 set it)
  int32_t mirror_base;      // mode 5 mirrors x about this + 640
  int32_t stage_pass_mode;  // the mode of every object of the stage pass
};
static_assert(sizeof(PORT_WIDE_PROBE) == 32);
static_assert(offsetof(PORT_WIDE_PROBE, draw_pass) == 4);
static_assert(offsetof(PORT_WIDE_PROBE, stage_flags) == 8);
static_assert(offsetof(PORT_WIDE_PROBE, scene_full_width) == 12);
static_assert(offsetof(PORT_WIDE_PROBE, mode3_object) == 16);
static_assert(offsetof(PORT_WIDE_PROBE, x_offset) == 20);
static_assert(offsetof(PORT_WIDE_PROBE, mirror_base) == 24);
static_assert(offsetof(PORT_WIDE_PROBE, stage_pass_mode) == 28);

constexpr int32_t port_wide_margin = 107;
constexpr uint32_t port_wide_capture_max = 1024;

// A captured primitive: replayed once the whole object has been measured.
struct PORT_WIDE_CAPTURE {
  int32_t kind;
  port_hal_state state;
  port_hal_vertex vertex[3];
  int32_t count;
};
static_assert(sizeof(PORT_WIDE_CAPTURE) == 160);
static_assert(offsetof(PORT_WIDE_CAPTURE, vertex) == 60);
static_assert(offsetof(PORT_WIDE_CAPTURE, count) == 156);

extern "C" {
extern PORT_WIDE port_wide;
extern uint32_t port_wide_capture_count;  // primitives captured for the current object (0..1024)
extern uint32_t port_wide_mode;           // object mode 0-9 of the object being drawn
extern PORT_WIDE_PROBE port_wide_probe;
extern int32_t port_wide_skip_model;     // the stage's marked first node, -1 when none
extern PORT_WIDE_CAPTURE port_wide_capture[port_wide_capture_max];

void port_wide_begin_frame();
void port_wide_full(float* x0, float* x1);
void port_wide_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count);
void port_wide_work(uint32_t work, int32_t argument, uint32_t draw);
}
