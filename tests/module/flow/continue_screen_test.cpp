// The continue screen's scene steps (the step after the set-up, the wait on the countdowns, the
// exit to the game over, the return to the game or the select) and its pieces.
#include <stdint.h>
#include <string.h>

#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"

using side_test::fresh_side;
using side_test::release_side;

namespace {

PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// Calls step until the root mode leaves `root`; the number of calls, at most `limit`.
int32_t calls_until_root_changes(void (*step)(), uint8_t root, int32_t limit) {
  for (int32_t n = 1; n <= limit; n++) {
    step();
    if (sys_work()->root_step != root) return n;
  }
  return -1;
}

WORK* piece(uint8_t kind, uint8_t side) {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  w->kind[3] = kind;
  w->char_id = side;
  w->speed_x = 100;
  w->speed_y = 100;
  w->move = port_slot_of(&cont_set_move);
  return w;
}

}  // namespace

TEST(continue_screen, set_up_step) {
  // Without a continue the screen is never made and the game over follows 80 frames later.
  for (uint32_t versus = 0; versus < 2; versus++) {
    CASE("versus", versus);
    SYSTEM_WORK* s = fresh_side();
    s->root_step = 3;
    s->versus = static_cast<uint8_t>(versus);
    s->flag46 = 1;
    load_w.busy = 1;
    continue_init();
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(s->flag46, 1);
    load_w.busy = 0;
    continue_init();
    EXPECT_EQ(s->flag46, 0);
    EXPECT_EQ(s->scene_step, versus != 0 ? 2 : 1);
    EXPECT_EQ(side_test::set00.calls, versus != 0 ? 0 : 1);
    if (versus == 0) continue;
    s->body_step = 4;
    s->sub_step[2] = 7;
    EXPECT_EQ(calls_until_root_changes(ContinueMainMove, 3, 200), 80);  // through its table
    EXPECT_EQ(s->root_step, 5);
    EXPECT_EQ(s->scene_step, 1);
    EXPECT_EQ(s->rank_hold, 1);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->sub_step[2], 0);
  }
  release_side();
}

TEST(continue_screen, waiting_on_the_countdowns) {
  struct row {
    const char* what;
    uint8_t counting;
    int16_t count1, count2;
    uint8_t shown;
  };
  const row rows[] = {{"player 1", 1, 6, 9, 5}, {"player 2", 2, 6, 9, 8}, {"equal", 3, 4, 4, 3},
                      {"higher", 3, 7, 4, 6}, {"count 1", 1, 1, 0, 0}, {"count 0", 2, 5, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_side();
    s->scene_step = 1;
    s->cont_side = r.counting;
    s->cont_count = 99;
    p1->continue_count = r.count1;
    p2->continue_count = r.count2;
    continue_move();
    EXPECT_EQ(s->scene_step, 1);
    EXPECT_EQ(s->cont_count, r.shown);
  }
  // Nobody counts any more: the exit. A start press: the return, voice 7.
  SYSTEM_WORK* s = fresh_side();
  s->scene_step = 1;
  continue_move();
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(cont_cnt, 80);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(s->rank_hold, 1);
  s = fresh_side();
  flow_test::watch_sounds();
  s->scene_step = 1;
  s->cont_side = 1;
  s->challenger = 1;
  continue_move();
  EXPECT_EQ(s->scene_step, 3);
  EXPECT_EQ(cont_cnt, 80);
  EXPECT_EQ(s->flag46, 1);
  ASSERT_EQ(flow_test::sound_count, 1);
  EXPECT_EQ(flow_test::sounds[0].code, 51);
  EXPECT_EQ(flow_test::sounds[0].id, 7);
  flow_test::unwatch_sounds();
  release_side();
}

TEST(continue_screen, return_to_the_game_or_the_select) {
  struct row {
    const char* what;
    uint8_t option, at_stage, pressed, sides_in, mode;
    uint8_t root;
    int32_t human;  // side given to next_stage_set, -1 none
  };
  const row rows[] = {
      {"player 1 plays on", 1, 1, 1, 0, 0, 2, 0},
      {"player 2 plays on", 1, 2, 2, 0, 1, 2, 1},
      {"both human", 1, 3, 2, 1, 0, 2, -1},
      {"option off", 0, 1, 1, 0, 0, 0, -1},
      {"was not human", 1, 2, 1, 0, 0, 0, -1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_side();
    s->root_step = 3;
    s->scene_step = 3;
    s->continue_opt = r.option;
    s->sides_at_stage = r.at_stage;
    s->challenger = r.pressed;
    s->sides_in = r.sides_in;
    s->game_mode = r.mode;
    s->base_level = 6;
    s->boss_set = 7;
    s->no_boss = 1;
    s->join_hold = 1;
    s->rank_hold = 1;
    s->sub_step[0] = 2;
    p1->team_order[1] = 9;
    p2->team_member = 2;
    p2->stages_cleared = 3;
    cont_cnt = 80;
    EXPECT_EQ(calls_until_root_changes(continue_cont, 3, 200), 80);
    EXPECT_EQ(s->root_step, r.root);
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(s->rank_hold, 0);
    EXPECT_EQ(s->sub_step[0], 0);
    EXPECT_EQ(side_test::next_stage.calls, r.human >= 0 ? 1 : 0);
    if (r.root != 2) {
      EXPECT_EQ(s->challenger, r.pressed);
      EXPECT_EQ(s->no_boss, 1);
      continue;
    }
    EXPECT_EQ(s->sides_in, r.sides_in | r.pressed);
    EXPECT_EQ(s->challenger, 0);
    EXPECT_EQ(s->no_boss, 0);
    EXPECT_EQ(s->join_hold, 0);
    EXPECT_EQ(s->boss_set, r.mode == 0 ? 6 : 7);
    EXPECT_EQ(p1->team_order[1], 1);
    EXPECT_EQ(p2->team_member, 0);
    if (r.human < 0) continue;
    EXPECT_EQ(side_test::next_stage.last, &player_work[r.human]);
    const PLW& other = player_work[1 - r.human];
    EXPECT_EQ(side_test::colour_calls[1 - r.human], 3);
    EXPECT_EQ(side_test::colour_calls[r.human], 0);
    for (int32_t k = 0; k < 3; k++) EXPECT_EQ(other.team_colour[k], 20 + 10 * (1 - r.human) + k);
  }
  release_side();
}

TEST(continue_screen, pieces_show_the_count_and_answer_the_press) {
  // The count digit: the shown side's count less one, 1 and 0 the base; its voice as a count
  // begins.
  struct row {
    int16_t count, frames;
    int32_t object, voice;
  };
  const row rows[] = {{10, 80, 109, 0}, {6, 120, 105, 1}, {6, 119, 105, 0}, {3, 120, 102, 2},
                      {2, 120, 101, 3}, {1, 120, 100, 0}, {0, 120, 100, 4}};
  for (const row& r : rows) {
    CASE("count", r.count);
    SYSTEM_WORK* s = fresh_side();
    flow_test::watch_sounds();
    s->scene_step = 1;
    s->cont_side = 3;
    p1->continue_count = r.count;
    p2->continue_count = r.count;  // equal: player 2's shows
    p2->continue_frames = r.frames;
    WORK* w = piece(0, 0);
    cont_set_move(w);
    EXPECT_EQ(w->shown, 1);
    cont_set_move(w);
    EXPECT_EQ(w->char_id, 1);
    EXPECT_EQ(w->frame_no, r.object);
    EXPECT_EQ(w->speed_y, r.object);
    EXPECT_EQ(flow_test::sound_count, r.voice != 0 ? 1 : 0);
    if (r.voice != 0) EXPECT_EQ(flow_test::sounds[0].id, r.voice);
    flow_test::unwatch_sounds();
  }

  // Player 1 presses start: its pieces stop and light up; player 2's fade and go.
  SYSTEM_WORK* s = fresh_side();
  s->scene_step = 1;
  s->cont_side = 0;
  WORK* panel = piece(1, 0);
  WORK* digit = piece(0, 0);
  digit->owner = port_addr(panel);
  WORK* other = piece(2, 1);
  other->owner = port_addr(panel);
  Work_move(5);
  Work_move(5);
  other->speed_y = 104;
  s->scene_step = 3;
  s->challenger = 1;
  p1->continue_count = 5;
  Work_move(5);
  EXPECT_EQ(panel->phase, 4);
  EXPECT_EQ(panel->timer0, 80);
  EXPECT_EQ(digit->phase, 4);
  EXPECT_EQ(digit->timer0, 10);
  EXPECT_EQ(other->phase, 2);
  EXPECT_EQ(other->speed_y, 100);  // back to its base
  ASSERT_EQ(Work_chain_ctr[5], 5);
  WORK* flashes[5];
  flow_test::list_works(5, flashes, 5);
  EXPECT_EQ(flashes[3]->speed_y, 254);  // the panel's
  EXPECT_EQ(flashes[4]->speed_y, 100 + 40);  // the digit's current picture lit
  EXPECT_EQ(flashes[4]->owner, port_addr(panel));
  int32_t frames = 1;
  while (other->shown != 0 || other->phase != 3) {
    if (++frames > 200) break;
    cont_set_0002(other);
  }
  EXPECT_EQ(frames, 81);
  cont_set_0002(other);
  EXPECT_EQ(Work_chain_ctr[5], 4);  // released

  // The flash (its first step ran in the pass that made it): 10 frames lit, then 20 frames
  // fading, then hidden and released.
  WORK* f = flashes[3];
  EXPECT_EQ(f->shown, 1);
  int32_t hidden_at = 0;
  for (int32_t n = 1; n <= 40 && hidden_at == 0; n++) {
    cont_set_0003(f);
    if (n == 10) {
      EXPECT_EQ(f->alpha, 1.0f);
      EXPECT_EQ(f->disp_flags & 0x20, 0x20u);
    }
    if (f->phase == 3) hidden_at = n;
  }
  EXPECT_EQ(hidden_at, 31);
  EXPECT_EQ(f->shown, 0);
  EXPECT_TRUE(f->alpha < 0.05f && f->alpha > -0.01f);
  cont_set_0003(f);
  EXPECT_EQ(Work_chain_ctr[5], 3);
  release_side();
}
