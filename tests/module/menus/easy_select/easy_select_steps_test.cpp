// The easy select's groove, ratio, handicap and stage steps.
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/easy_select/easy_select_fixture.h"

using namespace easy_test;

// Calls the easy select's step functions and their helpers directly, one call standing for one
// frame, and checks what they leave in the player record, the esel work and the recorded sounds. A
// test takes a reset state from fresh_easy, then sets masks, unlocks or the timer before the entry
// call, which already acts on them. Later calls carry the step on, with set_pad supplying lever
// and buttons in between. A step has finished when esel_work()->step of that side reads 1.
TEST(easy_select_steps, one_offered_groove_confirms_on_entry) {
  SYSTEM_WORK* s = fresh_easy(0);
  PLW* p = &player_work[0];
  // Bit n of the mask offers groove n, so 0x10 leaves groove 4 alone; with nothing to choose
  // between, the entry call itself confirms.
  s->net_grooves = 0x10;
  esel_gr(p, 0, 0);
  EXPECT_EQ(p->team_groove, 4);
  EXPECT_EQ(esel_phase(p), 2);
  EXPECT_EQ(esel_work()->decided[0], 1);
  EXPECT_EQ(last_sound(), 146);
  for (int32_t f = 0; f < 33; f++) esel_gr(p, 0, 0);
  EXPECT_EQ(esel_work()->step[0], 1);
  EXPECT_EQ(p->face_variant, 1);  // groove 4 is of the second class
}

TEST(easy_select_steps, groove_roulette_steps_back_every_four_frames) {
  SYSTEM_WORK* s = fresh_easy(0);
  PLW* p = &player_work[0];
  s->net_grooves = 0;  // grooves 0-5
  esel_gr(p, 0, 0);
  set_pad(0, 0, 0x8000);
  esel_gr(p, 0, 0);  // the roulette starts; its counter was 4
  set_pad(0, 0);
  uint8_t seen[8];
  for (int32_t f = 0; f < 8; f++) {
    esel_gr(p, 0, 0);
    seen[f] = p->team_groove;
  }
  // The counter reaches 0 on the 4th frame (with the starting one) and every 4 frames after.
  EXPECT_EQ(seen[1], 0);
  // The groove steps downward and wraps, 0 to 5 and then 4. The starting call takes the counter
  // from 4 to 3, seen[0] to 2, seen[1] to 1 and seen[2] to 0; the next step falls four calls on,
  // at seen[6].
  EXPECT_EQ(seen[2], 5);
  EXPECT_EQ(seen[5], 5);
  EXPECT_EQ(seen[6], 4);
  // A lever does nothing while it runs.
  set_pad(0, 0, 0x2);
  // The next roulette step is not due for two more calls, so a change in the single call below
  // could come from the lever alone.
  uint8_t g = p->team_groove;
  esel_gr(p, 0, 0);
  EXPECT_EQ(p->team_groove, g);
}

TEST(easy_select_steps, empty_groove_list_changes_nothing) {
  SYSTEM_WORK* s = fresh_easy(0);
  PLW* p = &player_work[0];
  s->net_grooves = 0xC0;  // only grooves 6 and 7 in the mask, and no edited grooves offered
  esel_gr(p, 0, 0);
  EXPECT_EQ(p->team_groove, 6);
  // Lever and roulette button are pressed together, so neither way of choosing may move the groove
  // or the cursor.
  set_pad(0, 0, 0x8002, 0x2);
  for (int32_t f = 0; f < 10; f++) esel_gr(p, 0, 0);
  EXPECT_EQ(p->team_groove, 6);
  EXPECT_EQ(esel_work()->groove_crs[0], 0);
}

TEST(easy_select_steps, edited_grooves_by_total_in_network_play) {
  SYSTEM_WORK* s = fresh_easy(5);
  s->edit_grooves = 1;
  s->net_grooves = 0x1;
  uint8_t list[8], n = 0;
  esel_sel_gv_sub0(list, &n, 0);
  // Groove 0 from the mask plus the two edited grooves.
  EXPECT_EQ(n, 3);
  s->game_mode = 5;
  USER_PL_ID = 0;
  CS_Option_Work[10] = 1;
  // The limit includes 4000: record 0 stays in the list as groove 6, while record 1, one point
  // over, drops out. The total is the first two bytes of a 20-byte record.
  int16_t totals[2] = {4000, 4001};
  memcpy(CS_Groove_Work, &totals[0], 2);
  memcpy(CS_Groove_Work + 20, &totals[1], 2);
  esel_sel_gv_sub0(list, &n, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(list[1], 6);
  // The option byte is a global that outlives this test, so it is put back.
  CS_Option_Work[10] = 0;
}

TEST(easy_select_steps, handicap_levels_and_the_mirrored_lever) {
  struct row {
    const char* what;
    uint32_t side;
    uint8_t level;
    uint16_t lever;
    uint8_t after;
    int32_t arrows;
    int32_t sound;
  };
  // Raising at level 8 is refused without a sound. The arrow bits follow the new level: a single
  // arrow at either end (0 or 8), both (3) in between.
  const row rows[] = {
      {"side 1 raising at 8", 1, 8, 0x8, 8, 1, -1},
      {"side 0 mirrored: left raises", 0, 7, 0x4, 8, 2, 145},
      {"side 0 right lowers", 0, 1, 0x8, 0, 1, 145},
      {"side 1 lowers", 1, 5, 0x4, 4, 3, 150},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    fresh_easy(1);
    PLW* p = &player_work[r.side];
    // The entry call comes first so that the level and arrows written next are what the second
    // call works from.
    esel_handi(p, 4, static_cast<int32_t>(r.side));
    esel_work()->cell[r.side] = r.level;
    esel_arrows(p) = r.side == 1 ? 1 : 2;
    flow_test::sound_count = 0;
    set_pad(r.side, 0, r.lever);
    esel_handi(p, 4, static_cast<int32_t>(r.side));
    EXPECT_EQ(esel_work()->cell[r.side], r.after);
    EXPECT_EQ(esel_arrows(p), r.arrows);
    EXPECT_EQ(last_sound(), r.sound);
  }
}

TEST(easy_select_steps, random_stage_skips_locked_stages) {
  struct row {
    const char* what;
    uint32_t draw;
    uint8_t unlock;
    uint32_t stage;
  };
  // A locked 8 turns into 10 and a locked 9 into 0; unlock value 1 opens 8 and value 2 opens 9.
  const row rows[] = {{"8 locked", 8, 0, 10}, {"9 locked", 9, 0, 0}, {"8 open", 8, 1, 8},
                      {"10", 10, 0, 10}, {"9 open", 9, 2, 9}};
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_easy(5);
    PLW* p = &player_work[0];
    s->stage_unlock = r.unlock;
    // Time must remain, since a timer of 0 confirms the stage at once.
    esel_work()->timer = 100;
    esel_stg(p, 0, 0);  // phase 0 -> 2, the random choice
    EXPECT_EQ(stage_type, 11u);
    select_test::rnd_value = r.draw;
    // The bound makes a phase that never moves on fail the checks below instead of hanging the
    // run.
    for (int32_t f = 0; f < 16 && esel_phase(p) == 2; f++) esel_stg(p, 0, 0);
    set_pad(0, 0, 0x100);
    esel_stg(p, 0, 0);
    EXPECT_EQ(esel_phase(p), 4);
    EXPECT_EQ(stage_type, r.stage);
  }
}

TEST(easy_select_steps, network_timer_is_reset_after_a_stage_step) {
  fresh_easy(5);
  PLW* p = &player_work[0];
  esel_work()->timer = 0;  // time up: the stage confirms at once
  esel_stg(p, 0, 0);
  for (int32_t f = 0; f < 60 && esel_work()->step[0] == 0; f++) esel_stg(p, 0, 0);
  EXPECT_EQ(esel_work()->step[0], 1);
  EXPECT_EQ(esel_work()->timer, 3000);
}

TEST(easy_select_steps, stage_cursor_skips_locked_stages) {
  SYSTEM_WORK* s = fresh_easy(0);
  PLW* p = &player_work[0];
  s->stage_unlock = 0;
  // With 8 and 9 locked, one step forward from 7 lands on 10 and one step back returns to 7.
  stage_type = 7;
  set_pad(0, 0, 0x2);
  esel_sel_stg(p);
  EXPECT_EQ(stage_type, 10u);
  set_pad(0, 0, 0x1);
  esel_sel_stg(p);
  EXPECT_EQ(stage_type, 7u);
  // The lever value 0x1 is still set, so this steps back from 0 and wraps to 11, the random
  // choice.
  stage_type = 0;
  esel_sel_stg(p);
  EXPECT_EQ(stage_type, 11u);
}

TEST(easy_select_steps, ratio_levels_from_the_table) {
  SYSTEM_WORK* s = fresh_easy(1);
  PLW* p = &player_work[0];
  // Filling the table with its own indices makes a level read back as the index it came from.
  for (uint32_t i = 0; i < 27; i++) sel_ratio_level_tbl[i] = static_cast<uint8_t>(i);
  p->team_count = 2;
  esel_ratio(p, 3, 0);
  set_pad(0, 0, 0x8);
  esel_ratio(p, 3, 0);
  EXPECT_EQ(esel_work()->ratio[0], 1);
  set_pad(0, 0, 0x10);
  esel_ratio(p, 3, 0);
  for (int32_t f = 0; f < 33; f++) esel_ratio(p, 3, 0);
  EXPECT_EQ(p->team_extra[0], 12);  // (2 - 1) x 9 + 1 x 3
  EXPECT_EQ(p->team_extra[2], 14);
  // A fixed member count gives every member the fixed level and no choice.
  fresh_easy(1);
  s->team_style = 2;
  s->ratio_rule = 3;
  esel_ratio(p, 3, 0);
  EXPECT_EQ(p->team_extra[0], 2);
  EXPECT_EQ(p->team_extra[1], 2);
  EXPECT_EQ(p->team_extra[2], 255);
  EXPECT_EQ(esel_work()->step[0], 1);
}
