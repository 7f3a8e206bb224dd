// The freeze's set04 effects with their step kinds and angle steps, the set09 blasts and the
// 4-byte model animation.
#include "port/records/sys.h"
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// A set04 effect of kind k and sub-kind s for player 1, with the freeze on.
WORK* set04(PLW* p, int32_t k, int32_t s) {
  p->super_freeze = 1;
  ef_comn_set(p, 0, 0, k, s);
  return newest(3);
}

uint32_t grow_at(int32_t t) { return bits(effect_curve(grow_curve, t, 2)); }

// The angle of a curve value g: g / 16 x 100 degrees in 1/65,536 turn, by the console's steps.
int16_t angle_oracle(float g) {
  uint32_t a = bits(static_cast<float>(static_cast<double>(g) * 6.25));
  a = ps2_float_div(ps2_float_mul(a, bits(65536.0f)), bits(360.0f));
  a = ps2_float_add_aligned(a, bits(0.5f));
  return static_cast<int16_t>(ps2_float_to_int(a));
}

}  // namespace

TEST(set04, without_a_freeze_it_is_erased_at_its_first_move_unshown) {
  PLW* p = fresh_effects();
  ef_comn_set(p, 0, 0, 2, 0);
  WORK* w = newest(3);
  ASSERT_TRUE(w != nullptr);
  EXPECT_FALSE(step(w));
  EXPECT_EQ(w->shown, 0);
}

TEST(set04, the_creator_places_it_by_the_facing_with_unit_scales_and_the_model_flags) {
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_effects();
    p->wk.facing = facing;
    p->wk.x_frac = 0x1234;
    p->wk.y_int = -30;
    ef_comn_set(p, 10, 4, 7, 2);
    WORK* w = newest(3);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->x_int, facing == 0 ? -50 : -70);
    EXPECT_EQ(w->x_frac, 0x1234);
    EXPECT_EQ(w->y_int, -26);
    EXPECT_EQ(w->kind[0], 7);
    EXPECT_EQ(w->kind[1], 2);
    EXPECT_EQ(w->facing, facing);
    EXPECT_EQ(w->disp_flags, 0x440u);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(bits(w->scale_z), bits(1.0f));
    EXPECT_EQ(bits(w->rgb[2]), bits(1.0f));
    EXPECT_EQ(w->shown, 0);
  }
}

TEST(set04, a_delayed_kind_hides_through_its_delay_then_samples_its_life_and_ends) {
  PLW* p = fresh_effects();
  WORK* w = set04(p, 0, 3);  // type00, delay timer_tbl__124[3] = 3, life 10
  for (int32_t n = 1; n <= 15; n++) {
    CASE("call", n);
    ASSERT_TRUE(step(w));
    EXPECT_EQ(w->shown, n >= 4 ? 1 : 0);
    EXPECT_EQ(bits(w->scale_x), grow_at(n <= 5 ? 0 : n - 5));
    EXPECT_EQ(w->frame_no, 100);
  }
  EXPECT_EQ(w->phase, 2);
  EXPECT_FALSE(step(w));
}

TEST(set04, the_spinning_kind_turns_a_64th_each_frame_and_loops_its_curves) {
  PLW* p = fresh_effects();
  WORK* w = set04(p, 1, 0);
  for (int32_t n = 1; n <= 100; n++) {
    CASE("call", n);
    ASSERT_TRUE(step(w));
    EXPECT_EQ(w->roll, static_cast<uint16_t>(1024 * n));
    EXPECT_EQ(bits(w->scale_y), grow_at((n - 1) % 10));
    EXPECT_EQ(w->shown, 1);
  }
  p->super_freeze = 0;
  EXPECT_FALSE(step(w));
}

TEST(set04, the_angle_steps_convert_the_curve_to_turn_units) {
  EXPECT_EQ(angle_oracle(16.0f), 18204);
  // Type 4: keys 0-1 (a constant 16) for an owner facing 0, keys 2-3 (32) turned half a turn
  // otherwise; one frame of delay for sub-kind 0, then on draw stack 5.
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("type04 facing", facing);
    PLW* p = fresh_effects();
    p->wk.facing = facing;
    WORK* w = set04(p, 4, 0);
    step(w);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->roll, 0);
    step(w);
    EXPECT_EQ(w->stack, 5);
    EXPECT_EQ(w->roll, static_cast<uint16_t>(facing == 0 ? 18204 : angle_oracle(32.0f)));
    EXPECT_EQ(bits(w->angle[1]), bits(facing == 0 ? 0.0f : 180.0f));
    EXPECT_EQ((w->disp_flags & 4u) != 0, facing != 0);
  }
  // Type 3, sub-kind 4: keys 1-2 of the first table (16 at time 10 to 32 at 20) on its base
  // angle 0x400, after a delay of 5; models 112 + (timer & 3).
  PLW* p = fresh_effects();
  WORK* w = set04(p, 3, 4);
  for (int32_t n = 1; n <= 6; n++) step(w);
  EXPECT_EQ(w->shown, 1);
  for (int32_t t = 0; t <= 10; t++) {
    CASE("type03 time", t);
    ASSERT_TRUE(step(w));
    EXPECT_EQ(w->roll, static_cast<uint16_t>(0x400 + angle_oracle(16.0f)));
    EXPECT_EQ(w->frame_no, 112 + ((t + 1) & 3));
  }
  EXPECT_EQ(w->phase, 2);
}

TEST(set04, a_kind_or_sub_kind_past_its_table_is_a_hole_and_never_shown) {
  struct bad {
    int32_t kind, sub;
    const char* hole;
  };
  const bad rows[] = {{10, 0, "set04_type_jmp__107[10]"}, {-1, 0, "set04_type_jmp__107[-1]"},
                      {0, 9, "timer_tbl__124[9]"},        {3, 200, "type03_ang_tbl__149[200]"},
                      {4, 9, "timer_tbl__163[9]"},        {8, 9, "timer_tbl__192[9]"}};
  for (const bad& r : rows) {
    CASE(r.hole, r.kind);
    PLW* p = fresh_effects();
    port_holes_reset();
    WORK* w = set04(p, r.kind, r.sub);
    EXPECT_FALSE(step(w));
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(flow_test::hole_calls(r.hole), 1u);
  }
  // A cell of the step table that names nothing.
  PLW* p = fresh_effects();
  port_holes_reset();
  uint32_t saved = set04_type_jmp__107[2];
  set04_type_jmp__107[2] = 0;
  WORK* w = set04(p, 2, 0);
  EXPECT_FALSE(step(w));
  EXPECT_EQ(flow_test::hole_calls("set04_type_jmp__107[2]"), 1u);
  set04_type_jmp__107[2] = saved;
}

TEST(model_animation, a_last_frame_reports_its_end_every_256_calls) {
  fresh_effects();
  static mdl_frame frames[2] = {{3, 0, 40}, {1, 0x80, 41}};
  WORK* w = Pull_work(nullptr, 3, pull_top);
  set03_char_set(w, port_addr(frames));
  EXPECT_EQ(w->frame_no, 40);
  EXPECT_EQ(w->model, effect_model_record());
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(set03_char_move(w), 0);
  EXPECT_EQ(w->frame_no, 41);
  EXPECT_EQ(w->frame, port_addr(&frames[1]));
  EXPECT_EQ(set03_char_move(w), -128);
  int32_t nonzero = 0;
  for (int32_t i = 0; i < 255; i++) nonzero += set03_char_move(w) != 0;
  EXPECT_EQ(nonzero, 0);
  EXPECT_EQ(set09_char_move(w), -128);
  EXPECT_EQ(w->frame_no, 41);
  set09_char_set(w, port_addr(frames));
  EXPECT_EQ(w->frame_no, 40);
  Work_init();
}

TEST(set09, it_scales_by_its_curves_holds_its_timer_and_ends_with_its_last_model_frame) {
  for (int32_t freeze = 0; freeze <= 1; freeze++) {
    CASE("freeze", freeze);
    PLW* p = fresh_effects();
    p->super_freeze = static_cast<uint8_t>(freeze);
    WORK* w = Pull_work(nullptr, 3, pull_top);
    w->move = port_slot_of(&set09_mv);
    w->owner = port_addr(p);
    w->kind[0] = 1;  // last curve time 6
    sys_work()->ko_hold = 0;
    const int16_t models[6] = {63, 64, 64, 65, 65, 65};
    for (int32_t n = 1; n <= 5; n++) {
      CASE("call", n);
      ASSERT_TRUE(step(w));
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(bits(w->scale_x), bits(ps2_float_mul(effect_curve(grow_curve, n - 1, 2), 1.8f)));
      EXPECT_EQ(bits(w->scale_y), bits(w->scale_x));
      EXPECT_EQ(bits(w->rgb[0]), bits(effect_curve(fade_curve, n - 1, 2)));
      EXPECT_EQ(w->frame_no, models[n - 1]);
    }
    EXPECT_FALSE(step(w));
  }
  // The timer stops at the kind's last curve time; +2 follows the sign of the KO hold.
  PLW* p = fresh_effects();
  static mdl_frame slow[1] = {{0, 0x80, 70}};  // 256 game frames
  set09_char_tbl[0] = port_addr(slow);
  WORK* w = Pull_work(nullptr, 3, pull_top);
  w->move = port_slot_of(&set09_mv);
  w->owner = port_addr(p);
  for (int32_t n = 1; n <= 20; n++) step(w);
  EXPECT_EQ(w->timer0, 5);
  sys_work()->ko_hold = -1;
  step(w);
  EXPECT_EQ(w->shown, 0);
  sys_work()->ko_hold = 0;
  step(w);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(life(w), 256 - 22);
  // A kind past the table is a hole.
  port_holes_reset();
  w = Pull_work(nullptr, 3, pull_top);
  w->move = port_slot_of(&set09_mv);
  w->kind[0] = 2;
  EXPECT_FALSE(step(w));
  EXPECT_EQ(flow_test::hole_calls("set09_char_tbl[2]"), 1u);
}
