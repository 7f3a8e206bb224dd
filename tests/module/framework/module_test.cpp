/*
 * Keeps the registered cases in one linked list and runs them from guest_main, either the TESTs in
 * turn or one SCENARIO by name. The registrars append to the list during static initialisation,
 * and guest_main walks it afterwards. A check that does not hold calls fail, which sets
 * current_failed and leaves an output line open for the check to finish; guest_main reads that
 * flag once the case returns. Text goes out through write_n to descriptor 1.
 */
#include "tests/module/framework/module_test.h"

#include "port/runtime/absent_services.h"

#include <stdlib.h>

#include "port/host_imports.h"

namespace port_test {

namespace {
test_case* first_case;
// Constant-initialised, so it is valid before a registrar in any other source file runs.
test_case** last_case = &first_case;
const char* current_name = "";
}  // namespace

const char* case_label;
int64_t case_index;
bool current_failed;
int scenario_argc;
char** scenario_argv;

registrar::registrar(test_case* c) {
  *last_case = c;
  // Points at the new tail's next field, so the empty list needs no special case and registration
  // order is kept.
  last_case = &c->next;
}

void write_n(const char* s, uint32_t n) {
  port_iovec v{const_cast<char*>(s), n};
  uint32_t total;
  port_host_fd_write(1, &v, 1, &total);
}

void write(const char* s) { write_n(s, static_cast<uint32_t>(strlen(s))); }

void write_udec(uint64_t v) {
  // The largest 64-bit value has 20 digits; they are filled in from the end.
  char buf[24];
  int i = sizeof buf;
  do {
    buf[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  write_n(buf + i, static_cast<uint32_t>(sizeof buf - i));
}

void write_dec(int64_t v) {
  if (v < 0) {
    write("-");
    // Negating as unsigned keeps the lowest int64_t defined: it prints -9223372036854775808.
    write_udec(0 - static_cast<uint64_t>(v));
  } else {
    write_udec(static_cast<uint64_t>(v));
  }
}

void write_hex(uint64_t v) {
  char buf[20];
  int i = sizeof buf;
  do {
    buf[--i] = "0123456789abcdef"[v & 15];
    v >>= 4;
  } while (v);
  buf[--i] = 'x';
  buf[--i] = '0';
  write_n(buf + i, static_cast<uint32_t>(sizeof buf - i));
}

void fail(const char* file, int line, const char* check) {
  current_failed = true;
  write("FAIL ");
  write(current_name);
  if (case_label) {
    write(" [");
    write(case_label);
    write(" #");
    write_dec(case_index);
    write("]");
  }
  write(" ");
  write(file);
  write(":");
  write_dec(line);
  write(": ");
  write(check);
}

// Two null pointers count as equal; one null against a string is a failure.
bool check_streq(const char* a, const char* b, const char* file, int line, const char* text) {
  if (a && b && strcmp(a, b) == 0) return true;
  if (!a && !b) return true;
  fail(file, line, text);
  write(": \"");
  write(a ? a : "(null)");
  write("\" != \"");
  write(b ? b : "(null)");
  write("\"\n");
  return false;
}

bool check_true(bool c, const char* file, int line, const char* text) {
  if (c) return true;
  fail(file, line, text);
  write("\n");
  return false;
}

}  // namespace port_test

// The test module's main: with no argument every TEST runs; with one, the SCENARIO of that name
// runs with the remaining arguments.
extern "C" __attribute__((export_name("guest_main"))) int32_t guest_main(int32_t argc, char** argv) {
  using namespace port_test;
  if (argc >= 2) {
    for (test_case* c = first_case; c; c = c->next) {
      if (!c->scenario || strcmp(c->name, argv[1]) != 0) continue;
      scenario_argc = argc - 2;
      scenario_argv = argv + 2;
      current_name = c->name;
      c->fn();
      return current_failed ? 1 : 0;
    }
    write("unknown scenario: ");
    write(argv[1]);
    write("\n");
    // 2 tells an unknown name apart from a failed scenario, which returns 1.
    return 2;
  }
  uint32_t passed = 0, failed = 0;
  // The failed tests are named again after the count, where the end of a long log shows them.
  const char* failed_names[16];
  // PORT_TEST_VERBOSE names each test before it runs, to find the one that ends the run.
  bool verbose = getenv("PORT_TEST_VERBOSE") != nullptr;
  for (test_case* c = first_case; c; c = c->next) {
    if (c->scenario) continue;
    if (verbose) {
      write("RUN ");
      write(c->name);
      write("\n");
    }
    current_name = c->name;
    current_failed = false;
    // Otherwise a failure here would carry the last table row of the test before.
    case_label = nullptr;
    port_holes_reset();
    c->fn();
    if (current_failed) {
      // Names past the sixteenth are dropped, while the count goes on.
      if (failed < sizeof failed_names / sizeof failed_names[0]) failed_names[failed] = c->name;
      failed++;
    } else {
      passed++;
    }
  }
  write_udec(passed);
  write(" passed, ");
  write_udec(failed);
  write(" failed\n");
  for (uint32_t i = 0; i < failed && i < sizeof failed_names / sizeof failed_names[0]; i++) {
    write("failed: ");
    write(failed_names[i]);
    write("\n");
  }
  return failed ? 1 : 0;
}
