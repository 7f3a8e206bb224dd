// A frame of a given size on one path for the drawing tests, with the library state the emitters
// read set to its start values; everything is put back when the scope ends.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/raster.h"
#include "port/hal/render_state.h"
#include "port/hal/renderer.h"
#include "port/hal/submit.h"
#include "port/hal/texture_records.h"
#include "tests/module/hal/recording_backend.h"

namespace hal_test {

class frame_scope {
 public:
  // gpu: the GPU path with the recording back end (readback as given), else the CPU path.
  frame_scope(int32_t width, int32_t height, bool gpu = false, bool readback = false)
      : width_(flWidth), height_(flHeight), path_(port_gpu_path), alpha_(port_gs_alpha), test_(port_gs_test),
        operation_(flSystemRenderOperation), depth_(flPs2State.depth_max), clear_(flPs2ZOpe.clear_pending),
        frame_(flFrame), buffer_index_(flPs2State.buffer_index) {
    flWidth = width;
    flHeight = height;
    port_gpu_path.state = gpu ? 1 : 0;
    port_gpu_path.backend = gpu ? &recording_backend : nullptr;
    port_gpu_path.readback = readback;
    memset(&port_gpu_frame, 0, sizeof port_gpu_frame);
    recording_reset();
    port_gs_alpha = 0x44;
    port_gs_test = 0;
    flSystemRenderOperation = 0xF;  // a blend mode without an ALPHA value: port_gs_alpha stays
    flPs2State.depth_max = 16777000.0f;
    flPs2State.screen_offset_x = 0;
    flPs2State.screen_offset_y = 0;
    flPs2ZOpe.clear_pending = 0;
    port_framebuffer_fill(0);
    port_zbuffer_clear();
  }
  ~frame_scope() {
    flWidth = width_;
    flHeight = height_;
    port_gpu_path = path_;
    port_gs_alpha = alpha_;
    port_gs_test = test_;
    flSystemRenderOperation = operation_;
    flPs2State.depth_max = depth_;
    flPs2ZOpe.clear_pending = clear_;
    memset(&port_gpu_frame, 0, sizeof port_gpu_frame);
    // Flips move the frame number and the double buffer with its temporary-buffer half.
    flFrame = frame_;
    flPs2State.buffer_index = buffer_index_;
    port_tmpbuff_select(static_cast<uint32_t>(buffer_index_) & 1);
  }

  static uint8_t* pixel(int32_t x, int32_t y) {
    return reinterpret_cast<uint8_t*>(uintptr_t{port_raster.framebuffer}) + (y * flWidth + x) * 4;
  }

 private:
  int32_t width_, height_;
  port_gpu_path_state path_;
  uint64_t alpha_;
  uint32_t test_, operation_;
  float depth_;
  uint8_t clear_;
  uint32_t frame_;
  int32_t buffer_index_;
};

inline port_triangle_vertex tv(float x, float y, uint8_t r, uint8_t g = 0, uint8_t b = 0, uint8_t a = 0x80) {
  port_triangle_vertex v;
  memset(&v, 0, sizeof v);
  v.x = x;
  v.y = y;
  v.q = 1.0f;
  v.rgba[0] = r;
  v.rgba[1] = g;
  v.rgba[2] = b;
  v.rgba[3] = a;
  return v;
}

inline port_sampler sampler_of(const void* pixels, int32_t w, int32_t h, int32_t format, const void* palette = nullptr,
                               int32_t palette_format = 0) {
  port_sampler s;
  memset(&s, 0, sizeof s);
  s.pixels = port_addr(pixels);
  s.palette = port_addr(palette);
  s.width = w;
  s.height = h;
  s.pixel_format = format;
  s.palette_format = palette_format;
  s.repeat = 1;
  return s;
}

// Writes the framebuffer as the frame loop writes its shots (the first three bytes of each
// pixel, as a PPM); false when the file cannot be made.
inline bool write_frame_ppm(const char* path) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  fprintf(f, "P6\n%d %d\n255\n", flWidth, flHeight);
  const uint8_t* pixels = port_at<uint8_t>(port_framebuffer());
  static uint8_t row[3 * 4096];
  for (int32_t y = 0; y < flHeight; y++) {
    for (int32_t x = 0; x < flWidth && x < 4096; x++) memcpy(row + 3 * x, pixels + 4 * (y * flWidth + x), 3);
    fwrite(row, 3, static_cast<size_t>(flWidth), f);
  }
  fclose(f);
  return true;
}

}  // namespace hal_test
