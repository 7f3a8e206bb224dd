// Each side's ratio steps: the pattern lever with its wrap and input pause, decisions by button
// and by countdown, the levels taken from the table, the sides with nothing to choose, and the
// leader query; the team order pick and its closing pause.
#include "game/flow/match_calls.h"
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

// Bound in place of dm02_00_set4 so that tests can count how often a decision starts it, and for
// which side.
void presentation(PLW* p) { note("dm02_00_set4", p->side_no); }

// Side 0 choosing on the pattern step, a team of `size`, the countdown running.
PLW* choosing_side(uint8_t size, int8_t pattern) {
  fresh_select();
  port_test::bind(sel_call::dm02_00_set4, presentation);
  PLW* p = &player_work[0];
  p->team_count = size;
  sel_work()->side_step[0] = 2;
  sel_work()->ratio_pattern[0] = static_cast<uint8_t>(pattern);
  // A timer above zero keeps the countdown from deciding, and a frame count of 200 is well past
  // the 120 that the wait step needs. A test changes these two when it wants the other case.
  sel_work()->phase_timer = 600;
  sel_work()->frame_ctr = 200;
  return p;
}

// A press is new on this frame, while a repeat comes from a lever held down. The held argument
// stays 0 in both cases.
void ratio_frame(PLW* p, uint16_t press, uint16_t repeat = 0) {
  set_pad(p->side_no, 0, press, repeat);
  ratio_sel_sub(p);
}

void levels_by_place() {
  // Each level is 100 plus its index, so a level found in a team names its place in the table.
  for (uint32_t i = 0; i < 27; i++) sel_ratio_level_tbl[i] = static_cast<uint8_t>(100 + i);
}

}  // namespace

TEST(select_ratio_steps, the_lever_moves_and_wraps_and_a_button_decides_without_moving) {
  struct row {
    const char* label;
    int8_t pattern;
    uint16_t press;
    int8_t after;
    uint8_t step;  // 2 still choosing, 3 decided
    uint32_t sounds;
  };
  const row rows[] = {
      {"left on 0 wraps to 2", 0, pad_left, 2, 2, 1},
      {"right on 2 wraps to 0", 2, pad_right, 0, 2, 1},
      {"right on 0 gives 1", 0, pad_right, 1, 2, 1},
      {"left wins over right", 1, pad_left | pad_right, 0, 2, 1},
      {"a kick with the lever decides where it stands", 1, pad_left | 0x0010, 1, 3, 0},
      {"start decides", 2, 0x8000, 2, 3, 0},
      {"nothing", 1, 0, 1, 2, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = choosing_side(3, r.pattern);
    ratio_frame(p, r.press);
    EXPECT_EQ(static_cast<int8_t>(sel_work()->ratio_pattern[0]), r.after);
    EXPECT_EQ(sel_work()->side_step[0], r.step);
    EXPECT_EQ(count("select_sound"), r.sounds);
    EXPECT_EQ(count("dm02_00_set4"), r.step == 3 ? 1u : 0u);
    // A move sets delay_ctr to 1, which makes the next frame ignore the lever. A decision leaves
    // it at 0.
    EXPECT_EQ(sel_work()->delay_ctr[0], r.sounds != 0 ? 1 : 0);
  }
}

TEST(select_ratio_steps, a_held_lever_moves_every_second_frame_with_the_sides_sound) {
  PLW* p = choosing_side(2, 0);
  // choosing_side prepares side 0 only. It is called for the common setup, and side 1 is then put
  // on the pattern step by hand.
  p = &player_work[1];
  p->team_count = 2;
  sel_work()->side_step[1] = 2;
  int8_t seen[6];
  for (uint32_t f = 0; f < 6; f++) {
    ratio_frame(p, 0, pad_right);
    seen[f] = static_cast<int8_t>(sel_work()->ratio_pattern[1]);
  }
  // Frame 0 moves to 1, frame 1 only uses up the pause, frame 2 moves to 2 and frame 4 wraps to 0.
  // That makes three moves in six frames and so three sounds.
  const int8_t expected[6] = {1, 1, 2, 2, 0, 0};
  for (uint32_t f = 0; f < 6; f++) EXPECT_EQ(seen[f], expected[f]);
  ASSERT_EQ(count("select_sound"), 3u);
  int32_t at = find("select_sound");
  EXPECT_EQ(events[at].a, 4);  // 4 x side 1
}

TEST(select_ratio_steps, the_countdown_at_zero_decides_even_during_the_pause) {
  PLW* p = choosing_side(3, 1);
  sel_work()->phase_timer = 0;
  // The pause is on and the lever is pressed as well. The side must still decide, and the pattern
  // must stay at 1.
  sel_work()->delay_ctr[0] = 1;
  ratio_frame(p, pad_left);
  EXPECT_EQ(sel_work()->side_step[0], 3);
  EXPECT_EQ(sel_work()->ratio_pattern[0], 1);
  EXPECT_EQ(count("dm02_00_set4"), 1u);
}

TEST(select_ratio_steps, the_decision_takes_the_tables_levels_unless_the_side_was_in_play) {
  struct row {
    const char* label;
    uint8_t size;
    int8_t pattern;
    uint8_t in_play;
    int32_t first;  // index of member 0's level, -1 levels kept
  };
  // A level's index is nine times the size less one, plus three times the pattern, plus the
  // member. Size 3 with pattern 1 starts at 21, so the members get 121, 122 and 123. All three are
  // written even for a team of one.
  const row rows[] = {
      {"size 3 pattern 1", 3, 1, 0, 18 + 3},
      {"size 2 pattern 2", 2, 2, 0, 9 + 6},
      {"size 1 pattern 0", 1, 0, 0, 0},
      {"a pattern byte of 4 reads as 1", 3, 4, 0, 18 + 3},
      {"a side in play keeps its ratios", 3, 1, 1, -1},
      {"the other side in play does not count", 2, 0, 2, 9},
      {"a size of 4 keeps the ratios", 4, 0, 0, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = choosing_side(r.size, r.pattern);
    levels_by_place();
    sys_work()->sides_in = r.in_play;
    // 7 is below every level in the table, so it can only be a ratio that was kept.
    p->team_extra[0] = p->team_extra[1] = p->team_extra[2] = 7;
    sel_work()->side_step[0] = 3;
    ratio_sel_sub(p);
    EXPECT_EQ(sel_work()->side_step[0], 4);
    EXPECT_EQ(sel_work()->ratio_bits, 1);
    for (int32_t m = 0; m < 3; m++) EXPECT_EQ(p->team_extra[m], r.first < 0 ? 7 : 100 + r.first + m);
    // The end step only waits.
    ratio_sel_sub(p);
    EXPECT_EQ(sel_work()->side_step[0], 4);
  }
}

TEST(select_ratio_steps, a_side_without_a_choice_goes_from_init_to_decide_on_the_next_frame) {
  struct row {
    const char* label;
    uint8_t choosing, size;
    bool chooses;
  };
  const row rows[] = {{"a choosing team of three", 1, 3, true},
                      {"a choosing single fighter", 1, 1, false},
                      {"a team of the CPU", 2, 3, false}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = choosing_side(r.size, 2);
    levels_by_place();
    sys_work()->challenger = r.choosing;
    sel_work()->side_step[0] = 0;
    sel_work()->frame_ctr = 0;
    ratio_sel_sub(p);
    // A side that chooses goes to the wait step with its pattern cleared to 0. The others skip to
    // the decision with pattern 2 untouched, and their presentation starts on this same call.
    EXPECT_EQ(sel_work()->side_step[0], r.chooses ? 1 : 3);
    EXPECT_EQ(sel_work()->ratio_pattern[0], r.chooses ? 0 : 2);
    EXPECT_EQ(count("dm02_00_set4"), r.chooses ? 0u : 1u);
    ratio_sel_sub(p);
    EXPECT_EQ(sel_work()->side_step[0], r.chooses ? 1 : 4);
    // Pattern 2 adds 6 to the start of the size's block: a team of one reads 106 and a team of
    // three 124.
    if (!r.chooses) EXPECT_EQ(p->team_extra[0], 100 + (r.size - 1) * 9 + 6);
  }
  // The wait step moves on once the screen is older than 120 frames.
  PLW* p = choosing_side(3, 0);
  sel_work()->side_step[0] = 1;
  sel_work()->frame_ctr = 120;
  ratio_sel_sub(p);
  EXPECT_EQ(sel_work()->side_step[0], 1);
  sel_work()->frame_ctr = 121;
  ratio_sel_sub(p);
  EXPECT_EQ(sel_work()->side_step[0], 2);
}

TEST(select_ratio_steps, the_checks_and_the_leader_query) {
  choosing_side(2, 0);
  PLW* p1 = &player_work[1];
  sys_work()->challenger = 2;
  EXPECT_EQ(ratio_sel_pl_check(&player_work[0]), 0);
  EXPECT_EQ(ratio_sel_pl_check(p1), 1);
  // A count of one fails the team check, but a count of zero passes it, so the check is not the
  // same as asking for more than one member.
  p1->team_count = 1;
  EXPECT_EQ(ratio_sel_team_check(p1), 0);
  p1->team_count = 0;
  EXPECT_EQ(ratio_sel_team_check(p1), 1);

  struct row {
    const char* label;
    uint8_t index, size;
    int8_t pattern;
    // The character id, read signed, of the member the pattern points at. In a team of two
    // patterns 1 and 2 mean members 0 and 1, and 0 names nobody, so the work's own id comes back.
    // In a team of three the pattern is the member itself: 2 finds 0xF3, which is -13.
    int32_t answer;
  };
  // Members 0x21, 0x22, 0xF3 (a negative id); the asking work shows 0x05.
  const row rows[] = {
      {"size 2 even share keeps the work's own", 1, 2, 0, 0x05},
      {"size 2 cursor 1 member 0", 1, 2, 1, 0x21},
      {"size 2 cursor 2 member 1", 1, 2, 2, 0x22},
      {"size 3 cursor 2 member 2, signed", 1, 3, 2, -13},
      {"size 1 member 0", 1, 1, 2, 0x21},
      {"player index 0", 0, 3, 1, 0x12},
      {"player index 2 is no player", 2, 3, 1, 0x05},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    choosing_side(3, 0);
    PLW* p = &player_work[1];
    const uint8_t members[3] = {0x21, 0x22, 0xF3};
    memcpy(p->team_char, members, 3);
    p->team_count = r.size;
    player_work[0].team_count = 3;
    player_work[0].team_char[1] = 0x12;
    sel_work()->ratio_pattern[0] = 1;
    sel_work()->ratio_pattern[1] = static_cast<uint8_t>(r.pattern);
    WORK w{};
    w.char_id = 0x05;
    w.kind[1] = r.index;
    EXPECT_EQ(reader_pl_type(&w), r.answer);
  }
}

TEST(select_ratio_steps, a_step_past_the_table_is_a_hole_named_after_it) {
  PLW* p = choosing_side(3, 0);
  // The table has five entries, so 5 is the first step without one. The call must return 0 and
  // leave the step as it was.
  sel_work()->side_step[0] = 5;
  uint32_t before = flow_test::hole_calls("ratio_sel_sub_jp__69[5]");
  EXPECT_EQ(ratio_sel_sub(p), 0);
  EXPECT_EQ(flow_test::hole_calls("ratio_sel_sub_jp__69[5]"), before + 1);
  EXPECT_EQ(sel_work()->side_step[0], 5);
}

namespace {

uint32_t order_calls;
void order_pick(PLW* p) {
  order_calls++;
  note("oder_sel_sub", p->side_no);
  // Setting the side's bit is what marks it as settled. Both sides do so on the first call here,
  // so the pause can begin at once.
  sys_work()->sub_step[1] |= static_cast<uint8_t>(1u << p->side_no);
}

}  // namespace

TEST(select_order, held_pairs_pick_a_member) {
  struct row {
    const char* label;
    uint16_t held;
    uint8_t size, cpu;
    int32_t slot;
  };
  // A pair is a punch and the kick of the same strength held together, such as 0x0200 with 0x0020.
  // When several pairs are held the lowest slot wins: 0x0660 holds medium and heavy and picks 1.
  // The heavy pair counts only with a third member to pick, and -1 means no pick.
  const row rows[] = {
      {"all six buttons pick slot 0", 0x0770, 3, 0, 0}, {"medium pair", 0x0220, 3, 0, 1},
      {"heavy pair in a team of three", 0x0440, 3, 0, 2}, {"heavy pair in a team of two", 0x0440, 2, 0, -1},
      {"medium and heavy pairs", 0x0660, 3, 0, 1},       {"a punch alone", 0x0100, 3, 0, -1},
      {"a CPU side", 0x0110, 3, 1, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    PLW* p = &player_work[1];
    p->team_count = r.size;
    p->cpu = r.cpu;
    set_pad(1, r.held);
    EXPECT_EQ(oder_shot_ck(p), r.slot);
  }
}

TEST(select_order, the_start_demo_goes_on_at_the_61st_call_after_both_settle) {
  SYSTEM_WORK* s = fresh_select();
  port_test::bind(match_call::oder_sel_sub, order_pick);
  order_calls = 0;
  s->body_step = 2;
  // Starts above zero so that the clearing can be seen.
  s->screen_sub2 = 3;
  EXPECT_EQ(oder_select(), 0);
  EXPECT_EQ(s->screen_sub2, 0);  // cleared before the picks
  EXPECT_EQ(order_calls, 2u);
  EXPECT_EQ(events[0].a, 0);
  EXPECT_EQ(events[1].a, 1);
  EXPECT_EQ(s->sub_step[0], 1);
  EXPECT_EQ(s->wait_long, 60);
  uint32_t calls = 0;
  // wait_long was loaded with 60 by the first call, which this loop does not count. The step
  // changes on the 61st call from here, and the limit of 100 ends the loop if it never does.
  while (s->body_step == 2 && calls < 100) {
    oder_select();
    calls++;
  }
  EXPECT_EQ(calls, 61u);
  EXPECT_EQ(s->body_step, 3);
  // Still two: the picks do not run again during the pause.
  EXPECT_EQ(order_calls, 2u);
  // Another sub-step does nothing.
  s->sub_step[0] = 2;
  oder_select();
  EXPECT_EQ(s->body_step, 3);
  port_test::unbind(match_call::oder_sel_sub);
}
