// Entries of the graphics library, the plugin dispatch, the drawing and the widescreen step that
// the HAL's tables and emitters reach. Those whose code is not linked in yet have stand-ins in
// weak_entries.cpp.
#pragma once
#include <stdint.h>

#include "port/hal/gpu_frame.h"
#include "port/hal/hal_records.h"
#include "port/hal/raster.h"
#include "port/hal/render_state.h"
#include "port/hal/widescreen.h"

// The rectangle record of flps0D00 (untextured: the first 36 bytes are read) and flps0F00.
struct fl_rect_record {
  float x0, y0, z0, w0;
  float x1, y1, z1, w1;
  uint32_t colour;  // 0xAARRGGBB
  float u0, v0, u1, v1;
};
static_assert(sizeof(fl_rect_record) == 52);

extern "C" {

uint32_t flSetRenderState(uint32_t code, uint32_t value);
uint32_t flClear(uint32_t mode, uint32_t colour);
int32_t flps0600(const void* triangle);
void flps0D00(const void* rectangle);
int32_t flps0F00(const void* sprite);
// The rectangle emitter on either path: corners in any order, texture coordinates with them.
void port_emit_rectangle(float x0, float y0, float x1, float y1, float depth, float u0, float v0, float u1, float v1,
                         const uint8_t* rgba, const port_sampler* sampler);

void port_plugin_dispatch_frame_begin(uint32_t frame);
void port_plugin_dispatch_frame_end(uint32_t frame);
float port_plugin_dispatch_render_scale(float scale);
int32_t port_plugin_dispatch_tex_upload(uint32_t key, uint32_t b, uint32_t c, uint32_t e, uint32_t* result);

}  // extern "C"
