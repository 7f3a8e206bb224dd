// Benchmark of an open text entry whose cursor moves every frame, so the software keyboard is
// rebuilt (four objects released and made) every frame: "text_entry_bench [frames]" prints
// microseconds a frame against the target of 100.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "tests/module/text_input/entry_fixture.h"

using namespace entry_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

SCENARIO(text_entry_bench) {
  int frames_n = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  if (frames_n < 1) frames_n = 1;
  fresh();
  start("", 16, 0);
  kb_work.csr_key = 30;
  int32_t moves = 0;
  double began = now_us();
  for (int f = 0; f < frames_n; f++) {
    uint8_t before = kb_work.csr_key;
    frame(f % 2 == 0 ? text_entry::pad_left : text_entry::pad_right);
    if (kb_work.csr_key != before) moves++;
    net_test::sound_count = 0;
  }
  double per_frame = (now_us() - began) / frames_n;
  char line[160];
  snprintf(line, sizeof line, "%d frames, %d cursor moves, %d objects: %.2f us a frame (target 100 us)\n", frames_n,
           static_cast<int>(moves), static_cast<int>(net_test::list3()), per_frame);
  port_test::write(line);
}
