// Stick directions by the 8 x 8 map, and the angle, magnitude and dead zone of a stick.
#include "port/pads/pad_stick.h"
#include "tests/module/framework/module_test.h"

// Bits are 1 for negative y, 2 for positive y, 4 for negative x and 8 for positive x, and a
// diagonal adds two: 5 is 4 + 1. The threshold is lopsided: -64 already counts as a direction,
// while the positive side starts at 65.
TEST(pad_stick, lever_directions) {
  struct row {
    int32_t x, y;
    uint32_t bits;
  };
  const row rows[] = {
      {0, 0, 0},     {-127, -127, 5}, {127, 127, 10}, {-63, 0, 0},  {-64, 0, 4},   {0, 33, 0},
      {0, 65, 2},    {-100, -40, 4},  {-128, -128, 5}, {127, -128, 9}, {64, 0, 0},  {65, 0, 8},
      // Outside -128..127 the edge cells answer, however far out.
      {-129, 0, 4},  {128, 0, 8},     {0, 1000, 2},   {0, -1000, 1}, {INT32_MAX, INT32_MAX, 10},
      {INT32_MIN, INT32_MIN, 5}, {INT32_MAX, INT32_MIN, 9}, {INT32_MIN, INT32_MAX, 6},
  };
  for (uint32_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    CASE("row", i);
    EXPECT_EQ(lever_analog_to_digital(rows[i].x, rows[i].y), rows[i].bits);
  }
}

TEST(pad_stick, angle_magnitude_and_dead_zone) {
  struct row {
    int16_t x, y;
    int32_t dead_zone;
    int16_t degrees, magnitude;
    bool zeroed;
  };
  // Degrees run counter-clockwise from the right with negative y up, and fractions are dropped:
  // (3, 4) lies at about 306.87 and gives 306. Its length 5 is zeroed by dead zone 6 but kept by
  // 5, so the limit itself is live. Magnitude stops at 127, while x and y stay unclamped.
  const row rows[] = {
      {127, 0, 1, 0, 127, false},    {0, -127, 1, 90, 127, false}, {-127, 0, 1, 180, 127, false},
      {0, 127, 1, 270, 127, false},  {-90, -90, 1, 135, 127, false}, {-127, -1, 1, 179, 127, false},
      {3, 4, 6, 0, 0, true},         {3, 4, 5, 306, 5, false},     {0, 0, 0, 0, 0, false},
      {-32768, -32768, 1, 135, 127, false},
  };
  for (uint32_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    CASE("row", i);
    const row& r = rows[i];
    // The 99s make a field left unwritten show up as a mismatch.
    PAD_STICK s = {r.x, r.y, 99, 99, 9.0f};
    EXPECT_EQ(update_pad_stick_dir(&s, r.dead_zone), 0);
    EXPECT_EQ(s.degrees, r.degrees);
    EXPECT_EQ(s.magnitude, r.magnitude);
    EXPECT_EQ(s.x, r.zeroed ? 0 : r.x);
    EXPECT_EQ(s.y, r.zeroed ? 0 : r.y);
  }
  // A level stick to the right has an angle of +0, not -0.
  PAD_STICK s = {127, 0, 0, 0, 1.0f};
  update_pad_stick_dir(&s, 1);
  uint32_t bits;
  // Compared as bits because -0.0f == 0.0f is true; -0 would read 0x80000000.
  memcpy(&bits, &s.radians, 4);
  EXPECT_EQ(bits, 0u);
  s = {0, -127, 0, 0, 0};
  update_pad_stick_dir(&s, 1);
  EXPECT_EQ(s.radians, 1.5707964f);
}
