// Each side's own state machine: the join prompt, the watch while playing and the result record,
// the continue countdown, the ranking name entry with its ranking writes, and the game-over
// message that empties the side.
#include <stdint.h>
#include <string.h>

#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;
using side_test::fresh_side;
using side_test::hold;
using side_test::line_count;
using side_test::lines;
using side_test::press;
using side_test::release_side;

namespace {

PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

void texts() {
  strcpy(reinterpret_cast<char*>(pl_join_mes), "JOIN");
  strcpy(reinterpret_cast<char*>(pl_wait_mes), "SURVIVAL");
  strcpy(reinterpret_cast<char*>(pl_wait_mes + 32), "WAIT");
  strcpy(reinterpret_cast<char*>(pl_count_mes), "CONTINUE %d");
  strcpy(reinterpret_cast<char*>(pl_over_mes), "OVER");
}

uint8_t sub_step(const PLW* p) { return reinterpret_cast<const uint8_t*>(&p->participation)[1]; }

// One game frame of the per-side flow; the lines it printed start again each frame.
void frame() {
  side_test::line_count = 0;
  PlOverMove();
}

int32_t shown_count() {
  if (line_count != 1 || strncmp(lines[0].text, "CONTINUE ", 9) != 0) return -1;
  return lines[0].text[9] - '0';
}

}  // namespace

TEST(player_side, join_prompt_and_join) {
  struct row {
    const char* what;
    uint8_t mode, root, past, lock, pause;
    int16_t hold;
    bool joins;
  };
  const row rows[] = {
      {"arcade", 0, 2, 0, 0, 0, 0, true},        {"survival", 1, 1, 0, 0, 0, 0, true},
      {"versus", 2, 2, 0, 0, 0, 0, false},       {"training", 3, 2, 0, 0, 0, 0, false},
      {"game over", 0, 5, 0, 0, 0, 0, false},    {"ending", 0, 2, 1, 0, 0, 0, false},
      {"join lock", 0, 2, 0, 1, 0, 0, false},    {"pause", 0, 2, 0, 0, 1, 0, false},
      {"challenger", 0, 2, 0, 0, 0, 1, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_side();
    texts();
    s->game_mode = r.mode;
    s->root_step = r.root;
    s->past_limit = r.past;
    s->flag46 = r.lock;
    CS_Pause_Work[0] = r.pause;
    s->join_hold = r.hold;
    s->config_set = 20;
    s->joined = 1;
    p1->participation = 1;  // player 1 plays: only player 2 waits
    hold(1, 0x8000);
    frame();
    EXPECT_EQ(p2->participation, r.joins ? 1 : 0);
    EXPECT_EQ(side_test::game_init.calls, r.joins ? 1 : 0);
    if (!r.joins) {
      EXPECT_EQ(line_count, 0);
      continue;
    }
    EXPECT_EQ(side_test::game_init.last, p2);
    EXPECT_EQ(s->joined, 3);
    EXPECT_EQ(s->challenger, 2);
    EXPECT_EQ(s->challenger_in, 1);
    EXPECT_EQ(s->join_hold, 1);
    ASSERT_EQ(line_count, 1);
    EXPECT_EQ(lines[0].x, 373);
    EXPECT_EQ(lines[0].y, 20);
    EXPECT_EQ(lines[0].colour, 9);
    EXPECT_STREQ(lines[0].text, "JOIN");
  }
  // The prompt of player 1 without start; a positive prompt byte shows the other text and
  // ignores start; a negative one shows nothing.
  const int8_t prompt[] = {0, 1, 1, -1};
  const uint8_t mode[] = {0, 1, 0, 0};
  const char* text[] = {"JOIN", "SURVIVAL", "WAIT", nullptr};
  const int32_t x[] = {15, 50, 50, 0};
  for (uint32_t k = 0; k < 4; k++) {
    CASE("prompt", k);
    SYSTEM_WORK* s = fresh_side();
    texts();
    s->join_prompt = prompt[k];
    s->game_mode = mode[k];
    p2->participation = 1;
    if (k != 0) hold(0, 0x8000);
    frame();
    EXPECT_EQ(p1->participation, 0);
    ASSERT_EQ(line_count, text[k] ? 1 : 0);
    if (!text[k]) continue;
    EXPECT_EQ(lines[0].x, x[k]);
    EXPECT_STREQ(lines[0].text, text[k]);
  }
  // A text without its end within its table is not printed.
  fresh_side();
  memset(pl_join_mes, 'A', sizeof pl_join_mes);
  p2->participation = 1;
  frame();
  EXPECT_EQ(line_count, 0);
  release_side();
}

TEST(player_side, playing_and_the_result_record) {
  SYSTEM_WORK* s = fresh_side();
  s->sides_in = 1;
  p2->participation = 1;
  s->challenger = 2;
  p1->participation = 1;
  frame();
  EXPECT_EQ(sub_step(p1), 1);
  frame();
  EXPECT_EQ(sub_step(p1), 1);  // in the game
  EXPECT_EQ(sub_step(p2), 1);  // entry pending
  s->past_limit = 1;
  frame();
  EXPECT_EQ(sub_step(p1), 2);
  EXPECT_EQ(sub_step(p2), 2);
  s->past_limit = 0;
  s->sides_in = 0;
  s->challenger = 0;
  p1->participation = 0x0101;
  frame();
  EXPECT_EQ(sub_step(p1), 2);

  struct row {
    const char* what;
    uint8_t no_part, no_boss, continue_ok, past, versus;
    int16_t state;
  };
  const row rows[] = {
      {"continue", 0, 0, 1, 0, 0, 2},     {"after the ending", 0, 0, 0, 1, 0, 2},
      {"not allowed", 0, 0, 0, 0, 0, 3},  {"extra stage", 0, 1, 1, 0, 0, 3},
      {"versus", 0, 0, 1, 0, 1, 3},       {"no participation", 1, 0, 1, 0, 0, 3},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    s = fresh_side();
    s->no_part = r.no_part;
    s->no_boss = r.no_boss;
    s->continue_ok = r.continue_ok;
    s->past_limit = r.past;
    s->versus = r.versus;
    s->fight_frames = 4321;
    p1->continues = 4;
    p1->team_count = 2;
    p1->team_char[0] = 7;
    p1->team_char[1] = 9;
    p1->team_char[2] = 11;
    p1->score = 777;
    p1->wins = 3;
    p1->team_groove = 5;
    p1->survival_wins = 12;
    pl_move02(p1);
    EXPECT_EQ(p1->participation, r.state);
    if (r.state == 2) {
      EXPECT_EQ(p1->continue_count, 10);
      EXPECT_EQ(p1->continue_frames, 80);
      EXPECT_EQ(p1->continues, 4);
    } else {
      EXPECT_EQ(p1->game_over[0], 10);
      EXPECT_EQ(p1->game_over[1], 10);
      EXPECT_EQ(p1->continues, 0);
    }
    if (r.no_part != 0) {
      EXPECT_EQ(p1->result_score, 0);
      continue;
    }
    const uint8_t team[4] = {7, 9, '0', '0'};
    EXPECT_EQ(memcmp(p1->result_team, team, 4), 0);
    EXPECT_EQ(p1->result_score, 777);
    EXPECT_EQ(p1->continue_1390, 3);
    EXPECT_EQ(p1->result_groove, 5);
    EXPECT_EQ(p1->result_time, 4321u);
    EXPECT_EQ(p1->result_wins, 12);
  }
  release_side();
}

TEST(player_side, continue_countdown) {
  SYSTEM_WORK* s = fresh_side();
  texts();
  to_continue_sub(p1);
  p2->participation = 1;
  s->sides_in = 2;  // player 2 plays on meanwhile
  // Shown count by frame: 9 for the first 79 frames, then 120 frames a count.
  int32_t first_frame[10] = {};
  int32_t state3 = 0;
  for (int32_t f = 1; f <= 1200 && state3 == 0; f++) {
    frame();
    if (p1->participation == 3) {
      state3 = f;
      EXPECT_EQ(s->cont_side, 0);
      break;
    }
    EXPECT_EQ(s->cont_side, 1);
    int32_t n = shown_count();
    if (n < 0 || n > 9) {
      CASE("frame", f);
      EXPECT_TRUE(false);
      break;
    }
    if (first_frame[n] == 0) first_frame[n] = f;
  }
  EXPECT_EQ(first_frame[9], 1);
  EXPECT_EQ(first_frame[8], 80);
  EXPECT_EQ(first_frame[7], 200);
  EXPECT_EQ(first_frame[0], 1040);
  EXPECT_EQ(state3, 1160);
  EXPECT_EQ(p1->game_over[0], 10);
  EXPECT_EQ(p1->game_over[1], 10);
  EXPECT_EQ(p1->continues, 0);
  EXPECT_EQ(lines[0].x, 71);

  // Frozen while a scene is set up, a challenger arrives or the pause is open: the side still
  // counts as counting down.
  for (uint32_t k = 0; k < 3; k++) {
    CASE("frozen", k);
    s = fresh_side();
    texts();
    to_continue_sub(p2);
    if (k == 0) s->flag46 = 1;
    if (k == 1) s->join_hold = 1;
    if (k == 2) CS_Pause_Work[0] = 1;
    p1->participation = 1;
    frame();
    EXPECT_EQ(p2->continue_frames, 80);
    EXPECT_EQ(s->cont_side, 2);
    EXPECT_EQ(line_count, 0);
  }
  // The ending ends the countdown at once.
  s = fresh_side();
  to_continue_sub(p2);
  p1->participation = 1;
  s->past_limit = 1;
  frame();
  EXPECT_EQ(p2->participation, 3);
  EXPECT_EQ(s->cont_side, 0);
  release_side();
}

TEST(player_side, continue_presses) {
  // Attack presses lower counts 8 to 1 by one; a press that reaches 0 ends the countdown and
  // takes the side's bit off the counting sides once.
  struct row {
    int16_t count;
    int16_t after;
    int16_t state;
    uint8_t cont_side;
  };
  const row rows[] = {{9, 9, 2, 1}, {8, 7, 2, 1}, {2, 1, 2, 1}, {1, 0, 3, 0}};
  for (const row& r : rows) {
    CASE("count", r.count);
    SYSTEM_WORK* s = fresh_side();
    texts();
    to_continue_sub(p1);
    p1->continue_count = r.count;
    p1->continue_frames = 50;
    p2->participation = 1;
    press(0, 0x10);
    frame();
    EXPECT_EQ(p1->participation, r.state);
    EXPECT_EQ(s->cont_side, r.cont_side);
    if (r.state == 2) EXPECT_EQ(p1->continue_count, r.after);
  }

  // Start while 5 shows: the side plays on at the stage-start score, with its sounds.
  SYSTEM_WORK* s = fresh_side();
  texts();
  flow_test::watch_sounds();
  to_continue_sub(p2);
  p2->continue_count = 6;
  p2->continue_frames = 50;
  p2->continues = 9;
  p2->saved_score = 150000;
  p2->score = 1;
  p1->participation = 1;
  hold(1, 0x8000);
  uint8_t k0 = Krnd0, k1 = Krnd1;
  Rnd();  // the difficulty's continue draws twice first
  Rnd();
  int32_t r = static_cast<int32_t>(Rnd());
  Krnd0 = k0;
  Krnd1 = k1;
  frame();
  EXPECT_EQ(p2->participation, 1);
  EXPECT_EQ(p2->continues, 9);
  EXPECT_EQ(p2->score, 150000u);
  EXPECT_EQ(s->joined, 2);
  EXPECT_EQ(s->challenger, 2);
  EXPECT_EQ(s->challenger_in, 1);
  EXPECT_EQ(s->join_hold, 1);
  EXPECT_EQ(shown_count(), 5);
  ASSERT_EQ(flow_test::sound_count, 4);
  const int32_t codes[4] = {17, 17, 17, 51};
  const int32_t ids[4] = {124, 146, 125 + r % 3, 7};
  for (int32_t k = 0; k < 4; k++) {
    CASE("sound", k);
    EXPECT_EQ(flow_test::sounds[k].code, codes[k]);
    EXPECT_EQ(flow_test::sounds[k].id, ids[k]);
  }
  flow_test::unwatch_sounds();
  release_side();
}

TEST(player_side, name_entry_letters) {
  fresh_side();
  flow_test::watch_sounds();
  p1->participation = 3;
  // The cursor wraps both ways and its letter shows at the position.
  struct row {
    int16_t from;
    uint16_t lever;
    bool repeat;
    int16_t to;
  };
  const row rows[] = {{49, 2, false, 0}, {0, 1, false, 49}, {10, 2, true, 11}, {10, 3, false, 10}, {10, 0, false, 10}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("cursor", i++);
    memset(Psw, 0, sizeof Psw);
    p1->name_step = 1;
    p1->name_cursor = r.from;
    if (r.repeat) {
      Psw[0].repeat = r.lever;
    } else {
      press(0, r.lever);
    }
    int32_t blinks = side_test::blink.calls;
    pl_entry_mv00(p1);
    EXPECT_EQ(p1->name_cursor, r.to);
    EXPECT_EQ(p1->rank_name[1], r.to);
    EXPECT_EQ(side_test::blink.calls, blinks + (r.lever == 0 ? 1 : 0));
  }

  // Three letters, then back at the first letter, end with letters, end without any.
  memset(Psw, 0, sizeof Psw);
  p1->name_step = 0;
  p1->name_letters = 0;
  const int16_t letter[3] = {5, 6, 7};
  for (int32_t k = 0; k < 3; k++) {
    p1->name_cursor = letter[k];
    p1->rank_name[k] = static_cast<uint8_t>(letter[k]);
    press(0, 0x20);
    pl_entry_mv00(p1);
  }
  EXPECT_EQ(p1->name_step, 3);
  EXPECT_EQ(p1->name_letters, 7);
  EXPECT_EQ(p1->name_cursor, 0);
  EXPECT_EQ(p1->rank_name[3], '1');
  // Back from the end choice: the third letter again, its bit off.
  p1->name_cursor = 1;
  pl_entry_mv01(p1);
  EXPECT_EQ(p1->name_step, 2);
  EXPECT_EQ(p1->name_cursor, 7);
  EXPECT_EQ(p1->name_letters, 3);
  EXPECT_EQ(p1->rank_name[3], '*');
  // Back at the first letter keeps position 0 and sets letter 0 there.
  p1->name_step = 0;
  p1->name_letters = 1;
  p1->name_cursor = 48;
  pl_entry_mv00(p1);
  EXPECT_EQ(p1->name_step, 0);
  EXPECT_EQ(p1->rank_name[0], 0);
  EXPECT_EQ(p1->name_cursor, 0);
  EXPECT_EQ(p1->name_letters, 0);
  // The end choice after three letters: the name checked and the entry finished.
  sys_work()->name_sides = 3;
  p1->name_step = 3;
  p1->name_letters = 7;
  p1->name_cursor = 0;
  memcpy(p1->rank_name, "\x05\x31\x07\x31", 4);
  pl_entry_mv01(p1);
  EXPECT_EQ(side_test::slang.calls, 1);
  EXPECT_EQ(p1->name_step, 5);
  EXPECT_EQ(p1->continue_count, 120);
  EXPECT_EQ(p1->continue_frames, 40);
  EXPECT_EQ(p1->blink_timer, 1);
  EXPECT_EQ(sys_work()->name_sides, 2);
  EXPECT_EQ(memcmp(p1->rank_name, "\x05*\x07*", 4), 0);

  // End with no letter: one of two names by the random draw.
  for (uint32_t want = 0; want < 2; want++) {
    CASE("default, odd draw", want);
    uint8_t k0 = 0, k1 = 0;
    for (int32_t tries = 0; tries < 1000; tries++) {
      k0 = Krnd0;
      k1 = Krnd1;
      if ((Rnd() & 1) == want) break;
    }
    Krnd0 = k0;
    Krnd1 = k1;
    p1->name_step = 1;
    p1->name_letters = 0;
    p1->name_cursor = 49;
    int32_t slang = side_test::slang.calls;
    pl_entry_mv00(p1);
    EXPECT_EQ(side_test::slang.calls, slang);
    EXPECT_EQ(p1->name_letters, 7);
    const uint8_t odd_name[4] = {2, 0, 15, '*'}, even_name[4] = {2, 14, 12, '*'};
    EXPECT_EQ(memcmp(p1->rank_name, want == 1 ? odd_name : even_name, 4), 0);
  }
  // Time over does the same; the time limit taking over stops a letter step.
  p1->name_letters = 0;
  pl_entry_mv02(p1);
  EXPECT_EQ(p1->name_step, 5);
  p1->name_step = 1;
  p1->name_cursor = 4;
  side_test::time_limit_answer = 1;
  press(0, 0x20);
  pl_entry_mv00(p1);
  EXPECT_EQ(p1->name_step, 1);
  flow_test::unwatch_sounds();
  release_side();
}

TEST(player_side, name_entry_waits_and_ranking_writes) {
  // The entry holds while a scene is set up, except on the game-over screen.
  for (uint32_t k = 0; k < 2; k++) {
    CASE("root", k);
    SYSTEM_WORK* s = fresh_side();
    s->flag46 = 1;
    s->root_step = k == 0 ? 2 : 5;
    p1->participation = 3;
    p1->survival_place = 77;  // pl_entry_init always sets the place shown
    pl_entry(p1);
    EXPECT_EQ(p1->survival_place != 77, k == 1);
  }

  struct row {
    const char* what;
    uint8_t mode, rule, survival_place, place1, place2;
    int32_t at[2];  // byte offsets written, -1 none
  };
  const row rows[] = {
      {"both tables", 0, 1, 10, 3, 9, {352 + 96, 4 * 352 + 288}},
      {"unranked second", 0, 0, 10, 0, 10, {0, -1}},
      {"survival", 1, 2, 4, 3, 3, {7 * 352 + 128, -1}},
      {"survival, one member", 1, 0, 9, 3, 3, {6 * 352 + 288, -1}},
      {"unranked", 0, 1, 10, 10, 10, {-1, -1}},
      {"no such rule", 0, 3, 10, 0, 0, {-1, -1}},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_side();
    s->game_mode = r.mode;
    s->match_format = r.rule;
    p1->participation = 3;
    p1->survival_place = r.survival_place;
    p1->game_over[0] = r.place1;
    p1->game_over[1] = r.place2;
    memcpy(p1->rank_name, "\x0a\x0b\x0c\x31", 4);
    p1->continue_count = 120;
    p1->continue_frames = 40;
    p1->blink_timer = 1;
    p1->name_shown = 1;
    int32_t flips = 0;
    for (int32_t f = 1; f <= 119; f++) {
      uint8_t before = p1->name_shown;
      pl_entry_mv03(p1);
      if (p1->name_shown != before) flips++;
    }
    EXPECT_EQ(flips, 40);  // every frame for 40 frames, then shown
    EXPECT_EQ(p1->name_shown, 1);
    EXPECT_EQ(p1->participation, 3);
    pl_entry_mv03(p1);
    EXPECT_EQ(p1->participation, 4);
    EXPECT_EQ(p1->continue_count, 60);
    EXPECT_EQ(memcmp(p1->rank_name, "\x0a\x0b\x0c*", 4), 0);
    uint8_t expect[2816] = {};
    for (int32_t at : r.at) {
      if (at < 0) continue;
      expect[at + 4] = 1;
      memcpy(expect + at + 8, "\x0a\x0b\x0c", 3);
    }
    EXPECT_EQ(memcmp(RankingWork, expect, sizeof expect), 0);
  }
  release_side();
}

TEST(player_side, game_over_message_empties_the_side) {
  for (uint32_t k = 0; k < 2; k++) {
    CASE("start", k);
    SYSTEM_WORK* s = fresh_side();
    texts();
    s->joined = 2;  // player 1's bit is already clear: it must not borrow from player 2's
    s->arcade330[1] = 5;
    s->arcade378[1] = 5;
    s->arcade330[0] = 5;
    p2->participation = 4;
    p2->continue_count = 60;
    p2->score = 5;
    p2->extra_stage = 1;
    p2->game_over[0] = 2;
    p2->survival_wins = 0x0303;
    p2->side_flags = 0x30;
    p1->participation = 4;
    p1->continue_count = 60;
    if (k == 1) hold(1, 0x8000);
    int32_t frames = 0;
    while (p2->participation == 4 && frames < 100) {
      frame();
      frames++;
    }
    EXPECT_EQ(frames, k == 0 ? 60 : 1);
    EXPECT_EQ(p2->participation, 0);
    EXPECT_EQ(s->joined, 0);  // each side takes off its own bit, player 1 first when both end
    EXPECT_EQ(p2->score, 100000u);
    EXPECT_EQ(p2->new_player, 1);
    EXPECT_EQ(p2->extra_stage, 0);
    EXPECT_EQ(p2->game_over[0], 10);
    EXPECT_EQ(p2->survival_wins, 0);
    EXPECT_EQ(p2->side_flags, 0);
    EXPECT_EQ(s->arcade330[1], 0);
    EXPECT_EQ(s->arcade378[1], 0);
    EXPECT_EQ(s->arcade330[0], k == 0 ? 0 : 5);
    EXPECT_EQ(side_test::boss_mode.last, p2);
    EXPECT_EQ(lines[line_count - 1].x, 436);
  }
  release_side();
}
