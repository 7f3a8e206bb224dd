// A whole arcade match through the game scene's step table: stage start, presentation, the
// fight body's eight steps and the win demo, with only the outside routines stood in.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "tests/module/flow/match_fixture.h"
#include "tests/module/framework/module_test.h"

using match_test::answer;
using match_test::trace;

namespace {

namespace sc = scene_call;

uint32_t fight_frames;

void picks_order(PLW* p) { sys_work()->sub_step[1] |= static_cast<uint8_t>(1u << p->side_no); }
// The KO comes in the fight's tenth frame.
void round_clock() {
  if (++fight_frames == 10) sys_work()->round_over = 1;
}
void player_1_wins() {
  SYSTEM_WORK* s = sys_work();
  s->winner = 0;
  s->match_won = 1;
  s->result = 0;
}
void nothing() {}
int32_t no_result(int32_t) { return 0; }

}  // namespace

TEST(match_run, an_arcade_match_from_stage_start_to_the_win_demo) {
  SYSTEM_WORK* s = match_test::fresh_match();
  scene_test::stand_in(match_call::oder_sel_sub, picks_order);
  scene_test::stand_in(sc::game_round_end_ck, round_clock);
  scene_test::stand_in(sc::game_round_next, player_1_wins);
  scene_test::stand_in(sc::nando_move, nothing);
  scene_test::stand_in(sc::rimtaso_pull, nothing);
  scene_test::stand_in(sc::CS_PauseCheck, nothing);
  scene_test::stand_in(sc::dm09_result_set, no_result);
  answer.score_ck = 1;
  CS_Pause_Work[0] = 0;
  SystemSleep = 0;
  fight_frames = 0;
  s->root_step = 2;
  s->sides_in = 1;
  s->joined = 1;
  s->timer_type = 3;
  player_work[1].cpu = 1;

  char steps[256] = "0.0";
  uint32_t frames = 0;
  uint8_t scene = 0, body = 0;
  while (frames < 5000 && !trace.has("WinDemo(0)")) {
    trace.clear();
    GameTransReset();
    scene_dispatch(game_main_jmp__41, s->scene_step, "game_main_jmp__41");
    frames++;
    if (s->scene_step != scene || s->body_step != body) {
      scene = s->scene_step;
      body = s->body_step;
      size_t n = strlen(steps);
      snprintf(steps + n, sizeof steps - n, " %u.%u", scene, body);
    }
  }
  EXPECT_STREQ(steps, "0.0 1.0 1.1 1.2 1.3 1.4 1.5 2.0 2.1 2.2 2.3 2.4 2.5 2.6 2.7 3.0");
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(fight_frames, 10u);
  EXPECT_EQ(player_work[0].stages_cleared, 1);
  EXPECT_TRUE(trace.has("WinDemo(0)"));
  // Stage start 1; presentation: set-up 1, title 174, team order 1 + 61, introduction 555 (from
  // 175 to 730), fade 1, hand-over 1; fight body: load, set-up, release 3, round call 152, fight
  // 10, wait 1, boards 542 (from 316 for a decided match), exit 1; the win demo's first frame.
  EXPECT_EQ(frames, 1u + (1u + 174u + 62u + 555u + 1u + 1u) + (3u + 152u + 10u + 1u + 542u + 1u) + 1u);
  match_test::end_match();
  scene_test::release(match_call::oder_sel_sub);
  scene_test::release(sc::game_round_end_ck);
  scene_test::release(sc::game_round_next);
  scene_test::release(sc::nando_move);
  scene_test::release(sc::rimtaso_pull);
  scene_test::release(sc::CS_PauseCheck);
  scene_test::release(sc::dm09_result_set);
}
