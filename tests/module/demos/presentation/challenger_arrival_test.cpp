// The challenger's arrival: both machines' timing and what they leave behind, and the banner's
// board, letters and flash as the arrival's steps drive them.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"
#include "tests/module/demos/presentation/after_match_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace after_match_test;

namespace {

// Drives the arrival's step tables one frame at a time and checks the frame counts, the state they
// leave and the look of the banner on work list 8. arrival_frame advances the clock, calls the
// table entry for here_step and then runs the list, so a part sees a step change in the frame that
// made it. Several tests build a board or letter by hand, because the creator's call slot only
// records its call; the tests of the creators call those functions directly. interrupted supplies
// a game stopped mid-scene, and letter_keys or exact_tints fill the tables the letters read.
constexpr uint32_t banner = 8;

// One frame as the scene machines run it: the step by +51, then the banner's list.
void arrival_frame(const uint32_t (&table)[5]) {
  frame_now++;
  port_table_call<int32_t()>(table, sys_work()->here_step, "here_demo");
  Work_move(banner);
}

// Puts a bare part at the list's tail. index picks its behaviour within here_work_move, as the
// tests below show: 0 the board, 1 a letter, 2 the flash.
PRESENT_WORK* banner_part(uint8_t index) {
  WORK* w = Pull_work(nullptr, banner, pull_end);
  PRESENT_WORK* p = present_of(w);
  p->index = index;
  p->move = port_slot_of(&::here_work_move);
  return p;
}

PRESENT_WORK* board() {
  PRESENT_WORK* p = banner_part(0);
  p->draw_flags = 0x40421;
  p->pos[2] = -2.0f;
  return p;
}

// The step fields get non-zero values so that a later zero proves a reset and an unchanged value
// proves that the arrival left it alone.
SYSTEM_WORK* interrupted() {
  SYSTEM_WORK* s = fresh_after_match();
  s->here_flag = 1;
  s->here_step = 0;
  s->root_step = 2;
  s->scene_step = 2;
  s->body_step = 3;
  memset(s->sub_step, 7, 3);
  ScreenWork[2] = 5;
  return s;
}

int32_t in_list(uint32_t list) { return Work_chain_ctr[list]; }

// Key frames and values: turns until frame 179, depths after; the letters hide at frame 220.
void letter_keys() {
  static const int16_t frames[10] = {0, 20, 60, 120, 150, 179, 190, 200, 210, 220};
  memcpy(here_timer_tbl, frames, sizeof frames);
  // Key k holds 10 * k on the left and its negative on the right, so a value names the key
  // reached: 70 is key 7, at frame 200.
  for (uint32_t k = 0; k < 10; k++) {
    here_move_tbl_l[k] = 10.0f * static_cast<float>(k);
    here_move_tbl_r[k] = -10.0f * static_cast<float>(k);
  }
  for (uint32_t i = 0; i < 8; i++) memset(&here_come_pos[i], 0, 4);
  for (float& v : here_rgb_tbl) v = 1.0f;
}

}  // namespace

TEST(challenger, a_joining_player_restarts_the_game_after_312_frames) {
  SYSTEM_WORK* s = interrupted();
  for (uint32_t list = 0; list <= 9; list++) {
    if (list == banner) {
      board();
    } else {
      Pull_work(nullptr, list, pull_end);
    }
  }
  arrival_frame(here_demo_jmp__38);
  EXPECT_EQ(s->here_step, 1);
  EXPECT_EQ(s->frozen, 1);
  EXPECT_EQ(frames_of("sound_off"), 1);
  EXPECT_EQ(first("stream")->a, 26);
  EXPECT_EQ(frames_of("banner"), 1);
  int32_t n = 0;
  while (s->here_step == 1 && n < 400) {
    arrival_frame(here_demo_jmp__38);
    n++;
  }
  EXPECT_EQ(n, 60);
  for (uint32_t list = 0; list < 8; list++) {
    CASE("cleared list", list);
    EXPECT_EQ(in_list(list), 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(in_list(8), 1);
  EXPECT_EQ(in_list(9), 1);
  EXPECT_EQ(frames_of("player_init"), 2);
  // n carries on from 60, so the end of step 1 and the restart are 252 frames apart. The opening
  // call is not counted: there are 313 calls in all.
  while (s->root_step != 0 && n < 400) {
    arrival_frame(here_demo_jmp__38);
    n++;
  }
  EXPECT_EQ(n, 312);
  EXPECT_EQ(s->scene_step, 0);
  EXPECT_EQ(s->frozen, 0);
  EXPECT_EQ(s->here_flag, 0);
  EXPECT_EQ(s->here_step, 0);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(s->body_step, 0);
  for (uint8_t b : s->sub_step) EXPECT_EQ(b, 0);
  EXPECT_EQ(ScreenWork[2], 0u);
  EXPECT_EQ(in_list(9), 0);
  EXPECT_EQ(in_list(8), 1);  // the banner stays for the game's initialisation
  release_after_match();
}

// Same length as the joining player's arrival, but the interrupted scene goes on: root_step and
// scene_step keep 2, body_step moves from 3 to 4, and the banner is released as well.
TEST(challenger, a_cpu_challenger_hands_back_to_the_win_demos_fade_out) {
  SYSTEM_WORK* s = interrupted();
  board();
  arrival_frame(here_demo_jmp__71);
  EXPECT_EQ(first("stream")->a, 27);
  int32_t n = 0;
  while (s->here_step != 0 && n < 400) {
    arrival_frame(here_demo_jmp__71);
    n++;
  }
  EXPECT_EQ(n, 312);
  EXPECT_EQ(s->body_step, 4);
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(s->frozen, 0);
  EXPECT_EQ(s->here_flag, 0);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(ScreenWork[2], 0u);
  EXPECT_EQ(in_list(8), 0);
  release_after_match();
}

TEST(challenger, the_board_fades_in_then_flashes_only_in_the_third_step) {
  SYSTEM_WORK* s = interrupted();
  PRESENT_WORK* b = board();
  float previous = 0.0f;
  int32_t changes = 0, changes_outside = 0, frame = 0;
  bool black_after = true;
  for (; frame < 320 && s->root_step != 0; frame++) {
    arrival_frame(here_demo_jmp__38);
    if (frame < 59) {
      CASE("fade frame", frame);
      // The board gains 0.0165 a frame from the first call on: 0.0165 after frame 0, 0.9735 after
      // frame 58. Frame 59 sets exactly 1 and swaps the draw flags.
      EXPECT_TRUE(fabsf(b->alpha - 0.0165f * static_cast<float>(frame + 1)) < 1e-4f);
      EXPECT_EQ(b->draw_flags, 0x40421u);
      EXPECT_EQ(b->shown, 1);
    } else if (frame == 59) {
      CASE("full", frame);
      EXPECT_EQ(b->alpha, 1.0f);
      EXPECT_EQ(b->draw_flags, 0x10400u);
    }
    // Sorts colour changes by the step in force after the call. A change to black in step 4
    // belongs to neither count, since the flash may end on a lit frame.
    if (b->colour[0] != previous) {
      if (s->here_step == 3) {
        changes++;
      } else if (s->here_step != 4 || b->colour[0] != 0.0f) {
        changes_outside++;
      }
      previous = b->colour[0];
    }
    if (s->here_step == 4 && (b->colour[0] != 0.0f || b->colour[1] != 0.0f || b->colour[2] != 0.0f)) black_after = false;
  }
  CASE(nullptr, 0);
  EXPECT_EQ(frame, 313);
  // Step 3 lasts ten frames; the step runs before the list, so the board counts nine of them.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(changes_outside, 0);
  EXPECT_TRUE(black_after);
  release_after_match();
}

TEST(challenger, letters_turn_then_fly_from_the_second_step_until_their_keys_run_out) {
  SYSTEM_WORK* s = interrupted();
  letter_keys();
  PRESENT_WORK* b = board();
  here_come_set(work_of(b));
  PRESENT_WORK* parts[8];
  ASSERT_EQ(present_test::made_at_tail(banner, parts, 8), 8);
  PRESENT_WORK* left = parts[1];
  PRESENT_WORK* right = parts[4];
  ASSERT_EQ(left->kind, 0);
  ASSERT_EQ(right->kind, 3);
  // Sixty-one calls: frame 0 enters step 1 and frame 60 enters step 2. The letters run after the
  // step in that same call, so they already show, with life still 0 and no colour key run yet.
  for (int32_t frame = 0; frame <= 60; frame++) {
    arrival_frame(here_demo_jmp__38);
    if (frame < 60) EXPECT_EQ(left->shown, 0);
  }
  EXPECT_EQ(s->here_step, 2);
  EXPECT_EQ(left->shown, 1);
  EXPECT_EQ(left->life, 0);
  EXPECT_EQ(frames_of("col_chg"), 0);
  int32_t f = 0;
  auto letter_frames = [&](int32_t until) {
    while (f < until) {
      // When root_step is 0, here_step is 0 as well and another table call would begin a new
      // arrival, so from then on the list runs alone.
      if (s->root_step != 0) {
        arrival_frame(here_demo_jmp__38);
      } else {
        Work_move(banner);
      }
      f++;
    }
  };
  // Key 1 sits at frame 20 with value 10, and the letter holds that value at life 19, one frame
  // before the key.
  letter_frames(19);
  EXPECT_EQ(left->life, 19);
  EXPECT_TRUE(fabsf(left->angle[1] - 10.0f) < 1e-3f);
  EXPECT_TRUE(fabsf(right->angle[1] + 10.0f) < 1e-3f);
  // Key 5, at frame 179, ends the turn: phase 2 holds the angle still and moves the depth instead,
  // to 70 at life 199 for key 7.
  letter_frames(180);
  EXPECT_EQ(left->phase, 2);
  float turned = left->angle[1];
  letter_frames(199);
  EXPECT_EQ(left->angle[1], turned);
  EXPECT_TRUE(fabsf(left->pos[2] - 70.0f) < 1e-3f);
  EXPECT_TRUE(fabsf(right->pos[2] + 70.0f) < 1e-3f);
  letter_frames(219);
  EXPECT_EQ(left->shown, 1);
  letter_frames(220);
  for (int32_t i = 1; i < 8; i++) {
    CASE("letter", i);
    EXPECT_EQ(parts[i]->shown, 0);
    EXPECT_EQ(parts[i]->phase, 3);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(in_list(banner), 8);
  // Every letter's colour keys ran once a frame from the second step on.
  EXPECT_EQ(frames_of("col_chg"), 7 * 220);
  release_after_match();
}

TEST(challenger, a_letter_whose_keys_end_while_it_turns_hides_without_reading_past_them) {
  struct keys_case {
    const char* what;
    int16_t frames[10];
    // Keys one frame apart hide the letter at 10, one frame after the last key; the other row
    // hides it at 90, the last key's own frame.
    int32_t hidden_at;
  } cases[] = {
      {"a key every frame", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
      {"all keys before frame 179", {0, 1, 5, 10, 40, 50, 60, 70, 80, 90}, 90},
  };
  for (const keys_case& c : cases) {
    CASE(c.what, 0);
    SYSTEM_WORK* s = fresh_after_match();
    letter_keys();
    memcpy(here_timer_tbl, c.frames, sizeof c.frames);
    // Starting at step 2 skips the 60-frame wait; the letter's first move leaves life at 0 and the
    // second makes it 1, which is why f starts at 1.
    s->here_step = 2;
    PRESENT_WORK* p = banner_part(1);
    p->vanish_style = 200;  // whatever the creator left
    Work_move(banner);
    // The first key's frame is the letter's frame now: the console's division by zero gives the
    // largest positive step.
    Work_move(banner);
    EXPECT_EQ(ps2_float_bits(p->goal[1]), 0x7FFFFFFFu);
    int32_t f = 1;
    while (p->phase != 3 && f < 300) {
      Work_move(banner);
      f++;
    }
    EXPECT_EQ(f, c.hidden_at);
    EXPECT_EQ(p->shown, 0);
    // Ends at 10, the number of keys, although it began at 200, so the letter sets it before use.
    EXPECT_EQ(p->vanish_style, 10);
    Work_move(banner);
    EXPECT_EQ(p->life, c.hidden_at);
  }
  release_after_match();
}

TEST(challenger, the_flash_fades_in_on_its_letter_then_follows_it) {
  fresh_after_match();
  letter_keys();
  PRESENT_WORK* letter = banner_part(1);
  letter->phase = 3;  // a letter that stands still
  letter->shown = 1;
  letter->pos[2] = -5.0f;
  here_flash_set(work_of(letter));
  PRESENT_WORK* parts[2];
  ASSERT_EQ(present_test::made_at_tail(banner, parts, 2), 2);
  PRESENT_WORK* flash = parts[1];
  EXPECT_EQ(flash->index, 2);
  // The first move only sets the flash up: it shows at alpha 0. The next two add 0.5 each, and at
  // 1 the phase turns to 2.
  Work_move(banner);
  EXPECT_EQ(flash->shown, 1);
  EXPECT_EQ(flash->alpha, 0.0f);
  EXPECT_EQ(flash->draw_flags, 0x421u);
  Work_move(banner);
  EXPECT_EQ(flash->alpha, 0.5f);
  EXPECT_EQ(flash->pos[2], -5.0f);
  Work_move(banner);
  EXPECT_EQ(flash->alpha, 1.0f);
  EXPECT_EQ(flash->phase, 2);
  // From phase 2 on, the flash takes over its letter's shown and depth, so hiding the letter hides
  // the flash with it.
  letter->shown = 0;
  letter->pos[2] = -7.0f;
  Work_move(banner);
  EXPECT_EQ(flash->shown, 0);
  EXPECT_EQ(flash->pos[2], -7.0f);
  // An owner field that names no pool work releases the flash.
  flash->owner = 12;
  Work_move(banner);
  EXPECT_EQ(in_list(banner), 1);
  release_after_match();
}

namespace {

// Tint rows whose steps add up exactly: white, then (0.5, 0.25, 0), then white again.
void exact_tints() {
  // Four floats to a row, alpha first, then the three colours; the alpha stays 0.75 so that a tint
  // step that touched it would show.
  const float rows[16] = {0.75f, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0.75f, 1, 1, 1, 0, 0, 0, 0};
  memcpy(here_rgb_tbl, rows, sizeof rows);
  for (uint32_t i = 0; i < 8; i++) here_come_pos[i] = 15.0f * static_cast<float>(i);
}

// Counts the parts whose index is step. out is not bounded here, so it needs room for every match.
int32_t parts_of_step(uint8_t step, PRESENT_WORK** out = nullptr) {
  WORK* all[64];
  int32_t n = flow_test::list_works(banner, all, 64), c = 0;
  for (int32_t i = 0; i < n; i++) {
    if (present_of(all[i])->index != step) continue;
    if (out) out[c] = present_of(all[i]);
    c++;
  }
  return c;
}

}  // namespace

TEST(challenger, the_banner_is_a_board_and_seven_letters_at_the_tail_of_list_8) {
  fresh_after_match();
  exact_tints();
  // A direct call runs the real creator; the recorder sits only in the call slot.
  here_display_control_set();
  WORK* all[16];
  ASSERT_EQ(flow_test::list_works(banner, all, 16), 8);
  PRESENT_WORK* board = present_of(all[0]);
  EXPECT_EQ(board->index, 0);
  EXPECT_EQ(board->shown, 0);
  EXPECT_EQ(board->alpha, 0.0f);
  EXPECT_EQ(board->colour[1], 0.0f);
  EXPECT_EQ(board->pos[2], -2.0f);
  EXPECT_EQ(board->draw_flags, 0x40421u);
  EXPECT_EQ(board->move, port_slot_of(&::here_work_move));
  for (uint32_t i = 0; i < 7; i++) {
    CASE("letter", static_cast<int32_t>(i));
    PRESENT_WORK* p = present_of(all[1 + i]);
    EXPECT_EQ(p->index, 1);
    EXPECT_EQ(p->kind, i);
    EXPECT_EQ(p->part, static_cast<int32_t>(i));
    EXPECT_EQ(p->model_no, static_cast<int16_t>(i));
    EXPECT_EQ(p->model_set, port_addr(&model_work[4]));
    EXPECT_EQ(p->draw_flags, 0x405u);
    EXPECT_EQ(p->angle[1], 15.0f * static_cast<float>(i));
    EXPECT_EQ(p->alpha, 0.75f);
    EXPECT_EQ(p->colour[2], 1.0f);
    EXPECT_EQ(p->owner, port_addr(board));
    EXPECT_EQ(p->shown, 0);
  }
  CASE(nullptr, 0);
  // A short pool: the board and what fits; without the board nothing.
  const int32_t free_works[] = {0, 3};
  for (int32_t left : free_works) {
    CASE("free", left);
    fresh_after_match();
    present_test::leave_free(static_cast<uint32_t>(left));
    here_display_control_set();
    EXPECT_EQ(in_list(banner), left);
    if (left > 0) EXPECT_EQ(parts_of_step(0), 1);
  }
  release_after_match();
}

TEST(challenger, letter_colours_reach_rows_1_and_2_and_only_letter_0_flashes) {
  fresh_after_match();
  exact_tints();
  here_display_control_set();
  PRESENT_WORK* letters[7];
  ASSERT_EQ(parts_of_step(1, letters), 7);
  for (int16_t f = 1; f <= 70; f++) {
    for (PRESENT_WORK* p : letters) {
      // The list is not run here, so life is set by hand and here_col_chg sees each frame once per
      // letter.
      p->life = f;
      here_col_chg(work_of(p));
    }
    PRESENT_WORK* p = letters[3];
    CASE("frame", f);
    if (f < 60) EXPECT_EQ(p->colour[0], 1.0f);
    if (f == 60 || f == 61) {
      EXPECT_EQ(p->colour[0], 0.5f);
      EXPECT_EQ(p->colour[1], 0.25f);
      EXPECT_EQ(p->colour[2], 0.0f);
    }
    if (f >= 62) {
      EXPECT_EQ(p->colour[0], 1.0f);
      EXPECT_EQ(p->colour[2], 1.0f);
    }
    EXPECT_EQ(p->alpha, 0.75f);
    // Letter 0 makes the flash as it reaches row 1 at frame 60, and no second one follows at row 2
    // or from the other six letters.
    EXPECT_EQ(parts_of_step(2), f < 60 ? 0 : 1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(letters[6]->state, 3);
  PRESENT_WORK* flash[1];
  ASSERT_EQ(parts_of_step(2, flash), 1);
  EXPECT_EQ(flash[0]->owner, port_addr(letters[0]));
  EXPECT_EQ(flash[0]->part, 7);
  EXPECT_EQ(flash[0]->kind, 0);
  EXPECT_EQ(flash[0]->draw_flags, 0x401u);
  EXPECT_EQ(flash[0]->model_set, port_addr(&model_work[4]));
  EXPECT_EQ(flash[0]->alpha, 0.75f);
  EXPECT_EQ(flash[0]->colour[0], 1.0f);
  EXPECT_EQ(flash[0]->shown, 0);
  release_after_match();
}

TEST(challenger, the_machines_clear_the_reload_flag_and_the_cpu_one_runs_the_banner) {
  SYSTEM_WORK* s = interrupted();
  reload_flag = 5;
  HereDemoMain(0);
  EXPECT_EQ(reload_flag, 0u);
  EXPECT_EQ(s->here_step, 1);
  EXPECT_EQ(first("stream")->a, 26);

  s = interrupted();
  PRESENT_WORK* b = board();
  s->here_step = 2;
  s->here_timer = 5;
  reload_flag = 5;
  GameTransReset();
  CpuHereMain(0);
  EXPECT_EQ(reload_flag, 0u);
  EXPECT_EQ(s->here_timer, 4);
  EXPECT_EQ(b->phase, 1);  // the banner's list ran
  ASSERT_EQ(game_trans_num, 1);
  EXPECT_EQ(game_trans_func[0], port_slot_of(&::draw_here));
  // A step past the machine's table is a hole, not a call.
  s->here_step = 9;
  uint32_t before = flow_test::hole_calls("here_demo_jmp__71[9]");
  CpuHereMain(0);
  EXPECT_EQ(flow_test::hole_calls("here_demo_jmp__71[9]"), before + 1);
  release_after_match();
}
