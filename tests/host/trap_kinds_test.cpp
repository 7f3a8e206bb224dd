/*
 * Checks the two steps that turn a runtime trap into a message: the runtime's constant becomes a
 * host code, and that code selects a fixed text.
 */
#include <gtest/gtest.h>

#include "host/guest_runtime.h"
#include "wasm-rt.h"

TEST(TrapKinds, RuntimeCodesMapByMeaning) {
  struct row { int runtime; uint32_t code; const char* text; };
  // Codes 7 and 9 are absent because no runtime constant here maps to them; the next test looks
  // them up directly.
  const row rows[] = {
      {WASM_RT_TRAP_OOB, 1, "Out-of-bounds access in linear memory or a table"},
      {WASM_RT_TRAP_INT_OVERFLOW, 2, "Integer overflow on divide or truncation"},
      {WASM_RT_TRAP_DIV_BY_ZERO, 3, "Integer divide by zero"},
      {WASM_RT_TRAP_INVALID_CONVERSION, 4, "Conversion from NaN to integer"},
      {WASM_RT_TRAP_UNREACHABLE, 5, "Unreachable instruction executed"},
      {WASM_RT_TRAP_CALL_INDIRECT, 6, "Invalid call_indirect or return_call_indirect"},
      {WASM_RT_TRAP_UNCAUGHT_EXCEPTION, 8, "Uncaught exception"},
      {WASM_RT_TRAP_EXHAUSTION, 10, "Call stack exhausted"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(host_trap_code_from_runtime(r.runtime), r.code) << r.text;
    EXPECT_STREQ(host_trap_description(r.code), r.text);
  }
}

TEST(TrapKinds, CodesWithoutRuntimeCounterpartKeepTheirTexts) {
  EXPECT_STREQ(host_trap_description(7), "Null reference");
  EXPECT_STREQ(host_trap_description(9), "Unaligned atomic memory access");
  // 0 and 11 sit just outside the valid codes 1 to 10, so both ends must yield the fallback text.
  EXPECT_STREQ(host_trap_description(0), "invalid trap code");
  EXPECT_STREQ(host_trap_description(11), "invalid trap code");
}
