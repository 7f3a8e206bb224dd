// Benchmark of the fight update: two synthetic fighters that walk and jump in turn (their neutral
// and jump steps stand in for the mode steps not built yet), 100 moving works on lists 0-7,
// N updates of game_move_sub each followed by the round clock and the draw-stack transfer:
// "fight_update_bench [updates]" prints microseconds an update against the 16.68 ms frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "tests/module/player/play_fixture.h"

using namespace play_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

constexpr int32_t walk_frames = 40;
constexpr int32_t jump_speed = 6 << 16;
constexpr int32_t gravity = 1 << 15;
int32_t landings;

// Neutral step 0: walk toward the opponent, then jump after walk_frames frames.
int32_t bench_walk(PLW* p) {
  if (pl_round_end_ck(p, 1) != 0) return 0;
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->opponent_side ? 1 : -1));
  pl_char_move(p);
  if (++p->wk.timer0 >= walk_frames) {
    p->wk.timer0 = 0;
    p->wk.rtn[1] = 3;
    p->wk.rtn[2] = 0;
    p->airborne = -1;
    p->wk.speed_y = jump_speed;
    pl_char_set(p, 0, 18);
  }
  return 0;
}

// Jump step 0: rise and fall, back to neutral on landing.
int32_t bench_jump(PLW* p) {
  p->wk.y += p->wk.speed_y;
  p->wk.speed_y -= gravity;
  pl_char_move(p);
  if (p->wk.y <= 0) {
    p->wk.y = 0;
    p->airborne = 0;
    p->wk.rtn[1] = 0;
    p->wk.rtn[2] = 0;
    pl_char_set(p, 0, 2);
    landings++;
  }
  return 0;
}

void bench_work(WORK* w) {
  w->x += w->speed_x;
  if (w->x_int > 300 || w->x_int < -300) w->speed_x = -w->speed_x;
  w->timer0++;
}

}  // namespace

SCENARIO(fight_update_bench) {
  int updates = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  if (updates < 1) updates = 1;
  Work_init_all_all();
  fresh_play();
  unbind_all();  // the module's own callees: the ones not built yet are holes, as in a fight
  poke(&pl_mv00_tbl__896[0], bench_walk);
  poke(&pl_mv03_tbl__1275[0], bench_jump);
  SYSTEM_WORK* s = sys_work();
  s->round_timer = 99;
  s->timer_type = 3;  // the clock ticks its frame count but never ends the round
  player_work[0].vitality = player_work[1].vitality = 100;
  for (int32_t i = 0; i < 100; i++) {
    WORK* w = Pull_work(nullptr, static_cast<uint32_t>(i % 8), pull_end);
    if (w == nullptr) break;
    w->move = port_slot_of(bench_work);
    w->speed_x = (i + 1) << 14;
    w->shown = 1;
    w->stack = static_cast<int8_t>(i % 8);
  }
  landings = 0;
  int32_t works = 0;
  for (uint32_t l = 0; l < 8; l++) works += Work_chain_ctr[l];
  double start = now_us();
  for (int f = 0; f < updates; f++) {
    game_round_end_ck();
    game_move_sub();
    game_sort_sub();
  }
  double per_update = (now_us() - start) / updates;
  unbind_all();
  Work_init_all_all();
  char line[200];
  snprintf(line, sizeof line,
           "%d updates, 2 fighters (%d jumps), %d works on lists 0-7: %.2f us an update (%.3f%% of the 16683 us frame; "
           "target 500 us)\n",
           updates, static_cast<int>(landings), static_cast<int>(works), per_update, per_update / 16683.0 * 100.0);
  port_test::write(line);
}
