// The console float rules inside the module, with wasm's own float conversions.
#include <stdio.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/runtime/ps2_float_cases.h"
#include "tests/module/runtime/ps2_float_operands.h"

TEST(ps2_float, known_patterns) {
  int index = 0;
  for (const ps2_float_cases::row& r : ps2_float_cases::rows) {
    CASE(r.what, index++);
    EXPECT_EQ(ps2_float_cases::run(r), r.result);
  }
}

TEST(ps2_float, float_overloads_keep_exponent_255_patterns) {
  // Game code holding floats must get the same bits back, NaN-looking patterns included.
  float a = ps2_float_value(0x7FC00001u);
  EXPECT_EQ(ps2_float_bits(ps2_float_add(a, 0.0f)), 0x7FC00001u);
  EXPECT_EQ(ps2_float_bits(ps2_float_mul(ps2_float_value(0x7F800000u), 2.0f)), 0x7FFFFFFFu);
  EXPECT_EQ(ps2_float_bits(ps2_float_div(1.0f, 0.0f)), 0x7FFFFFFFu);
  EXPECT_EQ(ps2_float_bits(ps2_float_sub_aligned(1.0f, ps2_float_value(0x3DCCCCCDu))), 0x3F666667u);
}

TEST(ps2_float, inline_forms_give_the_whole_rules_bits) {
  // Zeros, denormals, exponent 255 and both ends of the range, under wasm's own conversions.
  ps2_float_operands::outcome o = ps2_float_operands::compare(400000);
  if (o.differ)
    printf("form %d of 0x%08X, 0x%08X: inline 0x%08X, whole 0x%08X\n", static_cast<int>(o.which), o.a, o.b,
           o.inline_result, o.whole_result);
  EXPECT_FALSE(o.differ);
  EXPECT_TRUE(o.outside > o.pairs / 20);
  EXPECT_TRUE(o.saturated > o.pairs / 200);
}
