// The graphics library's start: a fresh arena, the console drawing state, the temporary buffers,
// the render-state words, the second drawing context, empty texture tables and a black frame.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/render_state.h"
#include "port/hal/texture_records.h"

extern "C" {

int32_t flInitialize() {
  port_mem_init(port_mem_default_size);
  flPs2State.depth_max = 16777000.0f;
  flPs2State.draw_offset_x = 2048 - (flWidth >> 1);
  flPs2State.draw_offset_y = 2048 - (flHeight >> 1);
  flPS2SystemTmpBuffInit();
  flPs2State.buffer_index = 0;
  port_tmpbuff_select(0);
  flSystemRenderOperation = 0;
  flMATRIXFLAG = 0;
  flSystemRenderState = 0;
  flCTNum = 0;
  flFrame = 0;
  flPs2ZOpe.mode = 0;
  port_gs_test = 0;
  port_zbuffer_clear();
  port_ctx2.alpha = 0x8000000029ull;
  port_ctx2.test = 0x5000F;
  port_ctx2_tex1 = 0x60;
  memset(flTexture, 0, sizeof flTexture);
  memset(flPalette, 0, sizeof flPalette);
  port_framebuffer_fill(0xFF000000u);
  return 1;
}

}  // extern "C"
