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

}  // extern "C"
