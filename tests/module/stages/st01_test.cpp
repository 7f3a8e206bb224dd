// Stage 0x01: the common angle's advance and wrap, the objects that take it, turn at their own
// speed, circle the origin against it, and slide with the scroll.
#include <math.h>

#include "data_symbols.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

// The offset handed to state_f32 to read the stage's common angle.
constexpr uint32_t angle_at = 72;

}  // namespace

TEST(st01, the_angle_wraps_after_2731_advances) {
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(1, objects, 1);
  start();
  float last = 0.0f;
  // One advance is 0.1318359375 degrees, the step used in the kind-03 test. 2730 of them reach
  // about 359.91, and the next gives about 360.04, which wraps to about 0.04. The angle must rise
  // on every frame before that.
  for (int32_t n = 1; n <= 2731; n++) {
    frame();
    const float a = state_f32(angle_at);
    if (n <= 2730) {
      EXPECT_TRUE(a > last);
      // Stops after the first failure, which would otherwise repeat for thousands of frames.
      if (!(a > last)) break;
    }
    last = a;
  }
  EXPECT_TRUE(last >= 0.0f && last < 0.2f);  // 360.0 or more, less 360.0
  EXPECT_EQ(nth(0)->ang[1], last);
  EXPECT_EQ(nth(0)->draw_flags, 4u);
}

TEST(st01, kind02_turns_by_its_own_speed) {
  const int8_t speeds[] = {0, 10, -3};
  for (int32_t k = 0; k < 3; k++) {
    CASE("speed", k);
    // The speed travels in the unsigned param byte, so -3 is stored as 253 and must be read back
    // as signed.
    const object objects[] = {{0x02, static_cast<uint8_t>(speeds[k]), 1, 0.0f, 0.0f, 0.0f, 0}};
    make_stage(1, objects, 1);
    for (int32_t f = 0; f < 5; f++) frame();
    // The angle is frames times speed times 0.1: five frames at 10 give 5 degrees, at -3 they give
    // -1.5.
    EXPECT_EQ(nth(0)->ang[1], ps2_float_mul(stage_f32(5 * speeds[k]), 0.1f));
    EXPECT_EQ(nth(0)->draw_flags, 5u);
    // The counter wraps at 3600, so the next frame must return the angle to 0 for every speed.
    nth(0)->counter = 3599;
    frame();
    EXPECT_EQ(nth(0)->ang[1], 0.0f);
  }
}

TEST(st01, kind03_circles_at_its_distance) {
  const object objects[] = {{0x03, 0, 2, 0.0f, 7.0f, -50.0f, 0}, {0x03, 0, 2, 30.0f, 0.0f, 40.0f, 0}};
  make_stage(1, objects, 2);
  start();
  frame();  // the stage angle is one step in
  const STAGE_WORK* a = nth(0);
  EXPECT_EQ(a->draw_flags, 257u);
  // For this kind ang[0] holds the distance from the origin and ang[2] the starting angle, not
  // rotations.
  EXPECT_EQ(a->ang[0], 50.0f);
  // The object moves against the stage angle, hence the negative step in the sine.
  EXPECT_TRUE(fabsf(a->pos[0] - 50.0f * sinf(-0.1318359375f * 3.1415927f / 180.0f)) < 1e-4f);
  EXPECT_TRUE(fabsf(a->pos[2] + 50.0f) < 1e-3f);
  EXPECT_EQ(a->model_no, 2);
  const STAGE_WORK* b = nth(1);
  EXPECT_EQ(b->ang[0], 50.0f);                              // 30-40-50
  EXPECT_TRUE(fabsf(b->ang[2] - -36.869898f) < 1e-3f);      // atan(-30 / 40) in degrees
  // The distance must not creep as frames add up; it may differ from 50 by at most 0.01.
  for (int32_t f = 0; f < 2000; f++) {
    frame();
    const float r = sqrtf(nth(0)->pos[0] * nth(0)->pos[0] + nth(0)->pos[2] * nth(0)->pos[2]);
    if (fabsf(r - 50.0f) > 1e-2f) {
      EXPECT_EQ(r, 50.0f);
      break;
    }
  }
  EXPECT_EQ(nth(0)->pos[1], 7.0f);
  // The model moves on by one for every 8 counts.
  EXPECT_EQ(nth(0)->model_no, 2 + nth(0)->counter / 8);
}

TEST(st01, a_start_at_z0_zero_divides_without_a_trap) {
  const object objects[] = {{0x03, 0, 2, 10.0f, 0.0f, 0.0f, 0}};
  make_stage(1, objects, 1);
  frame();
  EXPECT_EQ(nth(0)->ang[0], 10.0f);
  // Either sign of 90 degrees is accepted.
  EXPECT_TRUE(fabsf(fabsf(nth(0)->ang[2]) - 90.0f) < 1e-3f);  // atan of the saturated quotient
}

TEST(st01, kind05_slides_with_the_scroll) {
  st01_05_limit_tbl[0] = 24.0f;
  st01_05_limit_tbl[1] = -8.0f;
  struct at {
    int16_t scroll;
    uint8_t row;
    float x;
  };
  // The shift is the row's limit scaled by scroll over right_limit. Row 0 at 96 of 192 gives 5 +
  // 24 / 2 = 17; row 1 at the full 192 gives 5 - 8 = -3.
  const at cases[] = {{0, 0, 5.0f}, {192, 0, 29.0f}, {-192, 0, -19.0f}, {96, 0, 17.0f}, {192, 1, -3.0f}};
  for (int32_t c = 0; c < 5; c++) {
    CASE("scroll", c);
    const object objects[] = {{0x05, cases[c].row, 1, 5.0f, 0.0f, 0.0f, 0}};
    make_stage(1, objects, 1);
    stage_test::scroll().right_limit = 192;
    stage_test::scroll().x.whole = cases[c].scroll;
    frame();
    EXPECT_EQ(nth(0)->pos[0], cases[c].x);
  }
}

TEST(st01, kind05_past_its_table_is_a_hole) {
  const object objects[] = {{0x05, 2, 1, 5.0f, 0.0f, 0.0f, 0}};
  make_stage(1, objects, 1);
  stage_test::scroll().right_limit = 192;
  stage_test::scroll().x.whole = 192;
  frame();
  // Param 2 is the first row past the table: the object keeps its starting x and the hole is
  // reported.
  EXPECT_EQ(nth(0)->pos[0], 5.0f);
  EXPECT_TRUE(hole_seen("st01_05_limit_tbl"));
}
