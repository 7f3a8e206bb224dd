// Fighter 0x12's objects on hand-made owners: what the creator makes, the thrown prop's arc to
// the floor, the returning prop's reach test, the object at the opponent and its draw stack, the
// one-shots at the owner's place, and the holds of the intros and the opponent's hit-stop.
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;

void put_pls12_anims() {
  static const frame8 a16[] = {{1, 0, 0, 0, 1600, -1}, {1, link, 0, 0, 1601, -1}};
  static const frame8 a17[] = {{1, 0, 0, 0, 1700, -1}, {1, 0, 0, 0, 1701, -1}, {1, hold, 0, 0, 1702, -1}};
  static const frame8 a18[] = {{2, 0, 0, 0, 1800, -1}, {1, hold, 0, 0, 1801, -1}};
  static const frame8 a6[] = {{1, 0, 0, 0, 600, -1}, {1, hold, 0, 0, 601, -1}};
  static const frame8 a10[] = {{1, 0, 0, 0, 1000, -1}, {1, hold, 0, 0, 1001, -1}};
  static const frame8 a8[] = {{1, 0, 0, 0, 800, -1}, {1, hold, 0, 0, 801, -1}};
  put_anim(16, a16, 2);
  put_anim(17, a17, 3);
  put_anim(18, a18, 2);
  put_anim(6, a6, 2);
  put_anim(10, a10, 2);
  put_anim(8, a8, 2);
}

// Player 1 of character 0x12 at x 0 on the floor 0, facing +x, the camera's view -300..300.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x12);
  put_pls12_anims();
  set_view(-300, 300);
  sys_work()->intro_hold = 0;
  p->wk.x = 0;
  p->wk.y = 0;
  p->floor_y = 0;
  p->wk.facing = 1;
  return p;
}

WORK* make(PLW* p, int32_t kind) {
  pls12_set(p, kind);
  return newest();
}

}  // namespace

TEST(pls12, the_creator_makes_kinds_0_to_5_on_stack_3_with_the_owners_header_side) {
  for (int32_t kind = 0; kind <= 7; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    p->wk.side = 1;
    p->side_no = 0;
    pls12_set(p, kind);
    if (kind > 5) {
      EXPECT_EQ(Work_chain_ctr[0], 0);
      continue;
    }
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, port_slot_of(pls12_move));
    EXPECT_EQ(w->char_id, 0x12);
    EXPECT_EQ(w->kind[0], kind);
    EXPECT_EQ(w->stack, 3);
    EXPECT_EQ(w->side, 1);
    // Not run by the creator.
    EXPECT_EQ(w->phase, 0);
    EXPECT_EQ(w->shown, 0);
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  pls12_set(p, -1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls12, the_flying_props_start_lifted_by_the_owners_scale) {
  struct start_case {
    int32_t kind;
    uint8_t facing;
    float scale;
    int16_t x, y;
    int32_t speed_x, speed_y;
  };
  // Kind 1 starts from the opponent at x 100, on the owner's side.
  const start_case starts[] = {
      {0, 1, 1.0f, 32, 107, 0x30000, 0x50000},  {0, 0, 1.5f, -48, 160, 0x30000, 0x50000},
      {1, 1, 1.0f, 36, 107, -0x20000, 0x40000}, {1, 0, 1.5f, 196, 160, -0x20000, 0x40000},
  };
  for (const start_case& k : starts) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    player_work[1].wk.x_int = 100;
    p->wk.facing = k.facing;
    p->wk.scale_x = p->wk.scale_y = k.scale;
    p->wk.z = 0x50000 | 0x1234;
    WORK* w = make(p, k.kind);
    run_frames(1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->z, 0x10000 | 0x1234);  // the integer part 4 less, the fraction kept
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->ss_char, 1600);
    EXPECT_EQ(w->speed_x, k.speed_x);
    EXPECT_EQ(w->speed_y, k.speed_y);
    EXPECT_EQ(w->accel_x, 0);
    EXPECT_EQ(w->accel_y, -0x4000);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 5);
    const uint8_t* m = work_margins(w);
    EXPECT_TRUE(m[0] == 32 && m[1] == 32 && m[2] == 32 && m[3] == 32);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->set_up, 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls12, the_thrown_prop_arcs_forward_lands_on_the_floor_and_lies_still_until_off_screen) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 0);
  run_frames(1);
  // The arc, the speeds taking their accelerations before they move it.
  int32_t x = 32 << 16, y = 107 << 16, vy = 5 << 16;
  int32_t flown = 0;
  while (flown < 200) {
    vy -= 0x4000;
    y += vy;
    x += 3 << 16;
    flown++;
    run_frames(1);
    if ((y >> 16) < 0) break;
    ASSERT_EQ(w->rtn[0], 0);
    EXPECT_EQ(w->x, x);
    EXPECT_EQ(w->y, y);
  }
  EXPECT_EQ(flown, 55);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(w->y, 0);  // fraction 0, on the owner's floor
  EXPECT_EQ(w->ss_char, 1701);  // animation 17, stepped once

  run_frames(10);
  EXPECT_EQ(w->ss_char, 1701);
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(w->y, 0);
  EXPECT_EQ(w->phase, 1);

  set_view(-300, 100);  // x 197 is now beyond the view's edge and its margin
  run_frames(1);
  EXPECT_EQ(w->phase, 2);
  run_frames(1);  // die only advances the phase: the erase comes a frame later
  EXPECT_EQ(w->phase, 3);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  run_frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls12, the_thrown_prop_lands_at_once_below_the_floor_or_without_its_owner_and_not_off_screen) {
  // Below the owner's floor on its first run frame, or the owner out of its state: lands there.
  for (int c = 0; c < 2; c++) {
    CASE("case", c);
    PLW* p = fresh_owner();
    WORK* w = make(p, 0);
    run_frames(1);
    if (c == 0) {
      p->floor_y = 200;
    } else {
      p->wk.phase = 0;
      p->wk.rtn[0] = 0;
    }
    run_frames(1);
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(w->y_int, p->floor_y);
    EXPECT_EQ(w->y_frac, 0);
    EXPECT_EQ(w->ss_char, 1701);
  }
  CASE(nullptr, 0);

  // Made off the screen: it stops flying without landing and goes on the next frame.
  PLW* p = fresh_owner();
  set_view(1000, 1200);
  WORK* w = make(p, 0);
  run_frames(2);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->y_int, 107 + 4);  // one frame of flight, not on the floor
  EXPECT_EQ(w->ss_char, 1601);
  run_frames(1);
  EXPECT_EQ(w->phase, 2);
  run_frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls12, the_returning_prop_ends_within_72_of_the_owner_and_holds_with_the_intros) {
  PLW* p = fresh_owner();
  p->wk.x_int = -60;
  player_work[1].wk.x_int = 100;
  sys_work()->intro_hold = 1;
  WORK* w = make(p, 1);
  run_frames(3);
  EXPECT_EQ(w->phase, 0);  // not even started
  EXPECT_EQ(w->shown, 0);
  sys_work()->intro_hold = 0;
  run_frames(1);
  ASSERT_EQ(w->phase, 1);
  EXPECT_EQ(w->x_int, 36);

  // x 36 - 2 n: the owner's x + 72 is 12, reached on the 12th run frame.
  for (int32_t n = 1; n <= 12; n++) {
    CASE("frame", n);
    if (n == 5) {
      sys_work()->intro_hold = 1;  // a held frame moves nothing
      run_frames(1);
      EXPECT_EQ(w->x_int, 36 - 2 * (n - 1));
      sys_work()->intro_hold = 0;
    }
    run_frames(1);
    EXPECT_EQ(w->x_int, 36 - 2 * n);
    EXPECT_EQ(w->phase, n < 12 ? 1 : 2);
  }
  CASE(nullptr, 0);
  run_frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Facing -x it flies towards +x and the limit is the owner's x - 72 x scale: at scale 2.25,
  // 40 - 162 = -122.
  p = fresh_owner();
  p->wk.facing = 0;
  p->wk.x_int = 40;
  p->wk.scale_x = 2.25f;
  player_work[1].wk.x_int = -300;
  w = make(p, 1);
  run_frames(1);
  EXPECT_EQ(w->x_int, -300 + 144);
  // x -156 + 2 n; it goes on while x < -122, so it ends at x -122 (n 17).
  run_frames(16);
  EXPECT_EQ(w->phase, 1);
  run_frames(1);
  EXPECT_EQ(w->x_int, -122);
  EXPECT_EQ(w->phase, 2);
  unbind_models();
}

TEST(pls12, the_object_at_the_opponent_takes_its_place_and_facing_and_the_owners_palette) {
  PLW* p = fresh_owner();
  PLW* e = &player_work[1];
  p->wk.stack = 5;
  p->wk.prio = 4;
  p->wk.pal_base = 3;
  e->wk.x = 0x00640008;
  e->wk.y = 0x00140002;
  e->wk.z = 0x00030000;
  e->wk.facing = 0;
  e->wk.pal_base = 8;
  WORK* w = make(p, 2);
  run_frames(1);
  EXPECT_EQ(w->x, 0x00640008);
  EXPECT_EQ(w->y, 0x00140002);
  EXPECT_EQ(w->z, 0x00030000);
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->pal_base, 3);
  EXPECT_EQ(w->ss_char, 1800);
  EXPECT_EQ(w->trans_no, 5);
  EXPECT_EQ(w->stack, 5);  // the first frame on the owner's stack, one below it
  EXPECT_EQ(w->prio, 3);

  sys_work()->intro_hold = 1;
  run_frames(3);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->prio, -1);
  EXPECT_EQ(w->ss_char, 1800);
  EXPECT_EQ(w->frame_timer, 2);  // held: not stepped
  sys_work()->intro_hold = 0;

  int32_t n = 0;
  while (w->phase == 1 && n < 10) {
    run_frames(1);
    n++;
  }
  EXPECT_EQ(n, 3);  // two frames of 1800, one of the end frame 1801 before the end is seen
  EXPECT_EQ(w->ss_char, 1801);
  run_frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // The owner leaving its state ends it.
  p = fresh_owner();
  w = make(p, 2);
  run_frames(1);
  p->wk.phase = 0;
  p->wk.rtn[0] = 0;
  run_frames(1);
  EXPECT_EQ(w->phase, 2);
  unbind_models();
}

TEST(pls12, the_one_shots_play_where_the_owner_stood_and_follow_its_display) {
  struct shot_case {
    int32_t kind;
    int16_t cell;
  };
  const shot_case shots[] = {{3, 600}, {4, 1000}, {5, 800}};
  for (const shot_case& k : shots) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    p->wk.x = 0x00200000;
    WORK* w = make(p, k.kind);
    run_frames(1);
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(w->x, 0x00200000);
    p->wk.x = 0x00500000;
    p->wk.scale_x = 2.0f;
    p->wk.alpha = 0.5f;
    p->wk.rgb[0] = 0.25f;
    p->wk.stack = 6;
    p->wk.disp_flags = 0x100;
    run_frames(1);
    EXPECT_EQ(w->x, 0x00200000);
    EXPECT_EQ(w->scale_x, 2.0f);
    EXPECT_EQ(w->alpha, 0.5f);
    EXPECT_NE(w->rgb[0], 0.25f);  // the colour words are not copied
    EXPECT_EQ(w->stack, 6);
    EXPECT_EQ(w->disp_flags, 0x120u);
    EXPECT_EQ(w->phase, 2);  // the end bit after that step
    run_frames(2);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls12, the_opponents_hit_stop_pauses_and_a_changed_owner_releases) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 0);
  run_frames(2);
  int32_t x = w->x;
  player_work[1].super_freeze = 1;
  run_frames(3);
  EXPECT_EQ(w->x, x);
  player_work[1].super_freeze = 0;
  run_frames(1);
  EXPECT_EQ(w->x, x + (3 << 16));
  p->wk.char_id = 0x13;
  run_frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(holes_named("pls12"), 0);
  unbind_models();
}
