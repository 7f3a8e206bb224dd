// The cut-scene runners with their steps faked: the finishing frame, the rival scene held by a
// challenger, each runner's skip test and lists, and the widescreen hand-over.
#include <stdint.h>
#include <string.h>

#include "port/hal/widescreen.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace scene_test;

namespace {

int32_t steps_run;
uint8_t step_after;  // what the faked step leaves in the step byte

void fake_step() {
  steps_run++;
  scene_step_byte() = step_after;
}

struct runner {
  const char* name;
  int32_t (*run)(int32_t);
  uint32_t* steps;
  uint32_t step_count;
  uint8_t finished;  // the step byte that ends the scene
  uint32_t draw;
  const char* lists;
};

const runner runners[] = {
    {"dm20", Dm20_set, dm20_main_jmp__38, 5, 255, port_slot_of(&draw_dm20), "576"},
    {"dm20_01", Dm20_01_set, dm20_01_main_jmp__38, 4, 0, port_slot_of(&draw_dm23), "36"},
    {"dm21", Dm21_set, dm21_main_jmp__38, 4, 0, port_slot_of(&draw_dm23), "36"},
    {"dm22", Dm22_set, dm22_main_jmp__38, 4, 0, port_slot_of(&draw_dm23), "634"},
    {"dm23", Dm23_set, dm23_main_jmp__38, 4, 0, port_slot_of(&draw_dm23), "536"},
    {"dm24", Dm24_set, dm24_main_jmp__38, 4, 0, port_slot_of(&draw_dm23), "5"},
    {"dm25", Dm25_set, dm25_main_jmp__38, 4, 0, port_slot_of(&draw_dm23), "56"},
};

SYSTEM_WORK* fresh_runner(const runner& r) {
  SYSTEM_WORK* s = fresh_scene();
  for (uint32_t i = 0; i < r.step_count; i++) r.steps[i] = port_slot_of(&fake_step);
  steps_run = 0;
  // Movers are made at the head of their lists: reversed, a list's works move in list order.
  movers("34567");
  return s;
}

// The lists in the order a frame moved them, each once.
bool moved_in_order(const char* lists) { return strcmp(moved, lists) == 0; }

}  // namespace

TEST(cut_scene_runners, a_playing_frame_and_the_finishing_frame) {
  for (int32_t i = 0; i < 7; i++) {
    const runner& r = runners[i];
    CASE(r.name, i);
    fresh_runner(r);
    scene_step_byte() = 2;
    step_after = 2;
    port_wide_probe.scene_full_width = 0;
    EXPECT_EQ(r.run(0), 0);
    EXPECT_EQ(steps_run, 1);
    EXPECT_TRUE(moved_in_order(r.lists));
    EXPECT_TRUE(queued(r.draw));
    EXPECT_EQ(game_trans_num, 1u);
    // The plain runners of dm21-dm25 ask for a full-width frame; dm20 and dm20_01 do not.
    EXPECT_EQ(port_wide_probe.scene_full_width, i >= 2 ? 1 : 0);

    moved[0] = 0;
    game_trans_num = 0;
    port_wide_probe.scene_full_width = 0;
    step_after = r.finished;
    EXPECT_EQ(r.run(0), 1);
    EXPECT_EQ(scene_step_byte(), 0);  // dm20's 255 is put back to 0
    EXPECT_EQ(moved[0], 0);
    EXPECT_EQ(game_trans_num, 0u);
    EXPECT_EQ(port_wide_probe.scene_full_width, i >= 2 ? 1 : 0);
  }
  port_wide_probe.scene_full_width = 0;
}

TEST(cut_scene_runners, a_challenger_holds_the_rival_scene_after_its_first_step) {
  SYSTEM_WORK* s = fresh_runner(runners[0]);
  s->here_flag = 1;
  scene_step_byte() = 0;
  step_after = 2;
  EXPECT_EQ(Dm20_set(0), 0);
  EXPECT_EQ(steps_run, 1);
  EXPECT_TRUE(moved_in_order("576"));
  moved[0] = 0;
  game_trans_num = 0;
  for (int32_t f = 0; f < 3; f++) EXPECT_EQ(Dm20_set(0), 0);
  EXPECT_EQ(steps_run, 1);
  EXPECT_EQ(moved[0], 0);
  EXPECT_EQ(game_trans_num, 3u);
  EXPECT_TRUE(queued(port_slot_of(&draw_dm20)));
  s->here_flag = 0;
  EXPECT_EQ(Dm20_set(0), 0);
  EXPECT_EQ(steps_run, 2);
}

TEST(cut_scene_runners, skips) {
  struct row {
    const char* what;
    int32_t runner;
    int16_t w10, w14, w16;
    uint8_t past_limit, boss_no, taken;
    uint32_t fading;
    bool skipped, music_fades;
    uint32_t colour;  // of the runner's own fade, 0 for none
  };
  const row rows[] = {
      {"dm20 wipes out", 0, 0, 0, 0, 0, 0, 0, 0, true, false, 0xFFFFFFFFu},
      {"dm20 not during a fade", 0, 0, 0, 0, 0, 0, 0, 5, false, false, 0},
      {"dm20_01 ending part: white", 1, 0, 1, 0, 1, 3, 0, 0, true, true, 0xFFFFFFFFu},
      {"dm20_01 boss routes 0-1: red", 1, 0, 1, 0, 0, 1, 0, 0, true, true, 0xFFFF0000u},
      {"dm20_01 boss routes 2-3: dark", 1, 0, 1, 0, 0, 2, 0, 0, true, true, 0xFF101010u},
      {"dm20_01 boss-demo part plays on", 1, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
      {"dm20_01 not during a fade", 1, 0, 1, 0, 0, 0, 0, 3, false, false, 0},
      {"dm20_01 not while a skip runs", 1, 0, 1, 0, 0, 0, 1, 0, false, false, 0},
      {"dm21 cannot be skipped", 2, 0, 0, 0, 0, 0, 0, 0, false, false, 0},
      {"dm22 mode 1", 3, 0, 0, 0, 0, 0, 0, 0, true, false, 0},
      {"dm23 variant 0, before camera 3: mode 1", 4, 0, 0, 2, 0, 0, 0, 0, true, false, 0},
      {"dm23 variant 0, from camera 3: mode 2", 4, 0, 0, 3, 0, 0, 0, 0, true, true, 0},
      {"dm23 other variants play on", 4, 1, 0, 0, 0, 0, 0, 0, false, false, 0},
      {"dm24 mode 1", 5, 0, 0, 0, 0, 0, 0, 0, true, false, 0},
      {"dm25 mode 1", 6, 0, 0, 0, 0, 0, 0, 0, true, false, 0},
      {"dm25 not while a skip runs", 6, 0, 0, 0, 0, 0, 1, 0, false, false, 0},
  };
  int32_t i = 0;
  for (const row& c : rows) {
    CASE(c.what, i++);
    const runner& r = runners[c.runner];
    SYSTEM_WORK* s = fresh_runner(r);
    scene_step_byte() = 2;
    step_after = 2;
    scene_words()->w10 = c.w10;
    scene_words()->w14 = c.w14;
    scene_words()->w16 = c.w16;
    s->past_limit = c.past_limit;
    s->boss_no = c.boss_no;
    s->demo_cut_taken = c.taken;
    s->boss_voice = 1;
    screen_work()->counter = c.fading;
    press_start(true);
    r.run(0);
    EXPECT_EQ(scene_step_byte(), c.skipped ? 3 : 2);
    EXPECT_EQ(s->demo_cut_taken, c.skipped || c.taken ? 1 : 0);
    // A granted skip stops the lists at once (dm21 moves them anyway); dm20 still moves its
    // lists on its skip frame only when no skip was taken.
    bool lists = !(c.skipped || c.taken) || c.runner == 2;
    EXPECT_EQ(moved[0] != 0, lists);
    EXPECT_EQ(s->boss_voice, c.music_fades ? 0 : 1);
    const event* fade = first("fade");
    EXPECT_EQ(fade ? static_cast<uint32_t>(fade->a) : 0u, c.colour);
    if (fade && c.runner == 0) {
      EXPECT_EQ(fade->b, 40);
      EXPECT_EQ(fade->c, 6);
    }
    if (fade && c.runner == 1) {
      EXPECT_EQ(fade->b, 20);
      EXPECT_EQ(fade->c, 1);
      const event* music = first("fade_out");
      ASSERT_TRUE(music != nullptr);
      EXPECT_EQ(music->a, 40);
      EXPECT_TRUE(first("sound_off") != nullptr);
    }
  }
  press_start(false);
  memset(ScreenWork, 0, sizeof ScreenWork);
}

TEST(cut_scene_runners, a_bad_step_byte_is_a_hole_not_a_trap) {
  SYSTEM_WORK* s = fresh_runner(runners[2]);
  (void)s;
  scene_step_byte() = 9;
  uint32_t before = flow_test::hole_calls("dm21_main_jmp__38[9]");
  EXPECT_EQ(Dm21_set(0), 0);
  EXPECT_EQ(flow_test::hole_calls("dm21_main_jmp__38[9]"), before + 1);
  EXPECT_EQ(steps_run, 0);
  port_wide_probe.scene_full_width = 0;
}
