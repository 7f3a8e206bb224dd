// The wide frame on the GPU path for the widescreen tests: the records as a frame start leaves
// them with a given margin, put back when the scope ends, and a plain primitive to submit.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/hal/widescreen.h"
#include "tests/module/hal/raster_fixture.h"

namespace hal_test {

// Widescreen as the frame begin leaves it with the setting on; restores the records afterwards.
class wide_scope {
 public:
  explicit wide_scope(int32_t margin) : frame_(640, 448, true), wide_(port_wide), probe_(port_wide_probe) {
    port_gpu_begin_frame();  // reads the host's setting once; the margin under test is set after
    memset(&port_wide_probe, 0, sizeof port_wide_probe);
    port_wide.margin = margin;
    port_wide.middle_only = 0;
    port_wide.left = margin;
    port_wide.right = margin;
    port_wide.select_countdown = 0;
    port_wide_mode = 0;
    port_wide_capture_count = 0;
  }
  ~wide_scope() {
    port_wide = wide_;
    port_wide_probe = probe_;
    port_wide_mode = 0;
    port_wide_capture_count = 0;
  }

 private:
  frame_scope frame_;
  PORT_WIDE wide_;
  PORT_WIDE_PROBE probe_;
};

inline port_hal_state plain_state() {
  port_hal_state s;
  memset(&s, 0, sizeof s);
  s.atst = 1;
  s.ztst = 1;
  s.scissor_x1 = 639;
  s.scissor_y1 = 447;
  return s;
}

inline port_hal_vertex at(float x, float y) {
  port_hal_vertex v;
  memset(&v, 0, sizeof v);
  v.x = x;
  v.y = y;
  v.q = 1.0f;
  v.a = 0x80;
  v.fog = 255;
  return v;
}

}  // namespace hal_test
