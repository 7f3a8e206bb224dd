// Benchmark: the software presentation of a 640 x 448 frame in a 1920 x 1080 window, with the
// event pump, as the software path runs it each frame. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench-software-present [frames]
// Prints the median and the 99th percentile in milliseconds (target: median under 3 ms on a 2 GHz
// core), and the median of this process's processor time a frame: on a shared machine the wall
// time holds the wait for a processor, and it holds the X server's copy of the window too.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "host/imports_frame.h"
#include "host/video/video_state.h"

static double clock_ms(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  int frames = argc > 1 ? atoi(argv[1]) : 600;
  setenv("PORT_WINDOW_SIZE", "1920x1080", 1);
  setenv("PORT_VSYNC", "0", 1);  // measure the work, not the wait for the display
  if (!host_software_open("bench")) return 1;
  host_frame_state.software_path_open = true;
  std::vector<uint32_t> frame(640 * 448);
  std::vector<double> times, processor;
  for (int f = 0; f < frames + 30; f++) {
    for (size_t i = 0; i < frame.size(); i++) frame[i] = 0xFF000000u | (static_cast<uint32_t>(i + f) * 2654435761u >> 8);
    double start = clock_ms(CLOCK_MONOTONIC), used = clock_ms(CLOCK_PROCESS_CPUTIME_ID);
    host_present_cpu_frame(reinterpret_cast<uint8_t*>(frame.data()), 640, 448);
    if (f >= 30) {  // the first frames warm up
      times.push_back(clock_ms(CLOCK_MONOTONIC) - start);
      processor.push_back(clock_ms(CLOCK_PROCESS_CPUTIME_ID) - used);
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(processor.begin(), processor.end());
  printf("software present 640x448 -> 1920x1080: median %.3f ms, p99 %.3f ms over %d frames (processor time median %.3f ms)\n",
         times[times.size() / 2], times[times.size() * 99 / 100], frames, processor[processor.size() / 2]);
  return 0;
}
