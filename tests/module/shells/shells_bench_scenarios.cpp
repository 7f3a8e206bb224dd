// Benchmark of the shell machinery: 32 live shells of mixed kinds, half of each player (the
// template's flight and vanish, 0x02's kind 1 and 0x05's kinds 3-5 standing at
// their owners in their special modes), through check and Hitck_move for N fight frames; shells
// that end are made again at once, so the pool stays full. "shells_bench <dir> [frames]" prints
// microseconds a frame against the 16.68 ms frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// The anchored kinds run straight from their steps (their objects' entries and vanish phases are
// not built yet): the step in flight, released once it leaves it.
template <void (*step)(HITCK_WORK*)>
void anchored_entry(HITCK_WORK* s) {
  if (s->wk.phase == work_phase_move) {
    step(s);
  } else {
    Push_hitck(s);
  }
}

int32_t made;

void anchored(PLW* o, void (*entry)(HITCK_WORK*), uint8_t kind) {
  HITCK_WORK* s = flying(o, o->wk.x_int, 0, 0, 0, kind);
  s->wk.move = port_slot_of(entry);
  s->wk.timer0 = 60;
}

void top_up() {
  while (Hitck_free_ctr > 0) {
    PLW* o = &player_work[made & 1];
    switch (made++ % 8) {
      case 0:
        anchored(o, anchored_entry<type01_mov_0029C4C0>, 1);
        break;
      case 1:
        anchored(o, anchored_entry<type03_mov_0029DB10>, 3);
        break;
      case 2:
        anchored(o, anchored_entry<type04_mov_0029DDB0>, 4);
        break;
      case 3:
        anchored(o, anchored_entry<type05_mov_0029E050>, 5);
        break;
      default:
        test_shell(o, static_cast<uint8_t>(made % 16));
        break;
    }
  }
}

}  // namespace

SCENARIO(shells_bench) {
  if (port_test::scenario_usage("usage: shells_bench <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 10000;
  if (frames < 1) frames = 1;
  fresh(0);
  for (PLW& p : player_work) {
    p.wk.rtn[1] = 8;
    p.wk.x_int = static_cast<int16_t>(&p == p1() ? -40 : 40);
  }
  made = 0;
  top_up();
  int32_t shells = Hitck_chain_ctr;
  double start = now_us();
  for (int f = 0; f < frames; f++) {
    frame();
    top_up();
  }
  double per_frame = (now_us() - start) / frames;
  finish();
  char line[200];
  snprintf(line, sizeof line,
           "%d frames, %d live shells (%d made): %.2f us a frame (%.3f%% of the 16683 us frame; target 100 us)\n",
           frames, static_cast<int>(shells), static_cast<int>(made), per_frame, per_frame / 16683.0 * 100.0);
  port_test::write(line);
}
