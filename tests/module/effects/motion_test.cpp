// Keyframe curves, the curve-driven type steps, the on-screen test and the charge scale.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// The sampler's rules, written out: the interpolated value between keys a and b at t.
uint32_t oracle(key a, key b, int32_t t) {
  // The order of operations matters because each one rounds: the time ratio is divided first and
  // then scaled by the value difference. At t = 3 between {-7, 2} and {100, 9} that is 1/7 times
  // 107, added to -7. The two keys must have different times.
  uint32_t ratio = ps2_float_div(ps2_float_from_int(t - a.time), ps2_float_from_int(b.time - a.time));
  uint32_t diff = ps2_float_sub_aligned(ps2_float_from_int(b.value), ps2_float_from_int(a.value));
  return ps2_float_add_aligned(ps2_float_from_int(a.value), ps2_float_mul(ratio, diff));
}

}  // namespace

TEST(effect_curves, the_sampler_holds_ends_and_interpolates_by_the_console_rules) {
  fresh_effects();
  // A key is written value first, then time, so this curve holds 24 at time 5 and, having no
  // second key, at any other time too.
  static const key one[] = {{24, 5}};
  static const key line[] = {{0, 0}, {16, 10}};
  static const key three[] = {{-7, 2}, {100, 9}, {3, 40}};
  uint32_t c1 = curve(one, 1), c2 = curve(line, 2), c3 = curve(three, 3);
  struct row {
    uint32_t curve;
    int32_t t, count;
    float want;  // exact cases
  };
  // The count decides how much of a curve is read. With 2 of the three keys, t = 30 lies past the
  // last one read and holds 100; a count of 0 gives 0, and -1 gives the first value.
  const row rows[] = {{c1, -100, 1, 24.0f}, {c1, 5, 1, 24.0f}, {c1, 900, 1, 24.0f}, {c2, 5, 2, 8.0f},
                      {c2, 10, 2, 16.0f},   {c2, 11, 2, 16.0f}, {c3, 0, 3, -7.0f},  {c3, 9, 3, 100.0f},
                      {c3, 40, 3, 3.0f},    {c3, 3, -1, -7.0f}, {c3, 3, 0, 0.0f},   {c3, 30, 2, 100.0f}};
  for (const row& r : rows) {
    CASE("t", r.t);
    EXPECT_EQ(bits(motion_float_liner(r.curve, r.t, r.count)), bits(r.want));
  }
  // Between uneven keys the bits follow the console's operations.
  for (int32_t t = 2; t < 40; t++) {
    CASE("between", t);
    // At t = 9 both pairs meet; the second pair has ratio 0 there and gives 100 exactly.
    uint32_t want = t < 9 ? oracle(three[0], three[1], t) : oracle(three[1], three[2], t);
    EXPECT_EQ(bits(motion_float_liner(c3, t, 3)), want);
  }
  // effect_curve is the same sample over 16: the curve gives 8 at t = 5, hence 0.5.
  EXPECT_EQ(bits(effect_curve(c2, 5, 2)), bits(0.5f));
}

TEST(effect_curves, motion_move_scales_and_colours_by_kind_and_timer) {
  fresh_effects();
  WORK* w = Pull_work(nullptr, 3, pull_top);
  w->kind[0] = 2;
  w->timer0 = 5;
  motion_move(w);
  EXPECT_EQ(bits(w->scale_x), bits(1.5f));
  EXPECT_EQ(bits(w->scale_y), bits(1.5f));
  for (float c : w->rgb) EXPECT_EQ(bits(c), bits(0.5f));
  // Sampling leaves the timer alone, so a second call would give the same scale and colours.
  EXPECT_EQ(w->timer0, 5);
}

TEST(effect_type_steps, type00_waits_its_delay_samples_its_life_and_ends) {
  fresh_effects();
  WORK* w = Pull_work(nullptr, 3, pull_top);
  w->kind[0] = 1;
  w->kind[1] = 4;  // delay init_time_tbl__62[1] = 3, angle 0x4000
  for (int32_t i = 0; i < 3; i++) {
    type00_move_002C54D0(w);
    EXPECT_EQ(w->shown, 0);
  }
  EXPECT_EQ(w->roll, 0x4000);
  // Life 10: times 0..10 sampled, erased in the call after.
  for (int32_t t = 0; t <= 10; t++) {
    CASE("time", t);
    type00_move_002C54D0(w);
    EXPECT_EQ(w->shown, 1);
    // The expected values come from the sampler itself, so this checks the choice of curve, the
    // time and the division by 16; the sampler has its own test above.
    EXPECT_EQ(bits(w->scale_x), bits(ps2_float_div(motion_float_liner(grow_curve, t, 2), 16.0f)));
    EXPECT_EQ(bits(w->rgb[1]), bits(ps2_float_div(motion_float_liner(fade_curve, t, 2), 16.0f)));
  }
  EXPECT_TRUE(work_linked(w));
  // This is the fifteenth call: 3 of delay, 11 samples, then the erasing one.
  type00_move_002C54D0(w);
  EXPECT_FALSE(work_linked(w));
}

TEST(effect_type_steps, type01_shows_at_once_and_ramps_143_to_9) {
  fresh_effects();
  WORK* w = Pull_work(nullptr, 3, pull_top);
  w->kind[1] = 5;
  for (int32_t n = 1; n <= 11; n++) {
    type01_move_002C56F0(w);
    EXPECT_EQ(w->shown, 1);
    // The count follows the calls up to 8 and then stays at 9 from the ninth call on.
    EXPECT_EQ(w->count143, n < 9 ? n : 9);
  }
}

TEST(effect_screen, screen_in_ck_meets_each_edge_exactly) {
  fresh_effects();
  int16_t cam[2] = {100, 50};
  memcpy(&scroll_work[6], &cam[0], 2);
  memcpy(&scroll_work[10], &cam[1], 2);
  // The spans are relative to the camera: 100 - 200 = -100 and 100 + 200 = 300 across, 50 - 100 =
  // -50 below.
  int16_t span[4] = {-200, 200, 10, -100};
  memcpy(&scroll_work[52], span, 8);
  WORK* w = Pull_work(nullptr, 3, pull_top);
  uint8_t m[4] = {5, 6, 7, 8};  // above, below, right, left
  memcpy(w->data168, m, 4);
  struct row {
    int16_t x, y;
    int32_t in;
  };
  // Edges: x + 7 >= -100, 300 >= x - 8, 284 >= y + 5, y - 6 >= -50.
  static const row rows[] = {{-107, 0, 1}, {-108, 0, 0}, {308, 0, 1}, {309, 0, 0},
                             {0, 279, 1},  {0, 280, 0},  {0, -44, 1}, {0, -45, 0}};
  for (const row& r : rows) {
    // Both coordinates go into one label, so x = -107, y = 0 shows as -107000.
    CASE("x", r.x * 1000 + r.y);
    w->x_int = r.x;
    w->y_int = r.y;
    EXPECT_EQ(screen_in_ck(w), r.in);
  }
}

TEST(effect_screen, the_charge_scale_is_x_times_the_single_nearest_1_4) {
  static const float xs[] = {1.0f, 0.3f, -2.5f, 3.0e38f};
  // For 3.0e38 the product 4.2e38 exceeds the largest IEEE single, and a host multiplication would
  // give infinity, so the expectation goes through ps2_float_mul.
  for (float x : xs) EXPECT_EQ(bits(ef_tame_scl_mul(x)), ps2_float_mul(bits(x), bits(1.4f)));
}
