// The ending: the choice of the kind, the machine's steps, the normal endings' sequences and
// their skip, with the cut-scenes and the staff roll recorded instead of run.
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace scene_test;
using scene_test::stand_in;

namespace {

namespace ec = ending_call;

int32_t scene_frames[2];  // frames each runner of a sequence takes before it reports the end
// Calls so far, counted separately for the first and second scene of a sequence. fresh_ending()
// clears them.
int32_t scene_calls[2];

// Records the call, then reports the end from the call that reaches scene_frames onward: with 5,
// calls one to four return 0 and the fifth returns 1.
int32_t run_scene(int32_t which, const char* what) {
  note(what);
  return ++scene_calls[which] >= scene_frames[which] ? 1 : 0;
}
int32_t rec_dm20_01(int32_t) { return run_scene(0, "Dm20_01_set"); }
int32_t rec_dm21(int32_t) { return run_scene(1, "Dm21_set"); }
// Shares slot 0 with Dm20_01_set, since a normal ending opens with one or the other and never
// both.
int32_t rec_dm23(int32_t) { return run_scene(0, "Dm23_set"); }
int32_t skip_button() { return skip_pressed; }
void rec_staff_roll(int32_t a) { note("StaffrollMain", a); }
int32_t rec_voices(int32_t n) {
  note("voices", n);
  return 0;
}

// Starts a test with the ending's outside calls replaced by the recorders above. Each call
// replaced here must also be in release_ending(), or it would stay replaced for later tests.
SYSTEM_WORK* fresh_ending() {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(ec::Dm20_01_set, &rec_dm20_01);
  stand_in(ec::Dm21_set, &rec_dm21);
  stand_in(ec::Dm23_set, &rec_dm23);
  stand_in(ec::Start_demo_cut, &skip_button);
  stand_in(ec::StaffrollMain, &rec_staff_roll);
  stand_in(ec::sdDemoVoiceLoadN, &rec_voices);
  // Scenes end on their first call unless the test asks for more frames.
  scene_frames[0] = scene_frames[1] = 1;
  scene_calls[0] = scene_calls[1] = 0;
  memset(CS_Option_Work, 0, 128);
  // The two players point at each other, so the ending can reach either side from the other.
  player_work[0].opponent = port_addr(&player_work[1]);
  player_work[1].opponent = port_addr(&player_work[0]);
  return s;
}

void release_ending() {
  release(ec::Dm20_01_set);
  release(ec::Dm21_set);
  release(ec::Dm23_set);
  release(ec::Start_demo_cut);
  release(ec::StaffrollMain);
  release(ec::sdDemoVoiceLoadN);
  release_after_match();
}

// Frames of EndingMainMove until the machine reaches `step` (at most `limit`).
int32_t frames_to(uint8_t step, int32_t limit) {
  int32_t n = 0;
  while (sys_work()->scene_step != step && n < limit) {
    frame_now++;
    EndingMainMove(0);
    n++;
  }
  return n;
}

}  // namespace

TEST(ending, the_kind_from_the_last_opponent_and_the_notices) {
  // The inputs come first, then the expected results. `seen` goes into byte 361, where 0x20 stands
  // for character 45 and 0x40 for 46.
  struct row {
    const char* label;
    uint8_t mode, won, flags, boss, opt13, opt79, opt80, seen;
    uint8_t root, kind, notices, boss_id;
  };
  const row rows[] = {
      {"survival stays in the game", 1, 1, 0x02, 45, 0, 0, 0, 0, 2, 0, 0, 0},
      {"no boss battle: kind 0 even against 45", 0, 1, 0x00, 45, 0, 0, 0, 0, 4, 0, 0, 0},
      {"13 with the notice", 0, 1, 0x02, 13, 0, 0, 0, 0, 4, 1, 0x01, 0},
      {"25 with the second notice", 0, 0, 0x02, 25, 0, 1, 0, 0, 4, 2, 0x11, 0},
      {"13, option +13 set", 0, 1, 0x02, 13, 1, 1, 0, 0, 4, 1, 0, 0},
      {"45 unseen", 0, 1, 0x02, 45, 0, 0, 0, 0x00, 4, 3, 0x02, 45},
      {"45 seen, the other seen", 0, 1, 0x02, 45, 0, 0, 0, 0x60, 4, 3, 0x04, 45},
      {"45, option +80 set", 0, 1, 0x02, 45, 0, 0, 1, 0x40, 4, 3, 0x02, 45},
      {"46 unseen, the other seen", 0, 0, 0x02, 46, 0, 0, 0, 0x20, 4, 4, 0x06, 46},
      {"46 seen", 0, 1, 0x02, 46, 0, 0, 0, 0x40, 4, 4, 0, 46},
      {"another character", 0, 1, 0x02, 7, 0, 0, 0, 0, 4, 0, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    SYSTEM_WORK* s = fresh_ending();
    s->game_mode = r.mode;
    s->match_won = r.won;
    // The steps, notices and kind start from nonzero values, so the checks can tell a field that
    // was cleared or set from one left alone.
    s->scene_step = 7;
    s->body_step = 7;
    s->unlock_events = 0x80;
    s->boss_beaten = 9;
    // Turns match_won into the winner's index: 1 gives 0 and 0 gives 1. The flags go to that side
    // and the boss to the other.
    uint32_t w = ~r.won & 1u;
    player_work[w].side_flags = r.flags;
    player_work[1 - w].team_char[0] = r.boss;
    player_work[w].team_char[0] = 13;  // the winner's own team is not read
    CS_Option_Work[13] = r.opt13;
    CS_Option_Work[79] = r.opt79;
    CS_Option_Work[80] = r.opt80;
    reinterpret_cast<uint8_t*>(s)[361] = r.seen;
    ending_set();
    EXPECT_EQ(s->root_step, r.root);
    EXPECT_EQ(s->winner, static_cast<int8_t>(w));
    // Survival goes to step 3 of its own root and leaves boss_beaten at the preset 9, so the
    // checks below do not apply to it.
    if (r.mode == 1) {
      EXPECT_EQ(s->scene_step, 3);
      EXPECT_EQ(s->body_step, 0);
      EXPECT_EQ(s->boss_beaten, 9);
      continue;
    }
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->demo_winner, static_cast<int8_t>(w));
    EXPECT_EQ(s->boss_beaten, r.kind);
    // Notices are added to the ones already there: 0x80 with 0x11 gives 0x91.
    EXPECT_EQ(s->unlock_events, 0x80 | r.notices);
    EXPECT_EQ(s->winner_char, r.boss_id);
  }
  release_ending();
}

TEST(ending, the_set_up_waits_for_loads_and_can_go_straight_to_the_staff_roll) {
  SYSTEM_WORK* s = fresh_ending();
  s->root_step = 4;
  // While a load runs the set-up does nothing at all: the step stays and no call is recorded. It
  // simply tries again next frame.
  load_w.busy = 1;
  EndingMainMove(0);
  EXPECT_EQ(s->scene_step, 0);
  EXPECT_EQ(event_count, 0);
  load_w.busy = 0;
  // +383: the staff roll next frame with kind 0, and the notice when option +78 is clear.
  for (uint8_t option = 0; option < 2; option++) {
    CASE("option +78", option);
    // There is no fresh_ending() between the two passes, so everything the first one changed is
    // set again by hand.
    s->no_boss = 1;
    s->scene_step = 0;
    s->boss_beaten = 3;
    s->unlock_events = 0;
    s->screen_sub = 5;
    CS_Option_Work[78] = option;
    EndingMainMove(0);
    EXPECT_EQ(s->scene_step, 2);
    EXPECT_EQ(s->boss_beaten, 0);
    EXPECT_EQ(s->screen_sub, 0);
    EXPECT_EQ(s->unlock_events, option == 0 ? 0x08 : 0);
    EXPECT_TRUE(first("load") == nullptr);
    // The roll is recorded with 0 although 7 is passed in here, so the argument of EndingMainMove
    // is not handed on.
    EndingMainMove(7);
    const event* roll = first("StaffrollMain");
    ASSERT_TRUE(roll != nullptr);
    EXPECT_EQ(roll->a, 0);
    // Forgets the recorded calls, or first() would find this pass's roll in the next one.
    event_count = 0;
  }
  release_ending();
}

TEST(ending, the_set_up_picks_the_sequence_of_the_kind) {
  struct row {
    uint8_t kind;
    int16_t sequence;
    int32_t set, voices;
  };
  // -1 means that the call must not happen. Kinds 3 and 4 alone load a set and voices; the normal
  // endings need neither.
  const row rows[] = {{0, 0, -1, -1}, {1, 1, -1, -1}, {2, 2, -1, -1}, {3, 3, 30, 2}, {4, 4, 29, 3}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("kind", i++);
    SYSTEM_WORK* s = fresh_ending();
    s->boss_beaten = r.kind;
    // Nonzero leftovers in the clock, message, window and timer prove that the set-up resets them.
    s->screen_sub2 = 9;
    s->seq_clock = 9;
    ending_mes_no = 5;
    ending_window = 1;
    ending_timer = 4;
    EndingMainMove(0);
    EXPECT_EQ(s->scene_step, 1);
    EXPECT_EQ(s->screen_sub2, r.sequence);
    EXPECT_EQ(s->seq_clock, 0);
    EXPECT_EQ(s->rank_hold, 1);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(ending_mes_no, -1);
    EXPECT_EQ(ending_window, 0);
    EXPECT_EQ(ending_timer, 0);
    EXPECT_TRUE(queued(port_slot_of(&::draw_dm23)));
    // This file is loaded for every kind, unlike the set and the voices below.
    const event* bin = first("LoadBin");
    ASSERT_TRUE(bin != nullptr);
    EXPECT_EQ(bin->a, 6);
    EXPECT_EQ(static_cast<uint32_t>(bin->b), RAM_FREE_WORK_START + 0x4A9000);
    const event* load = first("load");
    const event* voices = first("voices");
    EXPECT_EQ(load ? load->a : -1, r.set);
    EXPECT_EQ(voices ? voices->a : -1, r.voices);
    release_ending();
  }
}

TEST(ending, the_normal_endings_play_their_scenes_then_the_staff_roll) {
  struct row {
    uint8_t kind;
    const char* first_scene;
    const char* second_scene;
  };
  const row rows[] = {{0, "Dm20_01_set", "Dm21_set"}, {1, "Dm23_set", nullptr}, {2, "Dm23_set", nullptr}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.first_scene, i++);
    SYSTEM_WORK* s = fresh_ending();
    s->boss_beaten = r.kind;
    scene_frames[0] = 5;
    scene_frames[1] = 7;
    // The set-up frame is run here and is not part of the count below.
    EndingMainMove(0);
    s->screen_step = 3;  // the scenes' counters are cleared at the end
    int32_t frames = frames_to(2, 100);
    EXPECT_EQ(frames_of(r.first_scene), 5);
    EXPECT_EQ(frames_of("Dm21_set"), r.second_scene ? 7 : 0);
    // step 0, the scenes' frames, one frame in the end step
    EXPECT_EQ(frames, 1 + 5 + (r.second_scene ? 7 : 0) + 1);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->screen_step, 0);
    EXPECT_EQ(frames_of("fade"), 0);
    // The staff roll, then (as the roll's last step would) the exit to the game over.
    EndingMainMove(0);
    EXPECT_EQ(frames_of("StaffrollMain"), 1);
    // The recorded roll never advances the machine, so the step is set by hand to reach the exit.
    s->scene_step = 3;
    s->sides_in = 3;
    s->sub_step[2] = 4;
    EndingMainMove(0);
    EXPECT_EQ(s->root_step, 5);
    EXPECT_EQ(s->scene_step, 0);
    EXPECT_EQ(s->sub_step[2], 0);
    EXPECT_EQ(s->sides_in, 0);
    release_ending();
  }
}

TEST(ending, a_skip_fades_for_thirty_three_frames_and_ignores_later_presses) {
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("kind", kind);
    SYSTEM_WORK* s = fresh_ending();
    s->boss_beaten = kind;
    EndingMainMove(0);
    // Pressed anew on every frame up to the end step: the presses during the skip fade count
    // for nothing.
    int32_t frames = 0;
    while (s->scene_step != 2 && frames < 100) {
      // Body step 2 is the skip fade, so the button is still pressed during it. A press that
      // counted would restart the fade and show as a second event or a longer run.
      skip_pressed = s->body_step <= 2 ? 1 : 0;
      frame_now++;
      EndingMainMove(0);
      frames++;
    }
    EXPECT_EQ(frames, 1 + 31 + 1);
    // The press comes before the first scene call, so no scene runs at all.
    EXPECT_EQ(frames_of("Dm20_01_set") + frames_of("Dm23_set") + frames_of("Dm21_set"), 0);
    const event* fade = first("fade");
    ASSERT_TRUE(fade != nullptr);
    EXPECT_EQ(static_cast<uint32_t>(fade->a), 0xFFFFFFFFu);
    EXPECT_EQ(fade->b, 30);
    EXPECT_EQ(fade->c, 1);
    EXPECT_EQ(frames_of("fade"), 1);
    const event* music = first("fade_out");
    ASSERT_TRUE(music != nullptr);
    EXPECT_EQ(music->a, 30);
    EXPECT_EQ(frames_of("sound_off"), 1);
    release_ending();
  }
  // While a screen fade runs a press is ignored; the scene goes on.
  CASE("during a fade", 0);
  SYSTEM_WORK* s = fresh_ending();
  // Four frames keep the scene from ending by itself while the test watches the skip.
  scene_frames[0] = 4;
  EndingMainMove(0);
  EndingMainMove(0);
  EXPECT_EQ(s->body_step, 3);
  screen_work()->counter = 1;
  skip_pressed = 1;
  EndingMainMove(0);
  EXPECT_EQ(s->body_step, 3);
  // The scene was called in spite of the press, which shows that the frame went on as usual.
  EXPECT_EQ(frames_of("Dm20_01_set"), 1);
  screen_work()->counter = 0;
  EndingMainMove(0);
  EXPECT_EQ(s->body_step, 2);
  // Still 1: in the frame that accepts the skip the scene is not called again.
  EXPECT_EQ(frames_of("Dm20_01_set"), 1);
  release_ending();
}

TEST(ending, sequence_numbers_outside_the_table_are_a_hole) {
  SYSTEM_WORK* s = fresh_ending();
  s->scene_step = 1;
  // The sequences run from 0 to 4, so 5 is the first number past them.
  s->screen_sub2 = 5;
  uint32_t holes = flow_test::hole_calls("ending_move_jp__60[5]");
  EndingMainMove(0);
  EXPECT_EQ(flow_test::hole_calls("ending_move_jp__60[5]"), holes + 1);
  // The hole changes no step, so the machine stays where it is.
  EXPECT_EQ(s->scene_step, 1);
  // The same check one level up: the machine's own steps end at 3.
  s->scene_step = 4;
  holes = flow_test::hole_calls("ending_main_jmp__38[4]");
  EndingMainMove(0);
  EXPECT_EQ(flow_test::hole_calls("ending_main_jmp__38[4]"), holes + 1);
  release_ending();
}
