// The linked math library answers like musl's: spot values with exact or near-exact results.
#include <math.h>
#include <string.h>

#include "tests/module/framework/module_test.h"

// Checks that the math functions link and give known answers, with equality for exact results and
// a small tolerance where the argument is itself rounded, as with pi. The second test runs floor,
// ceil, trunc and round over a table of values.
TEST(math, library_functions_link_and_answer) {
  EXPECT_EQ(sin(0.0), 0.0);
  EXPECT_EQ(cos(0.0), 1.0);
  EXPECT_EQ(sinf(0.0f), 0.0f);
  EXPECT_EQ(cosf(0.0f), 1.0f);
  EXPECT_TRUE(fabs(sin(M_PI / 6) - 0.5) < 1e-15);
  EXPECT_TRUE(fabsf(cosf(3.14159265f) + 1.0f) < 1e-6f);
  EXPECT_TRUE(fabs(atan2(1.0, 1.0) - M_PI_4) < 1e-15);
  EXPECT_TRUE(fabs(tan(M_PI_4) - 1.0) < 1e-15);
  EXPECT_EQ(atan(0.0), 0.0);
  EXPECT_EQ(log2(1024.0), 10.0);
  EXPECT_EQ(pow(2.0, 10.0), 1024.0);
  EXPECT_EQ(sqrt(2.25), 1.5);
  EXPECT_EQ(exp(0.0), 1.0);
  EXPECT_EQ(fmod(7.5, 2.0), 1.5);
  EXPECT_EQ(hypot(3.0, 4.0), 5.0);
}

TEST(math, rounding_functions) {
  struct row { double x, floor_, ceil_, trunc_, round_; };
  static const row rows[] = {
      {2.5, 2, 3, 2, 3}, {-2.5, -3, -2, -2, -3}, {0.49999999999999994, 0, 1, 0, 0},
      {-0.5, -1, -0.0, -0.0, -1}, {1e300, 1e300, 1e300, 1e300, 1e300},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("x", i++);
    EXPECT_EQ(floor(r.x), r.floor_);
    EXPECT_EQ(ceil(r.x), r.ceil_);
    EXPECT_EQ(trunc(r.x), r.trunc_);
    // 0.49999999999999994 is the double just below 0.5: adding 0.5 and cutting would give 1, so
    // round must not work that way.
    EXPECT_EQ(round(r.x), r.round_);
  }
  // -0.0 equals 0.0 in a comparison, so only signbit shows the sign.
  EXPECT_TRUE(signbit(ceil(-0.5)));
  EXPECT_EQ(lround(-2.5), -3L);
  EXPECT_EQ(roundf(0.5f), 1.0f);
  EXPECT_TRUE(isnan(sqrt(-1.0)));
  EXPECT_TRUE(isinf(HUGE_VAL));
}
