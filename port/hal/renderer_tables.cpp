// The two renderer tables, the choice between the GPU and the CPU path, and the GPU start-up.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/hal/fit_rect.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/graphics_entries.h"
#include "data_symbols.h"
#include "port/hal/render_state.h"
#include "port/hal/renderer.h"
#include "port/host_imports.h"
#include "port/runtime/slot_call.h"

namespace {

// A table slot for fn, which must have the operation's type.
template <typename Op>
uint32_t op_slot(Op* fn) {
  return port_slot_of(fn);
}

// A switch that is on when set, not empty and not beginning with '0'.
bool port_hal_env_on(const char* name) {
  const char* v = getenv(name);
  return v && v[0] && v[0] != '0';
}

// PORT_GPU_SCALE read as a decimal number; 0 when it is none. "inf", "nan", hexadecimal text and
// values beyond the f32 range are not render scales the host could size a target by.
float port_hal_env_scale(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
  if (*p == '+' || *p == '-') p++;
  if (p[0] == '0' && (p[1] | 0x20) == 'x') return 0.0f;  // a decimal reading stops at the "0"
  float v = static_cast<float>(strtod(text, nullptr));
  return __builtin_isfinite(v) ? v : 0.0f;
}

// ---- "host-import": each operation is one GPU import of the host ----

// The host starts its back end only for the game's own first start (port_gpu_enable).
int32_t host_import_init(const port_gpu_config* config) {
  return port_host_gpu_init(config->width, config->height, config->scale, config->scale_y, config->headless) ? 1
                                                                                                             : 0;
}
const char* host_import_describe() { return "host import"; }
uint32_t host_import_texture_create(uint32_t width, uint32_t height, const void* rgba) {
  return port_host_gpu_texture_create(width, height, rgba);
}
void host_import_texture_update(uint32_t texture, const void* rgba) { port_host_gpu_texture_update(texture, rgba); }
void host_import_texture_destroy(uint32_t texture) { port_host_gpu_texture_destroy(texture); }
int32_t host_import_begin_frame(uint32_t clear, uint32_t colour) { return port_host_gpu_begin_frame(clear, colour); }
void host_import_batch(const port_hal_batch* batch) {
  port_host_gpu_batch(batch->kind, &batch->state, reinterpret_cast<const void*>(uintptr_t{batch->vertices}),
                      batch->count);
}
void host_import_end_frame(void* readback, uint32_t* width, uint32_t* height) {
  port_host_gpu_end_frame(readback, width, height);
}

// ---- "software_default": the module's own renderer ----

struct software_renderer_state {
  port_gpu_config config;
  float scale;
};
software_renderer_state software = {{}, 1.0f};

int32_t software_init(const port_gpu_config* config) {
  memcpy(&software.config, config, sizeof software.config);
  software.scale = config->scale_y > 0.0f ? config->scale_y : 1.0f;
  return 1;
}
int32_t software_zero() { return 0; }
int32_t software_one() { return 1; }
int32_t software_frame_begin() {
  port_plugin_dispatch_frame_begin(flFrame);
  return 1;
}
int32_t software_frame_end() {
  port_plugin_dispatch_frame_end(flFrame);
  return 0;
}
int32_t software_clear(uint32_t mode, uint32_t colour) {
  flClear(mode, colour);
  return 0;
}
int32_t software_flip() {
  flFlip();
  return 0;
}
int32_t software_set_scale(float scale) {
  if (scale > 0.0f) software.scale = scale;
  return 0;
}
float software_get_scale() { return port_plugin_dispatch_render_scale(software.scale); }
int32_t software_texture_upload(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
  uint32_t result = 0;
  port_plugin_dispatch_tex_upload(a ^ (b << 16) ^ c ^ ((d & 0xFFFFFF) << 8), b, c, e, &result);
  return 1;
}
int32_t software_set_render_state(uint32_t code, uint32_t value) {
  flSetRenderState(code, value);
  return 0;
}
int32_t software_set_gs_test(uint32_t value) {
  port_gs_test = value;
  return 0;
}
int32_t software_rectangle(const void* record) {
  flps0D00(record);
  return 0;
}
int32_t software_sprite(const void* record) { return flps0F00(record); }
int32_t software_triangle_list(const void* list) { return flps0600(list); }
// Whole groups of three 28-byte vertices; every group gets the same fog factors.
int32_t software_triangles(const void* vertices, int32_t count, const uint8_t* fog, const void* context) {
  const uint8_t* v = static_cast<const uint8_t*>(vertices);
  for (int32_t i = 0; i + 2 < count; i += 3)
    port_draw_triangle_x(v + 28 * i, nullptr, fog, static_cast<const port_gs_context*>(context));
  return 0;
}

port_renderer* port_hal_current;

}  // namespace

extern "C" {

port_gpu_path_state port_gpu_path = {-1, nullptr, 0, 1.0f};

port_gpu_import port_gpu_host_import = {
    "host-import",
    op_slot<port_gpu_init_op>(host_import_init),
    0,  // shutdown: the host stops its back end itself at the end of the run; a slot would let a
        // handler planted in game data stop it in the middle
    op_slot<port_gpu_describe_op>(host_import_describe),
    op_slot<port_gpu_texture_create_op>(host_import_texture_create),
    op_slot<port_gpu_texture_update_op>(host_import_texture_update),
    op_slot<port_gpu_texture_destroy_op>(host_import_texture_destroy),
    op_slot<port_gpu_begin_frame_op>(host_import_begin_frame),
    op_slot<port_gpu_batch_op>(host_import_batch),
    op_slot<port_gpu_end_frame_op>(host_import_end_frame),
    op_slot<port_gpu_texture_indexed_op>(port_host_gpu_texture_indexed),  // the import itself: its arguments pass unchanged
};

port_renderer port_renderer_software = {
    "software_default",
    1,
    op_slot<port_renderer_init_op>(software_init),
    op_slot<port_renderer_op>(software_zero),  // shutdown
    op_slot<port_renderer_op>(software_frame_begin),
    op_slot<port_renderer_op>(software_frame_end),
    op_slot<port_renderer_clear_op>(software_clear),
    op_slot<port_renderer_op>(software_flip),
    op_slot<port_renderer_op>(software_zero),
    op_slot<port_renderer_op>(software_zero),
    op_slot<port_renderer_set_scale_op>(software_set_scale),
    op_slot<port_renderer_get_scale_op>(software_get_scale),
    op_slot<port_renderer_texture_upload_op>(software_texture_upload),
    op_slot<port_renderer_op>(software_zero),
    op_slot<port_renderer_op>(software_one),
    op_slot<port_renderer_render_state_op>(software_set_render_state),
    op_slot<port_renderer_op>(software_zero),
    op_slot<port_renderer_gs_test_op>(software_set_gs_test),
    op_slot<port_renderer_record_op>(software_rectangle),
    op_slot<port_renderer_record_op>(software_sprite),
    op_slot<port_renderer_record_op>(software_triangle_list),
    op_slot<port_renderer_triangles_op>(software_triangles),
    op_slot<port_renderer_buffer_op>(port_framebuffer),
    op_slot<port_renderer_buffer_op>(port_zbuffer),
};

int32_t port_gpu_enable(int32_t flag) {
  if (!flag) {
    port_gpu_path.state = 0;
    return 1;
  }
  const port_gpu_import* table = &port_gpu_host_import;
  port_gpu_path.backend = table;
  bool headless = port_hal_env_on("PORT_HEADLESS");
  float scale = 1.0f;
  if (const char* text = getenv("PORT_GPU_SCALE")) scale = port_hal_env_scale(text);
  if (!(scale > 0.0f)) scale = 1.0f;
  port_gpu_path.scale = scale;
  // A scaled picture is never read back: the framebuffer has the frame's own size.
  bool readback = headless ? scale == 1.0f : port_hal_env_on("PORT_GPU_READBACK") && scale == 1.0f;
  port_gpu_path.readback = readback;

  port_gpu_config config;
  memset(&config, 0, sizeof config);
  config.width = flWidth ? static_cast<uint32_t>(flWidth) : 640;
  config.height = flHeight ? static_cast<uint32_t>(flHeight) : 448;
  config.scale = scale;
  config.scale_y = 0.0f;
  config.headless = headless;
  config.title = static_cast<uint32_t>(reinterpret_cast<uintptr_t>("Vexa Clash (GPU)"));

  // The host takes its GPU start only as the game's first start of its renderer, never from a slot
  // of the init planted in a game function pointer.
  bool started = table->init && port_slot_call<port_gpu_init_op>(table->init, "port_gpu_import.init", &config);
  if (started) {
    const char* describe =
        table->describe ? port_slot_call<port_gpu_describe_op>(table->describe, "port_gpu_import.describe") : "";
    fprintf(stderr, "[gpu] %s (%s) %dx%d scale %.2f%s\n", table->name, describe ? describe : "",
            static_cast<int>(config.width), static_cast<int>(config.height), static_cast<double>(scale),
            readback ? " readback" : "");
    port_gpu_path.state = 1;
    port_gpu_frame.layer_in_use = readback;
    port_gpu_frame.layer_hash_valid = 0;
    port_gpu_frame.cleared = 0;
    return 1;
  }
  fprintf(stderr, "[gpu] backend create failed; CPU path\n");
  port_gpu_path.state = 0;
  return 0;
}

int32_t port_gpu_active() {
  if (port_gpu_path.state == -1) {
    port_gpu_path.state = 0;
    if (port_hal_env_on("PORT_GPU")) port_gpu_enable(1);
  }
  return port_gpu_path.state == 1;
}

port_renderer* port_hal_get_renderer() {
  if (!port_hal_current) port_hal_current = &port_renderer_software;
  return port_hal_current;
}

int32_t port_hal_set_renderer(port_renderer* table) {
  port_hal_current = table ? table : &port_renderer_software;
  return 1;
}

port_gpu_import* port_hal_gpu_import() { return &port_gpu_host_import; }

int32_t port_hal_init(const port_gpu_config* config) {
  port_renderer* r = port_hal_get_renderer();
  return r->init ? port_slot_call<port_renderer_init_op>(r->init, "port_renderer.init", config) : 0;
}

int32_t port_hal_shutdown() {
  if (port_hal_current && port_hal_current->shutdown)
    port_slot_call<port_renderer_op>(port_hal_current->shutdown, "port_renderer.shutdown");
  port_hal_current = nullptr;
  return 0;
}

int32_t port_gfx_display_lines() { return 0; }
int32_t port_gfx_present() { return 0; }
int32_t port_gfx_present_frame() { return 0; }
int32_t port_gfx_present_gpu() { return 0; }
int32_t port_gfx_refresh_hz() { return 0; }
int32_t port_gfx_set_headless() { return 0; }
int32_t port_gfx_window_state() { return 0; }
int32_t port_hal_gpu_bgfx() { return 0; }
int32_t port_hal_gpu_gl() { return 0; }
int32_t port_hal_gpu_sdl3() { return 0; }
int32_t port_hal_sdl3_device() { return 0; }
int32_t port_hal_sdl3_download() { return 0; }
int32_t port_hal_sdl3_store() { return 0; }
int32_t port_hal_sdl3_weave() { return 0; }
int32_t port_hier_link(int32_t, int32_t, int32_t c) { return c; }

int32_t port_gfx_fit_rect(int32_t out_width, int32_t out_height, int32_t width, int32_t height, int32_t mode,
                          int32_t integer, int32_t* out) {
  port_fit_rect_result r = port_fit_rect_compute(out_width, out_height, width, height, mode, integer);
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.width;
  out[3] = r.height;
  return 0;
}

}  // extern "C"
