// Programs for the whole-program cases of the clocks: the fixed-clock switch as the environment
// sets it, and the dates of a given host time (milliseconds since 1970 as argv[0]).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/runtime/clocks.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/module_test.h"

namespace {
double given_ms;
double given_date() { return given_ms; }
}  // namespace

SCENARIO(clock_dates) {
  const char* arg = port_test::scenario_argc > 0 ? port_test::scenario_argv[0] : "0";
  given_ms = strcmp(arg, "nan") == 0 ? __builtin_nan("") : strtod(arg, nullptr);
  port_clock_use_date(given_date);
  uint8_t d[8], c[8];
  flMISCGetDate(d);
  sceCdReadClock(c);
  printf("date %u-%u-%u %u:%u:%u %u\n", d[0] | d[1] << 8, d[2], d[3], d[4], d[5], d[6], d[7]);
  printf("cd %02x %02x %02x %02x %02x %02x %02x %02x\n", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  printf("us %u\n", flMISCGetMicroSecond());
}

SCENARIO(fixed_clock_switch) {
  port_wait_vsync();
  port_wait_vsync();
  uint32_t v = 0;
  uint32_t on = port_fixed_clock(&v);
  printf("fixed %u value %u\n", on, v);
}

// Real clock and real sleep: 30 waits span at least 29 frame periods when paced.
SCENARIO(paced_waits) {
  uint64_t start = 0, end = 0;
  port_host_clock_time_get(1, 0, &start);
  int n = port_test::scenario_argc > 0 ? atoi(port_test::scenario_argv[0]) : 30;
  for (int i = 0; i < n; i++) port_wait_vsync();
  port_host_clock_time_get(1, 0, &end);
  printf("waits %d took %s\n", n, end - start >= static_cast<uint64_t>(n - 1) * 16683333u - 1000000u ? "paced" : "less");
}
