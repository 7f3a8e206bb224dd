// The textured triangle record and the vertices it becomes.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/hal/graphics_entries.h"

struct FL_TRIANGLE {
  struct {
    float x, y, z, q;  // console drawing coordinates, z in -1..1
  } vertex[3];
  uint32_t colour;     // 0xAARRGGBB
  struct {
    float u, v;
  } uv[3];
};
static_assert(sizeof(FL_TRIANGLE) == 76);
static_assert(offsetof(FL_TRIANGLE, colour) == 48);
static_assert(offsetof(FL_TRIANGLE, uv) == 52);

// What the triangle drawer takes: three of these back to back.
struct FL_TRIANGLE_VERTEX {
  float x, y, z, q, u, v;
  uint8_t rgba[4];
};
static_assert(sizeof(FL_TRIANGLE_VERTEX) == 28);

using port_flps0600_draw_fn = void(const void* vertices, const port_sampler* sampler, const uint8_t* fog,
                              const port_gs_context* context);

extern "C" {
// The drawer the triangle goes to: the graphics layer's, unless a test records it instead.
extern port_flps0600_draw_fn* port_flps0600_draw;
}
