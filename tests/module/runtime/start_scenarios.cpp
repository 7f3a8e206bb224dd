// Programs run whole by the start-up and trap tests: each ends the way its name says.
#include <stdlib.h>
#include <string.h>

#include "tests/module/framework/module_test.h"

extern "C" char** environ;

SCENARIO(argv) {
  // The test main hands over what follows the scenario name; argv[0] is the program string.
  port_test::write("args");
  for (int i = 0; i < port_test::scenario_argc; i++) {
    port_test::write(" [");
    port_test::write(port_test::scenario_argv[i]);
    port_test::write("]");
  }
  port_test::write("\nargv0 ");
  port_test::write(port_test::scenario_argv[-2]);
  port_test::write("\n");
}

SCENARIO(environ) {
  int n = 0;
  for (char** e = environ; *e; e++) n++;
  port_test::write("environ ");
  port_test::write_dec(n);
  for (char** e = environ; *e; e++) {
    port_test::write(" ");
    port_test::write(*e);
  }
  const char* gpu = getenv("PORT_GPU");
  port_test::write(gpu ? "\ngetenv PORT_GPU=" : "\ngetenv PORT_GPU unset");
  if (gpu) port_test::write(gpu);
  port_test::write("\n");
}

namespace {
int exit_order[40];
int exit_count;
void record_exit(void* arg) {
  exit_order[exit_count++] = static_cast<int>(reinterpret_cast<uintptr_t>(arg));
  if (exit_count == 40) {
    port_test::write("exit order");
    for (int i = 0; i < 40; i++) {
      port_test::write(" ");
      port_test::write_dec(exit_order[i]);
    }
    port_test::write("\n");
  }
}
void plain_exit_handler() { port_test::write("plain handler\n"); }
}  // namespace

extern "C" int __cxa_atexit(void (*fn)(void*), void* arg, void* dso);

SCENARIO(exit_handlers) {
  // The plain one registers first, so it runs last; 40 more span two blocks.
  atexit(plain_exit_handler);
  for (int i = 0; i < 40; i++) __cxa_atexit(record_exit, reinterpret_cast<void*>(static_cast<uintptr_t>(i)), nullptr);
}

SCENARIO(exit_code) { exit(7); }

// The traps. Sanitizer checks would trap first with a different kind, so they are off here.
#define TRAP_SCENARIO(name) \
  __attribute__((no_sanitize("undefined"), noinline)) static void name##_body(); \
  SCENARIO(name) { name##_body(); } \
  static void name##_body()

static volatile int zero = 0;
static volatile int seven = 7;

TRAP_SCENARIO(divide_by_zero) {
  volatile int r = seven / zero;
  (void)r;
}

TRAP_SCENARIO(unreachable) { __builtin_trap(); }

TRAP_SCENARIO(out_of_bounds) {
  volatile uint32_t* far = reinterpret_cast<volatile uint32_t*>(0x7FFFFFF0u + zero);
  port_test::write_udec(*far);
}

TRAP_SCENARIO(bad_slot) {
  void (*fn)() = reinterpret_cast<void (*)()>(static_cast<uintptr_t>(0x00FFFFFF + zero));
  fn();
}

static volatile int sink;

__attribute__((noinline)) static int deep(int n) {
  // No stack frame of its own, so only the call depth runs out; the store keeps the call a call.
  if (n == 0) return zero;
  int r = deep(n - 1);
  sink = r;
  return r + 1;
}

TRAP_SCENARIO(call_depth) { port_test::write_dec(deep(20000 + zero)); }

__attribute__((noinline)) static int fat(int n) {
  volatile char frame[4096];
  frame[n & 4095] = static_cast<char>(n);
  return n == 0 ? frame[0] : fat(n - 1) + frame[n & 4095];
}

TRAP_SCENARIO(stack_overflow) { port_test::write_dec(fat(1000 + zero)); }

SCENARIO(abort) { abort(); }
