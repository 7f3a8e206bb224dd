// Calendar arithmetic, formatting and clocks. Zone-dependent results are checked by the
// whole-program tests, which fix TZ; these hold in any zone.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

#include "tests/module/framework/module_test.h"

// Checks conversion between seconds and calendar fields, the text made from those fields, and the
// clock calls. Most tests start from a fixed time or a hand-filled tm; the round trip uses
// whatever zone is in force, so it compares results with each other instead of with constants.
// timegm serves as the zone-free inverse throughout.
TEST(time, gmtime_of_fixed_times) {
  // wday counts from Sunday as 0 and yday from 1 January as 0: 29 February 2000 has yday 31 + 28 =
  // 59.
  struct row { time_t t; const char* text; int wday, yday; };
  static const row rows[] = {
      {0, "1970-01-01 00:00:00", 4, 0},
      {951782400, "2000-02-29 00:00:00", 2, 59},
      {-1, "1969-12-31 23:59:59", 3, 364},
      {4102444800LL, "2100-01-01 00:00:00", 5, 0},
      {1700000000, "2023-11-14 22:13:20", 2, 317},
      {1690000000, "2023-07-22 04:26:40", 6, 202},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.text, i++);
    tm g;
    ASSERT_TRUE(gmtime_r(&r.t, &g) != nullptr);
    char b[32];
    EXPECT_EQ(strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &g), 19u);
    EXPECT_STREQ(b, r.text);
    EXPECT_EQ(g.tm_wday, r.wday);
    EXPECT_EQ(g.tm_yday, r.yday);
    // Comes last because timegm may rewrite the fields checked above.
    EXPECT_EQ(timegm(&g), r.t);
  }
}

TEST(time, timegm_carries_out_of_range_fields) {
  tm t = {};
  t.tm_year = 123;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 60;
  // 31 December 2023 23:59:60 carries through every field to 2024-01-01 00:00:00. timegm writes
  // the corrected fields back, which the next checks read.
  EXPECT_EQ(timegm(&t), 1704067200LL);
  EXPECT_EQ(t.tm_year, 124);
  EXPECT_EQ(t.tm_mon, 0);
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(t.tm_sec, 0);
  t = tm{};
  t.tm_year = 100;
  t.tm_mon = -1;  // December 1999
  t.tm_mday = 0;  // its day before the first: November 30
  EXPECT_EQ(timegm(&t), 943920000LL);
  EXPECT_EQ(t.tm_mon, 10);
  EXPECT_EQ(t.tm_mday, 30);
}

TEST(time, strftime_conversions) {
  tm t = {};
  t.tm_year = 105;  // 2005-03-07 14:05:09, a Monday, day 66
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_wday = 1;
  t.tm_yday = 65;
  // The offset is in seconds east of UTC: -16200 is minus 4 hours 30 minutes, printed by %z as
  // -0430.
  t.tm_gmtoff = -16200;
  t.tm_zone = "XST";
  struct row { const char* format; const char* text; };
  static const row rows[] = {
      {"%Y%m%d-%H%M%S", "20050307-140509"},
      {"%Y-%m-%d %H:%M:%S", "2005-03-07 14:05:09"},
      {"%y %j %a %b %A %B %p %%", "05 066 Mon Mar Monday March PM %"},
      {"%I %e %D %F %T %R", "02  7 03/07/05 2005-03-07 14:05:09 14:05"},
      {"%u %w %C %h %z %Z", "1 1 20 Mar -0430 XST"},
      {"%c", "Mon Mar  7 14:05:09 2005"},
      {"[%q]", "[%q]"},
      {"", ""},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.format, i++);
    char b[64];
    // The return value leaves out the terminator, so it equals the text's length and is 0 for the
    // empty format.
    EXPECT_EQ(strftime(b, sizeof b, r.format, &t), strlen(r.text));
    EXPECT_STREQ(b, r.text);
  }
  t.tm_hour = 0;
  char b[16];
  strftime(b, sizeof b, "%I %p", &t);
  EXPECT_STREQ(b, "12 AM");
  // Too small a buffer: nothing counted.
  EXPECT_EQ(strftime(b, 8, "%Y-%m-%d", &t), 0u);
  // The date takes 10 characters and a terminator, so 11 bytes are just enough.
  EXPECT_EQ(strftime(b, 11, "%Y-%m-%d", &t), 10u);
}

TEST(time, localtime_and_mktime_round_trip) {
  // The last two are 00:30 and 01:30 UTC on 29 October 2023. Where clocks go back an hour between
  // them, both show the same wall time and only tm_isdst lets mktime tell them apart.
  static const time_t times[] = {0, 86399, 951782400, 1700000000, 1690000000, 1679794200, 1698539400, 1698543000};
  int i = 0;
  for (time_t t : times) {
    CASE("t", i++);
    tm l;
    ASSERT_TRUE(localtime_r(&t, &l) != nullptr);
    tm copy = l;
    EXPECT_EQ(mktime(&copy), t);
    EXPECT_EQ(copy.tm_hour, l.tm_hour);
    EXPECT_EQ(copy.tm_isdst, l.tm_isdst);
    // The offset is the difference between the local wall clock and UTC.
    tm wall = l;
    // timegm reads the local fields as if they were UTC: one hour east of UTC the result is 3600
    // above t.
    EXPECT_EQ(timegm(&wall) - t, static_cast<time_t>(l.tm_gmtoff));
  }
}

TEST(time, clocks) {
  timespec a, b;
  ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &a), 0);
  ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &b), 0);
  EXPECT_TRUE(b.tv_sec > a.tv_sec || (b.tv_sec == a.tv_sec && b.tv_nsec >= a.tv_nsec));
  EXPECT_TRUE(a.tv_nsec >= 0 && a.tv_nsec < 1000000000);
  errno = 0;
  EXPECT_EQ(clock_gettime(9, &a), -1);
  EXPECT_EQ(errno, EINVAL);
  timeval tv;
  ASSERT_EQ(gettimeofday(&tv, nullptr), 0);
  time_t now = time(nullptr);
  // The time of day is read first, so the difference is not expected to be negative; two seconds
  // leave room for a slow run.
  EXPECT_TRUE(now - tv.tv_sec >= 0 && now - tv.tv_sec <= 2);
  EXPECT_TRUE(now > 1700000000);  // after this code was written
  // Nanoseconds must stay below 1000000000, so this is the smallest value refused for being too
  // large.
  timespec bad = {0, 1000000000};
  EXPECT_EQ(nanosleep(&bad, nullptr), -1);
  EXPECT_EQ(errno, EINVAL);
  timespec tiny = {0, 1000};
  EXPECT_EQ(nanosleep(&tiny, nullptr), 0);
  // Processor time counts from the module's first look, not from the machine's start.
  clock_t c1 = clock();
  clock_t c2 = clock();
  EXPECT_TRUE(c1 >= 0 && c1 < 60 * CLOCKS_PER_SEC);
  EXPECT_TRUE(c2 >= c1);
}
