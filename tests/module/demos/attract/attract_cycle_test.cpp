// The attract cycle: the boot chain's order and the still picture's length, the start-press rule,
// the title's time-out and hand-over, the play demo's length and its random grooves.
#include <stdint.h>
#include <string.h>

#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/saves_fixture.h"

using namespace attract_test;

namespace {

// Runs MainDemo for `frames` frames, noting the step each frame ran; returns the steps run as
// (step, frames) pairs.
struct step_runs {
  uint8_t step[32];
  uint32_t frames[32];
  int32_t count;
};

step_runs run_cycle(uint32_t frames) {
  step_runs r{};
  for (uint32_t f = 0; f < frames; f++) {
    frame_now = f;
    uint8_t step = sys_work()->main_step;
    if (r.count == 0 || r.step[r.count - 1] != step) {
      if (r.count == 32) break;
      r.step[r.count] = step;
      r.frames[r.count] = 0;
      r.count++;
    }
    r.frames[r.count - 1]++;
    MainDemo();
  }
  return r;
}

}  // namespace

TEST(attract_cycle, boot_chain_runs_load_one_frame_steps_and_the_still_picture_then_the_cycle) {
  // The boot load with saves in host files, in a folder of the test's own with no system.sav.
  save_test::fresh_saves("attract");
  SYSTEM_WORK* s = fresh_cycle();
  s->main_mode = 1;
  s->attract39 = 6;
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  b[76] = 9;
  b[74] = 9;
  b[75] = 9;
  b[66] = 1;
  CS_Option_Work[6] = 0;
  CS_Option_Work[7] = 0x40;
  step_runs r = run_cycle(1 + 1 + 1 + 1 + 1 + 301 + 1 + 5);
  bool written = save_test::file_size("system.sav") == 5024;
  save_test::release_saves();
  static const uint8_t steps[] = {0, 6, 11, 7, 8, 9, 0, 1};
  static const uint32_t lengths[] = {1, 1, 1, 1, 1, 301, 1, 5};
  ASSERT_EQ(r.count, 8);
  for (int32_t i = 0; i < 8; i++) {
    CASE("step run", i);
    EXPECT_EQ(r.step[i], steps[i]);
    EXPECT_EQ(r.frames[i], lengths[i]);
  }
  CASE(nullptr, 0);
  // The first step 0 loads the boot sets once; the second finds +85 set.
  ASSERT_EQ(load_count, 3);
  EXPECT_EQ(loads[0], 10);
  EXPECT_EQ(loads[1], 17);
  EXPECT_EQ(loads[2], 64);  // the still picture's set
  EXPECT_EQ(s->flag85, 1);
  EXPECT_EQ(rankings, 5);
  // The file-flow boot load settled the save bytes and options and wrote a fresh system.sav.
  EXPECT_TRUE(written);
  EXPECT_EQ(b[76], 1);
  EXPECT_EQ(b[74] | b[75], 0);
  EXPECT_EQ(b[66], 0);
  EXPECT_EQ(CS_Option_Work[6], 1);
  EXPECT_EQ(CS_Option_Work[7], 0x43);
  // The still picture: a fade in from black on its first frame, out on the frame +8 was 40.
  ASSERT_EQ(fade_count, 2);
  EXPECT_EQ(fades[0].colour, attract_black);
  EXPECT_EQ(fades[0].kind, 0);
  EXPECT_EQ(fades[0].frames, 30u);
  EXPECT_EQ(fades[1].kind, 1);
  EXPECT_EQ(fades[1].frame, 5u + 1 + 260);
  release_cycle();
}

TEST(attract_cycle, still_picture_stands_a_sprite_in_list_5) {
  SYSTEM_WORK* s = fresh_cycle();
  s->main_step = 9;
  MainDemo();
  WORK* w = work_at(Work_chain_top[5]);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->frame_no, 3);
  EXPECT_EQ(w->disp_flags, 0x8000u);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->pos[2], 9.0f);
  EXPECT_EQ(s->gameover_timer, 300);
  release_cycle();
}

TEST(attract_cycle, start_press_leads_to_the_title_except_from_the_title_and_the_boot_chain) {
  struct row {
    uint8_t step, resume, entry, player, expect;
  };
  // Step 0 moves +1 first (to 1, or to +39); the press then replaces it unless it is in 5..11.
  static const row rows[] = {
      {0, 0, 0x40, 0, 5}, {0, 6, 0x40, 1, 6}, {0, 3, 0x40, 1, 5}, {1, 0, 0x40, 1, 5},
      {3, 0, 0x40, 0, 5}, {7, 0, 0x40, 0, 8}, {8, 0, 0x40, 1, 9}, {11, 0, 0x40, 0, 7},
      {10, 0, 0x40, 0, 6}, {1, 0, 0x00, 0, 1},
  };
  for (uint32_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    CASE("row", i);
    SYSTEM_WORK* s = fresh_cycle();
    s->main_step = rows[i].step;
    s->attract39 = rows[i].resume;
    s->entry_code = rows[i].entry;
    s->root_step = 1;
    s->flag85 = 1;
    press_start(rows[i].player);
    MainDemo();
    EXPECT_EQ(s->main_step, rows[i].expect);
    if (rows[i].expect == 5 && rows[i].step != 0) EXPECT_EQ(s->root_step, 0);
  }
  release_cycle();
}

TEST(attract_cycle, title_left_alone_times_out_after_1802_frames_and_resets_the_ranking) {
  SYSTEM_WORK* s = fresh_cycle();
  s->main_mode = 1;
  s->main_step = 5;
  s->entry_code = 0x40;
  s->flag38 = 3;
  s->flag88 = 2;
  s->flag90 = 1;
  step_runs r = run_cycle(1803);
  ASSERT_EQ(r.count, 2);
  EXPECT_EQ(r.step[0], 5);
  EXPECT_EQ(r.frames[0], 1802u);
  EXPECT_EQ(r.step[1], 0);
  EXPECT_EQ(s->flag38, 0);
  EXPECT_EQ(s->flag88, 0);
  EXPECT_EQ(s->flag90, 0);
  // The white fade-in of the title's set-up.
  ASSERT_TRUE(fade_count >= 1);
  EXPECT_EQ(fades[0].colour, attract_white);
  EXPECT_EQ(fades[0].frames, 40u);
  EXPECT_EQ(fades[0].kind, 0);
  release_cycle();
}

TEST(attract_cycle, title_start_press_fades_out_for_11_frames_then_hands_over_to_the_menus) {
  SYSTEM_WORK* s = fresh_cycle();
  s->main_mode = 1;
  s->main_step = 5;
  s->entry_code = 0x40;
  MainDemo();  // the title's set-up
  for (int32_t f = 0; f < 5; f++) MainDemo();
  press_start(1);
  MainDemo();
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(s->gameover_timer, 10);
  EXPECT_EQ(fades[fade_count - 1].kind, 1);
  EXPECT_EQ(fades[fade_count - 1].frames, 10u);
  // Presses during the fade-out change nothing.
  for (int32_t f = 0; f < 10; f++) {
    CASE("fade-out frame", f);
    MainDemo();
    EXPECT_EQ(s->main_mode, 1);
    EXPECT_EQ(s->main_step, 5);
  }
  release_start();
  MainDemo();
  CASE(nullptr, 0);
  EXPECT_EQ(s->main_mode, 3);
  EXPECT_EQ(s->entry_code, 0x80);
  EXPECT_EQ(s->main_step, 0);
  EXPECT_EQ(s->root_step, 0);
  release_cycle();
}

TEST(attract_cycle, play_demo_lasts_1801_frames_with_cpu_players_and_an_overlay) {
  SYSTEM_WORK* s = fresh_cycle();
  s->main_mode = 1;
  s->main_step = 4;
  s->entry_code = 0x40;
  load_w.busy = 1;
  MainDemo();
  EXPECT_EQ(s->root_step, 0);  // waits for the queue
  EXPECT_EQ(demo_moves, 0);
  load_w.busy = 0;
  step_runs r = run_cycle(1801);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.step[0], 4);
  EXPECT_EQ(s->main_step, 0);
  EXPECT_EQ(demo_moves, 1801);
  for (uint32_t side = 0; side < 2; side++) {
    CASE("side", side);
    PLW& p = player_work[side];
    EXPECT_EQ(p.cpu, 1);
    EXPECT_EQ(p.side_bit, side + 1);
    EXPECT_EQ(p.opponent, port_addr(&player_work[1 - side]));
  }
  CASE(nullptr, 0);
  EXPECT_EQ(s->hide_hud, 1);
  EXPECT_EQ(s->boss_set, 7);
  ASSERT_EQ(load_count, 3);
  EXPECT_EQ(loads[0], 2);
  EXPECT_EQ(loads[1], 0);
  EXPECT_EQ(loads[2], 35);
  release_cycle();
}

TEST(attract_cycle, play_demo_groove_is_never_1) {
  uint32_t seen[6] = {};
  for (uint32_t seed = 0; seed < 64; seed++) {
    CASE("seed", seed);
    SYSTEM_WORK* s = fresh_cycle();
    Krnd0 = static_cast<uint8_t>(seed * 37);
    Krnd1 = static_cast<uint8_t>(seed * 11 + 5);
    uint8_t k0 = Krnd0, k1 = Krnd1;
    uint32_t expect[2];
    for (uint32_t& e : expect) {
      e = Rnd() % 6;
      if (e == 1) e = 3;
    }
    Krnd0 = k0;
    Krnd1 = k1;
    s->main_step = 4;
    demo_play00();
    for (uint32_t side = 0; side < 2; side++) {
      PLW& p = player_work[side];
      EXPECT_EQ(p.groove, expect[side]);
      EXPECT_EQ(p.team_groove, expect[side]);
      EXPECT_EQ(p.face_variant, expect[side] >= 3 ? 1 : 0);
      seen[p.groove < 6 ? p.groove : 0]++;
    }
    // The overlay sprite of the play demo.
    WORK* w = work_at(Work_chain_top[5]);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->frame_no, 4);
    EXPECT_EQ(s->gameover_timer, 1800);
    EXPECT_EQ(pl_mt[0].sheet, 101u);
    EXPECT_EQ(pl_mt[1].sheet, 102u);  // mode 1, made after the set-up's texture reset
  }
  CASE(nullptr, 0);
  EXPECT_EQ(seen[1], 0u);
  release_cycle();
}
