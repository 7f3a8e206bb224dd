// Benchmark of the attached objects: 300 works of pls00, pls01, pls04 and pls07 kept on list 0
// under two owners (one in special 5 of mode 8, one in special 3 of mode 7), animated by the
// animation model, over N fight frames of the object lists in the fight update's order; works
// that end are made again at once. "attached_objects_bench [frames]" prints microseconds a frame
// against the 16.68 ms frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

int32_t made;

// Fills the pool, the four creators in turn.
void top_up() {
  PLW* a = &player_work[0];
  PLW* b = &player_work[1];
  while (Work_free_ctr > 0) {
    switch (made++ % 5) {
      case 0:
        pls00_set(a, 0);
        break;
      case 1:
        pls07_set(a, 0);
        break;
      case 2:
        pls07_set(a, made % 4);
        break;
      case 3:
        pls04_set(b, 0);
        break;
      default:
        pls01_set(b, made & 1);
        break;
    }
  }
}

}  // namespace

SCENARIO(attached_objects_bench) {
  int frames = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  if (frames < 1) frames = 1;
  fresh_owners(0x00);
  owner_in(&player_work[0], 0, 8, 2, 5);
  owner_in(&player_work[1], 0, 7, 2, 3);
  made = 0;
  top_up();
  int32_t works = Work_chain_ctr[0];
  double start = now_us();
  for (int f = 0; f < frames; f++) {
    run_lists();
    top_up();
  }
  double per_frame = (now_us() - start) / frames;
  unbind_models();
  Work_init();
  char line[200];
  snprintf(line, sizeof line,
           "%d frames, %d attached objects (%d made): %.2f us a frame (%.3f%% of the 16683 us frame; target 300 us)\n",
           frames, static_cast<int>(works), static_cast<int>(made), per_frame, per_frame / 16683.0 * 100.0);
  port_test::write(line);
}
