// What the effect benchmarks share: the frame count argument, the timed run of the object lists
// with the works topped up after every frame, and the report line.
#pragma once
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "tests/module/effects/effect_fixture.h"

namespace effect_test {

inline int bench_frames() {
  int frames = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  return frames < 1 ? 1 : frames;
}

inline double bench_now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Fills the pool with top_up, then runs `frames` fight frames of the lists, topping up after
// each; prints microseconds a frame and empties the pool. `made` counts the works made.
template <typename TopUp>
inline void bench_effect_lists(int frames, const int32_t& made, TopUp top_up) {
  top_up();
  int32_t works = static_cast<int32_t>(work_pool_size) - Work_free_ctr;
  double start = bench_now_us();
  for (int f = 0; f < frames; f++) {
    object_test::run_lists();
    top_up();
  }
  double per_frame = (bench_now_us() - start) / frames;
  object_test::unbind_models();
  Work_init();
  char line[200];
  snprintf(line, sizeof line,
           "%d frames, %d effect works (%d made): %.2f us a frame (%.3f%% of the 16683 us frame; target 300 us)\n",
           frames, static_cast<int>(works), static_cast<int>(made), per_frame, per_frame / 16683.0 * 100.0);
  port_test::write(line);
}

}  // namespace effect_test
