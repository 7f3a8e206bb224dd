// The module's side of a GPU frame: what the frame begin, the CPU layer and the flip keep, and the
// frame entries of both paths.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"

struct port_gpu_frame_state {
  uint8_t begun;             // a GPU frame is open
  uint8_t first_frame_done;  // before it, the frame begin asks the host to clear
  uint8_t cleared;           // the last thing submitted was a colour clear
  uint8_t layer_hash_valid;  // layer_hash is the framebuffer's hash right after the last readback
  uint32_t layer_in_use;     // the framebuffer holds pixels the next frame begin must consider
  uint64_t layer_hash;
  uint32_t layer_texture;    // host texture of the CPU layer; 0 = none
  uint32_t frame_counter;    // GPU frames ended
};

extern "C" {

extern port_gpu_frame_state port_gpu_frame;

void flBeginRender();
void flEndRender();
// Carries out the clear the last flip asked for, once.
void port_frame_clear();
void port_gpu_clear(uint32_t mode, uint32_t colour);
void port_gpu_begin_frame();
void port_gpu_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count);
void port_gpu_sync();
void port_gpu_flip();
void flFlip();

}  // extern "C"
