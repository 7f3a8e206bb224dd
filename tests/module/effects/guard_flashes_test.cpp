// Guard marks, just defend, parry, guard cancel and throw escape.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

TEST(effect_guard_marks, kind_1_waits_sub_times_8_and_kind_2_flies_out) {
  PLW* p = fresh_effects();
  ef_mark_comn(p, 10, 20, 1, 3);
  WORK* w = newest(3);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->move, port_slot_of(&ef_guard_move));
  // Sub 3 gives 3 × 8 = 24 hidden steps, so the mark first shows on step 25.
  for (int32_t f = 1; f <= 24; f++) {
    step(w);
    EXPECT_EQ(w->shown, 0);
  }
  step(w);
  EXPECT_EQ(w->shown, 1);
  // Kind 2, sub 2: 90 degrees, speed 12 falling by 1.
  ef_mark_comn(p, 0, 0, 2, 2);
  WORK* m = newest(3);
  step(m);
  EXPECT_EQ(m->shown, 1);
  EXPECT_EQ(m->count143, 11);
  // The first step moves the mark before it slows and turns it: the position comes from speed 12
  // at 90 degrees, while count143 already reads 11 and rate[1] has gone from 90 to 89.75.
  float ax = ps2_float_div(ps2_float_mul(90.0f, effect_pi), 180.0f);
  EXPECT_EQ(m->x_int, ps2_float_to_int(ps2_float_mul(12.0f, flCos(ax))));
  EXPECT_EQ(m->y_int, ps2_float_to_int(ps2_float_mul(12.0f, flSin(ax))));
  EXPECT_EQ(bits(m->rate[1]), bits(89.75f));
  // Kind 0 shows at once and ends after its age limit (set03_time_tbl[0] = 8).
  ef_mark_comn(p, 0, 0, 0, 0);
  // The count includes the step that erases: ages 0 to 8 are nine live steps, and the tenth ends
  // the mark.
  EXPECT_EQ(life(newest(3)), 10);
}

TEST(effect_guard_marks, kinds_3_to_5_play_their_model_animation_to_its_last_frame) {
  PLW* p = fresh_effects();
  ef_mark_comn(p, 0, 0, 4, 0);
  WORK* w = newest(3);
  step(w);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->frame, port_addr(guard_anims[13]));
  EXPECT_EQ(w->frame_no, 50);
  step(w);
  EXPECT_EQ(w->frame_no, 51);
  // Step 3 goes unchecked; frame 52 is there on step 4, stays through step 5, and step 6 removes
  // the mark.
  step(w);
  step(w);
  EXPECT_EQ(w->frame_no, 52);
  EXPECT_TRUE(step(w));
  EXPECT_FALSE(step(w));  // the last frame's 2 frames over
}

TEST(effect_defence, just_defend_stands_by_the_facing_at_its_height_for_13_frames) {
  struct row {
    uint8_t facing, crouching;
    int16_t x, y;
  };
  // Facing 1 expects x 100 + 40, facing 0 expects 100 - 40; standing gives height 64, crouching
  // 48. The 7 and 8 passed below play no part in the expected position.
  static const row rows[] = {{1, 0, 140, 64}, {0, 1, 60, 48}};
  for (const row& r : rows) {
    CASE("facing", r.facing);
    PLW* p = fresh_effects();
    p->wk.x_int = 100;
    p->wk.y_int = 0;
    p->wk.facing = r.facing;
    p->crouching = r.crouching;
    ef_just_dif_public(p, 7, 8, 0);
    WORK* w = newest(3);
    EXPECT_EQ(w->x_int, r.x);
    EXPECT_EQ(w->y_int, r.y);
    for (int32_t a = 0; a <= 12; a++) {
      EXPECT_TRUE(step(w));
      EXPECT_EQ(bits(w->scale_x), bits(ps2_float_mul(effect_curve(grow_curve, a, 2), 0.5f)));
    }
    EXPECT_EQ(w->disp_flags & 0x400u, 0u);  // kind 0 stays white
    EXPECT_FALSE(step(w));
  }
}

TEST(effect_defence, parry_pieces_show_22_frames_at_0_6_and_piece_1_turns) {
  PLW* p = fresh_effects();
  ef_blocking_set(p);
  WORK* pieces[3];
  ASSERT_EQ(flow_test::list_works(3, pieces, 3), 3);
  WORK* turning = pieces[1];  // the list's head is the newest: piece 2, 1, 0
  ASSERT_EQ(turning->kind[0], 1);
  for (int32_t a = 0; a <= 21; a++) {
    EXPECT_TRUE(step(turning));
    EXPECT_EQ(bits(turning->scale_x), bits(ps2_float_mul(effect_curve(grow_curve, a, 2), 0.6f)));
    if (a == 5) {
      float v = effect_curve(fade_curve, a, 2);
      // The curve value is scaled to 4096 degrees, then to 65536 units a turn, rounded by the
      // added 0.5 and cut to 16 bits, so whole turns drop out. A value of 1.0 would give 745654,
      // kept as 24758.
      float turn = ps2_float_div(ps2_float_mul(ps2_float_mul(v, 4096.0f), 65536.0f), 360.0f);
      EXPECT_EQ(turning->roll, static_cast<uint16_t>(ps2_float_to_int(ps2_float_add(turn, 0.5f))));
      EXPECT_NE(turning->roll, 0);
    }
  }
  EXPECT_FALSE(step(turning));
}

TEST(effect_defence, guard_cancel_pieces_show_11_frames_and_throw_escape_16) {
  PLW* p = fresh_effects();
  p->mark_x = 5;
  p->mark_y = 6;
  ef_gcancel_set(p);
  WORK* g[3];
  ASSERT_EQ(flow_test::list_works(3, g, 3), 3);
  // 0x2000 is 45 degrees at 65536 units a turn. The list runs newest first, so g[2] is the piece
  // made first. These fields must be read before life() below steps the pieces to their end.
  EXPECT_EQ(g[0]->roll, 0x2000);
  EXPECT_EQ(g[0]->frame_no, 213);
  EXPECT_EQ(g[1]->frame_no, 213);
  EXPECT_EQ(g[2]->frame_no, 138);
  EXPECT_EQ(g[2]->x_int, 5);
  for (WORK* w : g) EXPECT_EQ(life(w), 12);
  ef_nagenuke_public(p, 10, 48, 1);
  WORK* e = newest(3);
  EXPECT_EQ(e->disp_flags, 0x450u);
  // Sixteen steps cover ages 0 to 15, which is why the colour is compared at age 15; step 17 then
  // returns false.
  for (int32_t a = 0; a < 16; a++) step(e);
  EXPECT_EQ(bits(e->rgb[2]), 0u);
  EXPECT_EQ(bits(e->rgb[0]), bits(effect_curve(grow_curve, 15, 2)));
  EXPECT_EQ(e->disp_flags & 0x20u, 0u);
  EXPECT_FALSE(step(e));
}
