// Benchmark of the battle HUD's steps: work lists 5 and 6 built as the fight's set-up builds them
// (both sides' bars and groove gauges, the base frame, timer, score, round marks, side pictures and
// both sign boards), run for N frames with a moving timer, gauges, MAX and sign events:
// "hud_bench [frames]" prints microseconds a frame against the 16.68 ms frame.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// The groove parts the gauge root asks for: N on side 0 (lamp, three markers, three flashes, bar,
// MAX label, MAX time bar), K on side 1 (lamp, six flames, bar).
void bench_gauge_pull(WORK* root, int32_t kind) {
  PLW* p = hud::plw_at(root->target);
  if (kind == 4) {
    for (uint8_t k = 0; k < 7; k++) piece(&pit01_mv02_n0, 6, p, k);
    for (uint8_t k = 0; k < 3; k++) piece(&pit01_mv02_n1, 6, p, k);
  } else {
    for (uint8_t k = 0; k < 7; k++) piece(&pit01_mv02_k0, 6, p, k);
    piece(&pit01_mv02_k1, 6, p, 0);
  }
}

void side_pieces(PLW* p) {
  for (uint8_t k = 0; k < 4; k++) piece(&pit01_mv00, 5, p, p->side_no, k);
  for (uint8_t k = 0; k < 2; k++) piece(&pit01_mv00, 5, p, p->side_no, 4)->kind[1] = k;
  for (uint8_t k = 0; k < 2; k++) piece(&pit01_mv01, 5, p, p->side_no, k)->shown = 1;
  piece(&pit01_mv02, 6, p);
}

void build_lists() {
  fresh();
  SYSTEM_WORK* s = sys_work();
  s->match_format = 1;
  s->rounds_to_win = 2;
  s->round_timer = 99;
  p2()->cpu = 1;
  p1()->groove_kind = 4;
  p2()->groove_kind = 5;
  for (int32_t k = 0; k < 44; k++) sign_mes_time[k] = 20;
  side_pieces(p1());
  side_pieces(p2());
  for (uint8_t k = 0; k < 6; k++) piece(&pit00_mv, 5, p1(), k);
  piece(&pit02_mv01, 5, p1());
  for (uint8_t k = 0; k < 3; k++) piece(&pit02_mv00, 5, p1(), 0, k);
  score_group(p1(), nullptr);
  piece(&pit02_mv06, 5, p1());
  piece(&pit02_mv05, 5, p1());
  for (uint32_t side = 0; side < 2; side++) {
    for (uint8_t m = 0; m < 2; m++) piece(&pit02_mv07, 5, &player_work[side])->kind[1] = m;
  }
  piece(&pit02_mv08, 5, p1());
  piece(&pit02_mv08, 5, p2());
  make_board(p2());
  make_board(p1());
}

// What the fight does to the watched values in frame f.
void fight_frame(uint32_t f) {
  SYSTEM_WORK* s = sys_work();
  if (f % 60 == 0 && s->round_timer > 0) s->round_timer = static_cast<int16_t>(s->round_timer - 1);
  if (s->round_timer == 0) s->round_timer = 99;
  s->timer_frames = static_cast<int16_t>(60 - f % 60);
  p1()->groove_gauge = static_cast<int16_t>(f % 217);
  p2()->groove_gauge = static_cast<int16_t>((f * 3) % 73);
  p1()->max_timer = f % 600 < 200 ? static_cast<int16_t>(200 - f % 600) : 0;
  p2()->max_timer = f % 900 < 300 ? static_cast<int16_t>(300 - f % 900) : 0;
  if (f % 45 == 0) p1()->blocking = 1;
  if (f % 70 == 0) p2()->reaction_385 = 1;
  p2()->reaction_388 = static_cast<uint8_t>(f % 120 < 40 ? f % 120 / 4 : 0);
  if (f % 150 == 0) efct_req_flag = 1;
}

}  // namespace

SCENARIO(hud_bench) {
  int frames_n = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  if (frames_n < 1) frames_n = 1;
  bind(hud::calls.gauge_pull, &bench_gauge_pull);
  build_lists();
  Work_move(5);
  Work_move(6);  // the roots create their groove parts
  int32_t works = Work_chain_ctr[5] + Work_chain_ctr[6];
  double start = now_us();
  for (int f = 0; f < frames_n; f++) {
    fight_frame(static_cast<uint32_t>(f));
    Work_move(5);
    Work_move(6);
  }
  double per_frame = (now_us() - start) / frames_n;
  unbind(hud::calls.gauge_pull);
  char line[160];
  snprintf(line, sizeof line, "lists 5 and 6, %d works: %.2f us a frame (%.3f%% of the 16683 us frame; target 500 us)\n",
           static_cast<int>(works), per_frame, per_frame / 16683.0 * 100.0);
  port_test::write(line);
}
