// The software window on X11 through the shared-memory images, read back from the X server on a
// connection of the test's own: the letterboxed picture is the per-pixel reference scale of the
// last frame, byte for byte, and the bars are black, across frames that alternate the two images,
// a picture that moves and a window resized. Runs under Xvfb only (the x11_images ctest entry).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "host/video/video_state.h"
#include "host/video/x11_images.h"
#include "tests/host/video/child.h"
#include "tests/host/video/scale_reference.h"

// Last: Xlib's macros (None, Bool, Status) would otherwise reach the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int channel_of(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  while (!(mask & 1)) mask >>= 1, shift++;
  return static_cast<int>((pixel >> shift) & mask);
}

// Waits for the server to take every image sent, then checks the window's pixels: the frame
// scaled into its picture (as port_gfx_fit_rect places it), black around it.
void check_window(const std::vector<uint8_t>& frame, int fw, int fh) {
  host_video_state_record& v = host_video_state;
  host_x11_images_settle(v.x11_images);
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(v.window, &w, &h);
  int32_t r[4];
  port_gfx_fit_rect(w, h, fw, fh, v.aspect ? 1 : 0, v.integer_scale ? 1 : 0, r);
  const uint8_t rgba[4] = {0, 1, 2, scale_reference::O};
  bool linear = v.filter || r[2] < fw || r[3] < fh;
  std::vector<uint8_t> want = scale_reference::reference(frame, fw, fh, r[2], r[3], linear, rgba);

  Display* display = XOpenDisplay(nullptr);
  CHECK_OR_DIE(display);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  CHECK_OR_DIE(SDL_GetWindowWMInfo(v.window, &info) && info.subsystem == SDL_SYSWM_X11);
  XWindowAttributes a;
  CHECK_OR_DIE(XGetWindowAttributes(display, info.info.x11.window, &a) && a.width == w && a.height == h);
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap);
  CHECK_OR_DIE(image);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      unsigned long p = XGetPixel(image, x, y);
      int got[3] = {channel_of(p, image->red_mask), channel_of(p, image->green_mask), channel_of(p, image->blue_mask)};
      bool inside = x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3];
      const uint8_t* expect = inside ? &want[(static_cast<size_t>(y - r[1]) * r[2] + (x - r[0])) * 4] : nullptr;
      for (int k = 0; k < 3; k++)
        if (got[k] != (expect ? expect[k] : 0)) {
          fprintf(stderr, "window %dx%d, frame %dx%d: pixel %d,%d channel %d is %d, not %d\n", w, h, fw, fh, x, y, k,
                  got[k], expect ? expect[k] : 0);
          _exit(1);
        }
    }
  XDestroyImage(image);
  XCloseDisplay(display);
}

// Presents frames of noise, each different, and checks the window after the last.
void present_and_check(int frames, int fw, int fh, uint32_t seed) {
  std::vector<uint8_t> frame;
  for (int i = 0; i < frames; i++) {
    frame = scale_reference::noise(fw, fh, seed + i);
    host_software_present(frame.data(), fw, fh);
  }
  check_window(frame, fw, fh);
}

}  // namespace

TEST(SoftwarePresentX11, WindowHoldsTheReferenceScale) {
  struct window_case {
    const char *aspect, *scale, *filter;
    int w, h;          // the window at first
    int resized_w, resized_h;
  };
  static const window_case cases[] = {
      {"4:3", "fit", "linear", 900, 600, 500, 420},       // bars left and right, then a shrink
      {"stretch", "integer", "nearest", 900, 600, 1000, 760},  // bars all round; 320 x 240 doubled
      {"4:3", "fit", "nearest", 640, 700, 1280, 896},     // bars above and below, then exactly doubled
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(std::string(c.aspect) + " " + c.scale + " " + c.filter);
    in_child("\\[video\\] CPU frames scaled into X11 shared-memory images \\((avx2|sse4\\.2)\\)\n", [&c] {
      unsetenv("SDL_VIDEODRIVER");
      setenv("PORT_WINDOW_SIZE", (std::to_string(c.w) + "x" + std::to_string(c.h)).c_str(), 1);
      setenv("PORT_ASPECT", c.aspect, 1);
      setenv("PORT_SCALE", c.scale, 1);
      setenv("PORT_FILTER", c.filter, 1);
      CHECK_OR_DIE(host_software_open("test"));
      CHECK_OR_DIE(host_video_state.x11_images && !host_video_state.window_surface);
      // Three frames: the last lands in the image the first used, once the server has read it.
      present_and_check(3, 640, 448, 1);
      // A frame of another size: new tables for the scale, and in the integer fit a picture of
      // another size and place, so new images too.
      present_and_check(2, 320, 240, 10);
      // The resize leaves a wider bar where the picture was. At the screen's corner: a window
      // reaching past the screen cannot be read back.
      SDL_SetWindowPosition(host_video_state.window, 0, 0);
      SDL_SetWindowSize(host_video_state.window, c.resized_w, c.resized_h);
      for (int i = 0; i < 100; i++) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(host_video_state.window, &w, &h);
        if (w == c.resized_w && h == c.resized_h) break;
        SDL_Delay(10);
      }
      present_and_check(2, 640, 448, 20);
    });
  }
}
