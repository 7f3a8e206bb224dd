// The renderer tables: the GPU back end the frame code and the submitter draw through, and the
// older whole-renderer table that rule modules reach by name.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"

// Operation types of the tables below; each slot holds the function-table slot of one (0 = absent).
using port_gpu_init_op = int32_t(const port_gpu_config* config);  // 1 when the back end runs
using port_gpu_shutdown_op = void();
using port_gpu_describe_op = const char*();
using port_gpu_texture_create_op = uint32_t(uint32_t width, uint32_t height, const void* rgba);  // 0 = failure
using port_gpu_texture_update_op = void(uint32_t texture, const void* rgba);
using port_gpu_texture_destroy_op = void(uint32_t texture);
using port_gpu_begin_frame_op = int32_t(uint32_t clear, uint32_t colour);
using port_gpu_batch_op = void(const port_hal_batch* batch);  // the record lives only during the call
using port_gpu_end_frame_op = void(void* readback, uint32_t* width, uint32_t* height);
using port_gpu_texture_indexed_op = void(uint32_t texture, const void* indices, uint32_t row_width, uint32_t format,
                                         int32_t x, int32_t y, int32_t width, int32_t height, const void* palette,
                                         uint32_t palette_format);

// A GPU back end: a name, then ten operation slots. "host-import" forwards each to one GPU import
// of the host.
struct port_gpu_import {
  const char* name;
  uint32_t init;             // port_gpu_init_op
  uint32_t shutdown;         // port_gpu_shutdown_op
  uint32_t describe;         // port_gpu_describe_op
  uint32_t texture_create;   // port_gpu_texture_create_op
  uint32_t texture_update;   // port_gpu_texture_update_op
  uint32_t texture_destroy;  // port_gpu_texture_destroy_op
  uint32_t begin_frame;      // port_gpu_begin_frame_op
  uint32_t batch;            // port_gpu_batch_op
  uint32_t end_frame;        // port_gpu_end_frame_op
  uint32_t texture_indexed;  // port_gpu_texture_indexed_op; callers test it before use
};
static_assert(sizeof(port_gpu_import) == 44);

using port_renderer_op = int32_t();
using port_renderer_init_op = int32_t(const port_gpu_config* config);
using port_renderer_clear_op = int32_t(uint32_t mode, uint32_t colour);
using port_renderer_set_scale_op = int32_t(float scale);
using port_renderer_get_scale_op = float();
using port_renderer_texture_upload_op = int32_t(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e);
using port_renderer_render_state_op = int32_t(uint32_t code, uint32_t value);
using port_renderer_gs_test_op = int32_t(uint32_t value);
using port_renderer_record_op = int32_t(const void* record);
using port_renderer_triangles_op = int32_t(const void* vertices, int32_t count, const uint8_t* fog,
                                           const void* context);
using port_renderer_buffer_op = uint32_t();

// A whole renderer: a name, a version (1), then 22 operation slots.
struct port_renderer {
  const char* name;
  uint32_t version;
  uint32_t init;              // 0: port_renderer_init_op
  uint32_t shutdown;          // 1: port_renderer_op
  uint32_t frame_begin;       // 2: port_renderer_op
  uint32_t frame_end;         // 3: port_renderer_op
  uint32_t clear;             // 4: port_renderer_clear_op
  uint32_t flip;              // 5: port_renderer_op
  uint32_t op6, op7;          // port_renderer_op
  uint32_t set_scale;         // 8: port_renderer_set_scale_op
  uint32_t get_scale;         // 9: port_renderer_get_scale_op
  uint32_t texture_upload;    // 10: port_renderer_texture_upload_op
  uint32_t op11, op12;        // port_renderer_op
  uint32_t set_render_state;  // 13: port_renderer_render_state_op
  uint32_t op14;              // port_renderer_op
  uint32_t set_gs_test;       // 15: port_renderer_gs_test_op
  uint32_t rectangle;         // 16: port_renderer_record_op
  uint32_t sprite;            // 17: port_renderer_record_op
  uint32_t triangle_list;     // 18: port_renderer_record_op
  uint32_t triangles;         // 19: port_renderer_triangles_op
  uint32_t framebuffer;       // 20: port_renderer_buffer_op
  uint32_t zbuffer;           // 21: port_renderer_buffer_op
};
static_assert(sizeof(port_renderer) == 8 + 22 * 4);
static_assert(offsetof(port_renderer, init) == 8);
static_assert(offsetof(port_renderer, zbuffer) == 8 + 21 * 4);

// Which way the module draws, decided at the first drawing call.
struct port_gpu_path_state {
  int32_t state;                   // -1 not decided yet, 0 CPU path, 1 GPU path
  const port_gpu_import* backend;  // used by the frame code and the submitter
  uint32_t readback;               // GPU frames are read back into the framebuffer
  float scale;                     // GPU render scale
};

extern "C" {

extern port_gpu_path_state port_gpu_path;
extern port_gpu_import port_gpu_host_import;  // "host-import"
extern port_renderer port_renderer_software;  // "software_default"

int32_t port_gpu_active();
int32_t port_gpu_enable(int32_t flag);

port_renderer* port_hal_get_renderer();
int32_t port_hal_set_renderer(port_renderer* table);
port_gpu_import* port_hal_gpu_import();
int32_t port_hal_init(const port_gpu_config* config);
int32_t port_hal_shutdown();

// Inert defaults of the port's graphics interface: each returns 0.
int32_t port_gfx_display_lines();
int32_t port_gfx_present();
int32_t port_gfx_present_frame();
int32_t port_gfx_present_gpu();
int32_t port_gfx_refresh_hz();
int32_t port_gfx_set_headless();
int32_t port_gfx_window_state();
int32_t port_hal_gpu_bgfx();
int32_t port_hal_gpu_gl();
int32_t port_hal_gpu_sdl3();
int32_t port_hal_sdl3_device();
int32_t port_hal_sdl3_download();
int32_t port_hal_sdl3_store();
int32_t port_hal_sdl3_weave();
int32_t port_hier_link(int32_t a, int32_t b, int32_t c);

// The letterbox rectangle {x, y, width, height}; the host's present uses the same rule.
int32_t port_gfx_fit_rect(int32_t out_width, int32_t out_height, int32_t width, int32_t height, int32_t mode,
                          int32_t integer, int32_t* out);

}  // extern "C"
