/*
 * Exercises the guest stack helpers, error texts, environment and heap from inside the running
 * wasm module. The stack tests work on the live stack pointer, so a test that moves it must put it
 * back. The heap tests use the module's own malloc, and their block addresses depend on what is
 * already free.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "tests/module/framework/module_test.h"

extern "C" {
uint32_t guest_stack_alloc(uint32_t size);
uint32_t guest_stack_get_current();
void guest_stack_restore(uint32_t sp);
uint32_t guest_stack_get_free();
uint32_t guest_stack_get_base();
uint32_t guest_stack_get_end();
const char* guest_strerror(uint32_t e);
extern char** environ;
}

TEST(start, stack_bounds_span_one_mebibyte) {
  EXPECT_EQ(guest_stack_get_base() - guest_stack_get_end(), 1048576u);
  uint32_t sp = guest_stack_get_current();
  EXPECT_TRUE(sp <= guest_stack_get_base() && sp > guest_stack_get_end());
  EXPECT_EQ(guest_stack_get_free(), sp - guest_stack_get_end());
}

TEST(start, stack_alloc_moves_down_and_aligns) {
  uint32_t sp = guest_stack_get_current();
  // Starting from a multiple of 16 makes the results exact: 1 byte takes 16, 32 more reach 48, and
  // 0 moves nothing.
  uint32_t aligned = sp & ~15u;
  guest_stack_restore(aligned);
  EXPECT_EQ(guest_stack_alloc(1), aligned - 16);
  EXPECT_EQ(guest_stack_alloc(32), aligned - 48);
  EXPECT_EQ(guest_stack_alloc(0), aligned - 48);
  // The pointer must be back at its entry value before returning, or the callers' frames would be
  // misplaced.
  guest_stack_restore(sp);
  EXPECT_EQ(guest_stack_get_current(), sp);
}

TEST(start, strerror_texts) {
  struct row { uint32_t e; const char* text; };
  static const row rows[] = {
      {0, "Success"}, {2, "Permission denied"}, {28, "Invalid argument"}, {48, "Out of memory"},
      {44, "No such file or directory"}, {76, "Capabilities insufficient"},
      {77, "Unknown error"}, {153, "Unknown error"}, {154, "Unknown error"}, {0xFFFFFFFFu, "Unknown error"},
  };
  for (const row& r : rows) {
    CASE("errno", r.e);
    EXPECT_STREQ(guest_strerror(r.e), r.text);
  }
}

TEST(start, environ_holds_only_port_variables) {
  for (char** e = environ; *e; e++) EXPECT_EQ(strncmp(*e, "PORT_", 5), 0);
  EXPECT_TRUE(getenv("PATH") == nullptr);
  EXPECT_TRUE(getenv("HOME") == nullptr);
}

TEST(heap, malloc_reuses_and_coalesces) {
  char* a = static_cast<char*>(malloc(100));
  char* b = static_cast<char*>(malloc(100));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  memset(a, 1, 100);
  memset(b, 2, 100);
  free(a);
  free(b);
  // The two freed neighbours merge, so a larger block fits where they were.
  char* c = static_cast<char*>(malloc(200));
  EXPECT_EQ(c, a);
  free(c);
}

TEST(heap, large_allocation_grows_memory) {
  // The size is counted in 64 KiB pages, so 64 MiB needs 1024 of them; touching both ends would
  // trap if too few were added.
  uint32_t pages_before = __builtin_wasm_memory_size(0);
  char* p = static_cast<char*>(malloc(64u << 20));
  ASSERT_TRUE(p != nullptr);
  EXPECT_TRUE(__builtin_wasm_memory_size(0) > pages_before);
  p[0] = 1;
  p[(64u << 20) - 1] = 2;
  EXPECT_EQ(p[0] + p[(64u << 20) - 1], 3);
  free(p);
}

TEST(heap, refused_growth_sets_errno) {
  // Cleared first so that the 48, "Out of memory" in the strerror rows, can only come from this
  // malloc.
  errno = 0;
  EXPECT_TRUE(malloc(0x7FFFFFF0u) == nullptr);
  EXPECT_EQ(errno, 48);
}

// The translator wraps long parameter lists; the module chain must still build such functions.
__attribute__((noinline)) static int32_t ten_arguments(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                                       int32_t f, int32_t g, int32_t h, int32_t i, int32_t j) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j;
}

TEST(start, calls_with_many_arguments) {
  // Volatile keeps the arguments from being folded to constants; the weights 1 to 10 sum to 55, so
  // a lost argument changes the result.
  volatile int32_t one = 1;
  EXPECT_EQ(ten_arguments(one, one, one, one, one, one, one, one, one, one), 55);
}
