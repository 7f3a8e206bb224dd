// Programs run whole by the report and watchdog tests.
#include <stdlib.h>

#include "port/host_imports.h"
#include "tests/module/framework/module_test.h"

namespace {

int report_arg(int i, int fallback) {
  return i < port_test::scenario_argc ? atoi(port_test::scenario_argv[i]) : fallback;
}

void report_frames(int count) {
  for (int f = 1; f <= count; f++) port_host_frame(static_cast<uint32_t>(f));
}

volatile int report_zero = 0;

}  // namespace

// frames_then_stall FRAMES SECONDS: FRAMES heartbeats, then no frame for SECONDS, then a normal end.
SCENARIO(frames_then_stall) {
  report_frames(report_arg(0, 3));
  int seconds = report_arg(1, 30);
  for (int i = 0; i < seconds * 10; i++) port_host_sleep_ms(100.0);
  port_test::write("stall over\n");
}

// frames_then_trap FRAMES: FRAMES heartbeats, then a division by zero.
__attribute__((no_sanitize("undefined"), noinline)) static void report_divide() {
  volatile int r = 7 / report_zero;
  (void)r;
}

SCENARIO(frames_then_trap) {
  report_frames(report_arg(0, 3));
  report_divide();
}
