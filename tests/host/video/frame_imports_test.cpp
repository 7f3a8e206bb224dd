// The frame imports without a display: the VIDEO word, the present's range rules and the frame
// kept for the report's picture, the letterboxed software frame on SDL's dummy video driver, the
// window settings, the fullscreen key, the automatic scale and the audio push. Cases that open
// windows or audio run in child processes.
#include <gtest/gtest.h>
#include <SDL.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/game_ini.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports_frame.h"
#include "host/run_kind.h"
#include "host/video/last_frame.h"
#include "host/video/video_state.h"
#include "host/watchdog.h"
#include "tests/host/report/files.h"
#include "tests/host/video/child.h"

namespace {

uint32_t word(uint32_t scale, uint32_t widescreen, uint32_t sprite, uint32_t poly) {
  return scale | widescreen << 7 | sprite << 8 | poly << 16;
}

// A 640 x 448 frame near the end of module memory, every pixel the same.
uint32_t put_frame(int width, int height, uint32_t pixel) {
  uint32_t addr = static_cast<uint32_t>(host_guest_size() - static_cast<uint64_t>(width) * height * 4);
  uint32_t* p = reinterpret_cast<uint32_t*>(host_guest_base() + addr);
  for (int i = 0; i < width * height; i++) p[i] = pixel;
  return addr;
}

}  // namespace

TEST(VideoSettings, OperationsOnTheOptions) {
  in_child("^$", [] {
    host_video_options& o = host_video_options_current();
    // Bad values change nothing.
    for (uint32_t bad : {word(0, 0, 1, 1), word(7, 0, 1, 1), word(2, 0, 5, 0), word(2, 0, 0, 5)}) {
      CHECK_OR_DIE(host_video_settings(1, bad) == 0);
      CHECK_OR_DIE(o.render_scale == 1 && o.sprite_filter == 0 && !host_frame_state.video_pending);
    }
    // op 0 reads: scale 1, automatic scale 1 without a GPU device.
    CHECK_OR_DIE(host_video_settings(0, 0xFFFFFFFF) == (1u | 1u << 24));
    // Widescreen alone keeps the sources.
    CHECK_OR_DIE(host_video_settings(1, word(1, 1, 0, 0)) == (1u | 1u << 7 | 1u << 24));
    CHECK_OR_DIE(strcmp(o.render_scale_source, "default") == 0 && host_frame_state.video_pending);
    // Scale and filters switch both sources to the menu.
    CHECK_OR_DIE(host_video_settings(1, word(6, 1, 3, 2)) == (6u | 1u << 7 | 3u << 8 | 2u << 16 | 1u << 24));
    CHECK_OR_DIE(strcmp(o.render_scale_source, "Options") == 0 && strcmp(o.filter_source, "Options") == 0);
    // op 3: the applied widescreen, not the setting.
    CHECK_OR_DIE(host_video_settings(3, 0) == 0);
    host_frame_state.widescreen_applied = true;
    CHECK_OR_DIE(host_video_settings(3, 0) == 64);
    CHECK_OR_DIE((host_video_settings(0, 0) & 0xC0) == 0xC0);
  });
  // op 2 saves, which a harness run refuses with its line; op 4 quits.
  in_child("^\\[host\\] VIDEO settings not saved \\(not a player run\\)\n$", [] { host_video_settings(2, word(2, 0, 0, 0)); });
  EXPECT_EXIT(host_video_settings(4, 0), ::testing::ExitedWithCode(0),
              "^\\[host\\] quit: EXIT GAME on the mode select\n$");
}

TEST(Present, BadFramesAreIgnoredAndPlayerRunsKeepTheLast) {
  in_child("^$", [] {
    host_instantiate_module();
    host_set_player_run(true);
    int w = 0, h = 0;
    uint32_t addr = put_frame(640, 448, 0x11223344);
    host_present(addr, 640, 448);
    uint8_t* kept = host_kept_frame_copy(&w, &h);
    CHECK_OR_DIE(kept && w == 640 && h == 448 && memcmp(kept, host_guest_base() + addr, 640 * 448 * 4) == 0);
    free(kept);
    // Too wide, empty, past the end of memory: the kept frame stays.
    host_present(put_frame(4097, 100, 0x55), 4097, 100);
    host_present(addr, 0, 448);
    host_present(addr + 4, 640, 448);
    host_present(0xFFFFFFF0u, 4096, 4096);
    kept = host_kept_frame_copy(&w, &h);
    CHECK_OR_DIE(kept && w == 640 && kept[0] == 0x44);
    free(kept);
    // Another size replaces it.
    host_present(put_frame(4, 2, 0x99), 4, 2);
    kept = host_kept_frame_copy(&w, &h);
    CHECK_OR_DIE(kept && w == 4 && h == 2 && kept[0] == 0x99);
    free(kept);
  });
  // A harness run, or reports switched off, keeps nothing.
  for (bool player : {false, true}) {
    in_child("^$", [player] {
      host_instantiate_module();
      host_set_player_run(player);
      setenv("PORT_NO_REPORTS", "1", 1);
      host_present(put_frame(640, 448, 1), 640, 448);
      int w, h;
      CHECK_OR_DIE(host_kept_frame_copy(&w, &h) == nullptr);
    });
  }
}

// The last-frame picture: opaque whatever the frame's alpha, and the writer's hand-off happens
// also when there is nothing to write.
TEST(Present, PictureWriterWritesTheKeptFrameOpaque) {
  std::string dir = report_test::make_temp_folder("vexa-picture");
  in_child("^$", [dir] {
    host_instantiate_module();
    host_png_writer(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), (dir + "/last_frame.png").c_str());
    CHECK_OR_DIE(!report_test::exists(dir + "/last_frame.png"));
    host_set_player_run(true);
    host_present(put_frame(640, 448, 0x00FFFFFF), 640, 448);
    host_png_writer(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), (dir + "/last_frame.png").c_str());
  });
  std::string cmd = "identify -format '%w %h %[opaque] %[fx:minima.r]' " + dir + "/last_frame.png 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char out[128] = {};
  size_t n = fread(out, 1, sizeof out - 1, p);
  pclose(p);
  std::string info(out, n);
  std::transform(info.begin(), info.end(), info.begin(), ::tolower);
  EXPECT_EQ(info, "640 448 true 1");
  in_child("^\\[host\\] cannot write /nonexistent/last_frame.png\n$", [] {
    host_instantiate_module();
    host_set_player_run(true);
    host_present(put_frame(2, 2, 0), 2, 2);
    host_png_writer(open("/nonexistent", O_RDONLY | O_DIRECTORY | O_CLOEXEC), "/nonexistent/last_frame.png");
  });
  report_test::remove_tree(dir);
}

// The window surface's pixels, as bytes R, G, B of each pixel whatever the surface's order.
std::vector<uint32_t> surface_rgb(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  CHECK_OR_DIE(surface && surface->format->BytesPerPixel == 4);
  std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; y++)
    for (int x = 0; x < surface->w; x++) {
      uint32_t p;
      memcpy(&p, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
      uint8_t r, g, b;
      SDL_GetRGB(p, surface->format, &r, &g, &b);
      out[static_cast<size_t>(y) * surface->w + x] = r | g << 8 | b << 16;
    }
  return out;
}

// The box of the pixels of one colour; every other pixel must be black.
SDL_Rect box_of(const std::vector<uint32_t>& rgb, int width, uint32_t colour) {
  int x0 = width, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (size_t i = 0; i < rgb.size(); i++) {
    int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
    if (rgb[i] == colour) {
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    } else if (rgb[i] != 0) {
      fprintf(stderr, "pixel %d,%d is %06x\n", x, y, rgb[i]);
      _exit(1);
    }
  }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

const char* const software_window_lines =
    "^\\[video\\] window 1920x1080 aspect=[^\n]*\n\\[video\\] CPU frames scaled into the window surface "
    "\\((avx2|sse4\\.2)\\)\n$";

// The software window on SDL's dummy driver, read back: where the white frame landed.
TEST(SoftwarePresent, LetterboxesByTheSettings) {
  struct fit_case {
    const char* aspect;
    const char* scale;
    const char* filter;
    int x, y, w, h;
  };
  static const fit_case cases[] = {
      {"4:3", "fit", "linear", 240, 0, 1440, 1080},
      {"4:3", "integer", "linear", 362, 92, 1195, 896},
      {"stretch", "fit", "linear", 0, 0, 1920, 1080},
      {"stretch", "integer", "nearest", 320, 92, 1280, 896},
  };
  for (const fit_case& c : cases) {
    SCOPED_TRACE(std::string(c.aspect) + " " + c.scale + " " + c.filter);
    in_child(software_window_lines, [&c] {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("PORT_WINDOW_SIZE", "1920x1080", 1);
      setenv("PORT_ASPECT", c.aspect, 1);
      setenv("PORT_SCALE", c.scale, 1);
      setenv("PORT_FILTER", c.filter, 1);
      CHECK_OR_DIE(host_software_open("test"));
      CHECK_OR_DIE(!host_software_open("again"));
      std::vector<uint32_t> frame(640 * 448, 0xFFFFFFFF);
      host_software_present(reinterpret_cast<uint8_t*>(frame.data()), 640, 448);
      SDL_Rect box = box_of(surface_rgb(host_video_state.window), 1920, 0xFFFFFF);
      if (box.x != c.x || box.y != c.y || box.w != c.w || box.h != c.h) {
        fprintf(stderr, "box %dx%d+%d+%d\n", box.w, box.h, box.x, box.y);
        _exit(1);
      }
    });
  }
}

// The bars are cleared when the picture lands elsewhere (here a frame of another size), not at
// every frame; the picture is drawn every frame.
TEST(SoftwarePresent, BarsClearedWhenThePictureMoves) {
  in_child(software_window_lines, [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("PORT_WINDOW_SIZE", "1920x1080", 1);
    setenv("PORT_ASPECT", "stretch", 1);
    setenv("PORT_SCALE", "integer", 1);
    CHECK_OR_DIE(host_software_open("test"));
    std::vector<uint32_t> red(640 * 448, 0xFF0000FF), green(640 * 448, 0xFF00FF00), blue(320 * 240, 0xFFFF0000);
    host_software_present(reinterpret_cast<uint8_t*>(red.data()), 640, 448);
    SDL_Surface* surface = SDL_GetWindowSurface(host_video_state.window);
    CHECK_OR_DIE(surface && !SDL_MUSTLOCK(surface));
    SDL_Rect mark = {0, 0, 4, 4};
    uint32_t white = SDL_MapRGB(surface->format, 255, 255, 255);
    SDL_FillRect(surface, &mark, white);
    host_software_present(reinterpret_cast<uint8_t*>(green.data()), 640, 448);
    std::vector<uint32_t> rgb = surface_rgb(host_video_state.window);
    CHECK_OR_DIE(rgb[0] == 0xFFFFFF && rgb[1920 * 92 + 320] == 0x00FF00 && rgb[1920 * 987 + 1599] == 0x00FF00);
    host_software_present(reinterpret_cast<uint8_t*>(blue.data()), 320, 240);  // 4 x 320 by 4 x 240
    // The mark left in the bar would be a pixel neither blue nor black.
    rgb = surface_rgb(host_video_state.window);
    SDL_Rect box = box_of(rgb, 1920, 0xFF0000);
    CHECK_OR_DIE(box.x == 320 && box.y == 60 && box.w == 1280 && box.h == 960);
  });
}

// A module that draws on the processor from its start hands over frames with no GPU start before
// them: a player run's first frame opens the window and shows itself in it; harness and headless
// runs stay without a window; a player run that cannot have one stops.
TEST(SoftwarePresent, FirstFrameOfAPlayerRunOpensTheWindow) {
  struct run_case {
    bool player, headless, window;
  };
  static const run_case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const run_case& c : cases) {
    SCOPED_TRACE(std::string(c.player ? "player" : "harness") + (c.headless ? " headless" : ""));
    in_child(c.window ? software_window_lines : "^$", [&c] {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("PORT_WINDOW_SIZE", "1920x1080", 1);
      setenv("PORT_NO_REPORTS", "1", 1);
      if (c.headless)
        setenv("PORT_HEADLESS", "1", 1);
      else
        unsetenv("PORT_HEADLESS");
      host_instantiate_module();
      host_set_player_run(c.player);
      // Green, then red: the window shows the latest frame, opened once.
      host_present(put_frame(640, 448, 0xFF00FF00), 640, 448);
      host_present(put_frame(640, 448, 0xFF0000FF), 640, 448);
      CHECK_OR_DIE(host_frame_state.software_path_open == c.window && host_frame_state.window_shown == c.window);
      CHECK_OR_DIE((host_video_state.window != nullptr) == c.window);
      if (!c.window) return;
      SDL_Rect box = box_of(surface_rgb(host_video_state.window), 1920, 0x0000FF);
      CHECK_OR_DIE(box.x == 240 && box.y == 0 && box.w == 1440 && box.h == 1080);
    });
  }
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("PORT_NO_DIALOG", "1", 1);
        unsetenv("PORT_HEADLESS");
        host_instantiate_module();
        host_set_player_run(true);
        host_present(put_frame(640, 448, 0xFF00FF00), 640, 448);
        _exit(0);
      },
      ::testing::ExitedWithCode(2), "^\\[hal-sdl3\\] video init: [^\n]+\n\\[host\\] The game could not open a window\\.\n$");
}

TEST(Window, SizeSettingAndItsLog) {
  struct size_case {
    const char* value;
    const char* line;
  };
  static const size_case cases[] = {
      {"7680x4320", "^\\[video\\] window 7680x4320 "},
      {"320x240", "^\\[video\\] window 320x240 "},
      {"", "^\\[video\\] window 960x720 "},
      {"7681x4320", "^\\[video\\] ignoring PORT_WINDOW_SIZE=7681x4320 \\(WxH, 320x240 to 7680x4320\\)\n\\[video\\] window 960x720 "},
      {"319x240", "^\\[video\\] ignoring PORT_WINDOW_SIZE=319x240 [^\n]*\n\\[video\\] window 960x720 "},
      {"960", "^\\[video\\] ignoring PORT_WINDOW_SIZE=960 [^\n]*\n\\[video\\] window 960x720 "},
      {"x", "^\\[video\\] ignoring PORT_WINDOW_SIZE=x [^\n]*\n\\[video\\] window 960x720 "},
  };
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.value);
    in_child((std::string(c.line) + "aspect=4:3 scale=fit filter=linear vsync=(on|off) hidpi=on density=1.00\n").c_str(),
             [&c] {
               setenv("SDL_VIDEODRIVER", "dummy", 1);
               setenv("PORT_WINDOW_SIZE", c.value, 1);
               CHECK_OR_DIE(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
               CHECK_OR_DIE(host_window_open("test"));
             });
  }
  in_child("^\\[video\\] window 960x720 aspect=stretch scale=integer filter=nearest vsync=off hidpi=off density=1.00\n$", [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("PORT_ASPECT", "stretch", 1);
    setenv("PORT_SCALE", "integer", 1);
    setenv("PORT_FILTER", "nearest", 1);
    setenv("PORT_VSYNC", "0", 1);
    setenv("PORT_HIDPI", "0", 1);
    CHECK_OR_DIE(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    CHECK_OR_DIE(host_window_open("test"));
    CHECK_OR_DIE(!(SDL_GetWindowFlags(host_video_state.window) & SDL_WINDOW_ALLOW_HIGHDPI));
  });
}

TEST(Window, FullscreenKey) {
  // The dummy driver has no window manager to give the window back: the host sets it itself.
  in_child("^\\[video\\] window[^\n]*\n\\[video\\] CPU frames[^\n]*\n\\[video\\] fullscreen on\n"
           "\\[video\\] fullscreen off: window set back to 960x720 at [0-9-]+,[0-9-]+\n\\[video\\] fullscreen off\n$", [] {
    CHECK_OR_DIE(host_fullscreen_toggle(SDLK_F11, 0, false));  // handled, though there is no window
    CHECK_OR_DIE(!host_fullscreen_toggle(SDLK_f, 0, false));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    CHECK_OR_DIE(host_software_open("test"));
    CHECK_OR_DIE(host_fullscreen_toggle(SDLK_F11, 0, false) && host_video_state.fullscreen);
    CHECK_OR_DIE(!host_fullscreen_toggle(SDLK_F11, 0, true) && host_video_state.fullscreen);  // a repeat
    CHECK_OR_DIE(!host_fullscreen_toggle(SDLK_f, KMOD_LCTRL, false));
    CHECK_OR_DIE(!host_fullscreen_toggle(SDLK_a, KMOD_LCTRL | KMOD_LGUI, false));
    CHECK_OR_DIE(host_fullscreen_toggle(SDLK_f, KMOD_RCTRL | KMOD_LGUI, false) && !host_video_state.fullscreen);
    // The exit handler's view of the window.
    int w, h;
    bool full;
    CHECK_OR_DIE(host_window_state(&w, &h, &full) && w == 960 && h == 720 && !full);
  });
}

// Events pushed into SDL's queue, drained by the pump as the software present does.
TEST(EventPump, KeysFocusAndClose) {
  children_start_fresh();
  auto push_key = [](SDL_Scancode code, SDL_Keycode sym, bool repeat) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  };
  auto push_window = [](uint8_t what) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  // Repeats of F12 and Escape go to the fullscreen key, which ignores them; a dialog that cannot
  // be shown is logged and the game plays on; focus changes are logged.
  in_child("^\\[video\\] window[^\n]*\n\\[video\\] CPU frames[^\n]*\n\\[video\\] keyboard focus lost at [0-9]+\\.[0-9] s\n"
           "\\[video\\] fullscreen on\n\\[hal-host\\] quit dialog: [^\n]+\n\\[video\\] keyboard focus gained at "
           "[0-9]+\\.[0-9] s\n$",
           [&] {
             setenv("SDL_VIDEODRIVER", "dummy", 1);
             unsetenv("DISPLAY");  // or SDL would show the dialog on it
             CHECK_OR_DIE(host_software_open("test"));
             host_poll_events();  // whatever the window's start queued
             push_window(SDL_WINDOWEVENT_FOCUS_LOST);
             push_key(SDL_SCANCODE_F12, SDLK_F12, true);
             push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
             push_key(SDL_SCANCODE_F11, SDLK_F11, true);
             push_key(SDL_SCANCODE_F11, SDLK_F11, false);
             push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
             push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
             host_poll_events();
             CHECK_OR_DIE(host_video_state.fullscreen && !host_watchdog_paused());
           });
  for (bool quit_event : {true, false}) {
    EXPECT_EXIT(
        {
          setenv("SDL_VIDEODRIVER", "dummy", 1);
          if (!host_software_open("test")) _exit(1);
          host_poll_events();
          if (quit_event) {
            SDL_Event e = {};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
          } else {
            push_window(SDL_WINDOWEVENT_CLOSE);
          }
          host_poll_events();
          _exit(1);
        },
        ::testing::ExitedWithCode(0), "\\[hal-host\\] window closed\n$");
  }
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!host_software_open("test")) _exit(1);
        host_poll_events();
        push_key(SDL_SCANCODE_F12, SDLK_F12, false);
        host_poll_events();
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "\\[host\\] quit: F12\n$");
}

TEST(Window, AutomaticScaleFromTheDisplayLines) {
  struct lines_case {
    const char* value;
    int scale;
  };
  static const lines_case cases[] = {{"448", 1}, {"449", 2}, {"720", 2}, {"1080", 3}, {"1440", 4},
                                     {"2160", 5}, {"5000", 5}, {"99999999999999999999", 5},
                                     // Not a count: the display decides, which without a GPU device is 1.
                                     {"0", 1}, {"none", 1}, {"", 1}};
  for (const lines_case& c : cases) {
    setenv("PORT_DISPLAY_LINES", c.value, 1);
    EXPECT_EQ(host_display_scale(), c.scale) << c.value;
  }
  unsetenv("PORT_DISPLAY_LINES");
}

TEST(Audio, HeadlessPushesGoToTheCopyFileOnly) {
  std::string dir = report_test::make_temp_folder("vexa-audio");
  std::string out = dir + "/out.raw";
  in_child("^$", [out] {
    setenv("PORT_HEADLESS", "1", 1);
    setenv("PORT_SND_PCM_OUT", out.c_str(), 1);
    host_instantiate_module();
    uint32_t addr = put_frame(100, 1, 0);
    for (int i = 0; i < 100; i++) host_guest_store32(addr + i * 4, static_cast<uint32_t>(i * 0x00010001));
    CHECK_OR_DIE(host_snd_push(addr, 100) == 0xFFFFFFFFu);
    CHECK_OR_DIE(host_snd_push(addr, 0) == 0xFFFFFFFFu);
    CHECK_OR_DIE(host_snd_push(addr + 200, 50) == 0xFFFFFFFFu);
    exit(0);  // the orderly exit flushes the copy
  });
  std::string bytes = report_test::read_file(out);
  ASSERT_EQ(bytes.size(), 600u);
  for (int i = 0; i < 150; i++) {
    uint32_t v;
    memcpy(&v, bytes.data() + i * 4, 4);
    EXPECT_EQ(v, static_cast<uint32_t>((i < 100 ? i : i - 50) * 0x00010001)) << i;
  }
  report_test::remove_tree(dir);
}

// With an audio device (SDL's disk driver, which writes what it plays to a file) the pushes are
// queued unchanged and the result counts the frames still queued.
TEST(Audio, PushesReachTheDeviceUnchanged) {
  std::string dir = report_test::make_temp_folder("vexa-audio");
  std::string played = dir + "/played.raw";
  in_child("disk i/o audio driver", [played] {
    unsetenv("PORT_HEADLESS");  // the test runner's: headless runs open no device
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    host_instantiate_module();
    uint32_t addr = put_frame(4800, 1, 0);
    for (int i = 0; i < 4800; i++) host_guest_store32(addr + i * 4, static_cast<uint32_t>(i) * 2654435761u);
    uint32_t queued = host_snd_push(addr, 4800);
    CHECK_OR_DIE(queued != 0xFFFFFFFFu && queued <= 4800);
    SDL_Delay(600);
    exit(0);
  });
  std::string bytes = report_test::read_file(played);
  // A busy machine may let the device play silence before the push lands: the pushed frames start
  // where the first non-silent frame is, one frame after the pattern's own silent first frame.
  size_t frames = bytes.size() / 4, first = 0;
  auto frame_at = [&bytes](size_t i) {
    uint32_t v;
    memcpy(&v, bytes.data() + i * 4, 4);
    return v;
  };
  while (first < frames && frame_at(first) == 0) first++;
  ASSERT_GE(first, 1u) << "the pattern's first frame is silent";
  size_t start = first - 1;
  ASSERT_GE(frames - start, 4800u);
  for (size_t i = 0; i < 4800; i++)
    ASSERT_EQ(frame_at(start + i), static_cast<uint32_t>(i) * 2654435761u) << i;
  report_test::remove_tree(dir);
}
