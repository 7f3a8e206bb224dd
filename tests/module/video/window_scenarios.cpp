// Programs run whole by the window, picture and sound tests.
#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include "port/hal/gpu_frame.h"
#include "port/hal/renderer.h"
#include "port/host_imports.h"
#include "port/runtime/run_places.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

int window_arg(int i, int fallback) {
  return i < port_test::scenario_argc ? atoi(port_test::scenario_argv[i]) : fallback;
}

uint32_t* window_frame(uint32_t pixel) {
  static uint32_t* frame = static_cast<uint32_t*>(malloc(640 * 448 * 4));
  for (int i = 0; i < 640 * 448; i++) frame[i] = pixel;
  return frame;
}

volatile int window_zero = 0;

__attribute__((no_sanitize("undefined"), noinline)) void window_divide() {
  volatile int r = 7 / window_zero;
  (void)r;
}

}  // namespace

// software_frames SECONDS: starts the GPU (the tests name a driver it lacks: the software window opens) and
// shows a white 640 x 448 frame 60 times a second for SECONDS, with a heartbeat each frame.
SCENARIO(software_frames) {
  // The boot's first start, before its first frame, as the game's own start is.
  port_host_gpu_init(640, 448, 1.0f, 0.0f, 0);
  uint32_t* frame = window_frame(0xFFFFFFFFu);
  int frames = window_arg(0, 5) * 60;
  for (int f = 1; f <= frames; f++) {
    port_host_present(frame, 640, 448);
    port_host_frame(static_cast<uint32_t>(f));
    port_host_sleep_ms(16.0);
  }
  port_test::write("frames over\n");
}

// gpu_frames SECONDS: the same white 640 x 448 frame on the GPU path (PORT_GPU=1 and a driver it
// has), cleared and flipped 60 times a second, each flip pumping the window's events.
SCENARIO(gpu_frames) {
  if (!port_gpu_active()) {
    port_test::write("no GPU path\n");
    return;
  }
  port_gpu_path_state path = port_gpu_path;
  hal_test::frame_scope frame(640, 448);
  port_gpu_path = path;
  int frames = window_arg(0, 5) * 60;
  for (int f = 1; f <= frames; f++) {
    port_gpu_clear(1, 0xFFFFFFu);
    port_gpu_flip();
    port_host_frame(static_cast<uint32_t>(f));
    port_host_sleep_ms(16.0);
  }
  port_test::write("frames over\n");
}

// present_then_trap FRAMES: FRAMES presents of a white frame whose alpha is 0, then a trap.
SCENARIO(present_then_trap) {
  uint32_t* frame = window_frame(0x00FFFFFFu);
  int frames = window_arg(0, 3);
  for (int f = 1; f <= frames; f++) {
    port_host_present(frame, 640, 448);
    port_host_frame(static_cast<uint32_t>(f));
  }
  window_divide();
}

// sine_push: one second of a 1 kHz sine, 48,000 stereo frames in pieces of 800.
SCENARIO(sine_push) {
  static int16_t piece[800 * 2];
  int silent = 0;
  for (int start = 0; start < 48000; start += 800) {
    for (int i = 0; i < 800; i++) {
      double t = (start + i) / 48000.0;
      int16_t s = static_cast<int16_t>(lrint(12000.0 * sin(2.0 * M_PI * 1000.0 * t)));
      piece[2 * i] = s;
      piece[2 * i + 1] = s;
    }
    if (port_host_snd_push(piece, 800) == -1) silent++;
  }
  port_test::write(silent == 60 ? "every push: no audio stream\n" : "a push found an audio stream\n");
}
