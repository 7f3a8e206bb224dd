// Stand-ins for entries that other parts of the module define. Each is weak: the real definition,
// once linked in, takes its place.
#include <string.h>

#include "game/graphics/clay_display_list.h"
#include "game/graphics/fl_system_memory.h"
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

// Clay display lists: the primitive scan and the material copy run at drawing; until they are
// built a new clay keeps its zero counts. Release frees the record and its block as drawing
// expects.
extern "C" {
__attribute__((weak)) void flClayNextPrimitive(CLAY_RECORD*) {}
__attribute__((weak)) CLAY_RECORD* flClayCopyMaterials(CLAY_RECORD* record) { return record; }
__attribute__((weak)) int32_t flReleaseClayHandle(uint32_t handle) {
  CLAY_RECORD* r = port_clay(handle);
  if (!r) return 0;
  if (r->block) flPS2ReleaseSystemMemory(r->block);
  memset(r, 0, sizeof *r);
  return 1;
}
}  // extern "C"
