// The continue and game-over transitions of a player, the side a continue work shows, the fade
// and the number's flight, the countdown digit, and the works of the two screens.
#include <stdint.h>
#include <string.h>

#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_game;

namespace {

// The index in player_work is the side number, so p1 is side 0 and p2 side 1.
PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// Reaches a float of a work by its byte offset. The offset must be that of a float in WORK, since
// nothing here checks it.
float& f32(WORK* w, uint32_t offset) { return *reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(w) + offset); }

// List 5's works in the order they were made (each was put at the top).
int32_t made_at_top(WORK** out, int32_t max) {
  WORK* top[32];
  int32_t n = flow_test::list_works(5, top, 32);
  // The newest work heads the list, so it is read from the far end: with n = 2, out[0] takes
  // top[1], the first one made.
  for (int32_t i = 0; i < n && i < max; i++) out[i] = top[n - 1 - i];
  // The full number of works, even if it is above max and out got fewer, so a caller can compare
  // it with the count it expects.
  return n;
}

}  // namespace

TEST(continue_gameover, continue_and_over_transitions) {
  fresh_game();
  p1->saved_score = 250000;
  p1->score = 1;
  p1->wins = 4;
  p1->survival_wins = 12;
  p1->continue_1390 = 7;
  // Eleven continues go past the limit: the counter reaches 9 at i = 8 and must stay there for the
  // last two.
  for (int32_t i = 0; i < 11; i++) {
    CASE("continue", i);
    // Set back to 255 each time, so every single continue has to lower it and not just the first.
    nando_point = 255;
    to_continue_init(p1);
    EXPECT_EQ(p1->continues, i < 9 ? i + 1 : 9);
    EXPECT_TRUE(nando_point < 255);  // every continue costs difficulty points
  }
  // The score goes back to the saved one, not to 0, while both win counters are cleared.
  EXPECT_EQ(p1->score, 250000u);
  EXPECT_EQ(p1->wins, 0);
  EXPECT_EQ(p1->survival_wins, 0);
  EXPECT_EQ(p1->continue_1390, 0);

  p1->participation = 0x0501;  // state 1 with a sub-step
  to_continue_sub(p1);
  // The whole field is written, so the 5 in the high byte goes away together with the old state.
  EXPECT_EQ(p1->participation, 2);
  EXPECT_EQ(p1->continue_count, 10);
  EXPECT_EQ(p1->continue_frames, 80);
  to_over_sub(p1);
  EXPECT_EQ(p1->participation, 3);
  // The counter stood at 9 after the loop above; the game over clears it.
  EXPECT_EQ(p1->continues, 0);
  EXPECT_EQ(p1->game_over[0], 10);
  EXPECT_EQ(p1->game_over[1], 10);
}

TEST(continue_gameover, side_of_a_continue_work) {
  struct row {
    // Which sides are counting: 1 or 2 names a single player, 3 is both and 0 is nobody. With
    // both, the higher count wins and a tie goes to side 1.
    uint8_t k;
    int16_t count1, count2;
    // The work's own side, used only when nobody counts. In the other rows it is the opposite of
    // the expected side, so falling back on it would fail.
    uint8_t own;
    int32_t side;
  };
  const row rows[] = {{3, 5, 5, 0, 1}, {3, 6, 5, 1, 0}, {3, 4, 5, 0, 1}, {1, 0, 9, 1, 0},
                      {2, 9, 0, 0, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    SYSTEM_WORK* s = fresh_game();
    s->cont_side = r.k;
    p1->continue_count = r.count1;
    p2->continue_count = r.count2;
    WORK w = {};
    w.char_id = r.own;
    EXPECT_EQ(cont_player_id_return(&w), r.side);
  }
}

TEST(continue_gameover, countdown_digit_of_the_frames) {
  SYSTEM_WORK* s = fresh_game();
  // Player 2 counts, so the frames are read from p2 and the work's side must turn to 1.
  s->cont_side = 2;
  const int16_t frames[] = {120, 57, 9, 0};
  const float div[] = {10.0f, 10.0f, 1.0f, 10.0f};
  const int32_t digit[] = {2, 5, 9, 0};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("frames", frames[i]);
    p2->continue_frames = frames[i];
    WORK w = {};
    w.speed_x = 100;
    // The divisor that picks the decimal place, at byte 112 of the work. 120 / 10 = 12 shows its
    // last digit 2, 57 / 10 is cut to 5, and 9 / 1 shows 9.
    f32(&w, 112) = div[i];
    cont_set_0002_sub(&w);
    EXPECT_EQ(w.char_id, 1);
    // The base picture in speed_x plus the digit; the sum goes to both speed_y and frame_no.
    EXPECT_EQ(w.speed_y, 100 + digit[i]);
    EXPECT_EQ(w.frame_no, 100 + digit[i]);
    EXPECT_EQ(w.model, port_addr(&model_work[5]));
  }
}

TEST(continue_gameover, fade_runs_eighty_calls) {
  continue_ang[8] = 80.0f;
  WORK w = {};
  // Starts above the first alpha expected, so the first call passes the test for a falling value.
  float alpha = 2.0f;
  for (int32_t i = 1; i <= 79; i++) {
    CASE("call", i);
    EXPECT_EQ(cont_fade_move(&w), 0);
    EXPECT_TRUE(w.alpha < alpha && w.alpha > 0.0f);
    alpha = w.alpha;
  }
  EXPECT_EQ(w.angle[1], 79.0f);  // one degree a call toward 80
  EXPECT_EQ(w.disp_flags & 0x20, 0x20u);
  EXPECT_EQ(cont_fade_move(&w), 1);
  EXPECT_EQ(w.alpha, 0.0f);
  // The call that ends the fade no longer turns the work, so the angle stops one degree short of
  // its target.
  EXPECT_EQ(w.angle[1], 79.0f);
  EXPECT_EQ(cont_fade_move(&w), 1);
}

TEST(continue_gameover, number_flies_four_hundred_calls) {
  // Over 400 calls these targets come to 1, 2, -1 and 0.5 a call, amounts a float adds without
  // rounding, so the end can be compared for equality.
  continue_pos[3] = 400.0f;
  continue_pos[4] = 800.0f;
  continue_pos[5] = -400.0f;
  continue_ang[4] = 200.0f;
  WORK w = {};
  for (int32_t i = 1; i <= 400; i++) cont_num_move(&w);
  EXPECT_EQ(w.pos[0], 400.0f);
  EXPECT_EQ(w.pos[1], 800.0f);
  EXPECT_EQ(w.pos[2], -400.0f);
  EXPECT_EQ(w.angle[1], 200.0f);
  EXPECT_EQ(w.rtn[2], 1);
  cont_num_move(&w);
  // The call after the arrival moves on to the next step and leaves the position alone.
  EXPECT_EQ(w.rtn[2], 2);
  EXPECT_EQ(w.pos[0], 400.0f);
}

TEST(continue_gameover, continue_screen_works) {
  fresh_game();
  // Position and angle entries hold their own index, so a 9 or an 11 read back names the entry
  // used.
  for (uint32_t i = 0; i < 12; i++) continue_pos[i] = continue_ang[i] = static_cast<float>(i);
  continue_fade();
  WORK* fade = work_at(Work_chain_end[5]);
  EXPECT_EQ(fade->alpha, 0.5f);
  EXPECT_EQ(fade->pos[2], -12.0f);
  EXPECT_EQ(fade->disp_flags, 0x40421u);
  EXPECT_EQ(fade->shown, 1);

  // Pulled into list 3, so it does not add to the three works counted in list 5 at the end.
  WORK* owner = Pull_work(nullptr, 3, pull_end);
  WORK digit = {};
  digit.owner = port_addr(owner);
  digit.speed_y = 7;
  continue_set01(&digit);
  WORK* lit = work_at(Work_chain_end[5]);
  // The digit's picture 7 plus 40 is its lit one.
  EXPECT_EQ(lit->speed_x, 47);
  EXPECT_EQ(lit->speed_y, 47);
  EXPECT_EQ(lit->frame_no, 47);
  EXPECT_EQ(lit->owner, port_addr(owner));
  // Bytes 188 to 191 hold the address of a place inside the owner, 192 bytes from its start, so
  // the owner has to outlive this work.
  EXPECT_EQ(*reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(lit) + 188), port_addr(owner) + 192);
  EXPECT_EQ(lit->kind[3], 3);
  EXPECT_EQ(lit->shown, 0);
  EXPECT_EQ(lit->disp_flags, 0x100Fu);
  EXPECT_EQ(lit->pos[0], 9.0f);
  EXPECT_EQ(lit->angle[2], 11.0f);
  continue_set02(owner);
  EXPECT_EQ(work_at(Work_chain_end[5])->speed_x, 254);
  EXPECT_EQ(Work_chain_ctr[5], 3);
}

TEST(continue_gameover, game_over_title_halves) {
  fresh_game();
  for (uint32_t i = 0; i < 18; i++) gover_pos[i] = gover_ang[i] = gover_scl[i] = static_cast<float>(i);
  gemeover_set00();
  WORK* w[4];
  ASSERT_EQ(made_at_top(w, 4), 2);
  EXPECT_EQ(w[0]->frame_no, 248);
  EXPECT_EQ(w[1]->frame_no, 249);
  EXPECT_EQ(w[1]->speed_x, 249);
  EXPECT_EQ(w[0]->kind[0], 0);
  EXPECT_EQ(w[1]->kind[0], 1);
  // The second half reads its values from entry 9 on: x from 9, the y scale from 10 and the third
  // angle from 11.
  EXPECT_EQ(w[1]->pos[0], 9.0f);
  EXPECT_EQ(w[1]->angle[2], 11.0f);
  EXPECT_EQ(w[1]->scale_y, 10.0f);
  EXPECT_EQ(w[0]->disp_flags, 0x15u);
}

TEST(continue_gameover, groove_points_display) {
  for (uint32_t k = 0; k < 8; k++) gp_model_no[k] = static_cast<int32_t>(60 + k);
  struct row {
    int32_t gp;
    // Minus sign 157 if the value is negative, seven digits as 110 plus the digit, then 158.
    // Higher places are dropped: 12345678 shows 2345678. The lowest int32_t, whose magnitude does
    // not fit the type, still shows 7483648.
    int32_t models[9];  // after the eight labels
    int32_t count;
  };
  const row rows[] = {
      {-1234, {157, 110, 110, 110, 111, 112, 113, 114, 158}, 9},
      {12345678, {112, 113, 114, 115, 116, 117, 118, 158, 0}, 8},
      {0, {110, 110, 110, 110, 110, 110, 110, 158, 0}, 8},
      {-2147483647 - 1, {157, 117, 114, 118, 113, 116, 114, 118, 158}, 9},
  };
  for (const row& r : rows) {
    CASE("points", r.gp);
    fresh_game();
    gover_gp = r.gp;
    gemeover_set01();
    WORK* w[32];
    ASSERT_EQ(made_at_top(w, 32), 8 + r.count);
    for (int32_t k = 0; k < 8; k++) EXPECT_EQ(w[k]->frame_no, 60 + k);
    for (int32_t k = 0; k < r.count; k++) EXPECT_EQ(w[8 + k]->frame_no, r.models[k]);
    EXPECT_EQ(w[0]->scale_x, 0.63f);
    EXPECT_EQ(w[0]->rgb[2], 0.0f);
    EXPECT_EQ(w[9]->rgb[2], 1.0f);
    // The closing piece keeps its place whether or not a minus sign was made before it.
    EXPECT_EQ(w[8 + r.count - 1]->pos[0], 3.496f);
    EXPECT_EQ(w[3]->kind[3], 1);
  }
  // No display in versus, survival or the entries without participation.
  for (uint32_t i = 0; i < 3; i++) {
    CASE("off", i);
    SYSTEM_WORK* s = fresh_game();
    if (i == 0) s->versus = 1;
    if (i == 1) s->game_mode = 1;
    if (i == 2) s->no_part = 1;
    gemeover_set01();
    EXPECT_EQ(Work_chain_ctr[5], 0);
  }
  // A nearly full pool: as many pieces as there are works, then nothing.
  fresh_game();
  while (Work_free_ctr > 3) Pull_work(nullptr, 0, pull_end);
  gover_gp = 5;
  gemeover_set01();
  // Eight labels and eight more pieces would be needed for 5 points, but just the three free works
  // are used.
  EXPECT_EQ(Work_chain_ctr[5], 3);
  EXPECT_EQ(Work_free_ctr, 0);
}
