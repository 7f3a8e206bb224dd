// Signature adapters: the bit rules of their argument and result passing, the generated
// adapters of callees not built yet, their places in the guest symbol table, and calls by name.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/adapter_call.h"
#include "port/runtime/call_by_name.h"
#include "game/flow/work.h"
#include "tests/module/framework/module_test.h"

namespace {

uint32_t f32_bits(float f) {
  uint32_t b;
  memcpy(&b, &f, 4);
  return b;
}
uint64_t i64_echo(int64_t v) { return static_cast<uint64_t>(v); }
int32_t i32_echo(int32_t v) { return v; }
int32_t u8_echo(uint8_t v) { return v; }
int32_t s16_echo(int16_t v) { return v; }
float f32_one() { return 1.0f; }
uint8_t u8_200() { return 200; }
int8_t s8_minus_one() { return -1; }
int64_t i64_big() { return 0x1234567887654321ll; }
uint32_t third_of(int32_t, int32_t, int32_t c) { return static_cast<uint32_t>(c); }
int32_t void_calls;
void counts() { void_calls++; }
uint32_t deref(const uint32_t* p) { return *p; }
uint32_t f64_high(double d) {
  uint64_t b;
  memcpy(&b, &d, 8);
  return static_cast<uint32_t>(b >> 32);
}

const port_hole_entry* hole_named(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return &port_holes[i];
  }
  return nullptr;
}

}  // namespace

TEST(adapters, arguments_keep_their_bits) {
  EXPECT_EQ(port_adapter_call<int32_t>(&f32_bits, int32_t{0x3f800000}), 0x3f800000);  // i32 -> f32 reinterpreted
  EXPECT_EQ(port_adapter_call<int32_t>(&f32_bits, int32_t{0x7fc00001}), 0x7fc00001);  // a NaN payload survives
  EXPECT_EQ(port_adapter_call<int32_t>(&i32_echo, int64_t{0x123456789}), 0x23456789);  // narrowed to the low bits
  EXPECT_EQ(port_adapter_call<int64_t>(&i64_echo, int32_t{-2}), int64_t{-2});          // widened with the sign
  EXPECT_EQ(port_adapter_call<int32_t>(&u8_echo, int32_t{0x1ff}), 0xff);
  EXPECT_EQ(port_adapter_call<int32_t>(&s16_echo, int32_t{0x18000}), -32768);
  EXPECT_EQ(port_adapter_call<int32_t>(&f64_high, int64_t{0x4000000000000000}), 0x40000000);  // i64 -> f64 reinterpreted
  uint32_t word = 0xCAFEF00D;
  int32_t address = static_cast<int32_t>(reinterpret_cast<uintptr_t>(&word));
  EXPECT_EQ(static_cast<uint32_t>(port_adapter_call<int32_t>(&deref, address)), 0xCAFEF00Du);  // i32 -> pointer
}

TEST(adapters, missing_arguments_are_zero_and_extra_ones_dropped) {
  EXPECT_EQ(port_adapter_call<int32_t>(&third_of, int32_t{7}), 0);
  EXPECT_EQ(port_adapter_call<int32_t>(&third_of, int32_t{7}, int32_t{8}, int32_t{9}), 9);
  EXPECT_EQ(port_adapter_call<int32_t>(&i32_echo, int32_t{5}, int32_t{6}), 5);
}

TEST(adapters, results_keep_their_bits_and_void_gives_zero) {
  EXPECT_EQ(port_adapter_call<int32_t>(&f32_one), 0x3f800000);
  EXPECT_EQ(port_adapter_call<int32_t>(&u8_200), 200);
  EXPECT_EQ(port_adapter_call<int32_t>(&s8_minus_one), -1);
  EXPECT_EQ(port_adapter_call<int32_t>(&i64_big), static_cast<int32_t>(0x87654321u));
  int32_t before = void_calls;
  EXPECT_EQ(port_adapter_call<int32_t>(&counts), 0);
  EXPECT_EQ(void_calls, before + 1);
}

TEST(adapters, a_built_callee_is_reached_with_the_integer_it_is_given) {
  Work_chain_init(3);
  WORK* w = Pull_work(nullptr, 3, 1);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(tk_eff_release__as_i32_i32(static_cast<int32_t>(port_addr(w))), 0);
  EXPECT_FALSE(work_linked(w));
}

TEST(adapters, every_adapter_is_in_the_guest_symbol_table) {
  struct row { const char* name; uint32_t slot; };
  const row rows[] = {
      {"Push_work__as_i32_i32", port_slot_of(&Push_work__as_i32_i32)},
      {"Push_hitck__as_i32_i32", port_slot_of(&Push_hitck__as_i32_i32)},
      {"CS_InitLoad__as__i32", port_slot_of(&CS_InitLoad__as__i32)},
      {"SysTransReset__as__i32", port_slot_of(&SysTransReset__as__i32)},
      {"Main_Loop__as__i32", port_slot_of(&Main_Loop__as__i32)},
      {"LoadTask__as__i32", port_slot_of(&LoadTask__as__i32)},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    EXPECT_NE(r.slot, 0u);
    EXPECT_EQ(port_function_slot(r.name), r.slot);
  }
}

TEST(by_name, a_listed_function_is_called_and_a_missing_one_is_a_hole) {
  port_named<int32_t(int32_t)> upper{"ToUpper"};
  EXPECT_EQ(upper('q'), 'Q');
  EXPECT_TRUE(upper.present());
  port_named<int32_t(int32_t)> missing{"by_name_test_missing"};
  EXPECT_FALSE(missing.present());
  EXPECT_EQ(missing(5), 0);
  EXPECT_EQ(missing(5), 0);
  const port_hole_entry* h = hole_named("by_name_test_missing");
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(h->calls, 2u);
  // Data symbols are not functions.
  EXPECT_EQ(port_function_slot("flWidth"), 0u);
  EXPECT_EQ(port_data_symbol_address("flWidth"), port_data_addr_flWidth);
}

namespace {
struct text_call {
  uint32_t text;
  float x, y, z;
  int32_t calls;
} seen_text;
int32_t record_text(uint32_t text, float x, float y, float z) {
  seen_text = {text, x, y, z, seen_text.calls + 1};
  return 7;
}
float mixed_float;
int32_t mixed_int, mixed_int2;
void record_mixed(int32_t a, float f, int32_t b) {
  mixed_int = a;
  mixed_float = f;
  mixed_int2 = b;
}
}  // namespace

TEST(adapters, arguments_reach_parameters_by_register_class) {
  // Declared as (x, y, depth, text): the text is the first integer, the floats keep their order.
  EXPECT_EQ(port_adapter_call_by_class<int32_t>(&record_text, 1.5f, 2.5f, 3.5f, int32_t{0x1000}), 7);
  EXPECT_EQ(seen_text.text, 0x1000u);
  EXPECT_EQ(f32_bits(seen_text.x), f32_bits(1.5f));
  EXPECT_EQ(f32_bits(seen_text.y), f32_bits(2.5f));
  EXPECT_EQ(f32_bits(seen_text.z), f32_bits(3.5f));
  // A float argument never lands in an integer parameter: the second integer is missing, so 0.
  port_adapter_call_by_class<void>(&record_mixed, 4.0f, int32_t{9});
  EXPECT_EQ(mixed_int, 9);
  EXPECT_EQ(f32_bits(mixed_float), f32_bits(4.0f));
  EXPECT_EQ(mixed_int2, 0);
  // Where the orders agree it is the positional call.
  port_adapter_call_by_class<void>(&record_mixed, int32_t{1}, 2.0f, int32_t{3}, int32_t{99});
  EXPECT_EQ(mixed_int, 1);
  EXPECT_EQ(mixed_int2, 3);
  // The generated adapter of the font's text call takes this route and is in the symbol table.
  EXPECT_TRUE(port_function_slot("nfDisp__as_f32f32f32i32_void") != 0);
}
