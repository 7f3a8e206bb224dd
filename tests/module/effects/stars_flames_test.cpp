// Dizzy stars and burning flames.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// Indexed by the star's own kind[3], which make_stars reads, so the order in which the works are
// listed does not matter.
WORK* stars[4];

void make_stars(PLW* p) {
  ef_piyo_set(p);
  WORK* w[4];
  ASSERT_EQ(flow_test::list_works(4, w, 4), 4);
  for (WORK* s : w) stars[s->kind[3]] = s;
}

// Four body points at (±8, 20 + 10 k) for the owner's frame byte 17 = 1.
alignas(16) uint8_t body_block[64];
alignas(16) uint8_t owner_frame[20];

void give_body_points(PLW* p) {
  memset(body_block, 0, sizeof body_block);
  // The offset stored at byte 24 leads to a record whose points start 16 bytes in. The four points
  // of 4 bytes each fill bytes 44 to 59 of the 64-byte block.
  uint32_t off = 28;
  memcpy(body_block + 24, &off, 4);
  for (int16_t k = 0; k < 4; k++) {
    int16_t pt[2] = {static_cast<int16_t>(k % 2 ? -8 : 8), static_cast<int16_t>(20 + 10 * k)};
    memcpy(body_block + off + 16 + 4 * k, pt, 4);
  }
  uint32_t block = port_addr(body_block);
  memcpy(object_test::image + 24, &block, 4);
  memset(owner_frame, 0, sizeof owner_frame);
  owner_frame[17] = 1;
  p->wk.frame = port_addr(owner_frame);
}

}  // namespace

TEST(effect_stars, a_star_circles_its_centre_scaled_and_ordered_by_its_angle) {
  PLW* p = fresh_effects();
  p->wk.x_int = 100;
  p->wk.y_int = 0;
  p->dizzy_pending = 1;
  make_stars(p);
  for (WORK* s : stars) step(s);
  WORK* s0 = stars[0];
  EXPECT_EQ(s0->shown, 1);
  EXPECT_EQ(s0->roll, 512);
  // The expected value repeats the PS2 float operations in order, so that rounding matches to the
  // bit. 512 is 2.8125 degrees, which puts x near 32 * 0.9988 + 110 = 141.96 before the conversion
  // to an integer.
  float r = ps2_float_div(ps2_float_mul(ps2_float_mul(ps2_float_value(ps2_float_from_int(512 * 360)), 1.0f / 65536.0f), effect_pi), 180.0f);
  EXPECT_EQ(s0->x_int, ps2_float_to_int(ps2_float_add(ps2_float_mul(32.0f, flCos(r)), 110.0f)));
  EXPECT_EQ(s0->frame_no, 20);
  // Angle 0x4000: smallest, in front; 0xC000: largest, behind.
  struct row {
    uint16_t angle;
    float scale;
    int8_t prio;
  };
  // Each start angle is 512 short because pos_set advances the roll before it uses it: 0x3E00
  // becomes 0x4000.
  static const row rows[] = {{0x4000 - 512, 1.0f, 1}, {0xC000 - 512, 2.0f, -1}};
  for (const row& w : rows) {
    s0->roll = w.angle;
    pos_set(s0);
    EXPECT_EQ(bits(s0->scale_x), bits(w.scale));
    EXPECT_EQ(s0->prio, w.prio);
  }
  s0->roll = 0;
  // 128 steps of 512 add up to 65536, which wraps to 0.
  for (int32_t f = 0; f < 128; f++) step(s0);
  EXPECT_EQ(s0->roll, 0);  // one turn in 128 frames
  // Ending takes three steps: the first hides the star, the second still returns true and the
  // third returns false.
  p->dizzy_pending = 0;
  EXPECT_TRUE(step(s0));
  EXPECT_EQ(s0->shown, 0);
  EXPECT_TRUE(step(s0));
  EXPECT_FALSE(step(s0));
}

TEST(effect_flames, flames_take_the_burn_colour_loop_8_models_and_sit_on_body_points) {
  PLW* p = fresh_effects();
  give_body_points(p);
  p->wk.x_int = 50;
  p->wk.y_int = 0;
  p->wk.facing = 1;
  p->reaction_402[3] = 3;
  ef_fire_set(p);
  WORK* f[4];
  ASSERT_EQ(flow_test::list_works(3, f, 4), 4);
  WORK* w = f[3];  // flame 0
  ASSERT_EQ(w->kind[3], 0);
  step(w);
  // 153 / 255 is 0.6, divided the PS2 way so that the last bit agrees.
  EXPECT_EQ(bits(w->rgb[0]), bits(ps2_float_div(ps2_float_value(ps2_float_from_int(153)), 255.0f)));
  EXPECT_EQ(bits(w->rgb[1]), bits(0.4f));
  EXPECT_EQ(w->frame_no, 40);
  EXPECT_EQ(w->x_int, 42);  // 50 - 8, mirrored
  EXPECT_EQ(w->y_int, 20);
  for (int32_t n = 1; n <= 9; n++) {
    step(w);
    // The loop wraps after frame 47: n = 8 expects 40 again and n = 9 expects 41.
    EXPECT_EQ(w->frame_no, 40 + n % 8);
  }
  // The burn ends: colour back once, then the 8 ending models.
  p->reaction_402[3] = 0;
  // A colour other than 1 makes the restore visible.
  p->wk.rgb[0] = 0.3f;
  step(w);
  EXPECT_EQ(p->element_running, 0);
  EXPECT_EQ(bits(p->wk.rgb[0]), bits(1.0f));
  EXPECT_EQ(w->frame_no, 80);
  // The step above was the first of the eight ending steps, so these seven complete them and leave
  // the flame hidden.
  for (int32_t n = 1; n < 8; n++) step(w);
  EXPECT_EQ(w->shown, 0);
  EXPECT_FALSE(step(w));
}

TEST(effect_flames, a_new_burn_type_or_routines_4_to_6_end_the_flames) {
  struct row {
    uint8_t routine, new_type;
  };
  static const row rows[] = {{0, 2}, {4, 3}, {5, 3}, {6, 3}};
  for (const row& r : rows) {
    CASE("routine", r.routine);
    PLW* p = fresh_effects();
    give_body_points(p);
    p->reaction_402[3] = 3;
    ef_fire_set(p);
    WORK* w = newest(3);
    step(w);
    step(w);
    p->wk.rtn[0] = r.routine;
    p->reaction_402[3] = r.new_type;
    // The new burn is already recorded as running, so this row makes no claim about the owner's
    // colour or element_running below.
    if (r.new_type != 3) p->element_running = r.new_type;
    p->wk.rgb[1] = 0.2f;
    step(w);
    EXPECT_EQ(w->shown, 0);
    if (r.routine >= 4) {
      EXPECT_EQ(bits(p->wk.rgb[1]), bits(1.0f));
      EXPECT_EQ(p->element_running, 0);
    }
    EXPECT_FALSE(step(w));
  }
}

TEST(effect_flames, the_body_point_forms_mirror_or_not) {
  PLW* p = fresh_effects();
  give_body_points(p);
  p->wk.x_int = 50;
  p->wk.y_int = 0;
  p->wk.facing = 1;
  WORK* w = Pull_work(nullptr, 3, pull_top);
  w->owner = port_addr(p);
  // Flame 1 uses point (-8, 30). With facing 1 the first form mirrors it to 50 + 8 = 58, and the
  // second form leaves it at 50 - 8 = 42.
  w->kind[3] = 1;
  ef_fire_sub_ini(w);
  EXPECT_EQ(w->x_int, 58);
  EXPECT_EQ(w->y_int, 30);
  EXPECT_EQ(w->facing, 0);
  ef2f_fire_sub_ini(w);
  EXPECT_EQ(w->x_int, 42);
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.0f;
  ef_fire_pl_die(w);
  for (float c : w->rgb) EXPECT_EQ(bits(c), bits(1.0f));
}
