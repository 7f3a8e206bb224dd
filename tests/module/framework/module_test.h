// The in-module test framework: TEST cases run by the test module's main, one line per failure and
// a closing "N passed, N failed". SCENARIO programs are run by name (argv[1]) from whole-program tests.
#pragma once
#include <stdint.h>
#include <string.h>

namespace port_test {

struct test_case {
  const char* name;
  void (*fn)();
  bool scenario;
  test_case* next;
};

struct registrar {
  registrar(test_case* c);
};

void write(const char* s);
void write_n(const char* s, uint32_t n);
void write_dec(int64_t v);
void write_udec(uint64_t v);
void write_hex(uint64_t v);

// Starts a failure line naming the current test, the place and the check.
void fail(const char* file, int line, const char* check);
// The label of the table row under test, printed with each failure; 0 for none.
extern const char* case_label;
extern int64_t case_index;
extern bool current_failed;

template <typename T>
void show(const T& v) {
  if constexpr (__is_pointer(T)) {
    write_hex(reinterpret_cast<uintptr_t>(v));
  } else if constexpr (__is_same(T, bool)) {
    write(v ? "true" : "false");
  } else if constexpr (__is_floating_point(T)) {
    // Bit patterns matter more than decimals here.
    if constexpr (sizeof(T) == 4) {
      uint32_t bits;
      memcpy(&bits, &v, 4);
      write_hex(bits);
    } else {
      uint64_t bits;
      memcpy(&bits, &v, 8);
      write_hex(bits);
    }
  } else if constexpr (__is_enum(T)) {
    write_dec(static_cast<int64_t>(v));
  } else if constexpr (__is_signed(T)) {
    write_dec(static_cast<int64_t>(v));
  } else {
    write_udec(static_cast<uint64_t>(v));
  }
}

template <typename A, typename B>
bool check_eq(const A& a, const B& b, const char* file, int line, const char* text) {
  if (a == b) return true;
  fail(file, line, text);
  write(": ");
  show(a);
  write(" != ");
  show(b);
  write("\n");
  return false;
}

template <typename A, typename B>
bool check_ne(const A& a, const B& b, const char* file, int line, const char* text) {
  if (!(a == b)) return true;
  fail(file, line, text);
  write(": both ");
  show(a);
  write("\n");
  return false;
}

bool check_streq(const char* a, const char* b, const char* file, int line, const char* text);
bool check_true(bool c, const char* file, int line, const char* text);

}  // namespace port_test

#define PORT_TEST_CAT2(a, b) a##b
#define PORT_TEST_CAT(a, b) PORT_TEST_CAT2(a, b)

#define PORT_TEST_DEFINE(fn_name, label, is_scenario)                                \
  static void fn_name();                                                            \
  static port_test::test_case PORT_TEST_CAT(fn_name, _case) = {label, fn_name, is_scenario, nullptr}; \
  static port_test::registrar PORT_TEST_CAT(fn_name, _reg)(&PORT_TEST_CAT(fn_name, _case)); \
  static void fn_name()

#define TEST(suite, name) PORT_TEST_DEFINE(PORT_TEST_CAT(suite##_, name), #suite "." #name, false)
#define SCENARIO(name) PORT_TEST_DEFINE(PORT_TEST_CAT(scenario_, name), #name, true)

// Scenario arguments after the scenario name.
namespace port_test {
extern int scenario_argc;
extern char** scenario_argv;
}

#define EXPECT_EQ(a, b) port_test::check_eq((a), (b), __FILE__, __LINE__, "EXPECT_EQ(" #a ", " #b ")")
#define EXPECT_NE(a, b) port_test::check_ne((a), (b), __FILE__, __LINE__, "EXPECT_NE(" #a ", " #b ")")
#define EXPECT_TRUE(c) port_test::check_true(static_cast<bool>(c), __FILE__, __LINE__, "EXPECT_TRUE(" #c ")")
#define EXPECT_FALSE(c) port_test::check_true(!(c), __FILE__, __LINE__, "EXPECT_FALSE(" #c ")")
#define EXPECT_STREQ(a, b) port_test::check_streq((a), (b), __FILE__, __LINE__, "EXPECT_STREQ(" #a ", " #b ")")
#define ASSERT_EQ(a, b) \
  if (!EXPECT_EQ(a, b)) return
#define ASSERT_TRUE(c) \
  if (!EXPECT_TRUE(c)) return

// Marks the rows of a table: failures inside name the row.
#define CASE(label_text, index) (port_test::case_label = (label_text), port_test::case_index = (index))
