// The "sdl3-gpu" back end: its operation table, the choice of device implementation and the
// order of tear-down.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/video/gpu_state.h"
#include "host/video/video_state.h"

namespace {

// The entries are matched by position, so their order must follow the fields of host_gpu_backend.
const host_gpu_backend port_hal_sdl3_table = {
    "sdl3-gpu",
    port_hal_sdl3_init,
    port_hal_sdl3_shutdown,
    port_hal_sdl3_driver,
    port_hal_sdl3_texture_create,
    port_hal_sdl3_texture_update,
    port_hal_sdl3_texture_destroy,
    port_hal_sdl3_begin_frame,
    port_hal_sdl3_batch,
    port_hal_sdl3_end_frame,
};

}  // namespace

const host_gpu_backend* port_hal_gpu_sdl3() { return &port_hal_sdl3_table; }

// The Direct3D 11 device exists only where "d3d11.dll" loads; elsewhere this fails without a word
// and Direct3D 11 mode is never set.
gpu_device* port_hal_d3d11_open() {
  // The library is loaded only to learn whether it exists, so it is unloaded again at once.
  void* library = SDL_LoadObject("d3d11.dll");
  if (!library) return nullptr;
  SDL_UnloadObject(library);
  SDL_SetError("Direct3D 11: not available in this build");
  fprintf(stderr, "[hal-d3d11] %s\n", SDL_GetError());
  return nullptr;
}

// The SDL_GPU_DRIVER hint picks the path, compared without regard to case. Unset or empty tries
// Direct3D 11, then OpenGL; "direct3d11" tries that alone; "opengl" goes straight to the last
// line; a name such as "vulkan" is refused with a message.
bool port_hal_sdl3_init(const host_gpu_backend_config* config) {
  const char* hint = SDL_GetHint("SDL_GPU_DRIVER");
  bool unset = !hint || !*hint;
  if (unset || SDL_strcasecmp(hint, "direct3d11") == 0) {
    if (port_hal_sdl3_open(config, true)) return true;
    // Clears what the failed open left on its device, so the OpenGL attempt does not start on top
    // of it.
    port_hal_sdl3_shutdown();
    if (!unset) return false;
  }
  // Our layer plays the part of SDL3's driver choice: OpenGL is its only driver.
  if (!unset && SDL_strcasecmp(hint, "opengl") != 0) {
    // Video is started first so that a missing display is reported as such, ahead of the unknown
    // driver name. The quit below balances this init.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      fprintf(stderr, "[hal-sdl3] video init: %s\n", SDL_GetError());
      return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fprintf(stderr, "[hal-sdl3] device: No GPU driver named \"%s\" (available: opengl)\n", hint);
    return false;
  }
  return port_hal_sdl3_open(config, false);
}

// The device pointer is the guard: without one this returns at once, so a second call does
// nothing. Every release below needs the device, which is why it is destroyed last.
void port_hal_sdl3_shutdown() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  gpu_device* d = g.device;
  if (!d) return;
  // Submitted work may still use the resources released below.
  gpu_wait_for_idle(d);
  port_hal_sdl3_release_pipelines();
  // Id 0 is skipped and the bound is exclusive.
  for (uint32_t id = 1; id < port_hal_texture_ids; id++) port_hal_sdl3_texture_destroy(id);
  g.replacement_bytes = 0;
  port_hal_sdl3_batch_release();
  port_hal_sdl3_readback_release();
  gpu_release_texture(d, g.base_texture);
  g.base_texture = nullptr;
  g.downscaled_readback = false;
  g.pipeline_count = 0;
  gpu_release_texture(d, g.render_target);
  gpu_release_texture(d, g.destination_copy);
  gpu_release_texture(d, g.depth);
  gpu_release_texture(d, g.placeholder);
  g.render_target = g.destination_copy = g.depth = g.placeholder = nullptr;
  // The innermost loop takes each pointer by reference, so the null lands in the table itself.
  for (auto& f : g.samplers)
    for (auto& u : f)
      for (gpu_sampler*& s : u) {
        gpu_release_sampler(d, s);
        s = nullptr;
      }
  gpu_release_shader(d, g.vertex_shader);
  gpu_release_shader(d, g.fragment_shader);
  port_hal_sdl3_release_variants();
  g.vertex_shader = g.fragment_shader = nullptr;
  // The window's presentation made nothing of its own on this device: it only claimed the window.
  gpu_release_buffer(d, g.vertex_buffer);
  gpu_release_transfer_buffer(d, g.upload);
  gpu_release_transfer_buffer(d, g.readback);
  g.vertex_buffer = nullptr;
  g.upload = g.readback = nullptr;
  g.depth_holds_data = false;
  g.drawn = false;
  // The device gives up its claim before the window is destroyed. The shared pointers are cleared
  // too, since host_software_open refuses to start while either is set.
  if (g.window) {
    gpu_release_window(d, g.window);
    SDL_DestroyWindow(g.window);
    g.window = nullptr;
    host_video_state.window = nullptr;
  }
  host_video_state.gpu_device = nullptr;
  free(g.draws);
  free(g.order);
  free(g.histogram);
  g.draws = nullptr;
  g.order = g.histogram = nullptr;
  // Capacities go to zero with the pointers; a stale capacity would promise room in freed arrays.
  g.draw_count = g.draw_capacity = g.order_capacity = g.histogram_capacity = 0;
  // host_render_targets_set refuses to run while this is set.
  g.frame_cmd = nullptr;
  gpu_destroy_device(d);
  g.device = nullptr;
  g.d3d11_mode = false;
}

const char* port_hal_sdl3_driver() {
  if (!port_hal_sdl3.device) return "none";
  if (port_hal_sdl3.d3d11_mode) return "direct3d11";
  return gpu_device_driver(port_hal_sdl3.device);
}
