// The software path: frames the module drew on the processor, shown in the window. Where SDL's 2D
// renderer is drawn by a GPU (or is the one the player named), as one streaming texture through
// it; otherwise scaled by our own vectorised scale straight into shared-memory images of our own
// on X11, else into the window's surface. The bars are cleared only when the output, its size or
// the picture's place changes.
#include <stdio.h>
#include <string.h>

#include <atomic>

#include "host/video/frame_scale.h"
#include "host/video/video_state.h"
#include "host/video/x11_images.h"

namespace {

// Mesa's renderers that draw on the processor.
bool host_gl_on_processor() {
  using get_string_fn = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<get_string_fn>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned gl_renderer = 0x1F01;
  const char* name = get ? reinterpret_cast<const char*>(get(gl_renderer)) : nullptr;
  return name && (strstr(name, "llvmpipe") || strstr(name, "softpipe") || strstr(name, "Software Rasterizer"));
}

// What the output (the window surface, or the window of the X11 images) held after the last
// frame: a frame that lands elsewhere, or an output that is new, clears the whole output first and
// pushes it whole; otherwise only the picture.
struct host_surface_frames {
  const void* output;
  int width, height;
  uint32_t format;
  SDL_Rect picture;
  uint8_t order[4];
  bool order_ok;
  host_frame_scale_state scale;
};
host_surface_frames surface_frames;
// Set from SDL's event watch, which may run on another thread: the window's contents were lost or
// its size changed.
std::atomic<bool> surface_exposed{false};

int host_surface_event_watch(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT &&
      (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    surface_exposed = true;
  return 0;
}

bool host_surface_order(const SDL_PixelFormat* f, uint8_t order[4]) {
  return f->BytesPerPixel == 4 && host_scale_order_for_masks(f->Rmask, f->Gmask, f->Bmask, order);
}

// Where a width x height frame lands in an output of this size; true when the output must be
// cleared whole first.
bool host_output_frame(const void* output, int output_width, int output_height, uint32_t format, int width,
                       int height, SDL_Rect* picture) {
  host_video_state_record& v = host_video_state;
  host_surface_frames& s = surface_frames;
  int32_t r[4];
  port_gfx_fit_rect(output_width, output_height, width, height, v.aspect ? 1 : 0, v.integer_scale ? 1 : 0, r);
  *picture = {r[0], r[1], r[2], r[3]};
  bool whole = surface_exposed.exchange(false) || output != s.output || output_width != s.width ||
               output_height != s.height || format != s.format || !SDL_RectEquals(picture, &s.picture);
  s.output = output;
  s.width = output_width;
  s.height = output_height;
  s.format = format;
  s.picture = *picture;
  return whole;
}

// Scales the frame into the picture's pixels, dst its first pixel; streamed past the caches into
// an image the X server reads while the next frame is scaled.
void host_output_scale(const uint8_t* rgba, int width, int height, const SDL_Rect& picture, uint8_t* dst,
                       ptrdiff_t pitch, bool stream) {
  host_surface_frames& s = surface_frames;
  host_scale_job job;
  job.src = rgba;
  job.src_width = width;
  job.src_height = height;
  job.src_pitch = static_cast<ptrdiff_t>(width) * 4;
  job.dst = dst;
  job.dst_width = picture.w;
  job.dst_height = picture.h;
  job.dst_pitch = pitch;
  // Shrinking is always smoothed.
  job.linear = host_video_state.filter || picture.w < width || picture.h < height;
  memcpy(job.order, s.order, 4);
  job.stream = stream;
  host_frame_scale(s.scale, job, host_scale_best_level());
}

void host_surface_present(const uint8_t* rgba, int width, int height) {
  host_video_state_record& v = host_video_state;
  host_surface_frames& s = surface_frames;
  SDL_Surface* surface = SDL_GetWindowSurface(v.window);
  if (!surface) return;  // a window being resized or minimised; the next frame tries again
  if (!s.output || surface->format->format != s.format) {
    s.order_ok = host_surface_order(surface->format, s.order);
    if (!s.order_ok)
      fprintf(stderr, "[video] window surface format %s not shown\n", SDL_GetPixelFormatName(surface->format->format));
  }
  SDL_Rect picture;
  bool whole = host_output_frame(surface, surface->w, surface->h, surface->format->format, width, height, &picture);
  if (!s.order_ok) return;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  host_output_scale(rgba, width, height, picture,
                    static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(picture.y) * surface->pitch +
                        picture.x * 4,
                    surface->pitch, false);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole || SDL_UpdateWindowSurfaceRects(v.window, &picture, 1) != 0) SDL_UpdateWindowSurface(v.window);
}

// The X11 images: the picture alone is scaled into an image and sent, so this frame's scale runs
// while the server still copies the last one.
void host_images_present(const uint8_t* rgba, int width, int height) {
  host_video_state_record& v = host_video_state;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(v.window, &w, &h);
  if (w <= 0 || h <= 0) return;
  SDL_Rect picture;
  bool whole = host_output_frame(v.x11_images, w, h, 0, width, height, &picture);
  uint8_t* pixels;
  ptrdiff_t pitch;
  if (!host_x11_images_next(v.x11_images, picture.w, picture.h, &pixels, &pitch)) {
    // Shared memory ran out at this size: the window surface takes over from here.
    fprintf(stderr, "[video] no shared-memory image of %dx%d, frames go into the window surface\n", picture.w,
            picture.h);
    host_x11_images_close(v.x11_images);
    v.x11_images = nullptr;
    v.window_surface = true;
    surface_frames = {};
    return;
  }
  host_output_scale(rgba, width, height, picture, pixels, pitch, true);
  host_x11_images_show(v.x11_images, picture, w, h, whole);
}

void host_renderer_present(const uint8_t* rgba, int width, int height) {
  host_video_state_record& v = host_video_state;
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

}  // namespace

bool host_software_output_open(SDL_Window* window) {
  host_video_state_record& v = host_video_state;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer) {
    SDL_RendererInfo info;
    bool on_processor = SDL_GetRendererInfo(renderer, &info) == 0 &&
                        (strcmp(info.name, "software") == 0 ||
                         (strncmp(info.name, "opengl", 6) == 0 && host_gl_on_processor()));
    if ((asked && *asked) || !on_processor) {  // a GPU's renderer, or a driver the player named, stays
      v.renderer = renderer;
      return true;
    }
    SDL_DestroyRenderer(renderer);
  }
  // A renderer drawn by the processor (no GPU driver, or an X server such as Xvfb) scales in
  // scalar code and clears the whole window every frame; the window surface, which the X server
  // takes through shared memory, is filled by our own scale instead.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  surface_frames = {};
  surface_exposed = false;
  // On X11, SDL's push of the surface waits for the server's copy; images of our own do not.
  if (host_x11_images* images = host_x11_images_open(window)) {
    v.x11_images = images;
    memcpy(surface_frames.order, host_x11_images_order(images), 4);
    surface_frames.order_ok = true;
    SDL_AddEventWatch(host_surface_event_watch, nullptr);
    return true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  uint8_t order[4];
  if (surface && host_surface_order(surface->format, order)) {
    v.window_surface = true;
    SDL_AddEventWatch(host_surface_event_watch, nullptr);
    return true;
  }
  // A surface whose channels are not whole bytes: SDL's software renderer converts.
  v.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return v.renderer != nullptr;
}

bool host_software_open(const char* title) {
  if (host_video_state.window || host_video_state.gpu_device) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "[hal-sdl3] video init: %s\n", SDL_GetError());
    return false;
  }
  if (!host_window_open(title)) return false;  // it destroyed what it made
  if (host_video_state.x11_images || host_video_state.window_surface) {
    fprintf(stderr, "[video] CPU frames scaled into %s (%s)\n",
            host_video_state.x11_images ? "X11 shared-memory images" : "the window surface",
            host_scale_level_name(host_scale_best_level()));
    return true;
  }
  SDL_RendererInfo info;
  const char* name = SDL_GetRendererInfo(host_video_state.renderer, &info) == 0 ? info.name : "?";
  fprintf(stderr, "[video] CPU frames shown by SDL renderer %s\n", name);
  return true;
}

void host_software_present(const uint8_t* rgba, int width, int height) {
  host_video_state_record& v = host_video_state;
  if (!v.renderer && !v.window_surface && !v.x11_images) return;
  host_window_track();
  if (v.x11_images)
    host_images_present(rgba, width, height);
  else if (v.window_surface)
    host_surface_present(rgba, width, height);
  else
    host_renderer_present(rgba, width, height);
}
