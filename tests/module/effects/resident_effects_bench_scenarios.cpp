// Benchmark of the resident effects: both sides' residents (0x11's doubled pair for player 1,
// 0x10's stack-by-number object and a 0x0e shell follower for player 2) over N fight frames of
// the object lists, the owners' frames naming a new number every 6 frames and none every 17th.
// "resident_effects_bench [frames]" prints microseconds a frame against the 0.1 ms target.
#include <stdio.h>

#include "game/player/char_frame.h"
#include "tests/module/effects/effect_bench.h"
#include "tests/module/objects/cell_runs.h"

namespace {

alignas(4) CHAR_FRAME frames[3];

}  // namespace

SCENARIO(resident_effects_bench) {
  int frames_run = effect_test::bench_frames();
  PLW* a = object_test::fresh_owners(0x11);
  PLW* b = &player_work[1];
  b->wk.char_id = 0x10;
  for (uint32_t n = 1; n <= 16; n++) object_test::put_cell_run(n, 5);
  for (int s = 0; s < 2; s++) player_work[s].wk.frame = port_addr(&frames[s]);
  Hitck_init();
  HITCK_WORK* shell = Pull_hitck(nullptr, 0, pull_top);
  shell->wk.owner = port_addr(b);
  shell->wk.char_id = 0x10;
  shell->wk.phase = 1;
  shell->wk.frame = port_addr(&frames[2]);
  efct11_set(a);
  efct10_set(b);
  efct0e_set(shell);
  double start = effect_test::bench_now_us();
  for (int f = 0; f < frames_run; f++) {
    uint8_t n = f % 17 == 0 ? 0 : static_cast<uint8_t>(1 + (f / 6) % 16);
    for (CHAR_FRAME& k : frames) {
      k.b15[3] = n;
      k.b15[4] = static_cast<uint8_t>(n == 0 ? 0 : 17 - n);
    }
    object_test::run_lists();
  }
  double per_frame = (effect_test::bench_now_us() - start) / frames_run;
  int32_t residents = Work_chain_ctr[0];
  object_test::unbind_models();
  Work_init();
  Hitck_init();
  char line[200];
  snprintf(line, sizeof line, "%d frames, %d residents of both sides: %.2f us a frame (target 100 us)\n", frames_run,
           static_cast<int>(residents), per_frame);
  port_test::write(line);
}
