// Character 0x0c's intro effect and character 0x0b's thrown win-pose effect on hand-made owners:
// the wait for the marker and the system hold, the flight, the fade and the release; the throw's
// start, rise, hold, fall and landing, mirrored by the facing; both frozen with either player.
#include <string.h>

#include "game/flow/system_work.h"
#include "game/player/char_frame.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

constexpr int32_t one = 0x10000;

// Player 1 of character c at x 40 (y 50, floor 10) with unit scales; animations 1 and 18 are cell
// runs, 17 a loop of two one-frame cells (a frame it does not step shows).
PLW* fresh_owner(uint8_t c, uint8_t facing) {
  PLW* p = fresh_owners(c);
  put_cell_run(1, 16);
  const frame8 loop[] = {{1, 0, 0, 0, 1700, -1}, {1, flag_link, 0, 0, 1701, -1}};
  put_anim(17, loop, 2);
  put_cell_run(18, 16);
  p->wk.x_int = 40;
  p->wk.y_int = 50;
  p->floor_y = 10;
  p->wk.facing = facing;
  p->wk.prio = 5;
  p->wk.stack = 3;
  p->wk.frame_b3 = 0;
  sys_work()->intro_hold = 0;
  return p;
}

}  // namespace

// ---- 0x0c ----

TEST(intro_effect_0c, it_waits_hidden_for_the_marker_flies_19_frames_fades_32_and_is_released) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner(0x0c, facing);
    pl0c_eff_set(p, 0);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    EXPECT_EQ(w->move, port_slot_of(pl0c_eff_main));
    EXPECT_EQ(w->wide_flag, 1);
    run_lists();
    // Placed at the owner's x on its floor, its animation started but not drawn.
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->x, 40 * one);
    EXPECT_EQ(w->y, 10 * one);
    EXPECT_EQ(w->facing, facing);
    EXPECT_EQ(w->ss_char, 100);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->prio, 4);
    EXPECT_EQ(w->stack, 3);
    // Waiting: the hold of the system record keeps it even with the marker set; nothing runs.
    run_frames(2);
    sys_work()->intro_hold = 1;
    p->wk.frame_b3 = 1;
    run_frames(2);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->ss_char, 100);
    sys_work()->intro_hold = 0;
    run_lists();
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x, 40 * one);  // no move in the frame that sees the marker
    p->wk.frame_b3 = 0;
    // 19 frames of flight at full opacity.
    for (int f = 1; f <= 19; f++) {
      run_lists();
      EXPECT_EQ(w->disp_flags, 0u);
      if (f == 5) EXPECT_EQ(w->ss_char, 105);
    }
    EXPECT_EQ(w->alpha, 1.0f);
    // Then the fade: alpha 1 - k/32 in the k-th frame, moving in all but the last.
    for (int k = 1; k <= 32; k++) {
      run_lists();
      EXPECT_EQ(w->disp_flags, 0x20u);
      EXPECT_EQ(w->alpha, 1.0f - static_cast<float>(k) / 32.0f);
    }
    EXPECT_EQ(w->phase, work_phase_die);
    // 50 moving frames: 100 to the side, 6.25 below the start.
    EXPECT_EQ(w->x, (facing != 0 ? -60 : 140) * one);
    EXPECT_EQ(w->y, 10 * one - 6 * one - one / 4);
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(intro_effect_0c, a_freeze_stands_it_a_changed_owner_releases_it_and_a_bad_kind_makes_nothing) {
  PLW* p = fresh_owner(0x0c, 0);
  p->wk.frame_b3 = 1;
  pl0c_eff_set(p, 0);
  WORK* w = newest();
  run_frames(4);
  int32_t x = w->x;
  int16_t cell = w->ss_char;
  player_work[1].super_freeze = 1;
  p->wk.scale_x = 1.25f;
  p->wk.prio = 9;
  p->wk.disp_flags = 0x400;
  run_frames(2);
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(w->ss_char, cell);
  EXPECT_EQ(w->scale_x, 1.25f);
  EXPECT_EQ(w->prio, 8);
  EXPECT_EQ(w->disp_flags, 0u);  // its own, not the owner's
  player_work[1].super_freeze = 0;
  p->wk.char_id = 0x0d;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  port_holes_reset();
  pl0c_eff_set(p, 2);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(hole_calls("pl0c_eff_set: kind past eff_move_tbl__58"), 1u);
  unbind_models();
}

// ---- 0x0b ----

TEST(win_effect_0b, it_rises_holds_falls_and_lands_on_the_floor_mirrored_by_the_facing) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner(0x0b, facing);
    p->wk.x_int = 0;
    p->wk.y_int = 0;
    p->floor_y = 0;
    efct0b_set2(p);
    WORK* w = newest();
    EXPECT_EQ(w->move, port_slot_of(efct0b_move2));
    EXPECT_EQ(w->wide_flag, 1);
    run_lists();
    int32_t side = facing != 0 ? 1 : -1;
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x, side * 59 * one);
    EXPECT_EQ(w->y, 99 * one);
    EXPECT_EQ(z_int(w), -4);
    EXPECT_EQ(w->speed_x, -side * 60416);
    EXPECT_EQ(w->ss_char, 1700);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->facing, facing);
    int16_t cell = 0;
    for (int f = 1; f <= 122; f++) {
      run_lists();
      if (f == 70) EXPECT_EQ(w->rtn[0], 0);
      if (f == 71) {
        EXPECT_EQ(w->y_int, 85);
        EXPECT_EQ(w->rtn[0], 1);
        EXPECT_EQ(w->ss_char, 1701);
        cell = w->ss_char;
      }
      if (f >= 72 && f <= 75) {
        EXPECT_EQ(w->y_int, 85);
        EXPECT_EQ(w->ss_char, cell);
      }
      if (f == 76) {
        EXPECT_EQ(w->y_int, 86);
        EXPECT_EQ(w->ss_char, 1700);
      }
      if (f == 121) EXPECT_EQ(w->rtn[0], 2);
    }
    EXPECT_EQ(w->rtn[0], 3);
    EXPECT_EQ(w->y, 0);
    EXPECT_EQ(w->ss_char, 1800);
    // Across the owner's x: -49.78125 when it started at +59.
    EXPECT_EQ(w->x, -side * (49 * one + 51200));
    run_lists();
    EXPECT_EQ(w->ss_char, 1801);
    EXPECT_EQ(w->y, 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(win_effect_0b, it_is_launched_by_the_owners_scales_and_stands_still_while_frozen) {
  PLW* p = fresh_owner(0x0b, 1);
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 0.5f;
  p->wk.z = 20 * one;
  efct0b_set2(p);
  WORK* w = newest();
  run_lists();
  // 59 × 1.5 = 88.5 and 99 × 0.5 = 49.5, truncated; 4 nearer.
  EXPECT_EQ(w->x_int, 40 + 88);
  EXPECT_EQ(w->y_int, 50 + 49);
  EXPECT_EQ(w->z, 16 * one);
  EXPECT_EQ(w->speed_x, (40 * one - (128 * one)) / 64);
  int32_t x = w->x, y = w->y;
  player_work[0].super_freeze = 1;
  p->wk.alpha = 0.25f;
  run_frames(3);
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(w->y, y);
  EXPECT_EQ(w->alpha, 0.25f);
  player_work[0].super_freeze = 0;
  run_lists();
  EXPECT_TRUE(w->x != x);
  unbind_models();
}
