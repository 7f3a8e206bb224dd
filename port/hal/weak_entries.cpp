// Do-nothing stand-ins for entries that other parts of the module define. Each is weak: the real
// definition, once linked in, takes its place.
#include "port/hal/graphics_entries.h"
#include "port/runtime/scene_loaders.h"

extern "C" {

__attribute__((weak)) void flFlip() {}
__attribute__((weak)) void flps0D00(const void*) {}
__attribute__((weak)) int32_t flps0F00(const void*) { return 0; }
__attribute__((weak)) void port_draw_triangle_x(const void*, const port_sampler*, const uint8_t*,
                                                const port_gs_context*) {}
__attribute__((weak)) uint32_t port_framebuffer() { return 0; }
__attribute__((weak)) uint32_t port_zbuffer() { return 0; }

__attribute__((weak)) void port_plugin_dispatch_frame_begin(uint32_t) {}
__attribute__((weak)) void port_plugin_dispatch_frame_end(uint32_t) {}
__attribute__((weak)) float port_plugin_dispatch_render_scale(float scale) { return scale; }
__attribute__((weak)) int32_t port_plugin_dispatch_tex_upload(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t*) {
  return 0;
}

}  // extern "C"

// Entries of the scene assets, the palette work, the sprite sheets and the network data patches
// that the scene and player loaders call.
extern "C" {
__attribute__((weak)) int32_t load_set(int32_t) { return 0; }
__attribute__((weak)) void vorqsprpltset(uint32_t, int32_t, int32_t) {}
__attribute__((weak)) int32_t flMeltTransChangeData(uint32_t) { return 0; }
__attribute__((weak)) void net_patch_overlay_tbl(uint32_t, int32_t) {}
}  // extern "C"
