// The game-over screen's scene steps (entry from the continue screen, the timed lettering with the
// ranking name entry, the save, the exit) and its pieces.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"

using side_test::fresh_side;
using side_test::release_side;

namespace {

PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// The frames at which the steps of the lettering happened.
struct timeline {
  int32_t letters, halves, last_sub, done, entry;
};

bool has_object(int16_t object) {
  WORK* w[32];
  int32_t n = flow_test::list_works(5, w, 32);
  for (int32_t i = 0; i < n; i++) {
    if (w[i]->frame_no == object) return true;
  }
  return false;
}

timeline run(int32_t name_ends_at) {
  SYSTEM_WORK* s = sys_work();
  timeline t = {};
  for (int32_t f = 1; f <= 2000 && t.done == 0; f++) {
    if (f == name_ends_at) s->name_sides = 0;
    gameover_move();
    if (t.letters == 0 && s->seq_clock == -1) t.letters = f;
    if (t.halves == 0 && has_object(248) && has_object(249)) t.halves = f;
    if (t.entry == 0 && side_test::entry_set.calls != 0) t.entry = f;
    if (t.last_sub == 0 && s->body_step == 6) t.last_sub = f;
    if (s->scene_step == 3) t.done = f;
  }
  return t;
}

}  // namespace

TEST(gameover_screen, lettering_timeline) {
  SYSTEM_WORK* s = fresh_side();
  s->scene_step = 2;
  s->sub_step[1] = 4;
  timeline t = run(0);
  EXPECT_EQ(t.letters, 31);
  EXPECT_EQ(t.halves, 91);
  EXPECT_EQ(t.last_sub, 151);
  EXPECT_EQ(t.done, 391);
  EXPECT_EQ(t.entry, 0);
  EXPECT_EQ(Work_chain_ctr[5], 0);  // cleared at the end
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(s->sub_step[1], 0);
  EXPECT_EQ(s->gameover_timer, 0);

  // The sand storm is the first piece of list 5 when the lettering starts.
  s = fresh_side();
  s->scene_step = 2;
  for (int32_t f = 1; f <= 31; f++) gameover_move();
  ASSERT_EQ(Work_chain_ctr[5], 1);
  EXPECT_EQ(work_at(Work_chain_top[5])->move, port_slot_of(&side_test::rec_sand));

  // A pending name: the entry starts in frame 31, input opens 120 frames later, and the scene
  // waits on the name; the lettering follows.
  s = fresh_side();
  s->scene_step = 2;
  s->joined = 1;
  s->name_sides = 1;
  s->rank_hold = 1;
  t = run(500);
  EXPECT_EQ(t.entry, 31);
  EXPECT_EQ(t.letters, 500);
  EXPECT_EQ(t.halves, 560);
  EXPECT_EQ(t.done, 500 + 120 + 240);
  EXPECT_EQ(s->rank_hold, 0);

  // Joined but nothing to enter: no entry, and the ranking input is released.
  s = fresh_side();
  s->scene_step = 2;
  s->joined = 2;
  s->rank_hold = 1;
  t = run(0);
  EXPECT_EQ(t.entry, 0);
  EXPECT_EQ(t.letters, 31);
  EXPECT_EQ(s->rank_hold, 0);
  release_side();
}

TEST(gameover_screen, entry_from_the_continue_screen) {
  struct row {
    const char* what;
    uint8_t no_boss, continue_ok, past, winner, joined;
    uint8_t id;
    int32_t backdrops;
  };
  const row rows[] = {
      {"from continue", 0, 1, 0, 0, 1, 0, 0},    {"extra stage", 1, 1, 0, 0, 2, 1, 1},
      {"no continues", 0, 0, 0, 0, 3, 0, 1},     {"after the ending", 0, 1, 1, 1, 1, 1, 0},
      {"ending, player 1", 0, 1, 1, 0, 2, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_side();
    s->root_step = 5;
    s->scene_step = 1;
    s->no_boss = r.no_boss;
    s->continue_ok = r.continue_ok;
    s->past_limit = r.past;
    s->demo_winner = static_cast<int8_t>(r.winner);
    s->joined = r.joined;
    p1->result_score = -1234;
    p2->result_score = 5678;
    gameover_init();
    EXPECT_EQ(s->scene_step, 2);
    EXPECT_EQ(s->rank_hold, 1);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(gover_id, r.id);
    EXPECT_EQ(gover_gp, r.id == 0 ? -1234 : 5678);
    EXPECT_EQ(Work_chain_ctr[5], r.backdrops);
  }
  release_side();
}

TEST(gameover_screen, save_and_exit) {
  // No run writes a player's saves.
  setenv("PORT_SAVE_DIR", "/tmp/vexa-module-test-saves", 1);
  SYSTEM_WORK* s = fresh_side();
  s->scene_step = 3;
  side_test::save_answer = 1;
  gameover_save();
  gameover_save();
  EXPECT_EQ(s->scene_step, 3);
  side_test::save_answer = 0;
  gameover_save();
  EXPECT_EQ(s->scene_step, 4);
  EXPECT_EQ(side_test::save_calls, 3);
  release_side();
  unsetenv("PORT_SAVE_DIR");

  for (uint8_t attract = 0; attract < 2; attract++) {
    CASE("attract byte", attract);
    s = fresh_side();
    s->root_step = 5;
    s->scene_step = 4;
    s->flag38 = attract;
    memset(&s->body_step, 0x55, 12);
    s->seq_clock = -1;
    GameoverMainMove();  // the scene machine reaches the step through its table
    EXPECT_EQ(s->root_step, 6);
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(s->attract39, attract != 0 ? 3 : 1);
    uint8_t zero[12] = {};
    EXPECT_EQ(memcmp(&s->body_step, zero, 12), 0);
  }
  release_side();
}

TEST(gameover_screen, lettering_and_points_pieces) {
  fresh_side();
  for (uint32_t i = 0; i < 18; i++) {
    gover_pos[i] = static_cast<float>(i % 9 * 60);
    gover_ang[i] = static_cast<float>(i % 9 * 60);
    gover_scl[i] = static_cast<float>(i % 9 * 60 + 60);
  }
  gemeover_set00();
  WORK* half = work_at(Work_chain_top[5]);  // the second half, made last at the top
  ASSERT_EQ(half->kind[0], 1);
  float start_x = half->pos[0];
  // 60 frames to entry 1, 60 still, 60 to entry 2 with the scale, then hidden and released.
  for (int32_t f = 1; f <= 60; f++) gover_set_move(half);
  EXPECT_EQ(half->shown, 1);
  EXPECT_EQ(half->pos[0], 180.0f);
  EXPECT_EQ(half->pos[2], 300.0f);
  EXPECT_EQ(half->angle[1], 240.0f);
  EXPECT_EQ(start_x, 0.0f);
  for (int32_t f = 1; f <= 60; f++) gover_set_move(half);
  EXPECT_EQ(half->phase, 2);
  EXPECT_EQ(half->pos[0], 180.0f);
  for (int32_t f = 1; f <= 61; f++) gover_set_move(half);
  EXPECT_EQ(half->phase, 3);
  EXPECT_EQ(half->pos[0], 360.0f);
  EXPECT_EQ(half->scale_x, 420.0f);
  EXPECT_EQ(half->shown, 1);
  gover_set_move(half);
  EXPECT_EQ(half->shown, 0);
  gover_set_move(half);
  EXPECT_EQ(Work_chain_ctr[5], 1);

  // A groove-points piece: in over 60 frames, 61 frames still, out over 90.
  fresh_side();
  gover_gp = 0;
  gemeover_set01();
  WORK* w = work_at(Work_chain_top[5]);
  int32_t n = Work_chain_ctr[5];
  int32_t opaque_from = 0, fading_from = 0, hidden_at = 0;
  for (int32_t f = 1; f <= 300 && hidden_at == 0; f++) {
    float before = w->alpha;
    gover_set_move(w);
    if (f == 1) EXPECT_EQ(w->disp_flags & 0x20, 0x20u);
    if (opaque_from == 0 && w->alpha == 1.0f) opaque_from = f;
    if (fading_from == 0 && w->phase == 3 && w->alpha < before) fading_from = f;
    if (w->shown == 0) hidden_at = f;
  }
  EXPECT_EQ(opaque_from, 61);
  EXPECT_EQ(fading_from, 123);
  EXPECT_EQ(hidden_at, 212);
  gover_set_move(w);
  EXPECT_EQ(Work_chain_ctr[5], n - 1);
  release_side();
}
