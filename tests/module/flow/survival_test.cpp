// Survival: the blocks of ten opponents and the stage choice, the bound on draws that cannot
// change, the recovery after a win and its refill, the time display's numbers and format check.
#include <stdint.h>
#include <string.h>

#include "game/flow/survival.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_game;
using flow_test::hole_calls;

namespace {

PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// Opponent ids are 1 to 40 in the first forty entries and 0x28 to 0x2f in the last eight, so an id
// tells which group it was drawn from. The fixed lines, four of 48, hold their own index.
void pools() {
  for (uint32_t i = 0; i < 48; i++) em_id_tbl[i] = static_cast<uint8_t>(i < 40 ? i + 1 : 0x28 + (i - 40));
  for (uint32_t i = 0; i < 192; i++) survival_em_tbl[i] = static_cast<uint8_t>(i);
}

// Compares the first nine only: the tenth opponent comes from the special group and is checked by
// itself.
bool block_distinct() {
  for (int i = 0; i < 9; i++)
    for (int j = i + 1; j < 9; j++)
      if (next_pl_work[i] == next_pl_work[j]) return false;
  return true;
}

}  // namespace

TEST(survival, blocks_of_ten_opponents) {
  pools();
  SYSTEM_WORK* s = fresh_game();
  // Format 1 plays blocks of ten drawn at random; format 0 reads the fixed lines.
  s->match_format = 1;
  RndInit();
  // A marker no draw can produce, to show that stage 0 does not copy a block over the old one.
  memset(old_pl_work, 0xEE, 10);
  p2->team_char[3] = 0x33;
  p1->stages_cleared = 0;
  suv_stage_set(p1);  // stage 0: a block, the old one untouched
  EXPECT_EQ(old_pl_work[0], 0xEE);
  EXPECT_TRUE(block_distinct());
  EXPECT_EQ(p2->team_char[0], next_pl_work[0]);
  EXPECT_EQ(p2->team_count, 1);
  EXPECT_EQ(p2->team_extra[0], 1);
  EXPECT_EQ(p2->team_order[0], 0);
  // Survival opponents come alone, so slots 1 and 2 are emptied with 0xFF.
  EXPECT_EQ(p2->team_char[1], 0xFF);
  EXPECT_EQ(p2->team_extra[2], 0xFF);
  EXPECT_EQ(p2->team_char[3], 0x33);  // slot 3 keeps its values
  EXPECT_EQ(p2->face_variant, p2->team_groove > 2 ? 1 : 0);

  uint8_t first[10];
  memcpy(first, next_pl_work, 10);
  p1->stages_cleared = 7;
  suv_stage_set(p1);  // inside a block: no new one
  EXPECT_EQ(memcmp(first, next_pl_work, 10), 0);
  EXPECT_EQ(p2->team_char[0], next_pl_work[7]);

  // At each tenth stage the finished block must be saved to old_pl_work before the new one
  // overwrites it.
  for (int32_t n = 10; n <= 40; n += 10) {
    CASE("stage", n);
    memcpy(first, next_pl_work, 10);
    p1->stages_cleared = static_cast<uint8_t>(n);
    suv_stage_set(p1);
    EXPECT_EQ(memcmp(first, old_pl_work, 10), 0);
    EXPECT_TRUE(block_distinct());
    // The block starting at stage 40 takes its tenth opponent from a narrower choice than the
    // blocks before it.
    if (n == 40) EXPECT_TRUE(next_pl_work[9] == 0x2d || next_pl_work[9] == 0x2e);
    else EXPECT_TRUE(next_pl_work[9] >= 0x28 && next_pl_work[9] <= 0x2d);
  }
  memcpy(first, next_pl_work, 10);
  p1->stages_cleared = 50;
  suv_stage_set(p1);
  // At 50 the count starts again from 0, and the opponent is the first of a new block.
  EXPECT_EQ(p1->stages_cleared, 0);
  EXPECT_EQ(memcmp(first, old_pl_work, 10), 0);
  EXPECT_EQ(p2->team_char[0], next_pl_work[0]);
}

TEST(survival, stages_change_and_special_opponents_move_the_stage) {
  pools();
  SYSTEM_WORK* s = fresh_game();
  s->match_format = 0;
  RndInit();
  for (int32_t i = 0; i < 40; i++) {
    CASE("draw", i);
    // A stage equal to the last one is drawn again, so forty draws in a row must each differ from
    // the one before.
    uint32_t before = stage_type;
    p1->stages_cleared = 0;
    suv_stage_set(p1);
    EXPECT_NE(stage_type, before);
    EXPECT_TRUE(stage_type < 7);
  }
  // The fixed line by +1338 & 3 and the stages cleared.
  p1->line_choice = 6;
  p1->stages_cleared = 3;
  survival_em_tbl[2 * 48 + 3] = 0x1f;
  suv_stage_set(p1);
  EXPECT_EQ(p2->team_char[0], 0x1f);
  EXPECT_EQ(stage_type, 8u);
  survival_em_tbl[2 * 48 + 3] = 0x2d;
  suv_stage_set(p1);
  EXPECT_EQ(stage_type, 9u);
}

TEST(survival, draws_that_cannot_change_end) {
  pools();
  SYSTEM_WORK* s = fresh_game();
  s->match_format = 1;
  Krnd0 = 0;
  Krnd1 = 3;  // a fixed point: every draw is 3
  // The same value as every draw, so no draw can give another stage and only the bound on tries
  // ends the loop.
  stage_type = 3;
  uint32_t stage = hole_calls("suv_stage_set: no other stage");
  uint32_t block = hole_calls("suv_stage_set: no distinct opponent");
  p1->stages_cleared = 0;
  suv_stage_set(p1);
  EXPECT_EQ(hole_calls("suv_stage_set: no other stage"), stage + 1);
  // The first of the nine opponents has nothing to differ from; the other eight each run out of
  // tries and keep the repeated id. The counts are compared with those before the call because
  // they add up over tests.
  EXPECT_EQ(hole_calls("suv_stage_set: no distinct opponent"), block + 8);
  EXPECT_EQ(stage_type, 3u);
  EXPECT_EQ(next_pl_work[8], em_id_tbl[3]);
}

TEST(survival, recovery_after_a_win) {
  round_timer_type_tbl[0] = 99;
  bonus_pts_tbl__1051[1] = 500;
  struct row {
    const char* what;
    uint8_t format, type;
    int16_t timer;
    int8_t cleared;
    int32_t result;
  };
  // The rows fit 10500 - 500 for each stage cleared, never under 1500, plus up to 2000 for the
  // timer. At 17 stages that is 2000 + 2000, from 18 on 1500 + 2000. A timer of 49 out of 99 would
  // earn 989 and gets 900. In format 1 the clear being counted is stages_cleared + 1, so 9 gives
  // 6000 x 6 / 5 = 7200 and 49 gives 1500 x 3 / 2 = 2250.
  const row rows[] = {
      {"full timer", 0, 0, 99, 0, 12500},
      {"timer at 0", 0, 0, 0, 0, 10500},
      {"timer below 0", 0, 0, -1, 0, 10500},
      {"half timer truncates", 0, 0, 49, 0, 11400},
      {"17 stages", 0, 0, 99, 17, 4000},
      {"18 stages", 0, 0, 99, 18, 3500},
      {"40 stages", 0, 0, 99, 40, 3500},
      {"no timer", 0, 3, 99, 0, 0},
      {"10th clear adds a fifth", 1, 0, 0, 9, 7200},
      {"20th clear", 1, 0, 0, 19, 1800},
      {"50th clear adds a half", 1, 0, 0, 49, 2250},
      {"9th clear adds nothing", 1, 0, 0, 8, 6500},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_game();
    s->match_format = r.format;
    s->timer_type = static_cast<int8_t>(r.type);
    s->round_timer = r.timer;
    s->recover_level = 5;
    p1->stages_cleared = static_cast<uint8_t>(r.cleared);
    EXPECT_EQ(recover_hp_calc_s(p1), r.result);
  }
}

TEST(survival, refill_adds_a_hundred_a_frame) {
  SYSTEM_WORK* s = fresh_game();
  s->game_mode = 1;
  p1->vitality = 500;
  p1->vitality_max = 1000;
  p1->vitality_restore = 150;
  p2->cpu = 1;
  p2->vitality = 10;
  p2->vitality_max = 1000;
  p2->vitality_restore = 300;
  EXPECT_EQ(body_score_sub(), 0u);
  EXPECT_EQ(p1->vitality, 600);
  EXPECT_EQ(p1->vitality_restore, 50);
  body_score_sub();
  // The last step is a whole 100 although only 50 was left to restore.
  EXPECT_EQ(p1->vitality, 700);
  EXPECT_EQ(p1->vitality_restore, 0);
  body_score_sub();
  EXPECT_EQ(p1->vitality, 700);
  EXPECT_EQ(p2->vitality, 10);  // a CPU player is not refilled

  p1->vitality = 950;
  p1->vitality_restore = 500;
  // Reaching the maximum drops the rest of the refill: 50 is gained and the remaining amount is
  // cleared, not kept for later.
  body_score_sub();
  EXPECT_EQ(p1->vitality, 1000);
  EXPECT_EQ(p1->vitality_restore, 0);
  p1->vitality_restore = 200;
  body_score_sub();
  EXPECT_EQ(p1->vitality, 1000);
  EXPECT_EQ(p1->vitality_restore, 0);

  // Player 1 a CPU player, player 2 human: player 2 is refilled.
  p1->cpu = 1;
  // Player 2 still has the 300 set above, since none of it was used while a CPU player.
  p2->cpu = 0;
  body_score_sub();
  EXPECT_EQ(p2->vitality, 110);
  // Other modes: the demo-cut check of the sides in play.
  s->game_mode = 0;
  s->sides_in = 2;
  p2->csw = port_addr(&Csw[1]);
  Csw[1].sw_new = 0x10;
  EXPECT_EQ(body_score_sub(), 1u);
  Csw[1].sw_new = 0;
  EXPECT_EQ(body_score_sub(), 0u);
}

TEST(survival, time_display_numbers_and_format) {
  struct row {
    int32_t frames, m, s, h;
  };
  // Sixty frames make a second, and hundredths are cut off: 59 x 100 / 60 = 98. So 98 is the
  // highest value that counting reaches, and 359999 is the last frame count shown as such.
  // Everything above stops at 99, 59, 99.
  const row rows[] = {{0, 0, 0, 0},          {59, 0, 0, 98},     {60, 0, 1, 0},        {3599, 0, 59, 98},
                      {3600, 1, 0, 0},       {30, 0, 0, 50},     {359999, 99, 59, 98}, {360000, 99, 59, 99},
                      {2147483647, 99, 59, 99}};
  for (const row& r : rows) {
    CASE("frames", r.frames);
    int32_t t[3];
    suv_time_parts(r.frames, t);
    EXPECT_EQ(t[0], r.m);
    EXPECT_EQ(t[1], r.s);
    EXPECT_EQ(t[2], r.h);
  }
  struct format_row {
    const char* text;
    bool ok;
  };
  // Three integers are passed to the format, so up to three decimal conversions and %% are
  // accepted. A fourth would read an argument that is not there, and %s or %n would take a number
  // for a pointer.
  const format_row formats[] = {{"%02d'%02d\"%02d", true}, {"%d:%d", true}, {"100%%", true},
                                {"%s", false},             {"%n", false},   {"%d%d%d%d", false},
                                {"%", false},              {"%02x", false}};
  for (const format_row& f : formats) {
    CASE(f.text, 0);
    uint8_t buf[16] = {};
    memcpy(buf, f.text, strlen(f.text));
    EXPECT_EQ(suv_time_format_ok(buf, 16), f.ok);
  }
  uint8_t unended[16];
  memset(unended, 'a', 16);
  // Text without a final zero inside the given size is refused too.
  EXPECT_FALSE(suv_time_format_ok(unended, 16));

  // A format the check refuses draws nothing and is reported.
  SYSTEM_WORK* s = fresh_game();
  s->game_mode = 1;
  memcpy(suv_time_format, "%s", 3);
  uint32_t before = hole_calls("suv_disp_timer: time format");
  suv_disp_timer();
  EXPECT_EQ(hole_calls("suv_disp_timer: time format"), before + 1);
  // Leaving at this step comes before the format check, so the bad format is not counted again.
  s->body_step = 7;  // the body's exit step shows no time
  suv_disp_timer();
  EXPECT_EQ(hole_calls("suv_disp_timer: time format"), before + 1);
}
