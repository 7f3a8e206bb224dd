// Clock, date, sleep and local-time imports.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>

#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/platform/platform.h"

HOST_IMPORT(port_host_clock_time_get)(Z_env_instance_t*, uint32_t id, uint64_t, uint32_t out) -> uint32_t {
  // 0 real time; 1-3 (monotonic, process and thread time) all read the monotonic counter.
  if (id > 3) return 28;
  host_timespec t;
  host_clock_gettime(id == 0 ? host_clock_realtime : 1, &t);
  host_guest_store64(out, static_cast<uint64_t>(t.seconds) * 1000000000u + static_cast<uint64_t>(t.nanoseconds));
  return 0;
}

HOST_IMPORT(port_host_date_now)(Z_env_instance_t*) -> double {
  host_timespec t;
  host_clock_gettime(host_clock_realtime, &t);
  return static_cast<double>(t.seconds * 1000 + t.nanoseconds / 1000000);
}

HOST_IMPORT(port_host_sleep_ms)(Z_env_instance_t*, double ms) -> void {
  // Unpaced runs are decided once, at the first sleep.
  static int no_pace = -1;
  if (no_pace < 0) {
    const char* v = getenv("PORT_NO_PACE");
    no_pace = v && v[0] == '1';
  }
  if (no_pace || !(ms > 0)) return;
  // A wait beyond any sensible pacing (infinity included) is held to a century, so the second
  // count stays representable.
  double seconds = trunc(std::min(ms, 3.2e12) / 1000);
  int64_t nanoseconds = static_cast<int64_t>((std::min(ms, 3.2e12) - 1000 * seconds) * 1000000);
  host_nanosleep(static_cast<int64_t>(seconds), nanoseconds);
}

namespace {

// Offset east of UTC, in minutes, of local midnight on the first of month in year.
long host_month_offset(int year, int month) {
  struct tm tm = {};
  tm.tm_year = year;
  tm.tm_mon = month;
  tm.tm_mday = 1;
  tm.tm_isdst = -1;
  time_t t = mktime(&tm);
  struct tm local;
  if (t == static_cast<time_t>(-1) || !localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff / 60;
}

void host_store_zone_name(uint32_t out, long offset) {
  uint8_t* name = host_guest_ptr(out, 17);
  long magnitude = offset < 0 ? -offset : offset;
  char text[48];
  int n = snprintf(text, sizeof text, "UTC%c%02ld%02ld", offset > 0 ? '+' : '-', magnitude / 60, magnitude % 60);
  // At most 17 bytes with the zero reach the module.
  n = std::min(n, 16);
  memcpy(name, text, n);
  name[n] = 0;
}

}  // namespace

HOST_IMPORT(port_host_tzset)(Z_env_instance_t*, uint32_t zone, uint32_t daylight, uint32_t std_name, uint32_t dst_name) -> void {
  tzset();
  time_t now = time(nullptr);
  struct tm today;
  localtime_r(&now, &today);
  long jan = host_month_offset(today.tm_year, 0);
  long jul = host_month_offset(today.tm_year, 6);
  host_guest_store32(zone, static_cast<uint32_t>(static_cast<int32_t>(-std::min(jan, jul) * 60)));
  host_guest_store32(daylight, jan != jul ? 1 : 0);
  host_store_zone_name(std_name, jan < jul ? jan : jul);
  host_store_zone_name(dst_name, jan < jul ? jul : jan);
}

HOST_IMPORT(port_host_localtime)(Z_env_instance_t*, uint64_t t, uint32_t out) -> uint32_t {
  tzset();
  time_t when = static_cast<time_t>(static_cast<int64_t>(t));
  struct tm local;
  if (!localtime_r(&when, &local)) return 1;
  const int32_t words[10] = {local.tm_sec,  local.tm_min,  local.tm_hour, local.tm_mday,
                             local.tm_mon,  local.tm_year, local.tm_wday, local.tm_yday,
                             local.tm_isdst > 0 ? 1 : 0, static_cast<int32_t>(local.tm_gmtoff)};
  memcpy(host_guest_ptr(out, sizeof words), words, sizeof words);
  return 0;
}
