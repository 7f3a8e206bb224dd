// The easy select's scene machine: the end wait with one and two players, the hand-off at the
// end of the fade, a type-0 joiner, the colour edit's type, and the type and list checks.
#include "game/graphics/screen_work.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/easy_select/easy_select_fixture.h"

using namespace easy_test;

namespace {

// Frames until the scene phase leaves 2, running each present side's end step; 0 if never.
int32_t frames_to_exit(int32_t limit) {
  // Both sides run before the phase is looked at, so the result counts whole frames, starting from
  // 1.
  for (int32_t f = 1; f <= limit; f++) {
    for (uint32_t side = 0; side < 2; side++) {
      if (esel_work()->sides >> side & 1) esel_end(&player_work[side], 0, static_cast<int32_t>(side));
    }
    if (esel_work()->phase != 2) return f;
  }
  return 0;
}

}  // namespace

TEST(easy_select_scene, end_wait_one_and_two_players) {
  fresh_easy(1);
  ESEL_WORK* e = esel_work();
  e->sides = 1;
  // Step 5 is the end step in the versus list (stage, groove, character, ratio, handicap, end).
  e->step[0] = 5;
  // One player in the versus list: the absent side's step index stays 0.
  EXPECT_EQ(frames_to_exit(40), 33);
  EXPECT_EQ(e->phase, 3);

  fresh_easy(1);
  e->sides = 3;
  e->step[0] = 5;
  // Side 1 is still at the character step, so side 0's wait starts over each time it runs out and
  // the scene cannot leave phase 2.
  e->step[1] = 2;
  EXPECT_EQ(frames_to_exit(70), 0);  // the first side repeats its wait
  EXPECT_EQ(player_work[0].wk.rtn[2], 1);
  e->step[1] = 5;
  // Side 1 enters its end step from the beginning. Side 0 may be anywhere in its own wait, so the
  // exit frame is given as a range with 33, one full wait, as its limit.
  player_work[1].wk.rtn[2] = 0;
  int32_t f = frames_to_exit(70);
  EXPECT_TRUE(f >= 1 && f <= 33);
  EXPECT_EQ(e->phase, 3);
}

TEST(easy_select_scene, exit_copies_one_member_and_hands_off) {
  SYSTEM_WORK* s = fresh_easy(1);
  PLW* p = &player_work[0];
  // With this style and two rounds to win, the one chosen member fills two slots, with character,
  // colour and extra alike. The third slot is marked empty with 255.
  s->team_style = 1;
  s->rounds_to_win = 2;
  p->team_char[0] = 7;
  p->team_colour[0] = 3;
  p->team_extra[0] = 2;
  esel_exit();
  EXPECT_EQ(p->sel_char, 7);
  EXPECT_EQ(p->sel_colour, 3);
  EXPECT_EQ(p->team_char[1], 7);
  EXPECT_EQ(p->team_colour[1], 3);
  EXPECT_EQ(p->team_extra[1], 2);
  EXPECT_EQ(p->team_char[2], 255);
  EXPECT_EQ(p->team_order[2], 255);
  EXPECT_EQ(esel_work()->phase, 4);
  EXPECT_EQ(select_test::events[select_test::find("fade")].c, 6);

  // The fade still runs: nothing is handed on.
  screen_work()->counter = 3;
  s->scene_step = 1;
  s->challenger = 1;
  esel_ewait();
  EXPECT_EQ(s->scene_step, 1);
  screen_work()->counter = 0;
  esel_ewait();
  EXPECT_EQ(s->scene_step, 2);
  // The hand-off moves the joined sides from challenger into sides_in and clears the select's own
  // mask.
  EXPECT_EQ(s->sides_in, 1);
  EXPECT_EQ(s->challenger, 0);
  EXPECT_EQ(esel_work()->sides, 0);
  // One player: the computer side's colours come from Pl_color_set (5 + member here).
  EXPECT_EQ(select_test::count("Pl_color_set"), 3u);
  EXPECT_EQ(player_work[1].team_colour[0], 5);
  EXPECT_EQ(player_work[1].team_colour[2], 7);
  EXPECT_EQ(player_work[0].team_order[3], 255);
}

TEST(easy_select_scene, two_players_or_training_get_no_computer_colours) {
  struct row {
    const char* what;
    uint8_t sides, mode;
  };
  // Computer colours are skipped for either reason alone: both sides human, or game mode 3 even
  // with a single human.
  const row rows[] = {{"two players", 3, 2}, {"training", 1, 3}};
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_easy(1);
    s->challenger = r.sides;
    s->game_mode = r.mode;
    esel_ewait();
    EXPECT_EQ(select_test::count("Pl_color_set"), 0u);
  }
}

TEST(easy_select_scene, type0_joiner_is_set_up_at_once) {
  SYSTEM_WORK* s = fresh_easy(0);
  ESEL_WORK* e = esel_work();
  e->sides = 1;
  // The masks differ in bit 1, which is what tells esel_main that side 1 has joined. The values
  // set below are wrong on purpose, so the set-up shows when it replaces them.
  s->challenger = 3;
  s->vital_eighths[1] = 2;
  player_work[1].side_bit = 0;
  esel_main();
  EXPECT_EQ(e->sides, 3);
  EXPECT_EQ(s->vital_eighths[1], 8);
  EXPECT_EQ(player_work[1].side_bit, 2);
  EXPECT_EQ(player_work[1].team_char[1], 255);
  EXPECT_EQ(last_sound(), 151);
  // Nothing changes while the bits agree.
  int32_t before = flow_test::sound_count;
  // The masks now both read 3, so a second call must not set the side up again or repeat the
  // sound.
  esel_main();
  EXPECT_EQ(flow_test::sound_count, before);
}

TEST(easy_select_scene, colour_edit_type) {
  SYSTEM_WORK* s = fresh_easy(4);
  s->input_disp = 1;
  esel_init();
  EXPECT_EQ(select_test::count("sdStreamStopN"), 0u);
  EXPECT_EQ(select_test::find("system_sound", 123), -1);
  EXPECT_EQ(player_work[0].psw, port_data_addr_Psw);
  // Each player reads its own pad record, and the second lies 20 bytes after the first.
  EXPECT_EQ(player_work[1].psw, port_data_addr_Psw + 20);
  EXPECT_EQ(esel_work()->team_need, 1);
  EXPECT_EQ(esel_work()->timer, -1);
  // Cleared so that the fade found below can come from esel_exit alone. Its last value is 1 for
  // this type, against 6 for a versus exit.
  select_test::event_count = 0;
  esel_exit();
  EXPECT_EQ(select_test::events[select_test::find("fade")].c, 1);
}

TEST(easy_select_scene, start_reads_the_type_of_the_game_mode) {
  struct row {
    const char* what;
    uint8_t mode;
    int8_t type_byte;
    int8_t type;
    uint32_t holes;
  };
  const row rows[] = {{"training", 3, 3, 3, 0}, {"a byte of 9", 3, 9, 0, 1}, {"negative", 3, -2, 0, 1}};
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_easy(0);
    s->scene_step = 0;
    s->game_mode = r.mode;
    // The type is the table byte at the game mode's index. Bytes outside the eight types, such as
    // 9 or -2, are recorded as a hole and type 0 is used, so the list lookup stays in range.
    reinterpret_cast<int8_t*>(esel_mode_tbl)[r.mode] = r.type_byte;
    uint32_t before = flow_test::hole_calls("esel_mode_tbl");
    EXPECT_EQ(EasySelectMainMove(), 0);
    EXPECT_EQ(s->scene_step, 1);
    EXPECT_EQ(esel_work()->type, r.type);
    EXPECT_EQ(flow_test::hole_calls("esel_mode_tbl") - before, r.holes);
  }
}

TEST(easy_select_scene, body_end_leaves_the_select_step) {
  SYSTEM_WORK* s = fresh_easy(0);
  s->scene_step = 2;
  s->root_step = 1;
  s->load_flag = 1;
  // A result of 1 tells the caller that the scene is over, where a running scene gives 0. The root
  // step moves on and the scene step returns to 0, ready for the next entry.
  EXPECT_EQ(EasySelectMainMove__matched(), 1);
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(s->scene_step, 0);
}

TEST(easy_select_scene, step_list_addresses_are_checked) {
  struct row {
    const char* what;
    int32_t list_offset;
    uint8_t step;
  };
  // Each points the type-0 list at a place whose cell is not a list cell with a slot.
  const row rows[] = {{"the type bytes", 0, 0}, {"past the table", 128, 5}, {"an empty cell", 64, 1},
                      {"not on a cell", 17, 0}, {"below the table", -16, 0}};
  for (const row& r : rows) {
    CASE(r.what, 0);
    fresh_easy(0);
    // Cells are 4 bytes and the step is added as an index: 128 + 5 * 4 = 148 lies past the 144
    // bytes filled in, and 64 + 1 * 4 = 68 is the zero cell after the groove and character list.
    esel_type_jmp[0] = port_data_addr_esel_mode_tbl + r.list_offset;
    esel_work()->step[0] = r.step;
    uint32_t before = flow_test::hole_calls("esel_type_jmp");
    esel_pl_main(&player_work[0]);
    EXPECT_EQ(flow_test::hole_calls("esel_type_jmp") - before, 1u);
  }
  // A good list runs the side's step: the groove step marks its kind.
  fresh_easy(0);
  // A marker value: the groove step sets the kind to 0, so a 7 left here would mean that no step
  // ran.
  esel_kind(&player_work[0]) = 7;
  esel_pl_main(&player_work[0]);
  EXPECT_EQ(esel_kind(&player_work[0]), 0);
}

TEST(easy_select_scene, training_change_hands_the_pad_over) {
  fresh_easy(3);
  ESEL_WORK* e = esel_work();
  // Step 4 is the change step of the training list. Side 0 goes on to its end step, while side 1
  // joins at step 1, past the stage step that side 0 has already done.
  e->step[0] = 4;
  e->step[1] = 0;
  CS_Train_Work[27] = 0;
  esel_cng(&player_work[0], 4, 0);
  EXPECT_EQ(e->step[0], 5);
  EXPECT_EQ(e->step[1], 1);
  EXPECT_EQ(e->sides, 3);
  EXPECT_EQ(CS_Train_Work[27], 1);
}

TEST(easy_select_scene, start_of_the_sides_by_type) {
  struct row {
    const char* what;
    int8_t type;
    uint8_t in_play;
    uint8_t sides;
    int16_t timer;
    uint8_t step0, step1;
  };
  // Network and versus bring in both sides although one asked to join. In the arcade list step 3
  // is the end step, so a player already in play has nothing to choose.
  const row rows[] = {
      {"network: both sides, a time limit", 5, 0, 3, 600, 0, 0},
      {"arcade: a returning player waits at step 3", 0, 1, 1, -1, 3, 0},
      {"versus", 1, 0, 3, -1, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_easy(r.type);
    s->challenger = 1;
    s->sides_in = r.in_play;
    memset(SelectWork, 0, 31);
    select_test::rnd_value = 9;
    esel_init_sub();
    ESEL_WORK* e = esel_work();
    EXPECT_EQ(e->sides, r.sides);
    EXPECT_EQ(e->timer, r.timer);
    EXPECT_EQ(e->step[0], r.step0);
    EXPECT_EQ(e->step[1], r.step1);
    EXPECT_EQ(player_work[1].opponent, port_addr(&player_work[0]));
    if (r.step0 == 3) {
      EXPECT_EQ(esel_kind(&player_work[0]), 6);
      // The fixed draw of 9 gives 9 mod 7 = 2.
      EXPECT_EQ(stage_type, 2u);  // Rnd mod 7
    }
  }
}
