// Primitives of the CPU path as the pixel loops read them, settled once a primitive: a rectangle
// (its texel columns and rows already worked out by the module, in tables of module memory) and a
// triangle (its edges and vertex terms, worked out from the module's request by whichever side
// draws it). Plain 32-bit fields and module addresses, so the module can hand a rectangle's job or
// a triangle's request to the host's native loops as it stands.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/hal/hal_records.h"

// What the triangle drawer takes: three of these back to back.
struct port_triangle_vertex {
  float x, y, z, q, s, t;  // frame pixels; s, t normalised over the whole texture
  uint8_t rgba[4];
};
static_assert(sizeof(port_triangle_vertex) == 28);

namespace raster_ops {

// An ALPHA value taken apart once per primitive: operand selectors and the factor's source.
struct blend_equation {
  uint32_t a, b, c, d;  // a, b, d: 0 source, 1 destination, else 0; c: 0 As, 1 Ad, else FIX
  int32_t fix;
  uint32_t copy;  // 1: (Cs - 0) x 0x80 >> 7 + 0, the source as it is
};

struct rect_job {
  uint32_t framebuffer;  // module address of pixel (0, 0)
  int32_t width;         // pixels a row
  int32_t row0, row1, col0, col1;  // ends exclusive
  uint32_t zbuffer;      // module address, 0 = none; one f32 a pixel, same index as the framebuffer
  uint32_t z_size;       // entries
  uint32_t test;         // the pixel test word (0 = off)
  float depth;
  uint32_t colour;       // bytes R, G, B, A: the flat colour, or what texels are modulated by
  blend_equation blend;
  uint32_t textured, nearest;
  port_sampler sampler;  // module addresses
  uint32_t column_x0, column_x1, column_fx;  // (col1 - col0) s32, s32, f32; x1 and fx unused when nearest
  uint32_t row_r0, row_r1, row_fy;           // (row1 - row0) u32 texel offsets (row x width), u32, f32
};

struct triangle_job {
  uint32_t framebuffer;
  int32_t width;
  int32_t row0, row1, col0, col1;
  uint32_t zbuffer;
  uint32_t z_size;
  uint32_t test;
  float area;
  float bx[3], by[3], ex[3], ey[3];  // edge k from vertex k + 1 to vertex k + 2
  uint32_t owns[3];      // 1: the edge owns the pixels exactly on it
  float c2[4], d0[4], d1[4];  // colour: vertex 2's, and vertices 0 and 1 less it
  float q[3], s[3], t[3], z[3];
  uint32_t fogged;       // 1: the fog terms below
  uint32_t fog[3];       // the vertices' fog factors
  uint32_t fog_rgb[3];
  blend_equation blend;
  uint32_t textured, nearest;
  port_sampler sampler;
};

// A triangle, or a list of them, as the module hands it over: its vertices where they are, and
// what the frame and the pixel pipeline are for it; triangle_job_of works its job out from them.
struct triangle_request {
  uint32_t vertices;     // module address of three port_triangle_vertex
  uint32_t fog;          // module address of the vertices' three fog factors, 0 = no fog
  uint32_t fog_colour;   // 0x00RRGGBB
  int32_t frame_width, frame_height;  // the frame's pixels (the framebuffer may be wider)
  int32_t fb_width, fb_height;        // the framebuffer's own size
  uint32_t framebuffer;
  uint32_t zbuffer;      // 0 unless the test reads it
  uint32_t z_size;
  uint32_t test;
  blend_equation blend;
  uint32_t textured, nearest;
  port_sampler sampler;  // all zero when untextured
  uint32_t drawn;        // set by the host: the triangles of a list it drew
};

static_assert(sizeof(blend_equation) == 24);
static_assert(sizeof(port_sampler) == 48);
static_assert(offsetof(rect_job, blend) == 44);
static_assert(offsetof(rect_job, sampler) == 76);
static_assert(sizeof(rect_job) == 148);
static_assert(offsetof(triangle_job, bx) == 40);
static_assert(offsetof(triangle_job, c2) == 100);
static_assert(offsetof(triangle_job, fogged) == 196);
static_assert(offsetof(triangle_job, blend) == 224);
static_assert(sizeof(triangle_job) == 304);
static_assert(offsetof(triangle_request, blend) == 44);
static_assert(sizeof(triangle_request) == 128);

}  // namespace raster_ops
