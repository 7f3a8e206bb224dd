// Programs run whole to watch when the standard streams' output reaches the descriptors: the
// framework's own writes go straight to descriptor 1 and show what was still held.
#include <stdio.h>
#include <stdlib.h>

#include "port/host_imports.h"
#include "tests/module/framework/module_test.h"

extern "C" int32_t guest_fflush(uint32_t stream);

namespace {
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
  exit(3);
}

SCENARIO(stderr_unbuffered) {
  fprintf(stderr, "err%d ", 1);
  fputc('x', stderr);
  write_fd(2, " direct\n");
}
