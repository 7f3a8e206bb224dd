// Benchmark of the attached objects: 300 works of pls00, pls01, pls04, pls07, pls1d (kinds 1
// and 2), pls1e (the aura layers, the intro and win-pose figures), pls1f (the pairs of types 0
// and 4), pl20_eff (the overlay and the riser), pls26 (kind 8 on each owner), two owners'
// resident frame overlay pairs, resident pls2c kind 4, and per owner a 0x2b effect of kind 0
// (spawning its copies), 0x2d's resident effect and 0x2f's companion picture, 0x2e's riding
// figures (kinds 4-6) and 0x2f's bombs (kinds 2 and 6), kept on list 0 under two owners (one in
// special 5 of mode 8 with its frame marker 2, one in special 3 of mode 7), animated by the
// effects' animation service, over N fight frames of the object lists in the fight update's
// order; works that end are made again at once. "attached_objects_bench [frames]" prints
// microseconds a frame against the 16.68 ms frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

int32_t made;

// Fills the pool, the creators in turn.
void top_up() {
  PLW* a = &player_work[0];
  PLW* b = &player_work[1];
  while (Work_free_ctr > 0) {
    switch (made++ % 17) {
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
      case 4:
        pls01_set(b, made & 1);
        break;
      case 5:
        pls1d_set(a, 1 + made % 2);
        break;
      case 6:
        pls1f_set(b, 0);
        break;
      case 7:
        pls1f_set(a, 4);
        break;
      case 8:
        pl20_eff_set(a, 5 + made % 2, 0);
        break;
      case 9:
        pl20_eff_set(a, 4, 0);
        break;
      case 10:
        pls26_set(a, 8, 2);
        break;
      case 11:
        pls2e_set(b, 4 + made % 3);
        break;
      case 12:
        pls2f_set(a, 6, 0);
        break;
      case 13:
        pls2f_set(b, 2, 0);
        break;
      case 14:
        pls1e_set(a, made % 2);  // the aura layers on the owner in mode 8
        break;
      case 15:
        pls1e_set(b, 4 + made % 2);
        break;
      default:
        pls26_set(b, 8, 2);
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
  player_work[0].wk.frame_b2 = 2;
  // The resident frame overlays of two owners, showing what their frames name behind and in front.
  static CHAR_FRAME overlay_frame;
  overlay_frame.b15[3] = 5;
  overlay_frame.b15[4] = 7;
  overlay_frame.voice23 = 1;  // the effect byte pls2c's resident object plays; 0x2d's resident effect shows
  for (PLW& q : player_work) q.wk.frame = port_addr(&overlay_frame);
  efct24_set(&player_work[0]);
  efct28_set(&player_work[1]);
  for (PLW& q : player_work) {
    pls2c_set(&q, 4, 0);
    pls2b_set(&q, 0);
    pls2d_set(&q, 0);
    efct2f_set(&q);
  }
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
