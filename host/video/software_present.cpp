// The software path: frames the module drew on the processor, shown through SDL's 2D renderer as
// one streaming texture, letterboxed by the fit rule.
#include <stdio.h>
#include <string.h>

#include "host/video/video_state.h"

namespace {

// Mesa's renderers that draw on the processor.
bool host_gl_on_processor() {
  using get_string_fn = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<get_string_fn>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned gl_renderer = 0x1F01;
  const char* name = get ? reinterpret_cast<const char*>(get(gl_renderer)) : nullptr;
  return name && (strstr(name, "llvmpipe") || strstr(name, "softpipe") || strstr(name, "Software Rasterizer"));
}

}  // namespace

SDL_Renderer* host_software_renderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!renderer || (asked && *asked)) return renderer;  // a driver the player named stays
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || strncmp(info.name, "opengl", 6) != 0 || !host_gl_on_processor())
    return renderer;
  // An OpenGL drawn by the processor (no GPU driver, or an X server such as Xvfb) scales the frame
  // in its shaders at over twice the processor time of SDL's own software renderer presenting
  // through shared memory.
  SDL_DestroyRenderer(renderer);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

bool host_software_open(const char* title) {
  if (host_video_state.window || host_video_state.gpu_device) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "[hal-sdl3] video init: %s\n", SDL_GetError());
    return false;
  }
  if (!host_window_open(title)) return false;  // it destroyed what it made
  SDL_RendererInfo info;
  const char* name = SDL_GetRendererInfo(host_video_state.renderer, &info) == 0 ? info.name : "?";
  fprintf(stderr, "[video] CPU frames shown by SDL renderer %s\n", name);
  return true;
}

void host_software_present(const uint8_t* rgba, int width, int height) {
  host_video_state_record& v = host_video_state;
  if (!v.renderer) return;
  if (SDL_GetWindowFlags(v.window) & SDL_WINDOW_FULLSCREEN) {
    v.fullscreen = true;
  } else {
    v.fullscreen = false;
    int w = 0, h = 0;
    SDL_GetWindowSize(v.window, &w, &h);
    if (w > 0 && h > 0) {
      v.windowed_width = w;
      v.windowed_height = h;
    }
  }
  host_video_state_publish();

  if (v.frame_texture && (v.frame_width != width || v.frame_height != height)) {
    SDL_DestroyTexture(v.frame_texture);
    v.frame_texture = nullptr;
  }
  if (!v.frame_texture) {
    v.frame_texture =
        SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!v.frame_texture) {
      fprintf(stderr, "[hal-sdl3] frame texture: %s\n", SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(v.frame_texture, SDL_BLENDMODE_NONE);
    v.frame_width = width;
    v.frame_height = height;
  }
  SDL_UpdateTexture(v.frame_texture, nullptr, rgba, width * 4);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(v.renderer, &out_w, &out_h);
  int32_t r[4];
  port_gfx_fit_rect(out_w, out_h, width, height, v.aspect ? 1 : 0, v.integer_scale ? 1 : 0, r);
  // Shrinking is always smoothed.
  bool linear = v.filter || r[2] < width;
  SDL_SetTextureScaleMode(v.frame_texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
  SDL_RenderClear(v.renderer);
  SDL_Rect dst = {r[0], r[1], r[2], r[3]};
  SDL_RenderCopy(v.renderer, v.frame_texture, nullptr, &dst);
  SDL_RenderPresent(v.renderer);
}
