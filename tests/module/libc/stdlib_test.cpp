// String conversion, sorting, searching, character classes and the string helpers.
#include <ctype.h>
#include <errno.h>
#include <inttypes.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "tests/module/framework/module_test.h"

namespace {
// Checks the C library's conversions, sorting, searching, character classes, string helpers, heap
// and environment calls against fixed expectations. Most number parsing is table-driven: a row
// gives the text and the expected result, and the loop names the row with CASE before checking it.
// Floating-point results are compared as bit patterns, which tells -0 from 0 and exposes an error
// of one unit in the last place. The sorting and searching tests share one record type and a few
// comparators.
uint64_t bits_of(double d) {
  uint64_t b;
  memcpy(&b, &d, 8);
  return b;
}
}  // namespace

TEST(strtod, rounds_like_a_correct_library) {
  // consumed is the length of the accepted prefix, leading blanks and sign included, and 0 when
  // there is no number. An unfinished exponent is given back: "12e+" yields 12 and consumes 2.
  // "0x" without a digit after it is just the zero, so 1 is consumed.
  struct row { const char* text; uint64_t bits; int consumed; int range; };
  // Expected bit patterns, lengths and ERANGE flags are glibc's for the same texts.
  static const row rows[] = {
      {"0", 0x0000000000000000ull, 1, 0},
      {"-0", 0x8000000000000000ull, 2, 0},
      {"1", 0x3ff0000000000000ull, 1, 0},
      {"0.1", 0x3fb999999999999aull, 3, 0},
      {"3.14159", 0x400921f9f01b866eull, 7, 0},
      {"1e23", 0x44b52d02c7e14af6ull, 4, 0},
      {"8.988465674311579e307", 0x7fdfffffffffffffull, 21, 0},
      {"1.7976931348623157e308", 0x7fefffffffffffffull, 22, 0},
      {"1.7976931348623158e308", 0x7fefffffffffffffull, 22, 0},
      {"1.7976931348623159e308", 0x7ff0000000000000ull, 22, 1},
      {"2.2250738585072014e-308", 0x0010000000000000ull, 23, 0},
      {"2.2250738585072011e-308", 0x000fffffffffffffull, 23, 1},
      {"4.9406564584124654e-324", 0x0000000000000001ull, 23, 1},
      {"2.4703282292062327e-324", 0x0000000000000000ull, 23, 1},
      {"2.4703282292062328e-324", 0x0000000000000001ull, 23, 1},
      {"1e-400", 0x0000000000000000ull, 6, 1},
      {"1e400", 0x7ff0000000000000ull, 5, 1},
      {"123456789012345678901234567890", 0x45f8ee90ff6c373eull, 30, 0},
      {"9007199254740993", 0x4340000000000000ull, 16, 0},
      {"9007199254740992.5", 0x4340000000000000ull, 18, 0},
      {"9007199254740993.0000000000000000000000000000000000000001", 0x4340000000000001ull, 57, 0},
      {"0.30000000000000004", 0x3fd3333333333334ull, 19, 0},
      {"2.675", 0x4005666666666666ull, 5, 0},
      {"1.5e-20", 0x3bd1b578c96db19bull, 7, 0},
      {"  +.5e+2x", 0x4049000000000000ull, 8, 0},
      {"1.e3", 0x408f400000000000ull, 4, 0},
      {"00000012.5000000e-0001", 0x3ff4000000000000ull, 22, 0},
      {"7.038531e-26", 0x3ab5c87fb0000000ull, 12, 0},
      {"4.35", 0x4011666666666666ull, 4, 0},
      {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000", 0x58a3d3e2388029bbull, 120, 0},
      {"inf", 0x7ff0000000000000ull, 3, 0},
      {"-Infinity", 0xfff0000000000000ull, 9, 0},
      // Hexadecimal forms: exact digits rounded once, halfway cases to even, underflow only when inexact.
      {"0x1p3", 0x4020000000000000ull, 5, 0},
      {"0X1.8P+1", 0x4008000000000000ull, 8, 0},
      {"-0x.8", 0xbfe0000000000000ull, 5, 0},
      {"0x", 0x0000000000000000ull, 1, 0},
      {"0xg", 0x0000000000000000ull, 1, 0},
      {"0x1p", 0x3ff0000000000000ull, 3, 0},
      {"0x1fffffffffffff", 0x433fffffffffffffull, 16, 0},
      {"0x20000000000001", 0x4340000000000000ull, 16, 0},
      {"0x20000000000003", 0x4340000000000002ull, 16, 0},
      {"0x2000000000000100000001", 0x4540000000000001ull, 24, 0},
      {"0x1p-1074", 0x0000000000000001ull, 9, 0},
      {"0x1p-1075", 0x0000000000000000ull, 9, 1},
      {"0x1.8p-1075", 0x0000000000000001ull, 11, 1},
      {"0x1p1024", 0x7ff0000000000000ull, 8, 1},
      {"0x1.fffffffffffff8p1023", 0x7ff0000000000000ull, 23, 1},
      {"0x0.0000p0", 0x0000000000000000ull, 10, 0},
      {"0x1.0000000000000000000000001p0", 0x3ff0000000000000ull, 31, 0},
      {"0x.p1", 0x0000000000000000ull, 1, 0},
      {"0x1p-1022", 0x0010000000000000ull, 9, 0},
      {"0x0.fffffffffffff8p-1022", 0x0010000000000000ull, 24, 1},
      {"", 0, 0, 0},
      {"-", 0, 0, 0},
      {".", 0, 0, 0},
      {"e5", 0, 0, 0},
      {"12e", 0x4028000000000000ull, 2, 0},
      {"12e+", 0x4028000000000000ull, 2, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.text, i++);
    char* end = nullptr;
    // A successful conversion leaves errno alone, so without this reset an ERANGE from an earlier
    // row would be read as this row's.
    errno = 0;
    double d = strtod(r.text, &end);
    EXPECT_EQ(bits_of(d), r.bits);
    EXPECT_EQ(static_cast<int>(end - r.text), r.consumed);
    // ERANGE covers overflow and also tiny results that had to be rounded: "0x1p-1075" is halfway
    // between 0 and the smallest subnormal, goes to 0 and sets it, while "0x1p-1074" is exact and
    // does not.
    EXPECT_EQ(errno == ERANGE, r.range != 0);
  }
  double n = strtod("nan", nullptr);
  // NaN is the one value that differs from itself, so this holds whatever payload or sign the
  // parser chose.
  EXPECT_TRUE(n != n);
  EXPECT_EQ(atof("-2.5"), -2.5);
  EXPECT_EQ(strtof("0.1", nullptr), 0.1f);
}

TEST(strtod, digits_beyond_the_kept_ones_still_decide_a_tie) {
  // 2^53 + 1 is a tie between 2^53 and 2^53 + 2; a one far behind it breaks the tie upwards.
  static char text[1000];
  // The text up to the point takes 17 characters, so n is 17, the zeros fill indexes 17 to 916 and
  // index 917 holds first the terminator and then the deciding '1'.
  strcpy(text, "9007199254740993.");
  size_t n = strlen(text);
  memset(text + n, '0', 900);
  text[n + 900] = 0;
  // With only zeros behind it the tie goes to the even neighbour, 2^53.
  EXPECT_EQ(bits_of(strtod(text, nullptr)), 0x4340000000000000ull);
  text[n + 900] = '1';
  text[n + 901] = 0;
  char* end;
  EXPECT_EQ(bits_of(strtod(text, &end)), 0x4340000000000001ull);
  // All 918 characters count as consumed, even though a parser may keep only a few of the digits.
  EXPECT_EQ(static_cast<size_t>(end - text), n + 901);
}

TEST(strtod, strtof_decides_float_ties_from_the_digits) {
  // Each text's nearest double lies exactly halfway between two floats; glibc's results.
  struct row { const char* text; uint32_t bits; };
  // Rounding to double first and then to float would lose the deciding digits. 16777217.000000001
  // becomes the double 16777217, a tie that would go to the even 16777216; rounded once from the
  // text it is 16777218, which is 0x4b800001.
  static const row rows[] = {
      {"1.00000005960464477550", 0x3f800001u},
      {"1.0000000596046447753906", 0x3f800000u},
      {"16777217.000000001", 0x4b800001u},
      {"3.4028235677973366e38", 0x7f7fffffu},
      {"3.40282356779733661637539395458142568448e38", 0x7f800000u},
      {"1.4012984643248170709e-45", 0x00000001u},
      {"7.006492321624085354e-46", 0x00000000u},
      {"7.0064923216240853547e-46", 0x00000001u},
      {"-16777217.000000001", 0xcb800001u},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.text, i++);
    float f = strtof(r.text, nullptr);
    uint32_t b;
    memcpy(&b, &f, 4);
    EXPECT_EQ(b, r.bits);
  }
}

TEST(strtol, bases_signs_and_saturation) {
  // The limits are those of a 32-bit long. A value out of range saturates and sets ERANGE, but its
  // digits are still consumed: the 23-digit row gives 2147483647 and consumes 23. Base 0 takes the
  // base from the prefix, so "089" is octal and stops after its 0.
  struct row { const char* text; int base; long long value; int consumed; int range; };
  static const row rows[] = {
      {"0", 10, 0, 1, 0},
      {"  -42xyz", 10, -42, 5, 0},
      {"+7", 10, 7, 2, 0},
      {"0x1F", 0, 31, 4, 0},
      {"0X1f", 16, 31, 4, 0},
      {"1f", 16, 31, 2, 0},
      {"0x", 0, 0, 1, 0},
      {"0xg", 16, 0, 1, 0},
      {"017", 0, 15, 3, 0},
      {"089", 0, 0, 1, 0},
      {"z", 36, 35, 1, 0},
      {"2147483647", 10, 2147483647LL, 10, 0},
      {"2147483648", 10, 2147483647LL, 10, 1},
      {"-2147483648", 10, -2147483647LL - 1, 11, 0},
      {"-2147483649", 10, -2147483647LL - 1, 11, 1},
      {"99999999999999999999999", 10, 2147483647LL, 23, 1},
      {"", 10, 0, 0, 0},
      {"-", 10, 0, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.text, i++);
    char* end = nullptr;
    errno = 0;
    long v = strtol(r.text, &end, r.base);
    EXPECT_EQ(static_cast<long long>(v), r.value);
    EXPECT_EQ(static_cast<int>(end - r.text), r.consumed);
    EXPECT_EQ(errno == ERANGE, r.range != 0);
  }
  errno = 0;
  // Base 1 is not a valid base: valid ones are 0 and 2 to 36. The result 0 could also be a parsed
  // zero, so errno is what tells the failure.
  EXPECT_EQ(strtol("1", nullptr, 1), 0L);
  EXPECT_EQ(errno, EINVAL);
}

TEST(strtol, wide_and_unsigned_forms) {
  char* end;
  errno = 0;
  EXPECT_EQ(strtoull("18446744073709551615", &end, 10), 18446744073709551615ull);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(strtoull("18446744073709551616", &end, 10), 18446744073709551615ull);
  EXPECT_EQ(errno, ERANGE);
  // The overflow just above left ERANGE behind, and the next success would not clear it.
  errno = 0;
  EXPECT_EQ(strtoll("-9223372036854775808", &end, 10), INT64_MIN);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(strtoll("9223372036854775808", &end, 10), INT64_MAX);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  // A negative number wraps in an unsigned conversion.
  EXPECT_EQ(strtoul("-1", &end, 10), 4294967295ul);
  // The negation is done modulo 2^64, so -2 becomes 2^64 - 2. This is not an overflow, and errno
  // stays 0 through both negative texts.
  EXPECT_EQ(strtoull("-2", &end, 10), 18446744073709551614ull);
  EXPECT_EQ(errno, 0);
  // 2^32 is one past the largest 32-bit unsigned long, so this saturates instead of wrapping to 0.
  EXPECT_EQ(strtoul("4294967296", &end, 10), 4294967295ul);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(atoi(" 123abc"), 123);
  EXPECT_EQ(atol("-5"), -5L);
  EXPECT_EQ(strtoumax("ff", nullptr, 16), 255u);
  EXPECT_EQ(abs(-3), 3);
  EXPECT_EQ(labs(-4L), 4L);
}

namespace {
struct entry {
  int key;
  int order;  // position in the input
};

// Orders by key alone, so records with equal keys may end up in any order among themselves.
// Comparing instead of subtracting cannot overflow, whatever the keys.
int compare_entries(const void* a, const void* b) {
  int x = static_cast<const entry*>(a)->key, y = static_cast<const entry*>(b)->key;
  return x < y ? -1 : x > y;
}

// The array's elements are themselves pointers, so qsort passes pointers to pointers. Each must be
// dereferenced once to reach the text.
int compare_strings(const void* a, const void* b) {
  return strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

// bsearch passes the searched key first and the element second. The two have different types here,
// a plain int and an entry, so this comparator does not fit qsort.
int compare_key(const void* key, const void* element) {
  int k = *static_cast<const int*>(key), e = static_cast<const entry*>(element)->key;
  return k < e ? -1 : k > e;
}
}  // namespace

TEST(qsort, sorts_records_and_pointers) {
  static entry table[257];
  uint32_t seed = 12345;
  int counts[50] = {};
  for (int i = 0; i < 257; i++) {
    // Unsigned arithmetic wraps, so the sequence is the same on each run. The first step gives
    // 87628868, whose upper half is 1337; 1337 % 50 - 25 makes the first key 12.
    seed = seed * 1664525u + 1013904223u;
    table[i] = entry{static_cast<int>(seed >> 16) % 50 - 25, i};
    // Keys run from -25 to 24, so adding 25 gives an index from 0 to 49.
    counts[table[i].key + 25]++;
  }
  qsort(table, 257, sizeof(entry), compare_entries);
  int after[50] = {};
  for (int i = 0; i < 257; i++) {
    after[table[i].key + 25]++;
    if (i) EXPECT_TRUE(table[i - 1].key <= table[i].key);
  }
  // Order alone would also hold if the sort lost one record and copied another. Equal counts per
  // key show that the same keys are still there.
  for (int k = 0; k < 50; k++) EXPECT_EQ(after[k], counts[k]);

  const char* names[] = {"pear", "apple", "fig", "banana", "apple", "cherry"};
  qsort(names, 6, sizeof names[0], compare_strings);
  const char* sorted[] = {"apple", "apple", "banana", "cherry", "fig", "pear"};
  for (int i = 0; i < 6; i++) {
    CASE("names", i);
    EXPECT_STREQ(names[i], sorted[i]);
  }
  // Sorting no elements or a single one must leave the array as it was, so the first name is still
  // the "apple" sorted there above.
  qsort(names, 0, sizeof names[0], compare_strings);
  qsort(names, 1, sizeof names[0], compare_strings);
  EXPECT_STREQ(names[0], "apple");
}

TEST(bsearch, finds_present_keys_only) {
  static const entry table[] = {{1, 0}, {3, 1}, {5, 2}, {7, 3}, {9, 4}};
  // The range goes one below the smallest key and one above the largest, so misses are tried at
  // both ends as well as between neighbours.
  for (int k = 0; k <= 10; k++) {
    CASE("key", k);
    const entry* e = static_cast<const entry*>(bsearch(&k, table, 5, sizeof(entry), compare_key));
    if (k % 2) {
      ASSERT_TRUE(e != nullptr);
      EXPECT_EQ(e->key, k);
    } else {
      EXPECT_TRUE(e == nullptr);
    }
  }
  // Key 1 is in the table, so only the element count of 0 can make this search fail.
  int k = 1;
  EXPECT_TRUE(bsearch(&k, table, 0, sizeof(entry), compare_key) == nullptr);
}

TEST(ctype, ascii_classes) {
  int digits = 0, spaces = 0, alpha = 0, xdigit = 0, upper = 0, print = 0;
  // These functions accept EOF, which is -1 here, and the values of an unsigned char. Nothing
  // above 127 may fall in a class, or the totals below would be too high.
  for (int c = -1; c < 256; c++) {
    digits += isdigit(c) != 0;
    spaces += isspace(c) != 0;
    alpha += isalpha(c) != 0;
    xdigit += isxdigit(c) != 0;
    upper += isupper(c) != 0;
    print += isprint(c) != 0;
    if (isalnum(c)) EXPECT_TRUE(isalpha(c) || isdigit(c));
  }
  EXPECT_EQ(digits, 10);
  // The six are space, tab, newline, vertical tab, form feed and carriage return.
  EXPECT_EQ(spaces, 6);
  EXPECT_EQ(alpha, 52);
  EXPECT_EQ(xdigit, 22);
  EXPECT_EQ(upper, 26);
  // Printable ASCII runs from 0x20 to 0x7E, space included, which makes 95.
  EXPECT_EQ(print, 95);
  EXPECT_EQ(toupper('a'), 'A');
  // '{' directly follows 'z', so an upper bound one too wide would turn it into '['.
  EXPECT_EQ(toupper('{'), '{');
  EXPECT_EQ(tolower('Z'), 'z');
  EXPECT_EQ(tolower(-1), -1);
  EXPECT_FALSE(islower('@'));
}

TEST(string, search_and_split_helpers) {
  EXPECT_EQ(strcasecmp("Hello", "hELLO"), 0);
  EXPECT_TRUE(strcasecmp("abc", "ABD") < 0);
  EXPECT_TRUE(strcasecmp("abc", "ab") > 0);
  // Five characters cover "PORT_" only; the sixth brings in x against y.
  EXPECT_EQ(strncasecmp("PORT_x", "port_y", 5), 0);
  EXPECT_NE(strncasecmp("PORT_x", "port_y", 6), 0);
  EXPECT_EQ(strspn("  \tx", " \t"), 3u);
  EXPECT_EQ(strcspn("key=value", "=:"), 3u);
  // With an empty reject set nothing stops the scan, so the whole length comes back.
  EXPECT_EQ(strcspn("abc", ""), 3u);
  // The earliest match in the text wins, not the first character of the set: '/' comes before the
  // backslash.
  EXPECT_STREQ(strpbrk("a/b\\c", "\\/"), "/b\\c");
  EXPECT_TRUE(strpbrk("abc", "xyz") == nullptr);
  const char buf[] = "a/b/c";
  // The search runs backwards from the end of the given length, so the slash at index 3 is found
  // before the one at index 1.
  EXPECT_EQ(static_cast<const char*>(memrchr(buf, '/', 5)), buf + 3);
  EXPECT_TRUE(memrchr(buf, '/', 1) == nullptr);
  EXPECT_TRUE(memrchr(buf, 'a', 0) == nullptr);

  // strtok_r overwrites separators with terminators, so the text must be a writable array and not
  // a literal. Runs of separators, leading and trailing ones included, give no empty tokens.
  char text[] = ",,one,,two;three,";
  char* save = nullptr;
  const char* parts[] = {"one", "two", "three"};
  int n = 0;
  for (char* t = strtok_r(text, ",;", &save); t; t = strtok_r(nullptr, ",;", &save)) {
    CASE("token", n);
    // Keeps a surplus token from reading past parts; the count after the loop still reports it.
    if (n < 3) EXPECT_STREQ(t, parts[n]);
    n++;
  }
  EXPECT_EQ(n, 3);
  char empty[] = ",,,";
  EXPECT_TRUE(strtok_r(empty, ",", &save) == nullptr);
  char* d = strndup("abcdef", 3);
  EXPECT_STREQ(d, "abc");
  free(d);
}

// memcmp compares words where it can: a difference at any place of a word, in the tail or at
// an odd start must still give the sign of the first differing byte, taken unsigned.
TEST(string, memcmp_orders_by_the_first_differing_byte) {
  unsigned char a[40], b[40];
  for (int i = 0; i < 40; i++) a[i] = b[i] = static_cast<unsigned char>(0x30 + i);
  EXPECT_EQ(memcmp(a, b, 40), 0);
  EXPECT_EQ(memcmp(a + 3, b + 3, 37), 0);
  EXPECT_EQ(memcmp(a, b, 0), 0);
  for (int at = 0; at < 40; at++) {
    CASE("difference at", at);
    b[at] = 0xF0;  // above every byte of a: a sorts first
    EXPECT_TRUE(memcmp(a, b, 40) < 0);
    EXPECT_TRUE(memcmp(b, a, 40) > 0);
    // Starting one byte in skips index 0, so when the difference is at 0 the rest is equal and the
    // check is waived.
    EXPECT_TRUE(memcmp(a + 1, b + 1, 39) < 0 || at == 0);
    EXPECT_EQ(memcmp(a, b, static_cast<size_t>(at)), 0);
    // A later, opposite difference does not change what the first one decides.
    if (at + 1 < 40) a[at + 1] = 0xFF;
    EXPECT_TRUE(memcmp(a, b, 40) < 0);
    // Puts a back for the next round. At 39 there is no later byte, so the index falls back to 39
    // and writes the value already there.
    a[at + 1 < 40 ? at + 1 : at] = static_cast<unsigned char>(0x30 + (at + 1 < 40 ? at + 1 : at));
    b[at] = static_cast<unsigned char>(0x30 + at);
  }
}

TEST(heap, aligned_blocks_are_aligned_and_freed) {
  static const size_t alignments[] = {16, 64, 256, 4096};
  for (size_t align : alignments) {
    CASE("alignment", static_cast<int64_t>(align));
    void* p = aligned_alloc(align, 100);
    ASSERT_TRUE(p != nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
    // Fills the full requested size, so a block that overlaps the heap's own records has a chance
    // to show up in the calls below.
    memset(p, 0xAB, 100);
    void* q = malloc(40);
    ASSERT_TRUE(q != nullptr);
    free(p);
    free(q);
  }
  void* p = nullptr;
  // The alignment must be a power of two. posix_memalign returns the error code itself, so errno
  // is not looked at.
  EXPECT_EQ(posix_memalign(&p, 3, 10), EINVAL);
  EXPECT_EQ(posix_memalign(&p, 128, 10), 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 128, 0u);
  free(p);
}

TEST(environ, setenv_and_unsetenv) {
  EXPECT_EQ(setenv("PORT_LIBC_TEST", "1", 1), 0);
  EXPECT_STREQ(getenv("PORT_LIBC_TEST"), "1");
  // An overwrite argument of 0 keeps the existing value and still reports success.
  EXPECT_EQ(setenv("PORT_LIBC_TEST", "2", 0), 0);
  EXPECT_STREQ(getenv("PORT_LIBC_TEST"), "1");
  EXPECT_EQ(setenv("PORT_LIBC_TEST", "3", 1), 0);
  EXPECT_STREQ(getenv("PORT_LIBC_TEST"), "3");
  EXPECT_EQ(unsetenv("PORT_LIBC_TEST"), 0);
  EXPECT_TRUE(getenv("PORT_LIBC_TEST") == nullptr);
  // '=' separates name from value in the environment, so it cannot be part of a name.
  EXPECT_EQ(setenv("A=B", "1", 1), -1);
  EXPECT_EQ(errno, EINVAL);
}
