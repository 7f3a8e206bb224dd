// Entries of the graphics library, the plugin dispatch and the software rasteriser that the HAL's
// tables forward to. Until their own code is linked in, weak_entries.cpp stands in for them.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"
#include "port/hal/render_state.h"

extern "C" {

uint32_t flSetRenderState(uint32_t code, uint32_t value);
uint32_t flClear(uint32_t mode, uint32_t colour);
void flFlip();
int32_t flps0600(const void* triangle);
void flps0D00(const void* rectangle);
int32_t flps0F00(const void* sprite);
// Three 28-byte vertices {f32 x, y, z, q, s, t; u8 r, g, b, a}; sampler, fog bytes, context or 0.
void port_draw_triangle_x(const void* vertices, const port_sampler* sampler, const uint8_t* fog,
                          const port_gs_context* context);
uint32_t port_framebuffer();
uint32_t port_zbuffer();

void port_plugin_dispatch_frame_begin(uint32_t frame);
void port_plugin_dispatch_frame_end(uint32_t frame);
float port_plugin_dispatch_render_scale(float scale);
int32_t port_plugin_dispatch_tex_upload(uint32_t key, uint32_t b, uint32_t c, uint32_t e, uint32_t* result);

}  // extern "C"
