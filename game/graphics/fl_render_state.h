// The library-wide render state: two bit words, the texture pair and stages, colours, matrix
// slots, materials, lights and the depth-test mode, changed only through flSetRenderState.
#pragma once
#include <stdint.h>

#include "port/hal/gpu_frame.h"  // the frame services these call
#include "port/hal/raster.h"
#include "port/records/fl_render_state.h"

extern "C" {

uint32_t flSetRenderState(uint32_t code, uint32_t value);
uint32_t flGetRenderState(uint32_t code);
void begin_render();
void end_render();
void set_shader_status(int32_t flags);
uint32_t flClear(uint32_t mode, uint32_t colour);

}  // extern "C"
