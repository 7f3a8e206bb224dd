// Fighter 0x2c's effects on hand-made owners and a hand-made projectile record: the creator, the
// intro effect's voice, the win pose's drop onto the floor, the contact effect on hits, guards
// and misses, the intro prop's fall and slide off the screen, and the players of the effects
// that the owner's and the projectile's frames name by their effect byte, with their guards.
#include <stdio.h>

#include "game/chars/move_framework.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

int32_t voices, last_voice;
int32_t rec_speech(PLW*, int32_t line) {
  voices++;
  last_voice = line;
  return 0;
}

CHAR_FRAME owner_frame, shell_frame;

// Player 1 of 0x2c at x -60, y 30 on a floor at 5, facing +x, stack 3, priority 20, on a frame
// without an effect byte; the frame-effect tables hold dx = 2 n, dy = 10 + n and animations 1-3.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x2c);
  static const frame8 intro[] = {{1, 0, 0, 0, 500, -1}, {1, 0, 0, 1, 501, -1}, {1, flag_hold, 0, 0, 502, -1}};
  put_anim(5, intro, 3);
  const uint32_t runs[] = {0, 1, 2, 3, 4, 6, 7, 8};
  for (uint32_t n : runs) put_cell_run(n, 3);
  p->wk.facing = 1;
  p->wk.stack = 3;
  p->wk.prio = 20;
  p->wk.y_int = 30;
  p->floor_y = 5;
  memset(&owner_frame, 0, sizeof owner_frame);
  memset(&shell_frame, 0, sizeof shell_frame);
  p->wk.frame = port_addr(&owner_frame);
  for (int n = 0; n < 20; n++) {
    type04_pos_tbl__150[2 * n] = static_cast<int16_t>(2 * n);
    type04_pos_tbl__150[2 * n + 1] = static_cast<int16_t>(10 + n);
  }
  for (int n = 0; n < 32; n++) type04_chr_tbl__151[n] = static_cast<uint8_t>(1 + n % 3);
  for (int n = 0; n < 8; n++) {
    type05_pos_tbl__178[2 * n] = static_cast<int16_t>(4 * n);
    type05_pos_tbl__178[2 * n + 1] = static_cast<int16_t>(20 - n);
  }
  voices = 0;
  port_test::bind(move_call::pl_speech, rec_speech);
  return p;
}

void done() {
  port_test::unbind(move_call::pl_speech);
  unbind_models();
}

uint8_t step_of_kind(const WORK* w) { return w->rtn[0]; }  // +5: falling / landed, idle / playing

WORK* made(PLW* p, int32_t kind) {
  pls2c_set(p, kind, 0);
  return newest();
}

}  // namespace

TEST(pls2c, the_creator_stores_the_owners_place_palette_and_stack_and_refuses_other_kinds) {
  PLW* p = fresh_owner();
  p->wk.pal_base = 8;
  uint32_t at = pls2c_set(p, 2, 0);
  WORK* w = newest();
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(at, port_addr(w));
  EXPECT_EQ(w->move, port_slot_of(pls2c_move));
  EXPECT_EQ(w->x_int, -60);
  EXPECT_EQ(w->y_int, 30);
  EXPECT_EQ(w->pal_base, 8);
  EXPECT_EQ(w->set_up, 1);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->prio, 19);
  uint32_t before = hole_calls("pls2c_set: kind past pls2c_jmp_tbl__44");
  EXPECT_EQ(pls2c_set(p, 6, 0), 0u);
  EXPECT_EQ(hole_calls("pls2c_set: kind past pls2c_jmp_tbl__44"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  leave_free(0);
  EXPECT_EQ(pls2c_set(p, 0, 0), 0u);
  done();
}

TEST(pls2c, the_intro_effect_speaks_line_4_at_its_marker_and_ends_with_its_animation) {
  PLW* p = fresh_owner();
  WORK* w = made(p, 0);
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->prio, 21);
  EXPECT_EQ(w->trans_no, 5);
  EXPECT_EQ(voices, 0);
  run_lists();
  EXPECT_EQ(w->ss_char, 501);
  EXPECT_EQ(voices, 1);
  EXPECT_EQ(last_voice, 4);
  EXPECT_EQ(w->frame_b3, 0);
  run_frames(2);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(voices, 1);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  done();
}

TEST(pls2c, the_win_prop_drops_from_209_above_onto_the_exact_floor_and_the_intro_prop_slides_away) {
  PLW* p = fresh_owner();
  WORK* w = made(p, 1);
  run_lists();
  EXPECT_EQ(w->y_int, 239);
  EXPECT_EQ(w->x_int, -164);
  // The opponent's flash holds it, the owner's own does not.
  player_work[1].super_freeze = 1;
  run_frames(2);
  EXPECT_EQ(w->y_int, 239);
  player_work[1].super_freeze = 0;
  p->super_freeze = 1;
  int32_t falls = 0;
  while (step_of_kind(w) == 0 && falls < 60) {
    run_lists();
    falls++;
  }
  EXPECT_EQ(falls, 30);
  EXPECT_EQ(w->y_int, 5);
  EXPECT_EQ(w->y_frac, 0);
  EXPECT_EQ(w->x_int, -44);
  EXPECT_EQ(w->ss_char, 700);
  run_frames(5);
  EXPECT_EQ(w->y_int, 5);
  EXPECT_EQ(w->phase, 1);
  p->super_freeze = 0;

  // The intro prop: 40 ahead and 39 below the owner with its speeds, on the floor, then sliding
  // until it is 32 units past the view's right edge.
  Work_init();
  set_view(-200, 200);
  p->wk.speed_x = 10 << 16;
  p->wk.speed_y = -(4 << 16);
  w = made(p, 3);
  run_lists();
  EXPECT_EQ(w->x_int, -20);
  EXPECT_EQ(w->y_int, -9);
  EXPECT_EQ(w->prio, -1);
  run_lists();
  EXPECT_EQ(w->y_int, 5);
  EXPECT_EQ(step_of_kind(w), 1);
  int32_t frames = 0;
  while (w->phase == 1 && frames < 60) {
    run_lists();
    frames++;
  }
  EXPECT_EQ(w->phase, 2);
  EXPECT_TRUE(w->x_int - 32 > 200);
  EXPECT_TRUE(w->x_int - 10 - 32 <= 200);
  done();
}

TEST(pls2c, the_contact_effect_plays_on_a_hit_or_guard_and_goes_unseen_when_the_attack_misses) {
  const uint8_t result_cases[] = {1, 0xFF, 0};
  for (uint8_t result : result_cases) {
    CASE("result", result);
    PLW* p = fresh_owner();
    p->wk.frame_b2 = 17;
    WORK* w = made(p, 2);
    run_frames(3);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 1);
    p->attack_result = result;
    p->wk.frame_b2 = 0;
    run_lists();
    if (result == 0) {
      EXPECT_EQ(w->phase, 2);
      EXPECT_EQ(w->shown, 0);
    } else {
      EXPECT_EQ(w->shown, 1);
      run_frames(2);
      EXPECT_EQ(w->phase, 2);
      EXPECT_EQ(w->shown, 0);
    }
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls2c, the_resident_effect_starts_once_per_run_of_effect_bytes_and_again_after_its_end) {
  PLW* p = fresh_owner();
  WORK* w = made(p, 4);
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->prio, 1);
  // Byte 3 for two frames: one start at -60 - 6, 30 + 13, animation 1 + 3 mod 3 = 1.
  owner_frame.voice23 = 3;
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x_int, -66);
  EXPECT_EQ(w->y_int, 43);
  EXPECT_EQ(w->ss_char, 100);
  run_lists();
  owner_frame.voice23 = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  run_frames(3);
  EXPECT_EQ(w->shown, 0);
  // A byte that stays: started again once the animation has ended; facing -x adds dx.
  p->wk.facing = 0;
  owner_frame.voice23 = 2;
  int32_t starts = 0;
  for (int i = 0; i < 4; i++) {
    uint8_t was = step_of_kind(w);
    run_lists();
    if (was == 0 && step_of_kind(w) == 1) starts++;
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(w->x_int, -56);
  EXPECT_EQ(w->ss_char, 300);
  // The owner's damage: the playing one finishes, no new one starts.
  p->reaction_402[0] = 1;
  run_frames(2);
  EXPECT_EQ(w->shown, 0);
  run_frames(4);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(step_of_kind(w), 0);
  p->reaction_402[0] = 0;

  // Bytes past the table start nothing; each is one hole.
  const int8_t bad_cases[] = {-1, 20};
  for (int8_t bad : bad_cases) {
    CASE("byte", bad);
    char name[32];
    snprintf(name, sizeof name, "type04_pos_tbl__150[%d]", bad);
    uint32_t before = hole_calls(name);
    owner_frame.voice23 = static_cast<uint8_t>(bad);
    run_lists();
    EXPECT_EQ(hole_calls(name), before + 1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(step_of_kind(w), 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  done();
}

TEST(pls2c, the_projectile_effect_adds_dx_when_the_shell_faces_right_and_ends_with_the_shell) {
  PLW* p = fresh_owner();
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.phase = 1;
  s->wk.x_int = 100;
  s->wk.y_int = 50;
  s->wk.facing = 1;
  s->wk.frame = port_addr(&shell_frame);
  p->registered_work = port_addr(s);
  WORK* w = made(p, 5);
  run_lists();
  EXPECT_EQ(w->shown, 0);
  shell_frame.voice23 = 2;
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x_int, 108);
  EXPECT_EQ(w->y_int, 68);
  EXPECT_EQ(w->ss_char, 800);
  run_frames(2);
  EXPECT_EQ(w->shown, 0);
  s->wk.facing = 0;
  uint32_t before = hole_calls("type05_pos_tbl__178[8]");
  shell_frame.voice23 = 8;
  run_lists();
  EXPECT_EQ(hole_calls("type05_pos_tbl__178[8]"), before + 1);
  shell_frame.voice23 = 1;
  run_lists();
  EXPECT_EQ(w->x_int, 96);
  run_frames(2);
  s->wk.phase = 2;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // No projectile at +940: done at once.
  p->registered_work = 0;
  w = made(p, 5);
  run_frames(2);
  EXPECT_EQ(w->phase, 2);
  done();
}
