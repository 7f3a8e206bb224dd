// The GPU back end behind one operation table, and the records its operations take. The GPU
// imports (host/imports_gpu.cpp) are its only callers.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"

// Filled by host_gpu_init from the module's port_gpu_config.
struct host_gpu_backend_config {
  int32_t width;       // frame width, 640 or 854
  int32_t height;      // frame height, 448
  float scale_x;       // render scale; not above 0 means 1
  float scale_y;       // not above 0 means the same as scale_x
  uint8_t headless;    // 1: no window, nothing presented
  const char* title;   // window title, or null for "VEXA"
};

// One batch, after the module addresses were range-checked and turned into host pointers.
struct host_gpu_batch {
  int32_t kind;                       // 0 rectangles, 1 triangles
  port_hal_state state;               // a copy; the back end may change it
  const port_hal_vertex* vertices;    // null when the module gave none
  uint32_t count;
};

struct host_gpu_backend {
  const char* name;
  bool (*init)(const host_gpu_backend_config* config);
  void (*shutdown)();
  const char* (*driver)();
  uint32_t (*texture_create)(int32_t width, int32_t height, const uint32_t* rgba);
  void (*texture_update)(uint32_t texture, const uint32_t* rgba);
  void (*texture_destroy)(uint32_t texture);
  void (*begin_frame)(uint8_t clear, uint32_t colour);
  void (*batch)(host_gpu_batch* batch);
  void (*end_frame)(uint32_t* readback, uint32_t* width, uint32_t* height);
};

// The back end this executable carries, or null when it has none.
const host_gpu_backend* port_hal_gpu_sdl3();

// ---- What the frame imports need from the back end's render targets -------------------------

struct host_gpu_texture;  // the back end's texture handle

// The render target and its size, when a device and a drawn target exist; else null.
host_gpu_texture* host_render_target_current(int* width, int* height);
// Copies the top-left width x height texels as RGBA bytes into out; false on any failure.
bool host_gpu_download(host_gpu_texture* texture, int width, int height, uint8_t* out);
// Makes the render targets base_width x 448 at the given scale; true when they match now.
bool host_render_targets_set(int base_width, int scale);
// Applies a render scale (1-5) and the two texture filters; false when refused.
bool host_render_scale_apply(int scale, uint32_t sprite_filter, uint32_t poly_filter);
// The size, in pixels, of the readback the next end frame writes; false when none can be made.
bool host_gpu_readback_size(int* width, int* height);
// A copy of the last frame the back end finished, RGBA bytes, made on the main thread at each
// frame end so the picture writer never touches the GPU; the caller frees it. Null when none.
uint8_t* host_gpu_last_frame_copy(int* width, int* height);
