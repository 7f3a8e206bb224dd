// The library's textured triangle: binds the current texture pair and hands the triangle, moved
// from console drawing coordinates to the frame, to the graphics layer's triangle drawer.
#include "game/graphics/flps0600.h"

#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_bind.h"
#include "port/hal/graphics_entries.h"

namespace {

// The console's colour range: 255 is 1.0 = 128, and 0 and 1 stay as they are.
uint8_t console_channel(uint32_t c) {
  c &= 0xFF;
  if (c <= 1) return static_cast<uint8_t>(c);
  if (c == 255) return 128;
  return static_cast<uint8_t>(c / 2);
}

}  // namespace

extern "C" {

port_flps0600_draw_fn* port_flps0600_draw = port_draw_triangle_x;

// Plain single precision here, not the console rules: the vertices go straight to the drawer.
int32_t flps0600(const void* record) {
  const FL_TRIANGLE* t = static_cast<const FL_TRIANGLE*>(record);
  port_sampler sampler;
  memset(&sampler, 0, sizeof sampler);
  if (!port_bind_texture(flCTH, &sampler)) return 0;
  uint32_t c = t->colour;
  uint8_t rgba[4] = {console_channel(c >> 16), console_channel(c >> 8), console_channel(c), console_channel(c >> 24)};
  float ox = static_cast<float>(flPs2State.screen_offset_x);
  float oy = static_cast<float>(flPs2State.screen_offset_y);
  float depth = flPs2State.depth_max;
  FL_TRIANGLE_VERTEX v[3];
  for (int i = 0; i < 3; i++) {
    v[i].x = t->vertex[i].x - ox;
    v[i].y = t->vertex[i].y - oy;
    v[i].z = ((t->vertex[i].z - 1.0f) * -0.5f) * depth;
    v[i].q = t->vertex[i].q;
    v[i].u = t->uv[i].u;
    v[i].v = t->uv[i].v;
    memcpy(v[i].rgba, rgba, 4);
  }
  port_flps0600_draw(v, &sampler, nullptr, nullptr);
  return 1;
}

}  // extern "C"
