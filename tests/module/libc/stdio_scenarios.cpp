// Programs run whole to watch when the standard streams' output reaches the descriptors: the
// framework's own writes go straight to descriptor 1 and show what was still held.
#include <assert.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "port/host_imports.h"
#include "tests/module/framework/module_test.h"

// The order in which bytes reach a descriptor is the result here. Buffered and direct writes share
// a descriptor, so text still held comes out behind a direct write made after it. The later
// scenarios print local-time conversions and run into a failing assertion.
extern "C" int32_t guest_fflush(uint32_t stream);

namespace {
// Goes past stdio, so these bytes cannot wait in a stream's buffer. strlen leaves the terminator
// out, and the count written is ignored.
void write_fd(int fd, const char* s) {
  port_iovec v{const_cast<char*>(s), static_cast<uint32_t>(strlen(s))};
  uint32_t total;
  port_host_fd_write(fd, &v, 1, &total);
}
}  // namespace

SCENARIO(stdout_held_until_flush) {
  printf("held %d", 1);
  port_test::write("direct\n");
  EXPECT_EQ(guest_fflush(0), 0);
  port_test::write("|after\n");
  // Shows whether a newline alone flushes: "line" lands ahead of "next" if it does and behind it
  // if the text stays held.
  printf("line\n");
  port_test::write("next\n");
}

SCENARIO(stdout_flushed_at_exit) {
  printf("start\n");
  fputs("tail ", stdout);
  fwrite("without newline", 1, 15, stdout);
}

SCENARIO(stdout_flushed_by_exit_call) {
  putchar('p');
  puts("");
  printf("pending");
  // Control does not come back from here, so "pending" depends on the flush that exit makes.
  exit(3);
}

SCENARIO(stderr_unbuffered) {
  fprintf(stderr, "err%d ", 1);
  fputc('x', stderr);
  write_fd(2, " direct\n");
}

// Local time under the zone the whole-program test sets with TZ.
SCENARIO(local_time) {
  tzset();
  printf("zone %ld daylight %d names %s %s\n", timezone, daylight, tzname[0], tzname[1]);
  static const time_t times[] = {1700000000, 1690000000};
  for (time_t t : times) {
    char b[64];
    strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S %z", localtime(&t));
    printf("local %lld %s dst %d\n", static_cast<long long>(t), b, localtime(&t)->tm_isdst);
  }
  struct row { const char* label; int mon, mday, hour, min, sec, isdst; };
  static const row rows[] = {
      {"gap", 2, 26, 2, 30, 0, -1},
      {"fold-dst", 9, 29, 2, 30, 0, 1},
      {"fold-std", 9, 29, 2, 30, 0, 0},
      {"carry", 11, 31, 23, 59, 60, -1},
  };
  for (const row& r : rows) {
    tm m = {};
    m.tm_year = 123;
    m.tm_mon = r.mon;
    m.tm_mday = r.mday;
    m.tm_hour = r.hour;
    m.tm_min = r.min;
    m.tm_sec = r.sec;
    m.tm_isdst = r.isdst;
    // mktime normalises m in place, so the text below shows the corrected fields: "carry", 31
    // December 2023 23:59:60, becomes 2024-01-01 00:00:00.
    time_t t = mktime(&m);
    char b[64];
    strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S %z", &m);
    printf("mktime %s %lld %s\n", r.label, static_cast<long long>(t), b);
  }
}

SCENARIO(assert_fails) {
  int x = 1;
  assert(x == 2);
  printf("not reached\n");
}
