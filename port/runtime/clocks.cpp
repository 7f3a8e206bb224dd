/*
 * Answers the game's time and date queries from the host's date, or from the vertical-blank count
 * while the fixed clock is on. microseconds() serves both time queries and current_date() both
 * date records, so each pair agrees on its source. Both read the host through date_now, which a
 * test can replace. port_monotonic_ns stands apart: neither the switch nor the test hook affects
 * it.
 */
#include "port/runtime/clocks.h"

#include <string.h>

#include "port/host_imports.h"
#include "port/runtime/env_switch.h"
#include "port/runtime/pacing.h"
#include "port/runtime/slot_call.h"

int32_t port_fixed_clock_switch = -1;

namespace {

double (*date_now)() = port_host_date_now;

// Truncation toward zero of a host time value; 0 for a value that is not a number, the int64
// bounds beyond them, so no conversion is out of range.
int64_t whole(double v) {
  if (!(v == v)) return 0;
  // The literal rounds to 2^63, which does not fit an int64, so equality must be caught as well.
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(v);
}

bool fixed_clock_on() { return port_env_one_cached(&port_fixed_clock_switch, "PORT_FIXED_CLOCK"); }

uint32_t microseconds() {
  // A plugin's replacement wins even over the fixed clock.
  uint32_t slot = port_plugin_dispatch_hle_override("flMISCGetMicroSecond", 1264440);
  if (slot) return port_slot_call<uint32_t()>(slot, "flMISCGetMicroSecond override");
  // 60 counts give 1,000,020. The 32-bit product wraps after about 71 minutes of counts.
  if (fixed_clock_on()) return port_vsync_count() * port_fixed_clock_step_us;
  double ms = date_now();
  // Splits off whole seconds first: 1234.5 ms gives s = 1 and u = 234500, together 1,234,500. Only
  // the low 32 bits are returned.
  int64_t s = whole(ms / 1000.0);
  int64_t u = whole((ms - static_cast<double>(s) * 1000.0) * 1000.0);
  return static_cast<uint32_t>(static_cast<uint64_t>(s) * 1000000u + static_cast<uint64_t>(u));
}

struct broken_down {
  int32_t year;  // since 1900
  int32_t month;  // 0-11
  int32_t day, hour, minute, second;
};

// The shared source of both date records.
broken_down current_date() {
  int64_t t = whole(date_now() / 1000.0);
  int32_t tm[10];
  broken_down d;
  // 0 means success; the fields come seconds first, as in C's struct tm.
  if (port_host_localtime(t, tm) == 0) {
    d = {tm[5], tm[4], tm[3], tm[2], tm[1], tm[0]};
  } else {
    // A time the host cannot convert reads as the start of 1970.
    d = {70, 0, 1, 0, 0, 0};
  }
  // Replaces the whole host date with 13 September 2001, counted from midnight at 60 counts a
  // second: count 219,660 reads 01:01:01. After 24 hours the time wraps and the day stays.
  if (fixed_clock_on()) {
    uint32_t count = port_vsync_count();
    d.year = 101;
    d.month = 8;
    d.day = 13;
    d.hour = static_cast<int32_t>(count / 216000 % 24);
    d.minute = static_cast<int32_t>(count / 3600 % 60);
    d.second = static_cast<int32_t>(count / 60 % 60);
  }
  return d;
}

// Adding 100 brings a negative remainder into range: -1 gives 99, 126 gives 26.
int32_t modulo_100(int32_t v) { return (v % 100 + 100) % 100; }

// Holds for 0 to 99 only: 59 becomes 0x59.
uint8_t bcd(int32_t v) { return static_cast<uint8_t>((v / 10) << 4 | v % 10); }

}  // namespace

void port_clock_use_date(double (*now_ms)()) { date_now = now_ms ? now_ms : port_host_date_now; }

extern "C" {

uint32_t port_fixed_clock(uint32_t* out) {
  if (!fixed_clock_on()) return 0;
  if (out) *out = port_vsync_count() * port_fixed_clock_step_us;
  return 1;
}

uint32_t flMISCGetMicroSecond() { return microseconds(); }

int32_t flMISCGetTimeOfDay(uint32_t* record) {
  uint32_t v = microseconds();
  record[0] = v;
  record[1] = v;
  return 0;
}

int32_t flMISCGetDate(uint8_t* record) {
  broken_down d = current_date();
  // Also clears byte 7, which no line below sets.
  memset(record, 0, 8);
  uint16_t year = static_cast<uint16_t>(modulo_100(d.year) + 2000);
  memcpy(record, &year, 2);
  record[2] = static_cast<uint8_t>(d.month + 1);
  record[3] = static_cast<uint8_t>(d.day);
  record[4] = static_cast<uint8_t>(d.hour);
  record[5] = static_cast<uint8_t>(d.minute);
  record[6] = static_cast<uint8_t>(d.second);
  return 1;
}

int32_t sceCdReadClock(uint8_t* record) {
  broken_down d = current_date();
  record[0] = 0;
  record[1] = bcd(d.second);
  record[2] = bcd(d.minute);
  record[3] = bcd(d.hour);
  record[4] = 0;
  record[5] = bcd(d.day);
  record[6] = bcd(d.month + 1);
  record[7] = bcd(modulo_100(d.year));
  return 1;
}

}  // extern "C"

int64_t port_monotonic_ns() {
  uint64_t ns = 0;
  port_host_clock_time_get(1, 0, &ns);
  return static_cast<int64_t>(ns);
}
