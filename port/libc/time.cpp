// Clocks, sleeps and calendar time. Local time comes from the host's conversion; UTC is computed
// here with the proleptic Gregorian calendar.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "port/host_imports.h"

extern "C" {
long timezone;
int daylight;
char* tzname[2];
}

namespace {

// Room for 16 characters and a terminator. host_local stores pointers to these buffers in tm_zone,
// so a later tzset also changes the name seen through an earlier result.
char tz_std[17] = "UTC", tz_dst[17] = "UTC";
bool tz_done;

// Asks the host for the zone only if no tzset has run yet. Code that reads the zone names calls
// this first.
void tz_once() {
  if (!tz_done) tzset();
}

// Days from 1970-01-01 to the given civil date (month 1-12).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  // January and February count as months of the previous year, so years start in March and a leap
  // day is the last day of its year.
  y -= m <= 2;
  // Rounds down for negative years too, so yoe stays within 0 to 399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // (153 * months + 2) / 5 is the number of days before a month counted from March: 0 for March,
  // 31 for April, 61 for May.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 moves the origin from 0000-03-01 to 1970-01-01. For
  // 1970-01-01 itself: y = 1969, era = 4, yoe = 369, doy = 306 and doe = 135080, so 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// The inverse of days_from_civil, with the same March-based years and 400-year eras; a change to
// one must be matched in the other.
void civil_from_days(int64_t z, int64_t* y, int* m, int* d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365; the last term keeps the final day of an era in
  // year 399 instead of 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = yoe + era * 400 + (*m <= 2);
}

bool leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Division rounding toward minus infinity, where C rounds toward zero: -1 by 86400 gives -1, not
// 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds since 1970 of the broken-down time read as UTC, with out-of-range fields carried.
int64_t tm_to_seconds(const tm* t) {
  int64_t mon = t->tm_mon;
  int64_t year = static_cast<int64_t>(t->tm_year) + 1900 + floor_div(mon, 12);
  // Leaves a month from 0 to 11, its excess already carried into the year: tm_mon = -1 becomes
  // December of the year before.
  mon -= floor_div(mon, 12) * 12;
  // Days are added to the first of the month, so day 0 is the last day of the previous month and
  // January 32 is February 1.
  int64_t days = days_from_civil(year, mon + 1, 1) + t->tm_mday - 1;
  return days * 86400 + static_cast<int64_t>(t->tm_hour) * 3600 + static_cast<int64_t>(t->tm_min) * 60 + t->tm_sec;
}

// Fills out with the local time of the instant t and returns false, with out untouched, when the
// host reports a failure. The order of r is fixed by the host call.
bool host_local(int64_t t, tm* out) {
  int32_t r[10];
  if (port_host_localtime(t, r) != 0) return false;
  out->tm_sec = r[0];
  out->tm_min = r[1];
  out->tm_hour = r[2];
  out->tm_mday = r[3];
  out->tm_mon = r[4];
  out->tm_year = r[5];
  out->tm_wday = r[6];
  out->tm_yday = r[7];
  out->tm_isdst = r[8];
  out->tm_gmtoff = r[9];
  out->tm_zone = r[8] ? tz_dst : tz_std;
  return true;
}

const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

extern "C" {

void tzset(void) {
  int32_t zone = 0, dst = 0;
  port_host_tzset(&zone, &dst, tz_std, tz_dst);
  // Ends both names whatever the host wrote in the last byte.
  tz_std[16] = tz_dst[16] = 0;
  timezone = zone;
  daylight = dst;
  tzname[0] = tz_std;
  tzname[1] = tz_dst;
  // Set here and not in tz_once, so a direct call counts as well. Each direct call asks the host
  // again.
  tz_done = true;
}

int clock_gettime(clockid_t id, timespec* ts) {
  uint64_t ns = 0;
  int32_t e = port_host_clock_time_get(id, 1, &ns);
  if (e) {
    // The host's error number goes into errno unchanged.
    errno = e;
    return -1;
  }
  ts->tv_sec = static_cast<time_t>(ns / 1000000000u);
  ts->tv_nsec = static_cast<long>(ns % 1000000000u);
  return 0;
}

int clock_getres(clockid_t id, timespec* ts) {
  // Clock numbers 0 to 3 are accepted, and all of them report a resolution of 1 ns.
  if (id < 0 || id > 3) {
    errno = EINVAL;
    return -1;
  }
  if (ts) *ts = timespec{0, 1};
  return 0;
}

time_t time(time_t* out) {
  timespec ts;
  time_t t = clock_gettime(CLOCK_REALTIME, &ts) == 0 ? ts.tv_sec : -1;
  if (out) *out = t;
  return t;
}

clock_t clock(void) {
  // The host's process clock is the monotonic counter, which starts long before the module: the
  // time is counted from the first call instead, and is -1 once it no longer fits a clock_t.
  static int64_t start_us = -1;
  timespec ts;
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return -1;
  int64_t us = static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
  // The first successful call sets the origin and therefore returns 0.
  if (start_us < 0) start_us = us;
  int64_t used = us - start_us;
  // The largest result is 2147483647 microseconds, about 35 minutes and 47 seconds.
  return used > 0x7FFFFFFF ? static_cast<clock_t>(-1) : static_cast<clock_t>(used);
}

int gettimeofday(timeval* tv, void* zone) {
  (void)zone;
  timespec ts;
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return -1;
  tv->tv_sec = ts.tv_sec;
  tv->tv_usec = ts.tv_nsec / 1000;
  return 0;
}

int nanosleep(const timespec* request, timespec* remaining) {
  if (request->tv_sec < 0 || request->tv_nsec < 0 || request->tv_nsec >= 1000000000) {
    errno = EINVAL;
    return -1;
  }
  // The host takes milliseconds as a double, so shorter parts survive: 1 s and 500000 ns become
  // 1000.5.
  port_host_sleep_ms(static_cast<double>(request->tv_sec) * 1000.0 + static_cast<double>(request->tv_nsec) / 1e6);
  // An early wake-up is not reported: the time left is zero.
  if (remaining) *remaining = timespec{0, 0};
  return 0;
}

int usleep(unsigned microseconds) {
  port_host_sleep_ms(microseconds / 1000.0);
  return 0;
}

unsigned sleep(unsigned seconds) {
  port_host_sleep_ms(seconds * 1000.0);
  return 0;
}

double difftime(time_t a, time_t b) { return static_cast<double>(a - b); }

tm* gmtime_r(const time_t* t, tm* out) {
  // Rounding down keeps secs within 0 to 86399 before 1970 too: -1 gives day -1 and second 86399,
  // which is 1969-12-31 23:59:59.
  int64_t days = floor_div(*t, 86400);
  int64_t secs = *t - days * 86400;
  int64_t year;
  int month, day;
  civil_from_days(days, &year, &month, &day);
  // The year is computed in 64 bits and must fit the int tm_year. The check comes before the first
  // write, so out is unchanged on failure.
  if (year - 1900 > INT32_MAX || year - 1900 < INT32_MIN) {
    errno = EOVERFLOW;
    return nullptr;
  }
  out->tm_year = static_cast<int>(year - 1900);
  out->tm_mon = month - 1;
  out->tm_mday = day;
  out->tm_hour = static_cast<int>(secs / 3600);
  out->tm_min = static_cast<int>(secs / 60 % 60);
  out->tm_sec = static_cast<int>(secs % 60);
  // days % 7 lies between -6 and 6, and adding 11 makes it positive while setting day 0 to 4,
  // Thursday. Day -1 gives 10 % 7 = 3, Wednesday.
  out->tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  out->tm_yday = static_cast<int>(days - days_from_civil(year, 1, 1));
  out->tm_isdst = 0;
  out->tm_gmtoff = 0;
  out->tm_zone = "GMT";
  return out;
}

tm* gmtime(const time_t* t) {
  // Overwritten by the next call; localtime has a separate one.
  static tm result;
  return gmtime_r(t, &result);
}

tm* localtime_r(const time_t* t, tm* out) {
  tz_once();
  if (!host_local(*t, out)) {
    errno = EOVERFLOW;
    return nullptr;
  }
  return out;
}

tm* localtime(const time_t* t) {
  static tm result;
  return localtime_r(t, &result);
}

time_t timegm(tm* t) {
  int64_t s = tm_to_seconds(t);
  // Converting back brings fields that were out of range into range and fills in the weekday and
  // day of the year. On failure the caller's tm stays as it was.
  tm norm;
  if (!gmtime_r(&s, &norm)) return -1;
  *t = norm;
  return s;
}

time_t mktime(tm* t) {
  tz_once();
  // The wall clock read as if it were UTC, not yet a real instant: subtracting an offset makes it
  // one. 12:00 at offset 3600 is 11:00 UTC.
  int64_t wall = tm_to_seconds(t);
  // Every offset in force within a day of the wall time gives a candidate; the one whose local
  // time shows the same wall clock wins, the requested daylight flag deciding between two (the
  // repeated hour). A wall time inside a skipped hour takes the offset from before the change.
  long offsets[3];
  int flags[3];
  int n = 0;
  // The order matters: offsets[0] comes from the earliest probe that worked, and the skipped-hour
  // case below starts from it.
  const int64_t probes[] = {wall - 86400, wall, wall + 86400};
  for (int64_t probe : probes) {
    tm local;
    if (!host_local(probe, &local)) continue;
    // Each distinct offset is kept once, with the daylight flag of the first probe that showed it.
    bool seen = false;
    for (int i = 0; i < n; i++) seen |= offsets[i] == local.tm_gmtoff;
    if (!seen) {
      offsets[n] = local.tm_gmtoff;
      flags[n++] = local.tm_isdst != 0;
    }
  }
  if (!n) {
    errno = EOVERFLOW;
    return -1;
  }
  int64_t chosen = 0;
  int score = -1;
  for (int i = 0; i < n; i++) {
    int64_t candidate = wall - offsets[i];
    tm local;
    if (!host_local(candidate, &local)) continue;
    int s = 0;
    // A matching offset weighs more than a matching flag: 3 means both fit, 2 only the offset, and
    // less than 2 that no candidate shows this wall clock. With a negative tm_isdst the flag
    // always fits, so a score of 2 can't occur.
    if (local.tm_gmtoff == offsets[i]) s += 2;
    if (t->tm_isdst < 0 || (local.tm_isdst != 0) == (t->tm_isdst != 0)) s += 1;
    // A tie keeps the earlier probe, so with a negative tm_isdst a repeated hour takes the offset
    // from before the change.
    if (s > score) {
      score = s;
      chosen = candidate;
    }
  }
  if (score < 2) {
    // In a gap: read the wall time with the offset in force before it.
    tm before;
    // For 02:30 skipped by a change from offset 3600 to 7200, the day before has 3600. That gives
    // 01:30 UTC, which the new offset shows as 03:30.
    if (host_local(wall - offsets[0] - 86400, &before)) chosen = wall - before.tm_gmtoff;
  } else if (score == 2) {
    // The daylight flag asked for is not in force then: the wall time is read with the offset
    // that has that flag nearby, or else as one hour of daylight saving off.
    int want = t->tm_isdst != 0;
    int i = 0;
    while (i < n && flags[i] != want) i++;
    // If no probe had the flag, daylight time asked for where only standard time applies moves the
    // instant an hour earlier: 12:00 comes back as 11:00.
    chosen = i < n ? wall - offsets[i] : chosen + (want ? -3600 : 3600);
  }
  tm result;
  // Converting the chosen instant normalizes all fields, and the caller's tm is replaced only when
  // this works.
  if (!host_local(chosen, &result)) {
    errno = EOVERFLOW;
    return -1;
  }
  *t = result;
  return chosen;
}

size_t strftime(char* out, size_t size, const char* f, const tm* t) {
  size_t n = 0;
  bool overflow = false;
  auto put = [&](const char* s, size_t k) {
    // The >= keeps one byte for the terminator: with size 5, "abcd" fits and "abcde" does not. A
    // piece that doesn't fit is left out whole, and the main loop then stops.
    if (n + k >= size) {
      overflow = true;
      return;
    }
    memcpy(out + n, s, k);
    n += k;
  };
  auto puts_ = [&](const char* s) { put(s, strlen(s)); };
  // A pad of 0 prints the number without a minimum width.
  auto num = [&](long long v, int width, char pad) {
    char b[24];
    int k = pad ? snprintf(b, sizeof b, pad == '0' ? "%0*lld" : "%*lld", width, v) : snprintf(b, sizeof b, "%lld", v);
    put(b, static_cast<size_t>(k));
  };
  auto name = [](const char* const* table, int i, int count) { return i >= 0 && i < count ? table[i] : "?"; };
  // Hours 0 and 12 both show as 12, and 13 as 1.
  int hour12 = t->tm_hour % 12 ? t->tm_hour % 12 : 12;
  long long year = static_cast<long long>(t->tm_year) + 1900;
  for (; *f && !overflow; f++) {
    if (*f != '%') {
      put(f, 1);
      continue;
    }
    f++;
    // Points at the percent sign, so that an unknown conversion is copied with its E or O
    // modifier.
    const char* start = f - 1;
    if (*f == 'E' || *f == 'O') f++;  // no alternative representations
    char b[64];
    switch (*f) {
      case 'a': put(name(day_names, t->tm_wday, 7), 3); break;
      case 'A': puts_(name(day_names, t->tm_wday, 7)); break;
      case 'b':
      case 'h': put(name(month_names, t->tm_mon, 12), 3); break;
      case 'B': puts_(name(month_names, t->tm_mon, 12)); break;
      case 'c':
        snprintf(b, sizeof b, "%.3s %.3s %2d %02d:%02d:%02d %lld", name(day_names, t->tm_wday, 7),
                 name(month_names, t->tm_mon, 12), t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec, year);
        puts_(b);
        break;
      case 'C': num(floor_div(year, 100), 2, '0'); break;
      case 'd': num(t->tm_mday, 2, '0'); break;
      case 'D':
        // The second remainder keeps the two digits positive for years before 0: -1 gives 99.
        snprintf(b, sizeof b, "%02d/%02d/%02d", t->tm_mon + 1, t->tm_mday, static_cast<int>(((year % 100) + 100) % 100));
        puts_(b);
        break;
      case 'e': num(t->tm_mday, 2, ' '); break;
      case 'F':
        snprintf(b, sizeof b, "%lld-%02d-%02d", year, t->tm_mon + 1, t->tm_mday);
        puts_(b);
        break;
      case 'H': num(t->tm_hour, 2, '0'); break;
      case 'I': num(hour12, 2, '0'); break;
      case 'j': num(t->tm_yday + 1, 3, '0'); break;
      case 'm': num(t->tm_mon + 1, 2, '0'); break;
      case 'M': num(t->tm_min, 2, '0'); break;
      case 'n': put("\n", 1); break;
      case 'p': puts_(t->tm_hour < 12 ? "AM" : "PM"); break;
      case 'r':
        snprintf(b, sizeof b, "%02d:%02d:%02d %s", hour12, t->tm_min, t->tm_sec, t->tm_hour < 12 ? "AM" : "PM");
        puts_(b);
        break;
      case 'R':
        snprintf(b, sizeof b, "%02d:%02d", t->tm_hour, t->tm_min);
        puts_(b);
        break;
      case 's': {
        // mktime rewrites its argument, and t is const.
        tm copy = *t;
        num(mktime(&copy), 0, 0);
        break;
      }
      case 'S': num(t->tm_sec, 2, '0'); break;
      case 't': put("\t", 1); break;
      case 'T':
      case 'X':
        snprintf(b, sizeof b, "%02d:%02d:%02d", t->tm_hour, t->tm_min, t->tm_sec);
        puts_(b);
        break;
      case 'u': num(t->tm_wday ? t->tm_wday : 7, 0, 0); break;
      case 'w': num(t->tm_wday, 0, 0); break;
      case 'x':
        snprintf(b, sizeof b, "%02d/%02d/%02d", t->tm_mon + 1, t->tm_mday, static_cast<int>(((year % 100) + 100) % 100));
        puts_(b);
        break;
      case 'y': num(((year % 100) + 100) % 100, 2, '0'); break;
      case 'Y': num(year, 0, 0); break;
      case 'z': {
        long off = t->tm_gmtoff;
        char sign = off < 0 ? '-' : '+';
        // The sign is already kept, so both parts are taken from a positive value: 19800 gives
        // +0530 and -12600 gives -0330.
        if (off < 0) off = -off;
        snprintf(b, sizeof b, "%c%02ld%02ld", sign, off / 3600, off / 60 % 60);
        puts_(b);
        break;
      }
      case 'Z':
        // tzname holds null pointers until tzset has run, and the fallback reads it.
        tz_once();
        puts_(t->tm_zone ? t->tm_zone : tzname[t->tm_isdst > 0]);
        break;
      case '%': put("%", 1); break;
      // The format ends after a percent sign. Stepping back lets the loop's increment land on the
      // terminator instead of beyond it; nothing is written.
      case 0: f--; break;
      default:
        // Unknown conversions are copied as written.
        put(start, static_cast<size_t>(f - start + 1));
        break;
    }
  }
  // A result that doesn't fit leaves an empty string, not a cut one. The second test catches size
  // 0 with an empty format, where nothing was ever put. A return of 0 can also mean a result that
  // is really empty.
  if (overflow || n >= size) {
    if (size) out[0] = 0;
    return 0;
  }
  out[n] = 0;
  return n;
}

}  // extern "C"
