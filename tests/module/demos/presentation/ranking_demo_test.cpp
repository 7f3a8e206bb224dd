// The ranking demo's steps: the set-up's loads by variant, the rows every 32 frames with the
// pauses at the newest entries, the hold with its music fade, and the turn to the next type.
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/ranking.h"
#include "tests/module/demos/presentation/after_match_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace after_match_test;

namespace {

void rank_frame() {
  frame_now++;
  Ranking_demo(0);
}

SYSTEM_WORK* fresh_ranking(uint8_t round) {
  SYSTEM_WORK* s = fresh_after_match();
  memset(RankingWork, 0, sizeof RankingWork);
  s->main_step = 1;
  s->flag38 = round;
  return s;
}

int32_t frames_until_step(uint8_t step, int32_t limit) {
  int32_t n = 0;
  while (sys_work()->root_step != step && n < limit) {
    rank_frame();
    n++;
  }
  return n;
}

// The rows written, in order, and the frames they came on.
int32_t rows(int32_t* row, int32_t* frame, int32_t max) {
  int32_t n = 0;
  for (int32_t i = 0; i < event_count && n < max; i++) {
    if (strcmp(events[i].what, "rank_name") != 0) continue;
    row[n] = events[i].a;
    frame[n++] = events[i].frame;
  }
  return n;
}

const event* nth(const char* what, int32_t k) {
  for (int32_t i = 0; i < event_count; i++)
    if (strcmp(events[i].what, what) == 0 && k-- == 0) return &events[i];
  return nullptr;
}

}  // namespace

TEST(ranking_demo, rows_every_32_frames_then_the_pause_with_the_end_and_the_hold) {
  SYSTEM_WORK* s = fresh_ranking(0);
  rank_frame();
  EXPECT_EQ(s->root_step, 1);
  EXPECT_EQ(first("load_req")->a, 34);
  EXPECT_EQ(frames_of("load_req"), 1);
  EXPECT_EQ(first("load_set")->a, 10);
  EXPECT_EQ(first("stream")->a, 25);
  EXPECT_EQ(s->wait_long, 10);
  EXPECT_EQ(s->screen_sub, 10);
  int32_t start = frame_now;
  EXPECT_EQ(frames_until_step(2, 2000), 506);
  int32_t row[16], at[16];
  ASSERT_EQ(rows(row, at, 16), 10);
  for (int32_t i = 0; i < 10; i++) {
    CASE("row", i);
    EXPECT_EQ(row[i], 10 - i);
    EXPECT_EQ(at[i], start + 1 + 32 * i);
  }
  CASE(nullptr, 0);
  // No new entry: the group pause comes with the end of the rows, on the frame +18 reaches -3.
  ASSERT_EQ(frames_of("groove"), 1);
  EXPECT_EQ(first("groove")->frame, start + 1 + 32 * 12);
  EXPECT_EQ(static_cast<uint32_t>(first("groove")->a), port_addr(rank_shown_block()) + 320);
  EXPECT_EQ(first("groove")->b, 0);
  EXPECT_EQ(s->wait_long, -3);
  EXPECT_EQ(s->screen_sub, -2);
  EXPECT_EQ(s->gameover_timer, 780);
  EXPECT_EQ(s->screen_step, 0);
  // The hold: the music fades exactly 60 frames before the hand-back.
  int32_t hold = frame_now;
  EXPECT_EQ(frames_until_step(3, 2000), 780);
  ASSERT_EQ(frames_of("fade_out"), 1);
  EXPECT_EQ(first("fade_out")->a, 30);
  EXPECT_EQ(first("fade_out")->frame + 60, frame_now);
  EXPECT_EQ(first("fade_out")->frame, hold + 720);
  s->sub_step[0] = 9;
  rank_frame();
  EXPECT_EQ(s->main_step, 2);
  EXPECT_EQ(s->root_step, 0);
  EXPECT_EQ(s->sub_step[0], 0);
  EXPECT_EQ(s->flag38, 1);
  EXPECT_EQ(frames_of("stop"), 1);
  release_after_match();
}

TEST(ranking_demo, the_newest_entries_pause_the_rows_of_their_group) {
  SYSTEM_WORK* s = fresh_ranking(0);
  s->flag88 = 1;
  RANK_ENTRY* t = rank_shown_block();
  t[4].named = 1;
  t[7].named = 1;
  t[10].named = 1;  // cleared by the set-up
  rank_frame();
  EXPECT_EQ(t[10].named, 0);
  int32_t start = frame_now;
  EXPECT_EQ(frames_until_step(2, 3000), 506 + 121);
  int32_t row[16], at[16];
  ASSERT_EQ(rows(row, at, 16), 10);
  // The group of rows 5-9 pauses after row 3 has been written, for 120 frames and one more.
  const event* g = nth("groove", 0);
  ASSERT_TRUE(g != nullptr);
  EXPECT_EQ(g->b, 5);
  EXPECT_EQ(g->frame, at[7]);
  EXPECT_EQ(row[7], 3);
  EXPECT_EQ(at[8] - at[7], 121 + 32);
  EXPECT_EQ(at[7], start + 1 + 32 * 7);
  // Then the group of rows 0-4 for the row 4 still marked, with the end.
  g = nth("groove", 1);
  ASSERT_TRUE(g != nullptr);
  EXPECT_EQ(g->b, 0);
  EXPECT_EQ(frames_of("groove"), 2);
  for (int32_t r = 0; r <= 10; r++) {
    CASE("flag of row", r);
    EXPECT_EQ(t[r].named, 0);
  }
  release_after_match();
}

TEST(ranking_demo, the_wins_variant_loads_the_play_demo_and_its_extra_scene_once) {
  struct variant_case {
    uint8_t extra_state;
    int32_t loads;
    uint8_t extra_after;
  } cases[] = {{1, 3, 2}, {2, 1, 2}, {0, 1, 0}};
  for (const variant_case& c : cases) {
    CASE("+85", c.extra_state);
    SYSTEM_WORK* s = fresh_ranking(1);
    s->flag85 = c.extra_state;
    player_work[0].sel_char = 4;
    player_work[1].sel_char = 9;
    rank_frame();
    EXPECT_EQ(frames_of("load_req"), c.loads);
    EXPECT_EQ(first("load_req")->a, 0);
    if (c.loads == 3) {
      EXPECT_EQ(nth("load_req", 1)->a, 2);
      EXPECT_EQ(nth("load_req", 2)->a, 35);
    }
    EXPECT_EQ(s->flag85, c.extra_after);
    ASSERT_EQ(frames_of("player"), 2);
    EXPECT_EQ(nth("player", 0)->a, 0);
    EXPECT_EQ(nth("player", 0)->b, 4);
    EXPECT_EQ(nth("player", 1)->a, 1);
    EXPECT_EQ(nth("player", 1)->b, 9);
  }
  release_after_match();
}

TEST(ranking_demo, the_hand_back_turns_the_type_every_second_ranking) {
  SYSTEM_WORK* s = fresh_ranking(0);
  rank_type_tbl__131[0] = 2;
  rank_type_tbl__131[1] = 0;
  rank_type_tbl__131[2] = 1;
  static const uint8_t types[6][2] = {{0, 0}, {1, 0}, {1, 0}, {2, 1}, {2, 1}, {0, 2}};
  for (int32_t k = 0; k < 6; k++) {
    CASE("ranking", k);
    s->root_step = 3;
    s->main_step = 1;
    rank_frame();
    EXPECT_EQ(s->main_step, 2);
    EXPECT_EQ(s->flag38, k + 1);
    EXPECT_EQ(s->flag90, types[k][0]);
    EXPECT_EQ(s->flag88, types[k][1]);
  }
  CASE(nullptr, 0);
  // An index past the table starts the types again.
  s->flag90 = 250;
  s->flag38 = 1;
  s->root_step = 3;
  rank_frame();
  EXPECT_EQ(s->flag90, 0);
  EXPECT_EQ(s->flag88, 2);
  release_after_match();
}

TEST(ranking_demo, a_type_outside_the_eight_tables_shows_the_groups_first) {
  struct block_case {
    uint8_t round, type;
    uint32_t table;
  } cases[] = {{0, 2, 2}, {1, 2, 5}, {1, 4, 7}, {1, 5, 3}, {0, 8, 0}, {0, 200, 0}};
  for (const block_case& c : cases) {
    CASE("type", c.round * 1000 + c.type);
    SYSTEM_WORK* s = fresh_ranking(c.round);
    s->flag88 = c.type;
    EXPECT_EQ(port_addr(rank_shown_block()), port_addr(RankingWork) + 352 * c.table);
  }
  release_after_match();
}
