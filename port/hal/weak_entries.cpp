// Stand-ins for entries that other parts of the module define. Each is weak: the real definition,
// once linked in, takes its place.
#include "port/hal/graphics_entries.h"
#include "port/hal/submit.h"
#include "port/runtime/scene_loaders.h"

extern "C" {

__attribute__((weak)) void port_plugin_dispatch_frame_begin(uint32_t) {}
__attribute__((weak)) void port_plugin_dispatch_frame_end(uint32_t) {}
__attribute__((weak)) float port_plugin_dispatch_render_scale(float scale) { return scale; }
__attribute__((weak)) int32_t port_plugin_dispatch_tex_upload(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t*) {
  return 0;
}

// Without widescreen the frame keeps its 640 pixels and every primitive goes to the submitter as
// it is.
__attribute__((weak)) int32_t port_wide = 0;
__attribute__((weak)) void port_wide_begin_frame() {}
__attribute__((weak)) void port_wide_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices,
                                            uint32_t count) {
  port_gpu_begin_frame();
  port_gpu_frame.cleared = 0;
  port_hal_submit(kind, state, vertices, count);
}

}  // extern "C"
