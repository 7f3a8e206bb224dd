// Formatted printing against the texts a correctly rounding C library prints for the same calls.
#include <errno.h>
#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/module/framework/module_test.h"

// Some rows pass arguments wider than their conversion on purpose.
#pragma clang diagnostic ignored "-Wformat"

namespace {

// Checks the printf family by comparing both the text and the returned length with what is
// expected. The table test sends its rows through PF, which numbers them with this shared counter
// so that a failure can be placed; the test sets it to 0 before its first row. The other tests
// cover truncation, very long results and the conversion that reads errno.
int pf_row;

// Both checks are needed: snprintf returns the length of the whole text even when it cuts it. The
// buffer must hold the longest row, where the largest double alone has 309 digits before the
// point.
#define PF(expected, ...)                                  \
  do {                                                     \
    char out[1024];                                        \
    CASE(expected, pf_row++);                              \
    int n = snprintf(out, sizeof out, __VA_ARGS__);        \
    EXPECT_STREQ(out, expected);                           \
    EXPECT_EQ(n, static_cast<int>(strlen(expected)));      \
  } while (0)

}  // namespace

TEST(printf, conversions_match_reference_texts) {
  pf_row = 0;
  PF(" 3.14|42  |ok", "%5.2f|%-4d|%s", 3.14159, 42, "ok");
  PF("-17 0 4000000000", "%d %i %u", -17, 0, 4000000000u);
  PF("ff FF 10 0xff 0XFF 010 0", "%x %X %o %#x %#X %#o %#o", 255u, 255u, 8u, 255u, 255u, 8u, 0u);
  PF("0000beef|beef    |    beef", "%08x|%-8x|%8x", 0xbeefu, 0xbeefu, 0xbeefu);
  PF("+5  5 -5 -5", "%+d % d %+d % d", 5, 5, -5, -5);
  // A precision switches off zero padding, so %05.3d pads 007 with spaces, and a zero value with
  // precision 0 prints nothing at all.
  PF("-0042|42   |  007|  007||", "%05d|%-05d|%5.3d|%05.3d|%.0d|%.0x", -42, 42, 7, 7, 0, 0u);
  // Only the low bits of the narrower type count: 300 - 256 = 44 and 70000 - 65536 = 4464.
  PF("44 44 4464 4464", "%hhd %hhu %hd %hu", 300, 300, 70000, 70000);
  PF("-2147483648 4294967295 -9223372036854775808 18446744073709551615", "%ld %lu %lld %llu", -2147483647L - 1, 4294967295UL, -9223372036854775807LL - 1, 18446744073709551615ULL);
  PF("123456789abcdef 0000000000000abc 0", "%llx %016llx %#llx", 0x123456789abcdefULL, 0xabcULL, 0ULL);
  PF("4294967295 beef 0x10 -1 -3", "%zu %zx %#zx %jd %td", (size_t)4294967295u, (size_t)48879u, (size_t)16u, (intmax_t)-1, (ptrdiff_t)-3);
  PF("a|  b|c  |", "%c|%3c|%-3c|", 'a', 'b', 'c');
  PF("abc|       abc|abc       |ab|abc|    x|y   |", "%s|%10s|%-10s|%.2s|%.*s|%*s|%-*s|", "abc", "abc", "abc", "abc", 3, "abcdef", 5, "x", 4, "y");
  PF("short|left                            |", "%.20s|%-32s|", "short", "left");
  PF("%|%|", "%%|%5%|");
  PF("0.500000 0.000010 123456789.000000 -0.000000", "%f %f %f %f", 0.5, 1e-5, 123456789.0, -0.0);
  // Exact halves go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, while 1.5 gives 2 and 3.5
  // gives 4.
  PF("0 2 2 4 -0", "%.0f %.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, 3.5, -0.5);
  PF("0.1 0.12 0.38 1.000 0.2", "%.1f %.2f %.2f %.3f %.1f", 0.05, 0.125, 0.375, 1.0005, 0.25);
  // 2.675 and 1.005 are stored slightly below their written values, so they are not ties and round
  // down.
  PF("2.67 1.00 3.1416 0.333333", "%.2f %.2f %.4f %.6f", 2.675, 1.005, 3.14159265358979, 1.0 / 3.0);
  PF("inf INF -inf INF nan -NAN", "%f %F %e %E %g %G", __builtin_inf(), __builtin_inf(), -__builtin_inf(), __builtin_inf(), __builtin_nan(""), -(__builtin_nan("")));
  // The zero flag does not apply to infinity, which is padded with spaces.
  PF("  inf|INF   |  -inf|+nan", "%5f|%-6F|%06f|%+f", __builtin_inf(), __builtin_inf(), -__builtin_inf(), __builtin_nan(""));
  PF("0.000000e+00 1.000000e+00 1.234568e+05 1.000000e-300", "%e %e %e %e", 0.0, 1.0, 123456.789, 1e-300);
  PF("2e+01 2.e+01 9.99e+00 1.000E+100  -3.5000e+00|1.00e-03    |", "%.0e %#.0e %.2e %.3E %12.4e|%-12.2e|", 15.0, 25.0, 9.995, 1e100, -3.5, 0.001);
  // %g turns to exponent form when the exponent is below -4 or reaches the precision, 6 by
  // default.
  PF("0 100000 1e+06 0.0001 1e-05 1.23457e+08", "%g %g %g %g %g %g", 0.0, 100000.0, 1000000.0, 0.0001, 0.00001, 123456789.0);
  PF("0.5 1e-05 3.14159 0.667 0.3333333333 1.5E-20", "%g %g %g %.3g %.10g %G", 0.5, 1e-5, 3.14159, 2.0 / 3.0, 1.0 / 3.0, 1.5e-20);
  PF("1.00000 2.00 2e+01 3. -0", "%#g %#.3g %.0g %#.0g %g", 1.0, 2.0, 25.0, 3.0, -0.0);
  PF("000003.142|3.142     |+1.23e+04| 0.5|-0000002.2", "%010.3f|%-10.3f|%+.2e|% .3g|%+010.1f", 3.14159, 3.14159, 12345.678, 0.5, -2.25);
  PF("179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.000000 2.2250738585072014e-308 4.94065645841246544177e-324", "%f %.17g %.20e", 1.7976931348623157e308, 2.2250738585072014e-308, 4.9406564584124654e-324);
  // Rounding can carry into a new digit, and %g must choose its form after that: 999999.5 becomes
  // 1e+06.
  PF("1000.000 9.9 1e+06 1e+07", "%.3f %.1f %g %g", 999.9995, 9.95, 999999.5, 9999995.0);
  PF("0.100000000000000005551115123126", "%.30f", 0.1);
  PF("0.1 0.1 0.10000000000000001", "%.15g %.16g %.17g", 0.1, 0.1, 0.1);
  PF("1e+15 1e+16 123456", "%g %g %g", 1e15, 1e16, 123456.5);
  PF("0x1234 (nil)", "%p %p", (void*)0x1234, (void*)0);
  PF("[  1.00] [2.000e+00] [       3]", "[%6.2f] [%-8.3e] [%8g]", 1.0, 2.0, 3.0);
  // Hexadecimal floats, against glibc: shortest digits, rounded precisions, subnormals, padding.
  PF("0x1p+0 0x0p+0 -0x0p+0 0x1.999999999999ap-4 0X1.FFP+7", "%a %a %a %a %A", 1.0, 0.0, -0.0, 0.1, 255.5);
  // 1.96875 is 0x1.f8p+0; cut to one digit it is a tie that rounds up, and the carry stays in the
  // leading digit as 0x2.0 instead of raising the exponent.
  PF("0x2p+0 0x1p+1 0x2.0p+0 0x1.000p+0 0x1.p+0 0x1.p+0", "%.0a %.0a %.1a %.3a %#a %#.0a", 1.5, 2.5, 1.96875, 1.0, 1.0, 1.0);
  PF("0x0.0000000000001p-1022 0x0.fffffffffffffp-1022 0x1.00p-1022", "%a %a %.2a", 4.9406564584124654e-324, 2.2250738585072009e-308, 2.2250738585072009e-308);
  PF("              0x1p+0|-0x1p+0             |0x000000000000001p+0", "%20a|%-20a|%020a", 1.0, -1.0, 1.0);
  PF("+0x1.8p+1  0x1.8p+1 0x1.000000000000000p+0 -0x1.999999999999a00p-4", "%+a % a %.15a %020.15a", 3.0, 3.0, 1.0, -0.1);
  PF("0x1.fffffffffffffp+1023 0x2p+1023 0x1.56e1fc2f8f359p-997", "%a %.0a %a", 1.7976931348623157e308, 1.7976931348623157e308, 1e-300);
  PF("       inf -NAN 0x1.999999999999ap-4 0x1.99999999999ap-4", "%10a %A %.13a %.12a", __builtin_inf(), -(__builtin_nan("")), 0.1, 0.1);
}

TEST(printf, snprintf_truncates_and_counts_the_whole_text) {
  char b[8];
  memset(b, 'x', sizeof b);
  // Four characters and the terminator fit, yet the result is 9, the length of "abcdef-12". The
  // byte past the given size must stay untouched.
  EXPECT_EQ(snprintf(b, 5, "%s-%d", "abcdef", 12), 9);
  EXPECT_STREQ(b, "abcd");
  EXPECT_EQ(b[5], 'x');
  EXPECT_EQ(snprintf(b, 1, "%d", 12345), 5);
  EXPECT_EQ(b[0], '\0');
  b[0] = 'q';
  // With size 0 nothing is written, not even a terminator, so a null buffer is allowed.
  EXPECT_EQ(snprintf(nullptr, 0, "%.3f", 2.0), 5);
  EXPECT_EQ(snprintf(b, 0, "abc"), 3);
  EXPECT_EQ(b[0], 'q');
}

TEST(printf, long_float_texts_are_complete) {
  // The exact expansion of the smallest subnormal has 751 significant digits.
  char* text = nullptr;
  int n = asprintf(&text, "%.1074f", 4.9406564584124654e-324);
  ASSERT_TRUE(text != nullptr);
  // "0." and 1074 decimals make 1076 characters. The first digit that is not zero is the 324th
  // decimal, at index 2 + 323 = 325.
  EXPECT_EQ(n, 1076);
  EXPECT_EQ(strncmp(text, "0.000", 5), 0);
  EXPECT_EQ(strncmp(text + 325, "4940656458412465441765687928682213723650598026143247", 52), 0);
  EXPECT_EQ(text[n - 1], '5');
  free(text);
  char b[16];
  // The number is padded to 400 and the bar makes 401; the 15 characters kept are all padding.
  EXPECT_EQ(snprintf(b, sizeof b, "%400.1f|", 1.25), 401);
  EXPECT_STREQ(b, "               ");
}

TEST(printf, sprintf_and_m_conversion) {
  char b[64];
  EXPECT_EQ(sprintf(b, "%s=%u", "n", 7u), 3);
  EXPECT_STREQ(b, "n=7");
  // %m takes no argument and prints the message for the current errno, so errno is set right
  // before the call.
  errno = 28;
  sprintf(b, "[%m]");
  EXPECT_STREQ(b, "[Invalid argument]");
}
