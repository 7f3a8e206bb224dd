// The process's one window and its display settings, shared by the software presentation and the
// GPU back end; and the letterbox rule both use.
#pragma once
#include <SDL.h>
#include <stdint.h>

// What a GPU back end asks of the window opener: created before host_window_open.
struct host_window_gpu {
  uint32_t window_flags;                 // added to the window's flags (SDL_WINDOW_OPENGL)
  bool (*claim)(SDL_Window* window);     // takes the window for the device; false with SDL's error set
  bool (*vsync_off)();                   // presents without waiting; false when not supported
};

struct host_x11_images;

struct host_video_state_record {
  SDL_Window* window;
  bool fullscreen;           // asked at start, then the window's actual state
  int windowed_width;        // the last size seen while not fullscreen
  int windowed_height;
  const host_window_gpu* gpu_device;  // set by the GPU back end; null on the software path
  SDL_Renderer* renderer;    // software path only: SDL's 2D renderer, or
  bool window_surface;       // software path only: frames scaled into the window surface, or
  host_x11_images* x11_images;  // into shared-memory images of our own on X11
  SDL_Texture* frame_texture;
  int frame_width, frame_height;
  bool aspect;               // keep 4:3 (0: stretch)
  bool filter;               // linear (0: nearest)
  bool integer_scale;
  bool vsync;                // as obtained
  float render_scale_x, render_scale_y;
  int windowed_x, windowed_y;  // where the window last stood while not fullscreen
  bool restoring;              // leaving fullscreen: the size seen is not yet the window's own
};
extern host_video_state_record host_video_state;

// Reads the display settings, creates the window and either claims it for the GPU device or
// makes the 2D renderer; false (with a "[hal-sdl3] window:" line) when either fails.
bool host_window_open(const char* title);
// The software path's way to the window: SDL's first 2D renderer where a GPU draws it or the
// player named it (renderer set); else, on X11, shared-memory images filled by our own scale
// (x11_images set); else the window surface filled by it (window_surface set); else SDL's
// software renderer. False with SDL's error set.
bool host_software_output_open(SDL_Window* window);
// The software path's start: false when a window or a GPU device already exists or opening fails.
bool host_software_open(const char* title);
// Shows one RGBA frame letterboxed in the window; nothing without a renderer.
void host_software_present(const uint8_t* rgba, int width, int height);
// Each frame of either path: reads the window's fullscreen flag, and while it is windowed (and not
// on its way back from fullscreen) its size and position, which fullscreen off gives back, and
// publishes them for the exit handler to keep.
void host_window_track();
// F11, or Ctrl+GUI+F, toggles borderless fullscreen; true when the key was the toggle. Off gives
// the window back its size and position, setting them itself where no window manager does.
bool host_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers, bool repeat);
// The render scale 1-5 that "fit" stands for, from the display's height.
int host_display_scale();

// Where a w x h source lands in a W x H output: mode 0 stretch, 1 4:3, 2 w:480; out is
// {x, y, width, height}. Always 0.
int32_t port_gfx_fit_rect(int32_t out_width, int32_t out_height, int32_t width, int32_t height, int32_t mode,
                          int32_t integer, int32_t* out);

