// The module's own framebuffer and z buffer, the triangle rasteriser of the CPU path and the pixel
// pipeline it shares with the rectangle emitter: texel fetch, texture sample, pixel test, blend.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"
#include "port/hal/raster_pixel_ops.h"
#include "port/hal/render_state.h"

// The buffers and the sizes they were made for. A failed allocation leaves address 0 (and a z
// size word of 0); nothing is drawn into a buffer that is not there.
struct port_raster_buffers {
  uint32_t framebuffer;  // W x H pixels R, G, B, A; W = flWidth + 2 x port_wide, H = flHeight
  int32_t fb_width, fb_height;
  uint32_t zbuffer;      // flWidth x flHeight f32, larger is nearer
  int32_t z_width, z_height;
  uint32_t z_size;       // entries; 0 when the allocation failed
};

extern "C" {

extern port_raster_buffers port_raster;

uint32_t port_framebuffer();
uint32_t port_framebuffer_raw();
uint32_t port_zbuffer();
void port_zbuffer_clear();

void port_draw_triangle(const void* vertices, const port_sampler* sampler);
void port_draw_triangle_x(const void* vertices, const port_sampler* sampler, const uint8_t* fog,
                          const port_gs_context* context);

// The pixel pipeline; colours are bytes R, G, B, A.
void port_texel_fetch(const port_sampler* sampler, int32_t x, int32_t y, uint8_t* out);
void port_texture_sample(const port_sampler* sampler, float u, float v, uint8_t* out);
int32_t port_pixel_test(uint32_t test, uint32_t index, uint32_t alpha, float depth);
void port_pixel_blend(uint8_t* destination, const uint8_t* source, uint64_t alpha);

// True when every texel and palette colour the sampler can fetch lies inside module memory.
bool port_sampler_readable(const port_sampler* sampler);

}  // extern "C"

// ALPHA of a triangle: its context's, else the current one brought up to date with the render
// operation.
inline uint64_t port_triangle_alpha(const port_gs_context* context) {
  if (context) return context->alpha;
  port_gs_alpha_update();
  return port_gs_alpha;
}

// The CPU-path bodies the emitters hand their primitives to.
void port_raster_triangle(const port_triangle_vertex* vertices, const port_sampler* sampler, const uint8_t* fog,
                          const port_gs_context* context);
void port_raster_rectangle(float xmin, float ymin, float xmax, float ymax, float depth, float u_min, float v_min,
                           float u_max, float v_max, const uint8_t* rgba, const port_sampler* sampler);

// Primitives go to the host's native pixel loops while this is on; the tests turn it off to
// compare the module's own loops with them. The count is of primitives the host took.
extern bool port_raster_native;
extern uint32_t port_raster_native_count;

extern "C" {
// Fills every pixel of the framebuffer (at its own, possibly widened size) with bytes R, G, B, A of
// the little-endian word.
void port_framebuffer_fill(uint32_t pixel);
}
