// The module's side of a GPU frame: what the frame begin, the CPU layer and the flip keep.
#pragma once
#include <stdint.h>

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

extern "C" port_gpu_frame_state port_gpu_frame;
