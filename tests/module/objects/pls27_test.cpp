// Fighter 0x27's effects on hand-made owners and a hand-made projectile at the owner's +940: the
// creator's kinds, the sprites that ride the shell's steps and fade, the one growing from the
// floor, the row of three, the one-shot, and the ellipse of kind 4 from the sine table.
#include <string.h>

#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

bool near(float a, float b, float eps = 1e-5f) { return a - b < eps && b - a < eps; }

int32_t saved_sin[256];

// Player 1 of 0x27 at (-60, 30), floor 5, facing +x, alpha 0.5; a sine table of entry i =
// 100 i - 9000 so each index shows.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x27);
  for (uint32_t n = 1; n <= 8; n++) put_cell_run(n, 4);
  p->wk.facing = 1;
  p->wk.y_int = 30;
  p->floor_y = 5;
  p->wk.alpha = 0.5f;
  memcpy(saved_sin, aaSin_tbl, sizeof saved_sin);
  for (int i = 0; i < 256; i++) aaSin_tbl[i] = 100 * i - 9000;
  return p;
}

void done() {
  memcpy(aaSin_tbl, saved_sin, sizeof saved_sin);
  unbind_models();
}

// The owner's projectile at (100, 40) facing +x, in mov step `step` on a marked frame.
HITCK_WORK* fresh_shell(PLW* p, uint8_t step) {
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.phase = 1;
  s->wk.x_int = 100;
  s->wk.y_int = 40;
  s->wk.facing = 1;
  s->wk.kind[2] = step;
  s->wk.frame_b2 = 1;
  p->registered_work = port_addr(s);
  return s;
}

WORK* made(PLW* p, int32_t kind, int32_t sub = 0) {
  pls27_set(p, kind, sub);
  return newest();
}

}  // namespace

TEST(pls27, the_creator_makes_kinds_0_to_5_only) {
  PLW* p = fresh_owner();
  uint32_t at = pls27_set(p, 5, 0);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(at, port_addr(newest()));
  EXPECT_EQ(newest()->move, port_slot_of(pls27_move));
  uint32_t before = hole_calls("pls27_set: kind past pls27_jmp_tbl__44");
  EXPECT_EQ(pls27_set(p, 6, 0), 0u);
  EXPECT_EQ(pls27_set(p, -1, 0), 0u);
  EXPECT_EQ(hole_calls("pls27_set: kind past pls27_jmp_tbl__44"), before + 2);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  done();
}

TEST(pls27, the_shell_riders_follow_their_step_then_fade_nine_tenths_and_hide_on_the_tenth) {
  const int32_t kind_cases[] = {1, 2};
  for (int32_t kind : kind_cases) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    HITCK_WORK* s = fresh_shell(p, kind == 1 ? 5 : 6);
    WORK* w = made(p, kind);
    run_lists();
    EXPECT_EQ(w->alpha, 0.5f);
    EXPECT_EQ(w->disp_flags & 0x20, 0x20u);
    s->wk.x_int = 120;
    run_lists();
    EXPECT_EQ(w->x_int, 120);
    EXPECT_EQ(w->y_int, kind == 1 ? 40 : 5);
    p->wk.alpha = 1.0f;  // taken at the start only
    s->wk.frame_b2 = 0;
    run_lists();
    EXPECT_EQ(w->phase, 2);
    for (int i = 1; i <= 9; i++) {
      run_lists();
      EXPECT_TRUE(near(w->alpha, 0.5f - 0.1f * static_cast<float>(i), 1e-5f));
    }
    EXPECT_EQ(w->shown, 1);
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // Another step of the shell, or no shell at +940, ends the ride at once.
  PLW* p = fresh_owner();
  fresh_shell(p, 6);
  WORK* w = made(p, 0);
  run_frames(2);
  EXPECT_EQ(w->phase, 2);
  p->registered_work = 0;
  w = made(p, 2);
  run_frames(2);
  EXPECT_EQ(w->phase, 2);
  done();
}

TEST(pls27, kind_2_grows_from_nothing_by_a_twentieth_on_unmarked_frames_until_past_1_2) {
  PLW* p = fresh_owner();
  put_cell_run(3, 16);
  fresh_shell(p, 6);
  WORK* w = made(p, 2);
  run_lists();
  EXPECT_EQ(w->scale_y, 0.0f);
  run_lists();
  EXPECT_TRUE(near(w->scale_y, 0.05f, 1e-6f));
  float last = w->scale_y;
  int32_t grows = 1;
  for (int i = 0; i < 40; i++) {
    run_lists();
    if (w->scale_y != last) grows++;
    last = w->scale_y;
  }
  EXPECT_TRUE(last > 1.2f);
  EXPECT_TRUE(last < 1.26f);
  EXPECT_TRUE(grows >= 24);
  EXPECT_TRUE(grows <= 25);
  EXPECT_EQ(w->phase, 1);
  done();
}

TEST(pls27, the_row_stands_behind_the_shell_by_16_units_a_sprite_and_kinds_3_and_5_go_at_their_end) {
  const uint8_t facing_cases[] = {1, 0};
  for (uint8_t facing : facing_cases) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    fresh_shell(p, 0);
    WORK* row[3];
    for (int sub = 0; sub < 3; sub++) row[sub] = made(p, 3, sub);
    run_lists();
    for (int sub = 0; sub < 3; sub++) {
      EXPECT_EQ(row[sub]->x_int, facing ? 100 + 16 * sub : 100 - 16 * sub);
      EXPECT_EQ(row[sub]->ss_char, 100 * (6 + sub));
    }
    run_frames(3);
    EXPECT_EQ(row[0]->phase, 1);
    run_lists();  // the end frame is seen before the step
    EXPECT_EQ(row[0]->phase, 2);
    EXPECT_EQ(row[0]->shown, 0);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // Kind 5 takes the shell's facing; with no shell it stands on the owner.
  PLW* p = fresh_owner();
  HITCK_WORK* s = fresh_shell(p, 0);
  s->wk.facing = 0;
  WORK* w = made(p, 5);
  run_lists();
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->x_int, 100);
  run_frames(3);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  p->registered_work = 0;
  w = made(p, 5);
  run_lists();
  EXPECT_EQ(w->x_int, -60);
  EXPECT_EQ(w->y_int, 30);
  done();
}

TEST(pls27, kind_4_circles_the_owner_on_the_ellipse_of_the_sine_table_through_the_special) {
  PLW* p = fresh_owner();
  owner_in(p, 0, 8, 0, 0);
  p->wk.frame_b2 = 0x80;
  WORK* w = made(p, 4);
  run_lists();
  EXPECT_EQ(w->y_int, 30 + 144);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->prio, -1);
  auto sine = [](uint32_t i) { return 100 * static_cast<int32_t>(i & 0xFF) - 9000; };
  // Angle 0x1000, then 0x2000: x = the owner's + 112 s1, y = the owner's + 2^23 + 48 s2 (exact
  // at scale 1.0).
  run_lists();
  EXPECT_EQ(static_cast<uint16_t>(w->timer0), 0x1000);
  run_lists();
  EXPECT_EQ(static_cast<uint16_t>(w->timer0), 0x2000);
  EXPECT_EQ(w->x, p->wk.x + 112 * sine(0x20));
  EXPECT_EQ(w->y, p->wk.y + 8388608 + 48 * sine(0x00));
  // The owner's hit-stop holds the angle; the place still follows; facing -x mirrors the swing.
  p->hit_stop = 1;
  p->wk.facing = 0;
  p->wk.x_int = 10;
  run_lists();
  EXPECT_EQ(static_cast<uint16_t>(w->timer0), 0x2000);
  EXPECT_EQ(w->x, p->wk.x - 112 * sine(0x20));
  p->hit_stop = 0;
  run_lists();
  EXPECT_EQ(w->y, p->wk.y + 8388608 + 48 * sine((0x2000u - 0x3000u) >> 8));
  // It ends on the first frame the marker loses bit 7 or the owner leaves mode 8.
  p->wk.frame_b2 = 0x7F;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  p->wk.frame_b2 = 0x80;
  w = made(p, 4);
  run_frames(2);
  p->wk.rtn[1] = 7;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  done();
}
