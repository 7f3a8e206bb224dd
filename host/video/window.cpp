// The run's one window: display settings from the PORT_ variables, creation for either way of
// drawing, the fullscreen key and the automatic render scale.
//
// SDL2 stands in for SDL3 here: borderless fullscreen is SDL_WINDOW_FULLSCREEN_DESKTOP, the pixel
// density is the drawable size over the window size, and SDL_SyncWindow becomes pumping events
// until the window's flags change or 200 ms pass.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/game_ini.h"
#include "host/settings.h"
#include "host/video/video_state.h"
#include "port/hal/fit_rect.h"

host_video_state_record host_video_state = {
    nullptr, false, 0, 0, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true, true, false, false, 1.0f, 1.0f, 0, 0, false};

namespace {

bool host_env_is(const char* name, const char* value) {
  const char* v = getenv(name);
  return v && strcmp(v, value) == 0;
}

struct host_window_settings {
  int width, height;
  bool fullscreen, vsync, hidpi;
};

host_window_settings host_window_settings_read() {
  host_window_settings s = {960, 720, false, true, true};
  const char* size = getenv("PORT_WINDOW_SIZE");
  if (size && *size) {
    if (host_window_value_valid(size))
      sscanf(size, "%dx%d", &s.width, &s.height);
    else
      fprintf(stderr, "[video] ignoring PORT_WINDOW_SIZE=%s (WxH, 320x240 to 7680x4320)\n", size);
  }
  s.fullscreen = host_env_is("PORT_FULLSCREEN", "1");
  s.vsync = !host_env_is("PORT_VSYNC", "0");
  s.hidpi = !host_env_is("PORT_HIDPI", "0");
  host_video_state.aspect = !host_env_is("PORT_ASPECT", "stretch");
  host_video_state.integer_scale = host_env_is("PORT_SCALE", "integer");
  host_video_state.filter = !host_env_is("PORT_FILTER", "nearest");
  return s;
}

// SDL_SyncWindow's stand-in: waits until the fullscreen flag reads as asked, at most 200 ms.
void host_window_sync(SDL_Window* window, bool fullscreen) {
  uint32_t start = SDL_GetTicks();
  for (;;) {
    SDL_PumpEvents();
    bool now = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (now == fullscreen || SDL_GetTicks() - start >= 200) return;
    SDL_Delay(5);
  }
}

float host_window_density(SDL_Window* window) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_Surface* surface = host_video_state.window_surface ? SDL_GetWindowSurface(window) : nullptr;
  if (host_video_state.renderer) {
    SDL_GetRendererOutputSize(host_video_state.renderer, &dw, &dh);
  } else if (surface) {
    dw = surface->w;
    dh = surface->h;
  } else if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) {
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  } else {
    return 1.0f;
  }
  return ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

void host_window_start_fullscreen(SDL_Window* window) {
  // Hidden until fullscreen, so the windowed frame never flashes; a window without focus may
  // refuse to go fullscreen, so wait for it first.
  SDL_SetWindowOpacity(window, 0.0f);
  SDL_RaiseWindow(window);
  uint32_t start = SDL_GetTicks();
  while (!(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) && SDL_GetTicks() - start < 1500) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    host_window_sync(window, true);
  } else {
    fprintf(stderr, "[video] fullscreen: %s\n", SDL_GetError());
    host_video_state.fullscreen = false;
  }
  SDL_SetWindowOpacity(window, 1.0f);
}

// Leaving fullscreen: a window manager gives the window back its size and position; where none
// does (a bare X server leaves it as large as the screen), they are set here. Until then no size
// seen is taken for the window's own.
void host_window_restore(SDL_Window* window) {
  host_video_state_record& v = host_video_state;
  int want_w = v.windowed_width, want_h = v.windowed_height;
  auto back = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w == want_w && h == want_h;
  };
  auto wait = [&](uint32_t ms) {
    uint32_t start = SDL_GetTicks();
    while (!back() && SDL_GetTicks() - start < ms) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  };
  v.restoring = true;
  wait(300);
  if (!back()) {
    SDL_SetWindowSize(window, want_w, want_h);
    SDL_SetWindowPosition(window, v.windowed_x, v.windowed_y);
    wait(500);
    fprintf(stderr, "[video] fullscreen off: window set back to %dx%d at %d,%d\n", want_w, want_h, v.windowed_x,
            v.windowed_y);
  }
  v.restoring = false;
}

// The window's state as the game.ini exit handler should remember it.
void host_video_state_publish() {
  host_window_state_note(host_video_state.window != nullptr, host_video_state.windowed_width,
                         host_video_state.windowed_height, host_video_state.fullscreen);
}

}  // namespace

void host_window_track() {
  host_video_state_record& v = host_video_state;
  if (!v.window) return;
  v.fullscreen = (SDL_GetWindowFlags(v.window) & SDL_WINDOW_FULLSCREEN) != 0;
  int w = 0, h = 0, x = 0, y = 0;
  if (!v.fullscreen && !v.restoring) {
    SDL_GetWindowSize(v.window, &w, &h);
    SDL_GetWindowPosition(v.window, &x, &y);
  }
  if (w > 0 && h > 0) {
    v.windowed_width = w;
    v.windowed_height = h;
    v.windowed_x = x;
    v.windowed_y = y;
  }
  host_video_state_publish();
}

bool host_window_open(const char* title) {
  host_window_settings s = host_window_settings_read();
  SDL_SetHint("SDL_VIDEO_MAC_FULLSCREEN_SPACES", "0");
  uint32_t flags = SDL_WINDOW_RESIZABLE | (s.hidpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
  const host_window_gpu* gpu = host_video_state.gpu_device;
  if (gpu) flags |= gpu->window_flags;
  SDL_Window* window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, s.width, s.height, flags);
  bool ok = window != nullptr;
  if (ok && gpu) {
    ok = gpu->claim(window);
  } else if (ok) {
    ok = host_software_output_open(window);
  }
  if (!ok) {
    fprintf(stderr, "[hal-sdl3] window: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    return false;
  }
  SDL_Renderer* renderer = host_video_state.renderer;
  host_video_state.window = window;
  host_video_state.windowed_width = s.width;
  host_video_state.windowed_height = s.height;
  SDL_GetWindowPosition(window, &host_video_state.windowed_x, &host_video_state.windowed_y);
  host_video_state.fullscreen = s.fullscreen;
  if (s.fullscreen) host_window_start_fullscreen(window);

  bool vsync;
  if (renderer) {
    vsync = s.vsync && SDL_RenderSetVSync(renderer, 1) == 0;
    if (!s.vsync) SDL_RenderSetVSync(renderer, 0);
  } else if (host_video_state.window_surface || host_video_state.x11_images) {
    vsync = false;  // the window surface or image is pushed as soon as it is filled
  } else if (s.vsync) {
    vsync = true;  // the device's default
  } else {
    vsync = !(gpu->vsync_off && gpu->vsync_off());
    if (vsync) fprintf(stderr, "[video] vsync off not supported here, keeping vsync\n");
  }
  host_video_state.vsync = vsync;
  fprintf(stderr, "[video] window %dx%d%s aspect=%s scale=%s filter=%s vsync=%s hidpi=%s density=%.2f\n", s.width,
          s.height, host_video_state.fullscreen ? " fullscreen" : "", host_video_state.aspect ? "4:3" : "stretch",
          host_video_state.integer_scale ? "integer" : "fit", host_video_state.filter ? "linear" : "nearest",
          vsync ? "on" : "off", s.hidpi ? "on" : "off", host_window_density(window));
  host_video_state_publish();
  return true;
}

bool host_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers, bool repeat) {
  bool toggle = key == SDLK_F11 || (key == SDLK_f && (modifiers & KMOD_CTRL) && (modifiers & KMOD_GUI));
  if (repeat || !toggle) return false;
  SDL_Window* window = host_video_state.window;
  if (!window) return true;
  bool on = !host_video_state.fullscreen;
  if (on) host_window_track();  // the size and place to come back to
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    host_video_state.fullscreen = on;
    host_window_sync(window, on);
    if (!on) host_window_restore(window);
    fprintf(stderr, "[video] fullscreen %s\n", on ? "on" : "off");
    host_video_state_publish();
  } else {
    fprintf(stderr, "[video] fullscreen: %s\n", SDL_GetError());
  }
  return true;
}

int host_display_scale() {
  long lines = 0;
  const char* text = getenv("PORT_DISPLAY_LINES");
  if (text && *text) {
    char* end;
    long v = strtol(text, &end, 10);
    if (end != text && v >= 1) lines = v > 1000000 ? 1000000 : v;
  }
  if (lines == 0) {
    if (!host_video_state.gpu_device) return 1;
    int display = host_video_state.window ? SDL_GetWindowDisplayIndex(host_video_state.window) : 0;
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 1;
    // SDL2's display modes are in pixels already: a density of 1.
    lines = mode.h;
    if (lines < 1) return 1;
  }
  long scale = (lines + 447) / 448;
  return scale < 1 ? 1 : scale > 5 ? 5 : static_cast<int>(scale);
}

int32_t port_gfx_fit_rect(int32_t out_width, int32_t out_height, int32_t width, int32_t height, int32_t mode,
                          int32_t integer, int32_t* out) {
  port_fit_rect_result r = port_fit_rect_compute(out_width, out_height, width, height, mode, integer);
  static_assert(sizeof r == 4 * sizeof(int32_t));
  memcpy(out, &r, sizeof r);  // {x, y, width, height}
  return 0;
}
