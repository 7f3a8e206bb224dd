// Programs run whole by tests/e2e/imports.cmake: range failures, which end the run, and imports
// whose answer depends on the environment the test gives the process.
#include "tests/module/framework/module_test.h"
#include "tests/module/imports/imports_fixture.h"

using namespace imports_test;

namespace {

uint32_t memory_end() { return static_cast<uint32_t>(__builtin_wasm_memory_size(0) * 65536u); }

void write_pair(const char* label, int64_t value) {
  port_test::write(label);
  port_test::write(" ");
  port_test::write_dec(value);
  port_test::write("\n");
}

}  // namespace

// A buffer list whose first word starts 3 bytes before the end of memory: the 4-byte read fails.
SCENARIO(range_word_at_end) {
  uint32_t total;
  port_test::write("end ");
  port_test::write_hex(memory_end());
  port_test::write("\n");
  port_host_fd_write(1, reinterpret_cast<const port_iovec*>(memory_end() - 3), 1, &total);
  port_test::write("not reached\n");
}

// A path whose bytes run to the end of memory without a zero: the length is what is left.
SCENARIO(range_string_unterminated) {
  uint8_t* tail = reinterpret_cast<uint8_t*>(memory_end() - 5);
  memset(tail, 'x', 5);
  uint8_t st[96];
  port_host_stat(reinterpret_cast<const char*>(tail), st);
  port_test::write("not reached\n");
}

// A path at the very end of memory counts one byte.
SCENARIO(range_string_past_end) {
  uint8_t st[96];
  port_host_stat(reinterpret_cast<const char*>(memory_end()), st);
  port_test::write("not reached\n");
}

// A file buffer is checked over its whole length before anything moves.
SCENARIO(range_buffer_length) {
  port_iovec v{reinterpret_cast<void*>(memory_end() - 16), 17};
  uint32_t total;
  port_host_fd_write(1, &v, 1, &total);
  port_test::write("not reached\n");
}

SCENARIO(environ_sizes) {
  uint32_t count = 0xFFFF, size = 0xFFFF;
  EXPECT_EQ(port_host_environ_sizes_get(&count, &size), 0);
  port_test::write("environ count ");
  port_test::write_udec(count);
  port_test::write(" size ");
  port_test::write_udec(size);
  port_test::write("\n");
}

// Prints the zone as tzset describes it, and local time at 1970-01-01 00:00 UTC and mid-July 1990.
SCENARIO(timezone) {
  int32_t zone = 12345, daylight = 12345;
  char std_name[24], dst_name[24];
  memset(std_name, '#', sizeof std_name);
  memset(dst_name, '#', sizeof dst_name);
  port_host_tzset(&zone, &daylight, std_name, dst_name);
  write_pair("zone", zone);
  write_pair("daylight", daylight);
  port_test::write("names ");
  port_test::write(std_name);
  port_test::write(" ");
  port_test::write(dst_name);
  port_test::write("\n");
  EXPECT_EQ(std_name[17], '#');
  EXPECT_EQ(dst_name[17], '#');
  const int64_t times[] = {0, 648000000};
  for (int64_t t : times) {
    int32_t w[10];
    EXPECT_EQ(port_host_localtime(t, w), 0);
    port_test::write("local");
    for (int32_t v : w) {
      port_test::write(" ");
      port_test::write_dec(v);
    }
    port_test::write("\n");
  }
}

// Sleeps 1.5 s unless PORT_NO_PACE turns pacing off, and says which happened.
SCENARIO(pacing_sleep) {
  uint64_t start = 0, end = 0;
  port_host_clock_time_get(1, 0, &start);
  port_host_sleep_ms(1500);
  port_host_clock_time_get(1, 0, &end);
  port_test::write(end - start >= 1500000000ull ? "slept\n" : "skipped\n");
}

// Leaves a text in memory that exists only at run time (the image holds it reversed), then
// exits with 7, so a memory dump can be checked for it.
SCENARIO(memdump_marker) {
  static const char reversed[] = "9876-pmudmem-axev";
  static volatile char marker[sizeof reversed];
  const uint32_t n = sizeof reversed - 1;
  for (uint32_t i = 0; i < n; i++) marker[i] = reversed[n - 1 - i];
  port_host_exit(7);
}
