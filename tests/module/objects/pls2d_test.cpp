// Fighter 0x2d's objects on hand-made owners: the creator's records and refusals, the resident
// effect shown on the owner's effect frames only and resuming its animation, the bursts leaving
// in opposite directions and fading past zero, the intro effect's three steps stretched by the
// intro hold, and the knock-out picture held on the camera until the blackout ends.
#include <string.h>

#include "game/player/char_frame.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

CHAR_FRAME owner_frame;

// Player 1 of 0x2d at x 10, y 20 (floor 20), facing +x, priority 10; animations 0-8 cell runs
// of 6 frames.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x2d);
  for (uint32_t n = 0; n <= 8; n++) put_cell_run(n, 6);
  set_view(-400, 400);
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(&owner_frame);
  p->wk.x_int = 10;
  p->wk.y_int = 20;
  p->floor_y = 20;
  p->wk.facing = 1;
  p->wk.prio = 10;
  sys_work()->intro_hold = 0;
  sys_work()->ko_hold = 0;
  return p;
}

// The intro effect's sums of 1/90ths land near, not on, their round values.
bool near(float a, float b) { return a - b < 0.01f && b - a < 0.01f; }

int32_t on_list(uint32_t list) { return Work_chain_ctr[list]; }

}  // namespace

TEST(pls2d, the_creator_makes_each_kinds_records_and_nothing_past_kind_8) {
  struct kind_case {
    int32_t kind;
    uint32_t move;  // the first record's entry
    int32_t records;
    uint32_t list;
    uint8_t k32, k33;  // of the newest record
  };
  const kind_case kinds[] = {
      {0, port_slot_of(pls2d_move), 1, 0, 2, 0},     {1, port_slot_of(pls2d_fr1_move), 2, 0, 0, 1},
      {2, port_slot_of(pls2d_fr1_move), 2, 0, 1, 1}, {3, port_slot_of(pls2d_fr2_move), 1, 0, 2, 0},
      {4, port_slot_of(pls2d_fr3_move), 1, 0, 3, 0}, {5, port_slot_of(pls2d_fr3_move), 1, 0, 3, 1},
      {6, port_slot_of(pls2d_fr4_move), 2, 0, 4, 1}, {7, port_slot_of(pls2d_fr5_move), 1, 2, 5, 0},
      {8, port_slot_of(pls2d_fr6_move), 1, 0, 5, 8},
  };
  for (const kind_case& k : kinds) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    pls2d_set(p, k.kind);
    ASSERT_EQ(on_list(k.list), k.records);
    WORK* w = work_at(Work_chain_top[k.list]);
    EXPECT_EQ(w->move, k.move);
    EXPECT_EQ(w->kind[0], k.k32);
    EXPECT_EQ(w->kind[1], k.k33);
    EXPECT_EQ(w->x_int, k.kind == 0 ? 0 : 10);  // kind 0 takes no position
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  uint32_t holes = hole_calls("pls2d_set: kind past its nine");
  pls2d_set(p, 9);
  pls2d_set(p, -1);
  EXPECT_EQ(on_list(0) + on_list(2), 0);
  EXPECT_EQ(hole_calls("pls2d_set: kind past its nine"), holes + 2);
  // One free work: kind 6 makes its +33 = 0 burst.
  leave_free(1);
  pls2d_set(p, 6);
  ASSERT_EQ(on_list(0), 1);
  EXPECT_EQ(newest()->kind[1], 0);
  unbind_models();
  Work_init();
}

TEST(pls2d, the_resident_effect_shows_on_effect_frames_only_and_resumes_where_it_stood) {
  PLW* p = fresh_owner();
  pls2d_set(p, 0);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->prio, 11);
  EXPECT_EQ(w->ss_char, 200);
  owner_frame.voice23 = 12;
  run_frames(2);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x_int, 10);
  EXPECT_EQ(w->ss_char, 202);
  owner_frame.voice23 = 0;
  p->wk.x_int = 90;
  run_frames(3);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->ss_char, 202);
  owner_frame.voice23 = 1;
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x_int, 90);
  EXPECT_EQ(w->ss_char, 203);
  run_frames(100);
  EXPECT_EQ(w->phase, 1);  // never ends by itself
  unbind_models();
}

TEST(pls2d, the_bursts_leave_in_opposite_directions_and_fade_past_zero) {
  struct burst_case {
    int32_t kind;
    uint8_t facing;
    int32_t frames;
    float step;
  };
  const burst_case bursts[] = {{1, 0, 16, 0.0625f}, {2, 1, 16, 0.0625f}, {6, 0, 32, 0.03125f}};
  for (const burst_case& k : bursts) {
    CASE("kind", k.kind * 2 + k.facing);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    pls2d_set(p, k.kind);
    WORK* second = newest();
    WORK* first = work_at(second->next);
    run_lists();
    EXPECT_EQ(first->speed_x, 0x30000);
    EXPECT_EQ(second->speed_x, -0x30000);
    EXPECT_EQ(first->accel_x, -0x3000);
    EXPECT_EQ(first->disp_flags, obj_alpha_flag);
    EXPECT_EQ(first->trans_no, 5);
    EXPECT_EQ(first->ss_char, k.kind == 6 ? 600 : 100 * (k.kind - 1));
    run_frames(k.frames);
    EXPECT_EQ(first->shown, 1);
    EXPECT_TRUE(first->x_int > 10);
    EXPECT_TRUE(second->x_int < 10);
    run_lists();
    EXPECT_EQ(first->shown, 0);
    EXPECT_EQ(first->alpha, -k.step);
    EXPECT_EQ(first->phase, 2);
    run_frames(2);
    EXPECT_EQ(on_list(0), 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls2d, the_intro_effect_grows_in_swells_and_shrinks_out_stretched_by_the_intro_hold) {
  PLW* p = fresh_owner();
  pls2d_set(p, 3);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->y_int, 100);
  EXPECT_EQ(w->scale_x, 0.0f);
  EXPECT_EQ(w->disp_flags, 0x60u);
  sys_work()->intro_hold = 1;
  run_frames(30);
  EXPECT_EQ(w->timer0, 90);
  sys_work()->intro_hold = 0;
  run_frames(90);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_TRUE(near(w->alpha, 1.0f));
  EXPECT_TRUE(near(w->scale_x, 1.0f));
  run_frames(45);
  EXPECT_EQ(w->rtn[0], 2);
  EXPECT_TRUE(near(w->scale_y, 1.5f));
  EXPECT_TRUE(near(w->alpha, 1.0f));
  run_frames(89);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_TRUE(near(w->alpha, 0.0f));
  EXPECT_TRUE(near(w->scale_x, 0.5f));
  unbind_models();
}

TEST(pls2d, the_knock_out_picture_holds_on_the_camera_until_the_blackout_ends) {
  const bool earlies[] = {true, false};
  for (bool blackout_over_early : earlies) {
    CASE("early", blackout_over_early);
    PLW* p = fresh_owner();
    p->wk.scale_x = 2.0f;
    p->wk.facing = 1;
    int16_t cam = 50, shake = -7;
    memcpy(&scroll_work[6], &cam, 2);
    memcpy(&scroll_work[84], &shake, 2);
    sys_work()->ko_hold = blackout_over_early ? 0 : -1;
    pls2d_set(p, 7);
    WORK* w = work_at(Work_chain_top[2]);
    // Through hit-stop and the opponent's freeze alike.
    player_work[1].super_freeze = 1;
    p->hit_stop_still = 5;
    run_lists();
    EXPECT_EQ(w->x_int, 50);
    EXPECT_EQ(w->y_int, -3 + 20 + 113);
    EXPECT_EQ(w->stack, 7);
    EXPECT_EQ(w->prio, 9);
    EXPECT_EQ(w->scale_x, ps2_float_mul(2.0f, 1.4f));
    EXPECT_EQ(w->facing, 0);
    run_frames(9);
    EXPECT_EQ(w->phase, 1);
    run_frames(20);
    EXPECT_EQ(w->phase, blackout_over_early ? 3 : 1);
    EXPECT_EQ(w->ss_char, 700);  // never stepped
    sys_work()->ko_hold = 0;
    run_lists();
    EXPECT_EQ(w->shown, 0);
    run_frames(2);
    EXPECT_EQ(on_list(2), 0);
    // The picture never sets the blackout itself.
    EXPECT_EQ(sys_work()->ko_hold, 0);
  }
  CASE(nullptr, 0);
  player_work[1].super_freeze = 0;
  unbind_models();
}
