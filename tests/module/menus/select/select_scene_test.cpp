// The select screen's scene machine: the phases' lengths and what each one starts, the entry's
// team preparation and stage, the joined-player interruption and the hand-over at exit.
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

// Frames the screen stays in `phase` from its first frame (at most `limit`).
uint32_t frames_in(uint8_t phase, uint32_t limit) {
  uint32_t n = 0;
  // scene_step is tested too because the end of phase 11 shows there, when it becomes 2. A result
  // equal to the limit means that the phase may still be running.
  while (sel_work()->sel_phase == phase && sys_work()->scene_step == 1 && n < limit) {
    GameTransReset();
    SelectMainMove();
    n++;
  }
  return n;
}

void enter_phase(uint8_t phase) {
  sys_work()->scene_step = 1;
  sel_work()->sel_phase = phase;
  // The sides on the screen must match the sides that choose, or the machine takes the difference
  // for a player who has just joined and freezes the phase.
  sel_work()->sel_sides = sys_work()->challenger;
}

}  // namespace

TEST(select_scene, phase_lengths_and_what_they_start) {
  SYSTEM_WORK* s = fresh_select();
  enter_phase(1);
  sel_work()->frame_ctr = 0;
  EXPECT_EQ(frames_in(1, 400), 152u);

  enter_phase(3);
  sel_work()->phase_timer = 60;
  // Drops the notes of phase 1, so the sounds and the fade found below belong to phase 3.
  event_count = 0;
  EXPECT_EQ(frames_in(3, 400), 60u);
  EXPECT_TRUE(find("system_sound", 124) >= 0);
  EXPECT_TRUE(find("select_sound", 8) >= 0);
  int32_t fade = find("fade");
  ASSERT_TRUE(fade >= 0);
  EXPECT_EQ(events[fade].b, 10);
  EXPECT_EQ(events[fade].c, 1);
  EXPECT_EQ(sel_work()->phase_timer, 12);

  // The character phase waits for the face archive, still queued here.
  load_w.read_index = 0;
  load_w.write_index = 3;
  LoadQArea[2].file_id = 229;
  EXPECT_EQ(frames_in(4, 20), 20u);
  // The timer ran down from 12 but stops at 1 for as long as file 229 is queued. Emptying the
  // queue therefore ends the phase on the very next frame.
  EXPECT_EQ(sel_work()->phase_timer, 1);
  load_w.read_index = 3;
  EXPECT_EQ(frames_in(4, 20), 1u);
  EXPECT_EQ(sel_work()->frame_ctr, 0);

  load_w.read_index = load_w.write_index = 0;
  // Entered again with an empty queue, the phase lasts exactly its 12 frames.
  enter_phase(4);
  sel_work()->phase_timer = 12;
  EXPECT_EQ(frames_in(4, 400), 12u);

  // pl_sel_init2 opens the picks at once; the opening then runs 141 frames.
  EXPECT_EQ(frames_in(5, 10), 1u);
  EXPECT_EQ(sel_work()->pick_state[0], 255);
  EXPECT_EQ(s->seq_clock, 3600);
  // An odd value, so that the 3600 seen after the opening must have been loaded again at its end
  // and not left over from phase 5.
  s->seq_clock = 77;
  EXPECT_EQ(frames_in(6, 400), 141u);
  EXPECT_EQ(sel_work()->pick_state[0], 0);
  EXPECT_EQ(s->seq_clock, 3600);

  enter_phase(11);
  sel_work()->phase_timer = 40;
  s->sides_in = 0;
  EXPECT_EQ(frames_in(11, 400), 40u);
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(sel_work()->sel_progress, 255);
  SelectMainMove();  // sel_exit
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(s->scene_step, 0);
  // At exit the choosing side's bit moves from challenger into sides_in, so the side now counts as
  // in play and nobody is choosing any more.
  EXPECT_EQ(s->sides_in, 1);
  EXPECT_EQ(s->challenger, 0);
}

TEST(select_scene, groove_phase_opens_with_the_timer_and_waits_for_both_sides) {
  SYSTEM_WORK* s = fresh_select();
  enter_phase(0);
  SelectMainMove();
  EXPECT_EQ(sel_work()->sel_phase, 1);
  EXPECT_EQ(s->seq_clock, 1200);
  EXPECT_EQ(reload_flag, 7u);
  EXPECT_TRUE(find("music", 13) >= 0);
  EXPECT_EQ(sel_work()->full_bits, 1);
  // The first two numbers are the totals of sel_item01_set and of sel_item02_set without edit
  // grooves, so a change in either creator changes this sum too.
  EXPECT_EQ(Work_chain_ctr[5], 71 + 10 + 4 + 6 + 3);

  // Main: the timer counts down, the steps run until both sides are done.
  enter_phase(2);
  sel_work()->side_step[0] = 3;  // both waiting: nothing ends the phase but done_bits
  sel_work()->side_step[1] = 3;
  // Five frames on a clock of 2 show that it stops at 0 and that running out does not end the
  // phase by itself.
  s->seq_clock = 2;
  EXPECT_EQ(frames_in(2, 5), 5u);
  EXPECT_EQ(s->seq_clock, 0);
  sel_work()->done_bits = 3;
  uint16_t before = sel_work()->frame_ctr;
  EXPECT_EQ(frames_in(2, 5), 1u);
  EXPECT_EQ(sel_work()->phase_timer, 60);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(sel_work()->sel_progress, 1);
  EXPECT_EQ(sel_work()->frame_ctr, before + 1);  // the tail still ran
}

TEST(select_scene, team_styles_skip_the_ratio_phase) {
  for (uint8_t style = 0; style < 5; style++) {
    CASE("style", style);
    SYSTEM_WORK* s = fresh_select();
    s->team_style = style;
    enter_phase(8);
    sel_work()->phase_timer = 60;
    EXPECT_EQ(frames_in(8, 100), 60u);
    // Only style 0 goes on to phase 9, where the ratios are chosen. Styles 1 to 4 go straight to
    // phase 11.
    EXPECT_EQ(sel_work()->sel_phase, style == 0 ? 9 : 11);
  }
}

TEST(select_scene, ratio_phase_waits_for_an_idle_queue_then_resets_the_scene) {
  SYSTEM_WORK* s = fresh_select();
  enter_phase(9);
  sel_work()->phase_timer = 12;
  load_w.busy = 1;
  // Values left over from a finished choice, so that the reset at the end of the phase has
  // something to clear.
  sel_work()->ratio_bits = 3;
  sel_work()->side_step[0] = 4;
  // The timer of 12 is long over after 30 frames, and the busy queue alone holds the phase.
  EXPECT_EQ(frames_in(9, 30), 30u);
  EXPECT_TRUE(find("system_sound", 124) >= 0);
  EXPECT_TRUE(find("select_sound", 9) >= 0);
  load_w.busy = 0;
  EXPECT_EQ(frames_in(9, 30), 1u);
  EXPECT_EQ(sel_work()->ratio_bits, 0);
  EXPECT_EQ(sel_work()->side_step[0], 0);
  EXPECT_EQ(sel_work()->frame_ctr, 0);
  EXPECT_TRUE(find("music", 16) >= 0);
  EXPECT_TRUE(find("load_set", 5) >= 0);
  EXPECT_EQ(s->flag46, 0);
}

TEST(select_scene, entry_prepares_the_choosing_sides_and_the_stage) {
  struct row {
    const char* label;
    uint8_t sides_in, choosing, mode;
    uint32_t rnd;
    int32_t stage;        // -1: left to next_stage_set
    int32_t stage_for;    // side given to next_stage_set, -1 none
  };
  const row rows[] = {
      {"side 0 alone", 0, 1, 0, 0, -1, 0},  {"side 1 alone", 0, 2, 0, 0, -1, 1},
      {"both, network", 1, 2, 5, 0, 0, -1}, {"both, training", 0, 3, 3, 0, 10, -1},
      {"both, arcade", 3, 3, 0, 19, 5, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    s->sides_in = r.sides_in;
    s->challenger = r.choosing;
    s->game_mode = r.mode;
    rnd_value = r.rnd;
    // Outside the stage numbers 0 to 10, so a row that expects a stage cannot pass on a value that
    // was never written.
    stage_type = 99;
    for (uint32_t side = 0; side < 2; side++) {
      PLW* p = &player_work[side];
      // The characters, colours, count and groove all differ from what a prepared side gets, so a
      // side that was left alone can be told from one that was reset.
      memset(p->team_char, 7, 4);
      memset(p->team_colour, 3, 4);
      p->team_count = 3;
      p->team_groove = 4;
    }
    SelectMainMove();
    EXPECT_EQ(s->scene_step, 1);
    EXPECT_EQ(sel_work()->sel_sides, r.choosing);
    EXPECT_EQ(find("next_stage_set", r.stage_for) >= 0, r.stage_for >= 0);
    if (r.stage >= 0) EXPECT_EQ(stage_type, static_cast<uint32_t>(r.stage));
    for (uint32_t side = 0; side < 2; side++) {
      const PLW* p = &player_work[side];
      bool chooses = (r.choosing >> side & 1) != 0;
      // A choosing side starts on character 0 for side 0 and 16 for side 1.
      EXPECT_EQ(p->team_char[0], chooses ? (side == 0 ? 0 : 16) : 7);
      EXPECT_EQ(p->team_groove, chooses ? 0 : 4);
      // The count starts at 1 when both sides choose together and at 0 when one chooses alone.
      EXPECT_EQ(p->team_count, chooses ? (r.choosing == 3 ? 1 : 0) : 3);
      // The side that does not choose gets its colours at exit.
      bool colours_open = chooses || (r.sides_in | r.choosing) != 3;
      EXPECT_EQ(p->team_colour[0], colours_open ? 255 : 3);
    }
    EXPECT_TRUE(find("load_req", 5) >= 0);
    EXPECT_TRUE(find("load_req_player_face", 3) >= 0);
  }
}

TEST(select_scene, a_restarted_visit_keeps_only_grooves_of_a_finished_groove_phase) {
  for (uint8_t progress = 0; progress < 2; progress++) {
    CASE("progress", progress);
    SYSTEM_WORK* s = fresh_select();
    s->challenger = 3;
    sel_work()->sel_progress = progress;
    // Only side 0 was on the earlier visit. Side 1 is new, so it loses its groove even when the
    // groove phase was finished.
    sel_work()->sel_sides = 1;
    player_work[0].team_groove = 4;
    player_work[1].team_groove = 4;
    SelectMainMove();
    EXPECT_EQ(player_work[0].team_groove, progress == 1 ? 4 : 0);
    EXPECT_EQ(player_work[1].team_groove, 0);
  }
}

TEST(select_scene, a_joined_player_freezes_the_phase_and_plays_the_arrival) {
  SYSTEM_WORK* s = fresh_select();
  enter_phase(3);
  sel_work()->phase_timer = 30;
  // Changed after enter_phase copied the sides, so side 1 looks like a player who has just joined.
  s->challenger = 3;
  SelectMainMove();
  // The timer has not moved, which shows that the phase itself did not run on this frame.
  EXPECT_EQ(sel_work()->phase_timer, 30);
  EXPECT_EQ(count("HereDemoMain"), 1u);
  EXPECT_EQ(game_trans_num, 2u);
  EXPECT_EQ(game_trans_func[0], port_slot_of(&draw_dm00));
  EXPECT_EQ(game_trans_func[1], port_slot_of(&draw_here));
}

TEST(select_scene, a_phase_index_past_the_table_is_one_hole) {
  fresh_select();
  // The phases are numbered 0 to 11, so 12 is the first one without an entry.
  enter_phase(12);
  uint32_t before = flow_test::hole_calls("sel_main_main__157[12]");
  SelectMainMove();
  EXPECT_EQ(flow_test::hole_calls("sel_main_main__157[12]"), before + 1);
  EXPECT_EQ(sel_work()->sel_phase, 12);
}

TEST(select_scene, exit_hands_the_teams_over_by_style) {
  struct row {
    const char* label;
    uint8_t style, copies;
    uint8_t chars1[3], ratio0[3];
  };
  // Style 1 repeats the first member as many times as rounds_to_win says, at most three, with
  // ratio 1 each: 2 turns 4, 5 into 4, 4, and 9 fills all three places. With 0 the characters stay
  // and only the first ratio becomes 1. Style 2 gives ratio 1 to each of the two members, and
  // style 0 changes nothing.
  const row rows[] = {
      {"ratio select keeps ratios", 0, 0, {4, 5, 255}, {2, 0, 9}},
      {"one repeated twice", 1, 2, {4, 4, 255}, {1, 1, 9}},
      {"one, no copies", 1, 0, {4, 5, 255}, {1, 0, 9}},
      {"one, copies past three", 1, 9, {4, 4, 4}, {1, 1, 1}},
      {"two members", 2, 0, {4, 5, 255}, {1, 1, 9}},
      {"style past three runs as three", 7, 0, {4, 5, 255}, {1, 1, 9}},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    s->team_style = r.style;
    s->rounds_to_win = static_cast<int8_t>(r.copies);
    s->scene_step = 2;
    // Side 1 is in play and side 0 is choosing, so neither side belongs to the CPU and no colours
    // are picked for one.
    s->sides_in = 2;
    s->challenger = 1;
    for (uint32_t side = 0; side < 2; side++) {
      PLW* p = &player_work[side];
      const uint8_t chars[4] = {4, 5, 255, 255}, ratio[4] = {2, 0, 9, 9};
      memcpy(p->team_char, chars, 4);
      memcpy(p->team_extra, ratio, 4);
      p->team_count = 2;
      p->team_member = 1;
    }
    SelectMainMove();
    EXPECT_EQ(count("Pl_color_set"), 0u);  // both sides human
    for (uint32_t side = 0; side < 2; side++) {
      const PLW* p = &player_work[side];
      EXPECT_EQ(memcmp(p->team_char, r.chars1, 3), 0);
      EXPECT_EQ(memcmp(p->team_extra, r.ratio0, 3), 0);
      EXPECT_EQ(p->team_order[3], 255);
      EXPECT_EQ(p->team_member, 0);
    }
    EXPECT_EQ(player_work[1].team_char[3], 255);  // nothing past the three members
  }
}

TEST(select_scene, exit_colours_the_cpu_side_of_a_one_player_game) {
  for (uint8_t human = 1; human <= 2; human++) {
    CASE("human side bits", human);
    SYSTEM_WORK* s = fresh_select();
    s->scene_step = 2;
    s->challenger = human;
    SelectMainMove();
    uint32_t cpu = human == 1 ? 1 : 0;
    EXPECT_EQ(player_work[cpu].team_colour[0], 5);
    EXPECT_EQ(player_work[cpu].team_colour[2], 7);
    EXPECT_EQ(player_work[cpu ^ 1].team_colour[0], 0);
    // find returns the place of the note in the list, so 0 means that colouring the CPU side was
    // the first thing noted.
    EXPECT_EQ(find("Pl_color_set", static_cast<int32_t>(cpu)), 0);
  }
}

namespace {

int32_t ratio_confirm(PLW* p) {
  // Both sides confirm on their first frame, so only the 160 frame minimum sets the length of the
  // ratio phase.
  sel_work()->ratio_bits |= 1u << (p->side_no & 1);
  return 0;
}

}  // namespace

TEST(select_scene, one_player_runs_the_whole_screen_to_the_fight) {
  SYSTEM_WORK* s = fresh_select();
  plain_grid();
  for (uint32_t i = 0; i < 5; i++) ratio_sel_sub_jp__69[i] = port_slot_of(&ratio_confirm);
  s->challenger = 1;
  s->scene_step = 0;
  uint32_t frames = 0, members_pressed = 0, groove_frames = 0;
  uint8_t phase_seen[12] = {};
  while (s->root_step != 2 && frames < 3000) {
    SELECT_WORK* w = sel_work();
    // Recorded before the screen moves, so a phase counts as seen only if a frame began in it.
    // This also catches phases that last a single frame.
    if (s->scene_step == 1 && w->sel_phase < 12) phase_seen[w->sel_phase] = 1;
    uint16_t press = 0;
    if (w->sel_phase == 2 && w->side_step[0] == 1) {
      press = groove_frames++ == 0 ? pad_down : 0x0010;  // one groove down, then confirm
    }
    if (w->sel_phase == 7 && w->pick_state[0] == 0 && (w->side_step[0] == 1 || w->side_step[0] == 4)) {
      // The point onto character 3 (map cell (3, 0)), then onto the end cell 49 at (1, 3).
      cursor_point[0] = members_pressed == 0 ? 112 : 48;
      cursor_point[1] = members_pressed == 0 ? 8 : 104;
      press = 0x0200;
      // Counted on every press, so the second and later presses all aim at the end cell, which
      // closes the team with one member.
      members_pressed++;
    }
    // Called on every frame, with 0 when nothing is pressed, so that a press lasts for one frame
    // only.
    set_pad(0, 0, press);
    GameTransReset();
    SelectMainMove();
    frames++;
  }
  port_apply_fixups(port_fixup_list1);
  EXPECT_EQ(s->root_step, 2);
  for (uint32_t p = 0; p < 12; p++) {
    CASE("phase seen", p);
    EXPECT_EQ(phase_seen[p], 1);
  }
  const PLW* p0 = &player_work[0];
  EXPECT_EQ(p0->team_groove, 1);
  EXPECT_EQ(p0->team_count, 1);
  EXPECT_EQ(p0->team_char[0], 3);
  EXPECT_EQ(p0->team_colour[0], 1);
  EXPECT_EQ(s->sides_in, 1);
  EXPECT_EQ(s->challenger, 0);
  EXPECT_EQ(count("next_stage_set"), 1u);
  EXPECT_EQ(count("Pl_color_set"), 3u);  // the CPU side's three colours
  // The fixed waits add up to 637 frames. The total must be larger because the groove choice, the
  // picks and the single-frame phases come on top.
  EXPECT_TRUE(frames > 152 + 60 + 12 + 141 + 60 + 12 + 160 + 40);
}
