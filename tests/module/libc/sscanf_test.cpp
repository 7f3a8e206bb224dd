// Formatted reading: the pad-script line patterns and the usual conversions.
#include <stdio.h>
#include <string.h>

#include "tests/module/framework/module_test.h"

// Checks sscanf through its return count, the stored values and the %n position. The count covers
// stored conversions only, leaving out %n and suppressed fields, so a script line can be parsed in
// steps: read the fixed fields, then go on from the position reached.
TEST(sscanf, script_line_fields_and_position) {
  unsigned frame = 0, buttons = 0, length = 0, player = 0;
  int used = -1;
  EXPECT_EQ(sscanf("120:1f0A:30:2 rest", "%u:%x:%u%n", &frame, &buttons, &length, &used), 3);
  EXPECT_EQ(frame, 120u);
  EXPECT_EQ(buttons, 0x1f0Au);
  EXPECT_EQ(length, 30u);
  EXPECT_EQ(used, 11);
  used = -1;
  const char* line = "120:1f0A:30:2 rest";
  EXPECT_EQ(sscanf(line + 11, ":%u%n", &player, &used), 1);
  EXPECT_EQ(player, 2u);
  EXPECT_EQ(used, 2);
  used = -1;
  EXPECT_EQ(sscanf("5:zz:1", "%u:%x:%u%n", &frame, &buttons, &length, &used), 1);
  // "zz" has no hex digit, so reading stops after one field and never gets to %n; the preset -1
  // shows that.
  EXPECT_EQ(used, -1);
  // Input that ends before the first conversion gives EOF, while a character that does not match
  // gives 0.
  EXPECT_EQ(sscanf("", "%u", &frame), EOF);
  EXPECT_EQ(sscanf("   ", "%u", &frame), EOF);
  EXPECT_EQ(sscanf("x", "%u", &frame), 0);
}

TEST(sscanf, conversions) {
  int i = 0, j = 0;
  long long ll = 0;
  double d = 0;
  float fl = 0;
  char word[16] = {}, set[16] = {}, c2[3] = {};
  EXPECT_EQ(sscanf("  -42 0x1A 077 9", "%d %i %i %*d", &i, &j, &ll), 3);
  EXPECT_EQ(i, -42);
  EXPECT_EQ(j, 26);
  EXPECT_EQ(ll, 077);
  EXPECT_EQ(sscanf("name=value;x", "%15[^=]=%15[a-z]", word, set), 2);
  EXPECT_STREQ(word, "name");
  EXPECT_STREQ(set, "value");
  EXPECT_EQ(sscanf("2.5e3 0.1", "%lf %f", &d, &fl), 2);
  EXPECT_EQ(d, 2500.0);
  EXPECT_EQ(fl, 0.1f);
  // The nearest double of this text is halfway between two floats; the digits past it round up.
  EXPECT_EQ(sscanf("16777217.000000001", "%f", &fl), 1);
  EXPECT_EQ(fl, 16777218.0f);
  // %2c stores two characters without a terminator, so they are checked one by one.
  EXPECT_EQ(sscanf("abcdef", "%3s%2c", word, c2), 2);
  EXPECT_STREQ(word, "abc");
  EXPECT_EQ(c2[0], 'd');
  EXPECT_EQ(c2[1], 'e');
  EXPECT_EQ(sscanf("12345", "%2d%3d", &i, &j), 2);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, 345);
  EXPECT_EQ(sscanf("100%", "%d%%", &i), 1);
  EXPECT_EQ(sscanf("7 x", "%d y", &i), 1);
}

// Numbers past their type keep the low bits; nothing fails and nothing saturates.
TEST(sscanf, integer_overflow_wraps) {
  unsigned u = 0, x = 0;
  unsigned long long ll = 0;
  EXPECT_EQ(sscanf("4294967303:100000004", "%u:%x", &u, &x), 2);
  EXPECT_EQ(u, 7u);
  EXPECT_EQ(x, 4u);
  // 18446744073709551623 is 2 to the 64th plus 7, so both widths keep 7.
  EXPECT_EQ(sscanf("18446744073709551623 18446744073709551623", "%u %llu", &u, &ll), 2);
  EXPECT_EQ(u, 7u);
  EXPECT_EQ(ll, 7ull);
  EXPECT_EQ(sscanf("000000000000000000000000000012 -1", "%u %u", &x, &u), 2);
  EXPECT_EQ(x, 12u);
  EXPECT_EQ(u, 4294967295u);
}
