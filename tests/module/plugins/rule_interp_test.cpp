// Rule modules run: the numeric semantics bit for bit, control and memory at their edges, the
// limits, the calls between a module and the game, and every trap message. Traps are checked in
// process through the start-code path (where a trap unwinds and leaves its message) and, one row
// a message, as a subprocess through the scenario below (the "[rules]" line and exit 134).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/fileio/console_file.h"
#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_call_costs.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_hook_call.h"
#include "port/plugins/rule_host.h"
#include "port/hal/gpu_frame.h"
#include "port/records/work.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/rule_module_builder.h"
#include "tests/module/plugins/start_code_run.h"

using rule_builder::bytes;
using rule_builder::module;

extern "C" char __data_end[];

namespace {

constexpr uint8_t END = 0x0B, LOCAL_GET = 0x20, CALL = 0x10, I32_CONST = 0x41;
// The hostile rows' modules carry a 100,000-target br_table.
uint8_t file[1 << 18];

// A function that opens a console path, which the game reaches through a pointer rule code
// plants (the frame's transfer list): rule code may reach no host file, whatever game function it
// goes through.
void open_console_path() { sceOpen("host:/tmp/vexa_rule_refused", 0x0201); }  // write, create
// The same way to the waits for a frame.
void wait_for_vsync() { port_wait_vsync(); }
void flip_frame() { flFlip(); }

// Rule code that plants F in the frame's transfer list and runs the transfer.
uint32_t transfers_to(module& b, uint64_t* a, void (*f)()) {
  uint32_t set = b.import_function("env", "GameTransSet", b.type("i:v"));
  uint32_t trans = b.import_function("env", "GameTrans", b.type(":v"));
  game_trans_num = 0;
  *a = port_slot_of(f);
  return b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, CALL).leb(set).u8(CALL).leb(trans).u8(END));
}

pw_module* load(const module& b, char* message = nullptr) {
  uint32_t n = b.build(file, sizeof file);
  pw_host host = port_rules_host();
  char local[256];
  char* msg = message ? message : local;
  pw_module* m = nullptr;
  guarded_load_run([&] { m = pw_load(file, n, &host, port_rules_stack_size, msg, 256); });
  if (!message && !m) EXPECT_STREQ(msg, "");
  return m;
}

uint64_t f32b(float f) {
  uint32_t b;
  memcpy(&b, &f, 4);
  return b;
}
uint64_t f64b(double d) {
  uint64_t b;
  memcpy(&b, &d, 8);
  return b;
}

// A run whose traps unwind (as the start code's do): the result, or the trap message.
struct outcome {
  uint64_t value;
  const char* trap;
};
outcome run(pw_module* m, uint32_t function, uint64_t a = 0, uint64_t b = 0) {
  uint64_t frame[2] = {a, b};
  m->trapped = 0;
  uint64_t* top = m->value_top;
  uint32_t labels = m->label_count, depth = m->depth;
  uint64_t v = 0;
  start_code_run([&] { v = static_cast<uint64_t>(pw_call(m, function, frame)); });
  if (m->trapped) {
    m->label_count = labels;
    m->depth = depth;
    return {0, m->trap_message};
  }
  EXPECT_TRUE(m->value_top == top);
  EXPECT_EQ(m->label_count, labels);
  EXPECT_EQ(m->depth, depth);
  return {v, nullptr};
}

// ---- Numeric semantics ----

enum : uint8_t { exact, quiet32, quiet64 };
struct numeric_row {
  uint16_t op;  // 0xFC00 + n for the prefixed forms
  const char* type;
  uint64_t a, b;
  uint64_t want;
  uint8_t check;
};

const float f2_127 = 1.7014118346046923e38f;
const uint64_t nan32p = 0x7FA00001, nan64p = 0x7FF4000000000001ull;  // signalling, with payloads
const uint64_t m32 = 0x80000000u, m64 = 0x8000000000000000ull;

const numeric_row numeric[] = {
    // i32 tests and comparisons.
    {0x45, "i:i", 0, 0, 1}, {0x45, "i:i", m32, 0, 0}, {0x46, "ii:i", 7, 7, 1}, {0x47, "ii:i", 7, 7, 0},
    {0x48, "ii:i", 0xFFFFFFFF, 0, 1}, {0x49, "ii:i", 0xFFFFFFFF, 0, 0}, {0x4A, "ii:i", 0, 0xFFFFFFFF, 1},
    {0x4B, "ii:i", 0, 0xFFFFFFFF, 0}, {0x4C, "ii:i", m32, m32, 1}, {0x4D, "ii:i", 1, 0, 0},
    {0x4E, "ii:i", 0xFFFFFFFF, 0, 0}, {0x4F, "ii:i", 0xFFFFFFFF, 0, 1},
    // i64 tests and comparisons.
    {0x50, "I:i", 0, 0, 1}, {0x50, "I:i", 1ull << 40, 0, 0}, {0x51, "II:i", 1ull << 40, 1, 0},
    {0x52, "II:i", 1ull << 40, 1, 1}, {0x53, "II:i", ~0ull, 0, 1}, {0x54, "II:i", ~0ull, 0, 0},
    {0x55, "II:i", 0, ~0ull, 1}, {0x56, "II:i", 0, ~0ull, 0}, {0x57, "II:i", m64, m64, 1},
    {0x58, "II:i", 1, 0, 0}, {0x59, "II:i", ~0ull, 0, 0}, {0x5A, "II:i", ~0ull, 0, 1},
    // Float comparisons: false with a NaN, except ne; -0 equals +0.
    {0x5B, "ff:i", nan32p, nan32p, 0}, {0x5B, "ff:i", m32, 0, 1}, {0x5C, "ff:i", nan32p, nan32p, 1},
    {0x5D, "ff:i", m32, 0, 0}, {0x5E, "ff:i", nan32p, 0, 0}, {0x5F, "ff:i", nan32p, 0, 0},
    {0x60, "ff:i", f32b(2), f32b(1), 1}, {0x61, "FF:i", nan64p, nan64p, 0}, {0x62, "FF:i", nan64p, 0, 1},
    {0x63, "FF:i", f64b(-1), f64b(1), 1}, {0x64, "FF:i", nan64p, 0, 0}, {0x65, "FF:i", m64, 0, 1},
    {0x66, "FF:i", 0, nan64p, 0},
    // i32 arithmetic.
    {0x67, "i:i", 0, 0, 32}, {0x67, "i:i", 0xFFFFFFFF, 0, 0}, {0x68, "i:i", 0, 0, 32},
    {0x68, "i:i", 0xFFFFFFFF, 0, 0}, {0x69, "i:i", 0, 0, 0}, {0x69, "i:i", 0xFFFFFFFF, 0, 32},
    {0x6A, "ii:i", 0xFFFFFFFF, 1, 0}, {0x6B, "ii:i", 0, 1, 0xFFFFFFFF}, {0x6C, "ii:i", 0x10001, 0x10001, 0x20001},
    {0x6D, "ii:i", 0xFFFFFFF9, 2, 0xFFFFFFFD}, {0x6E, "ii:i", 0xFFFFFFFE, 2, 0x7FFFFFFF},
    {0x6F, "ii:i", m32, 0xFFFFFFFF, 0}, {0x6F, "ii:i", 0xFFFFFFF9, 2, 0xFFFFFFFF}, {0x70, "ii:i", 7, 3, 1},
    {0x71, "ii:i", 0xF0F0, 0xFF00, 0xF000}, {0x72, "ii:i", 0xF0F0, 0xFF00, 0xFFF0},
    {0x73, "ii:i", 0xF0F0, 0xFF00, 0x0FF0}, {0x74, "ii:i", 1, 33, 2}, {0x75, "ii:i", m32, 31, 0xFFFFFFFF},
    {0x76, "ii:i", m32, 63, 1}, {0x77, "ii:i", 0x80000001, 1, 3}, {0x78, "ii:i", 1, 33, m32},
    // i64 arithmetic.
    {0x79, "I:I", 0, 0, 64}, {0x79, "I:I", ~0ull, 0, 0}, {0x7A, "I:I", 0, 0, 64}, {0x7A, "I:I", ~0ull, 0, 0},
    {0x7B, "I:I", 0, 0, 0}, {0x7B, "I:I", ~0ull, 0, 64}, {0x7C, "II:I", ~0ull, 1, 0}, {0x7D, "II:I", 0, 1, ~0ull},
    {0x7E, "II:I", 1ull << 32, 1ull << 32, 0}, {0x7F, "II:I", static_cast<uint64_t>(-7), 2, static_cast<uint64_t>(-3)},
    {0x80, "II:I", ~0ull, 2, ~0ull >> 1}, {0x81, "II:I", m64, ~0ull, 0},
    {0x81, "II:I", static_cast<uint64_t>(-7), 2, ~0ull}, {0x82, "II:I", 7, 3, 1},
    {0x83, "II:I", 0xF0F0, 0xFF00, 0xF000}, {0x84, "II:I", 0xF0F0, 0xFF00, 0xFFF0},
    {0x85, "II:I", 0xF0F0, 0xFF00, 0x0FF0}, {0x86, "II:I", 1, 65, 2}, {0x87, "II:I", m64, 63, ~0ull},
    {0x88, "II:I", m64, 127, 1}, {0x89, "II:I", m64 | 1, 1, 3}, {0x8A, "II:I", 1, 65, m64},
    // f32: the sign bit alone for abs, neg and copysign, payloads kept.
    {0x8B, "f:f", 0xFFC00001, 0, 0x7FC00001}, {0x8C, "f:f", 0x7FC00001, 0, 0xFFC00001},
    {0x8C, "f:f", nan32p, 0, nan32p | m32}, {0x8D, "f:f", f32b(-0.5f), 0, m32}, {0x8E, "f:f", f32b(-0.5f), 0, f32b(-1)},
    {0x8F, "f:f", f32b(-1.5f), 0, f32b(-1)}, {0x90, "f:f", f32b(2.5f), 0, f32b(2)}, {0x90, "f:f", f32b(3.5f), 0, f32b(4)},
    {0x90, "f:f", f32b(-0.5f), 0, m32}, {0x91, "f:f", f32b(4), 0, f32b(2)}, {0x91, "f:f", f32b(-1), 0, 0, quiet32},
    {0x8D, "f:f", nan32p, 0, 0, quiet32},
    // 1 + 2^-24 ties to even (1); 2^-126 halved is subnormal; 2^127 * 4 overflows.
    {0x92, "ff:f", f32b(1), f32b(5.9604645e-8f), f32b(1)}, {0x93, "ff:f", 0, 0, 0}, {0x93, "ff:f", m32, 0, m32},
    {0x94, "ff:f", f32b(f2_127), f32b(4), 0x7F800000}, {0x94, "ff:f", 0x00800000, f32b(0.5f), 0x00400000},
    {0x95, "ff:f", f32b(1), m32, 0xFF800000}, {0x95, "ff:f", 0, 0, 0, quiet32},
    {0x92, "ff:f", nan32p, f32b(1), 0, quiet32},
    {0x96, "ff:f", m32, 0, m32}, {0x96, "ff:f", 0, m32, m32}, {0x96, "ff:f", f32b(1), nan32p, 0, quiet32},
    {0x97, "ff:f", m32, 0, 0}, {0x97, "ff:f", nan32p, f32b(1), 0, quiet32}, {0x97, "ff:f", f32b(-2), f32b(1), f32b(1)},
    {0x98, "ff:f", 0x7FC00001, f32b(-1), 0xFFC00001}, {0x98, "ff:f", f32b(-3), 0, f32b(3)},
    // f64.
    {0x99, "F:F", nan64p | m64, 0, nan64p}, {0x9A, "F:F", nan64p, 0, nan64p | m64}, {0x9B, "F:F", f64b(-0.5), 0, m64},
    {0x9C, "F:F", f64b(-0.5), 0, f64b(-1)}, {0x9D, "F:F", f64b(-1.5), 0, f64b(-1)}, {0x9E, "F:F", f64b(2.5), 0, f64b(2)},
    {0x9E, "F:F", f64b(-0.5), 0, m64}, {0x9F, "F:F", f64b(-1), 0, 0, quiet64}, {0x9F, "F:F", f64b(9), 0, f64b(3)},
    {0xA0, "FF:F", f64b(1), f64b(1.1102230246251565e-16), f64b(1)}, {0xA1, "FF:F", m64, 0, m64},
    {0xA2, "FF:F", f64b(1e308), f64b(10), 0x7FF0000000000000ull}, {0xA2, "FF:F", 0x0010000000000000ull, f64b(0.5), 0x0008000000000000ull},
    {0xA3, "FF:F", 0, 0, 0, quiet64}, {0xA4, "FF:F", m64, 0, m64}, {0xA4, "FF:F", nan64p, 0, 0, quiet64},
    {0xA5, "FF:F", m64, 0, 0}, {0xA5, "FF:F", 0, nan64p, 0, quiet64}, {0xA6, "FF:F", nan64p, m64, nan64p | m64},
    // Conversions.
    {0xA7, "I:i", 0x100000005ull, 0, 5}, {0xA8, "f:i", f32b(-1.5f), 0, 0xFFFFFFFF}, {0xA8, "f:i", f32b(-2147483648.0f), 0, m32},
    {0xA9, "f:i", f32b(-0.9f), 0, 0}, {0xA9, "f:i", f32b(4294967040.0f), 0, 0xFFFFFF00},
    {0xAA, "F:i", f64b(-2147483648.9), 0, m32}, {0xAA, "F:i", f64b(2147483647.9), 0, 0x7FFFFFFF},
    {0xAB, "F:i", f64b(4294967295.9), 0, 0xFFFFFFFF}, {0xAB, "F:i", f64b(-0.9), 0, 0},
    {0xAC, "i:I", m32, 0, 0xFFFFFFFF80000000ull}, {0xAD, "i:I", m32, 0, m32},
    {0xAE, "f:I", f32b(-9223372036854775808.0f), 0, m64}, {0xAF, "f:I", f32b(9223372036854775808.0f), 0, m64},
    {0xAF, "f:I", f32b(-0.9f), 0, 0}, {0xB0, "F:I", f64b(-9223372036854775808.0), 0, m64},
    {0xB0, "F:I", f64b(9223372036854774784.0), 0, 0x7FFFFFFFFFFFFC00ull}, {0xB1, "F:I", f64b(18446744073709549568.0), 0, 0xFFFFFFFFFFFFF800ull},
    // 2^24 + 1 and 2^53 + 1 round to even.
    {0xB2, "i:f", 16777217, 0, 0x4B800000}, {0xB3, "i:f", 0xFFFFFFFF, 0, 0x4F800000},
    {0xB4, "I:f", (1ull << 53) + 1, 0, 0x5A000000}, {0xB5, "I:f", ~0ull, 0, 0x5F800000},
    {0xB6, "F:f", f64b(1.0000000596046448), 0, f32b(1)}, {0xB6, "F:f", f64b(1.7976931348623157e308), 0, 0x7F800000},
    {0xB6, "F:f", f64b(1e-46), 0, 0}, {0xB6, "F:f", nan64p, 0, 0, quiet32},
    {0xB7, "i:F", 0xFFFFFFFF, 0, f64b(-1)}, {0xB8, "i:F", 0xFFFFFFFF, 0, f64b(4294967295.0)},
    {0xB9, "I:F", (1ull << 53) + 1, 0, 0x4340000000000000ull}, {0xBA, "I:F", ~0ull, 0, 0x43F0000000000000ull},
    {0xBB, "f:F", f32b(1.5f), 0, f64b(1.5)}, {0xBB, "f:F", 0x00000001, 0, f64b(1.401298464324817e-45)},
    {0xBB, "f:F", nan32p, 0, 0, quiet64},
    // Reinterpretations keep every bit, a signalling NaN's too.
    {0xBC, "f:i", nan32p, 0, nan32p}, {0xBD, "F:I", nan64p, 0, nan64p}, {0xBE, "i:f", nan32p, 0, nan32p},
    {0xBF, "I:F", nan64p, 0, nan64p},
    {0xC0, "i:i", 0x80, 0, 0xFFFFFF80}, {0xC0, "i:i", 0x17F, 0, 0x7F}, {0xC1, "i:i", 0x8000, 0, 0xFFFF8000},
    {0xC2, "I:I", 0x80, 0, ~0ull << 7}, {0xC3, "I:I", 0x8000, 0, ~0ull << 15},
    {0xC4, "I:I", 0x180000000ull, 0, 0xFFFFFFFF80000000ull},
    // Saturating truncations.
    {0xFC00, "f:i", f32b(2147483648.0f), 0, 0x7FFFFFFF}, {0xFC00, "f:i", nan32p, 0, 0},
    {0xFC00, "f:i", 0xFF800000, 0, m32}, {0xFC01, "f:i", f32b(-1.5f), 0, 0}, {0xFC01, "f:i", f32b(4294967296.0f), 0, 0xFFFFFFFF},
    {0xFC02, "F:i", f64b(-2147483649.0), 0, m32}, {0xFC02, "F:i", f64b(-2147483648.9), 0, m32},
    {0xFC03, "F:i", f64b(4294967296.0), 0, 0xFFFFFFFF}, {0xFC03, "F:i", nan64p, 0, 0},
    {0xFC04, "f:I", f32b(9223372036854775808.0f), 0, ~0ull >> 1}, {0xFC05, "f:I", 0x7F800000, 0, ~0ull},
    {0xFC06, "F:I", 0xFFF0000000000000ull, 0, m64}, {0xFC07, "F:I", f64b(-1), 0, 0}, {0xFC07, "F:I", f64b(3.9), 0, 3},
};

// One function per row: its parameters, the instruction, end.
uint32_t op_function(module& b, const char* type, uint16_t op) {
  bytes code;
  for (const char* p = type; *p != ':'; p++) code.u8(LOCAL_GET).u8(static_cast<uint32_t>(p - type));
  if (op >= 0xFC00) {
    code.u8(0xFC).u8(op & 0xFF);
  } else {
    code.u8(op);
  }
  code.u8(END);
  return b.function(b.type(type), code);
}

TEST(RuleInterp, NumericSemantics) {
  static module b;
  b = module();
  uint32_t first = 0;
  for (uint32_t i = 0; i < sizeof numeric / sizeof numeric[0]; i++) {
    uint32_t f = op_function(b, numeric[i].type, numeric[i].op);
    if (i == 0) first = f;
  }
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  for (uint32_t i = 0; i < sizeof numeric / sizeof numeric[0]; i++) {
    const numeric_row& r = numeric[i];
    CASE("row", i);
    outcome o = run(m, first + i, r.a, r.b);
    EXPECT_TRUE(o.trap == nullptr);
    if (r.check == quiet32) {
      EXPECT_TRUE((o.value & 0x7FC00000u) == 0x7FC00000u && (o.value >> 32) == 0);
    } else if (r.check == quiet64) {
      EXPECT_TRUE((o.value & 0x7FF8000000000000ull) == 0x7FF8000000000000ull);
    } else {
      EXPECT_EQ(o.value, r.want);
    }
  }
  CASE(nullptr, 0);
  pw_free(m);
}

// i32.const in every length of its encoding, at the edges of each length and of the sign.
TEST(RuleInterp, ConstantEncodings) {
  static module b;
  b = module();
  static const int32_t values[] = {0, 1, -1, 63, -64, 64, -65, 8191, -8192, 8192, -8193, 1048575, -1048576,
                                   1048576, -1048577, 134217727, -134217728, 134217728, -134217729, 0x7FFFFFFF,
                                   INT32_MIN, 0x12345678, -0x12345678};
  uint32_t first = 0;
  for (uint32_t i = 0; i < sizeof values / sizeof values[0]; i++) {
    uint32_t f = b.function(b.type(":i"), bytes().u8(I32_CONST).sleb(values[i]).u8(END));
    if (i == 0) first = f;
  }
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  for (uint32_t i = 0; i < sizeof values / sizeof values[0]; i++) {
    CASE("value", values[i]);
    outcome o = run(m, first + i);
    EXPECT_TRUE(o.trap == nullptr);
    EXPECT_EQ(o.value, static_cast<uint64_t>(static_cast<uint32_t>(values[i])));
  }
  CASE(nullptr, 0);
  pw_free(m);
}

// ---- Traps, shared with the subprocess scenario ----

// Builds the case's module and names the function to run and its arguments.
struct trap_row {
  const char* name;
  const char* message;
  uint32_t (*make)(module& b, uint64_t* a, uint64_t* c);
  // What memory holds after the trap, where the row says.
  bool (*memory_after)(const pw_module* m);
};

uint32_t unary(module& b, const char* type, uint16_t op) { return op_function(b, type, op); }

// f(n): n > 0 ? f(n - 1) : 0, through blocks of its own when `blocks` is set.
uint32_t recursive(module& b, uint32_t blocks) {
  bytes code;
  for (uint32_t i = 0; i < blocks; i++) code.raw(0x02, 0x40);
  uint32_t self = b.import_functions + b.defined;
  code.raw(LOCAL_GET, 0, 0x04, 0x40, LOCAL_GET, 0, I32_CONST, 1, 0x6B, CALL).leb(self);
  code.raw(0x05, 0x02, 0x40, END, END);
  for (uint32_t i = 0; i < blocks; i++) code.u8(END);
  code.u8(END);
  return b.function(b.type("i:v"), code);
}

// An endless loop over the module's own stack block, one bulk operation a round: memory.fill of
// the whole block with 0x5A, or memory.copy of its first half onto its second.
uint32_t bulk_loop(module& b, uint8_t sub) {
  b.import_global("env", "__stack_pointer", 0x7F, 1);
  constexpr int32_t size = static_cast<int32_t>(port_rules_stack_size);
  bytes code;
  code.raw(0x03, 0x40, 0x23, 0, I32_CONST).sleb(-size).u8(0x6A);  // the block's start
  if (sub == 11) {
    code.raw(I32_CONST).sleb(0x5A).u8(I32_CONST).sleb(size).raw(0xFC, 11, 0);
  } else {
    code.raw(I32_CONST).sleb(size / 2).raw(0x6A, 0x23, 0, I32_CONST).sleb(-size).raw(0x6A, I32_CONST).sleb(size / 2);
    code.raw(0xFC, 10, 0, 0);
  }
  code.raw(0x0C, 0, END, END);
  return b.function(b.type(":v"), code);
}

bool block_filled(const pw_module* m) {
  const uint8_t* block = port_at<uint8_t>(m->stack_block);
  return block[0] == 0x5A && block[m->stack_size - 1] == 0x5A;
}

// The game routines' rows: an endless loop of calls into the game, the finished calls counted in
// `rounds`. The clock stands still, so that only the units end a loop, or moves a millisecond a
// reading, so that the time limit ends a loop the units would let run.
uint32_t rounds;
constexpr int64_t clock_stopped = -1, clock_of_milliseconds = 1000000;

// loop { ARGS; call f; drop the result if any; rounds++ }
uint32_t game_call_loop(module& b, const char* field, const char* type, const bytes& args) {
  rounds = 0;
  uint32_t f = b.import_function("env", field, b.type(type));
  bytes code;
  code.raw(0x03, 0x40).put(args).u8(CALL).leb(f);
  if (strchr(type, ':')[1] != 'v') code.u8(0x1A);
  int32_t counter = static_cast<int32_t>(port_addr(&rounds));
  code.u8(I32_CONST).sleb(counter).u8(I32_CONST).sleb(counter).raw(0x28, 2, 0, I32_CONST, 1, 0x6A, 0x36, 2, 0);
  code.raw(0x0C, 0, END, END);
  return b.function(b.type(":v"), code);
}

// 16 MiB of the test's own, which the fills and copies of the rows below go over.
constexpr uint32_t big_size = 16u << 20;
int32_t big_block() {
  static void* block = malloc(big_size);
  return static_cast<int32_t>(port_addr(block));
}

// f(n): n > 0 ? (f(n - 1), f(n - 1)) : nothing; 2^n calls, never deeper than n.
uint32_t wide_recursion(module& b) {
  uint32_t self = b.import_functions + b.defined;
  bytes code;
  code.raw(LOCAL_GET, 0, 0x04, 0x40, LOCAL_GET, 0, I32_CONST, 1, 0x6B, CALL).leb(self);
  code.raw(LOCAL_GET, 0, I32_CONST, 1, 0x6B, CALL).leb(self).raw(END, END);
  return b.function(b.type("i:v"), code);
}

// An endless loop calling a function of 8,000 nops: each call's own code is charged.
uint32_t long_calls(module& b) {
  bytes nops;
  for (uint32_t i = 0; i < 8000; i++) nops.u8(0x01);
  nops.u8(END);
  uint32_t callee = b.function(b.type(":v"), nops);
  return b.function(b.type(":v"), bytes().raw(0x03, 0x40, CALL).leb(callee).raw(0x0C, 0, END, END));
}

uint32_t calls_slot(module& b, const char* type, uint32_t slot_arg_count) {
  // call_indirect of the type with the slot in the last parameter, through the game's table
  // when the module has none of its own.
  if (!b.present[rule_builder::table_s] && !b.present[rule_builder::import_s]) b.import_table(0);
  bytes code;
  for (uint32_t i = 0; i <= slot_arg_count; i++) code.raw(LOCAL_GET, i);
  uint32_t t = b.type(type);
  code.u8(0x11).leb(t).u8(0);
  if (strchr(type, ':')[1] != 'v') code.u8(0x1A);
  code.u8(END);
  char outer[24];
  snprintf(outer, sizeof outer, "%.*si:v", static_cast<int>(strchr(type, ':') - type), type);
  return b.function(b.type(outer), code);
}

const trap_row traps[] = {
    {"div_zero", "integer divide by zero", [](module& b, uint64_t* a, uint64_t* c) {
       *a = 1, *c = 0;
       return unary(b, "II:I", 0x80);
     }},
    {"div_overflow", "integer overflow", [](module& b, uint64_t* a, uint64_t* c) {
       *a = 0x80000000u, *c = 0xFFFFFFFFu;
       return unary(b, "ii:i", 0x6D);
     }},
    {"trunc_overflow", "integer overflow", [](module& b, uint64_t* a, uint64_t*) {
       *a = f32b(2147483648.0f);
       return unary(b, "f:i", 0xA8);
     }},
    {"trunc_low_edge", "integer overflow", [](module& b, uint64_t* a, uint64_t*) {
       *a = f64b(-2147483649.0);
       return unary(b, "F:i", 0xAA);
     }},
    {"trunc_unsigned_edge", "integer overflow", [](module& b, uint64_t* a, uint64_t*) {
       *a = f64b(18446744073709551616.0);
       return unary(b, "F:I", 0xB1);
     }},
    {"trunc_nan", "invalid conversion to integer", [](module& b, uint64_t* a, uint64_t*) {
       *a = 0x7FC00000;
       return unary(b, "f:i", 0xA8);
     }},
    {"unreachable", "unreachable executed",
     [](module& b, uint64_t*, uint64_t*) { return b.function(b.type(":v"), bytes().raw(0x00, END)); }},
    {"load_out_of_bounds", "memory access out of bounds", [](module& b, uint64_t* a, uint64_t*) {
       *a = port_rules_memory_size() - 3;
       return b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, 0x28, 2, 0, END));
     }},
    {"offset_out_of_bounds", "memory access out of bounds", [](module& b, uint64_t* a, uint64_t*) {
       *a = 0xFFFFFFFF;
       return b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, 0x2D, 0, 1, END));
     }},
    {"copy_out_of_bounds", "memory access out of bounds", [](module& b, uint64_t* a, uint64_t*) {
       *a = port_rules_memory_size() + 1;
       return b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0, 0xFC, 10, 0, 0, END));
     }},
    {"init_out_of_bounds", "memory.init out of bounds", [](module& b, uint64_t*, uint64_t*) {
       b.in(rule_builder::data_s).raw(1, 2, 'a', 'b');
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 0, I32_CONST, 1, I32_CONST, 2, 0xFC, 8, 0, 0, END));
     }},
    {"table_get", "unsupported instruction", [](module& b, uint64_t*, uint64_t*) {
       b.in(rule_builder::table_s).raw(0x70, 0, 1);
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 0, 0x25, 0, 0x1A, END));
     }},
    {"null_entry", "indirect call to a null table entry", [](module& b, uint64_t* a, uint64_t*) {
       b.in(rule_builder::table_s).raw(0x70, 0, 2);
       *a = pw_table_base + 1;
       return calls_slot(b, ":v", 0);
     }},
    {"type_mismatch", "indirect call type mismatch", [](module& b, uint64_t* a, uint64_t*) {
       b.in(rule_builder::table_s).raw(0x70, 0, 1);
       uint32_t callee = b.function(b.type("i:v"), bytes().raw(END));
       b.in(rule_builder::element_s).raw(0, I32_CONST).sleb(static_cast<int32_t>(pw_table_base)).raw(END, 1).leb(callee);
       *a = pw_table_base;
       return calls_slot(b, ":v", 0);
     }},
    {"depth", "call stack exhausted", [](module& b, uint64_t* a, uint64_t*) {
       *a = pw_max_depth;  // 513 frames
       return recursive(b, 0);
     }},
    {"labels", "label stack exhausted", [](module& b, uint64_t* a, uint64_t*) {
       // 64 labels a level (the function's, 62 blocks, the if's): the 256th level enters with
       // 16,320 in use and fills the stack; the block in its else is one too many.
       *a = 255;
       return recursive(b, 62);
     }},
    {"endless", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) {
       return b.function(b.type(":v"), bytes().raw(0x03, 0x40, 0x0C, 0, END, END));
     }},
    {"stack_pointer", "rules module stack exhausted", [](module& b, uint64_t*, uint64_t*) {
       b.import_global("env", "__stack_pointer", 0x7F, 1);
       return b.function(b.type(":v"), bytes().raw(0x23, 0, I32_CONST, 0x81, 0x80, 0x10, 0x6B, 0x24, 0, END));
     }},
    {"null_slot", "call through a null function pointer", [](module& b, uint64_t* a, uint64_t*) {
       *a = 0;
       return calls_slot(b, ":v", 0);
     }},
    {"refused_slot", "call through slot", [](module& b, uint64_t* a, uint64_t* c) {
       *a = 0;
       *c = port_slot_of(&port_save_file_write);
       return calls_slot(b, "i:i", 1);
     }},
    // A wait for the vertical blank and a runtime routine, reached through pointers.
    {"vsync_slot", "call through slot", [](module& b, uint64_t* a, uint64_t* c) {
       *a = 0;
       *c = port_slot_of(&sceGsSyncV);
       return calls_slot(b, "i:i", 1);
     }},
    {"runtime_slot", "call through slot", [](module& b, uint64_t* a, uint64_t* c) {
       *a = 11;
       *c = port_slot_of(&port_signal_report);
       return calls_slot(b, "i:i", 1);
     }},
    {"unlisted_slot", "call through slot", [](module& b, uint64_t* a, uint64_t*) {
       *a = port_slot_of(&open_console_path);
       return calls_slot(b, ":v", 0);
     }},
    {"slot_type", "call to dm_die_ck_vanilla with type :v, it has type ii:i", [](module& b, uint64_t* a, uint64_t*) {
       *a = port_function_slot("dm_die_ck_vanilla");
       return calls_slot(b, ":v", 0);
     }},
    // The game's transfer runs the planted function inside the rule call.
    {"file_access", "file access refused: /tmp/vexa_rule_refused",
     [](module& b, uint64_t* a, uint64_t*) { return transfers_to(b, a, &open_console_path); }},
    {"wait_vsync", "frame wait refused: port_wait_vsync",
     [](module& b, uint64_t* a, uint64_t*) { return transfers_to(b, a, &wait_for_vsync); }},
    {"wait_flip", "frame wait refused: flFlip",
     [](module& b, uint64_t* a, uint64_t*) { return transfers_to(b, a, &flip_frame); }},
    // Empty ranges are checked too: one may end at the end of memory (MemoryEdges), not start past
    // it; a dropped segment is an empty one.
    {"fill_empty_past_end", "memory access out of bounds", [](module& b, uint64_t* a, uint64_t*) {
       *a = port_rules_memory_size() + 1;
       return b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0, 0xFC, 11, 0, END));
     }},
    {"copy_empty_source_past_end", "memory access out of bounds", [](module& b, uint64_t* a, uint64_t*) {
       *a = port_rules_memory_size() + 1;
       return b.function(b.type("i:v"), bytes().raw(I32_CONST, 0, LOCAL_GET, 0, I32_CONST, 0, 0xFC, 10, 0, 0, END));
     }},
    {"init_empty_past_end", "memory access out of bounds", [](module& b, uint64_t* a, uint64_t*) {
       b.in(rule_builder::data_s).raw(1, 2, 'a', 'b');
       *a = port_rules_memory_size() + 1;
       return b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0, 0xFC, 8, 0, 0, END));
     }},
    {"init_dropped_past_its_end", "memory.init out of bounds", [](module& b, uint64_t*, uint64_t*) {
       b.in(rule_builder::data_s).raw(1, 2, 'a', 'b');
       return b.function(b.type(":v"), bytes().raw(0xFC, 9, 0, I32_CONST, 0, I32_CONST, 1, I32_CONST, 0, 0xFC, 8, 0,
                                                   0, END));
     }},
    // Hostile loops end on the work budget, whatever the work of one instruction: 16 million
    // rounds over a 100,000-target br_table, endless fills and copies of 256 KiB (the built-in
    // memset's too), 2^40 calls that never nest deeper than 40, calls of a long function, calls
    // into the game.
    {"table_loop", "rule call ran too long", [](module& b, uint64_t* a, uint64_t*) {
       *a = 16000000;
       return rule_builder::br_table_loop(b, 100000);
     }},
    {"fill_loop", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) { return bulk_loop(b, 11); },
     block_filled},
    {"copy_loop", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) { return bulk_loop(b, 10); }},
    {"wide_recursion", "rule call ran too long", [](module& b, uint64_t* a, uint64_t*) {
       *a = 40;
       return wide_recursion(b);
     }},
    {"long_calls", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) { return long_calls(b); }},
    {"memset_loop", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) {
       // The built-in memset charges its bytes as memory.fill does.
       b.import_global("env", "__stack_pointer", 0x7F, 1);
       uint32_t memset_fn = b.import_function("env", "memset", b.type("iii:i"));
       constexpr int32_t size = static_cast<int32_t>(port_rules_stack_size);
       bytes code;
       code.raw(0x03, 0x40, 0x23, 0, I32_CONST).sleb(-size).u8(0x6A).u8(I32_CONST).sleb(0x5A);
       code.u8(I32_CONST).sleb(size).u8(CALL).leb(memset_fn).raw(0x1A, 0x0C, 0, END, END);
       return b.function(b.type(":v"), code);
     },
     block_filled},
    // The game's own fills and copies are charged by their bytes, before they run: flMemset a unit
    // for 16 bytes (1,048,576 a call: the 64th call would reach the budget of 67,108,864 and is not
    // made), plMemcpy's byte loop a unit a byte (the 4th call would reach it).
    {"flmemset_loop", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) {
       pw_use_test_clock(clock_stopped);
       return game_call_loop(b, "flMemset", "iii:i",
                             bytes().u8(I32_CONST).sleb(big_block()).u8(I32_CONST).sleb(0x5A).u8(I32_CONST).sleb(big_size));
     },
     [](const pw_module*) { return rounds == 63; }},
    {"plmemcpy_loop", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) {
       pw_use_test_clock(clock_stopped);
       return game_call_loop(b, "plMemcpy", "iii:v",
                             bytes().u8(I32_CONST).sleb(big_block()).u8(I32_CONST).sleb(big_block()).u8(I32_CONST).sleb(big_size));
     },
     [](const pw_module*) { return rounds == 3; }},
    // Calls the units would allow a million of, each taking a millisecond of the clock: the time
    // limit ends them, checked on every return from the game (2 s for the start code, which this
    // run is; a hook's call has 0.5 s).
    {"slow_game_calls", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) {
       pw_use_test_clock(clock_of_milliseconds);
       return game_call_loop(b, "ToUpper", "i:i", bytes().u8(I32_CONST).sleb('a'));
     },
     [](const pw_module*) { return rounds >= 1900 && rounds <= 2000; }},
    // A range out of bounds traps as such whatever its count, before its bytes are charged (a
    // count near 4 GB would pass the budget).
    {"fill_count_past_end", "memory access out of bounds", [](module& b, uint64_t*, uint64_t*) {
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 16, I32_CONST, 0, I32_CONST, 0x7F, 0xFC, 11, 0, END));
     }},
    {"copy_count_past_end", "memory access out of bounds", [](module& b, uint64_t*, uint64_t*) {
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 16, I32_CONST, 32, I32_CONST, 0x7F, 0xFC, 10, 0, 0, END));
     }},
    {"init_count_past_end", "memory.init out of bounds", [](module& b, uint64_t*, uint64_t*) {
       b.in(rule_builder::data_s).raw(1, 2, 'a', 'b');
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 16, I32_CONST, 0, I32_CONST, 0x7F, 0xFC, 8, 0, 0, END));
     }},
    {"memset_count_past_end", "memset of 4294967295 bytes at 0x10 outside memory", [](module& b, uint64_t*, uint64_t*) {
       uint32_t fill = b.import_function("env", "memset", b.type("iii:i"));
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 16, I32_CONST, 0, I32_CONST, 0x7F, CALL).leb(fill).raw(0x1A, END));
     }},
    {"memcpy_count_past_end", "memcpy of 4294967295 bytes from 0x20 to 0x10 outside memory",
     [](module& b, uint64_t*, uint64_t*) {
       uint32_t copy = b.import_function("env", "memcpy", b.type("iii:i"));
       return b.function(b.type(":v"), bytes().raw(I32_CONST, 16, I32_CONST, 32, I32_CONST, 0x7F, CALL).leb(copy).raw(0x1A, END));
     }},
    {"game_call_loop", "rule call ran too long", [](module& b, uint64_t*, uint64_t*) {
       uint32_t memset_fn = b.import_function("env", "memset", b.type("iii:i"));
       return b.function(b.type(":v"), bytes().raw(0x03, 0x40, I32_CONST, 16, I32_CONST, 0, I32_CONST, 0, CALL)
                                           .leb(memset_fn).raw(0x1A, 0x0C, 0, END, END));
     }},
};

const trap_row* trap_named(const char* name) {
  for (const trap_row& t : traps) {
    if (strcmp(t.name, name) == 0) return &t;
  }
  return nullptr;
}

TEST(RuleInterp, TrapMessages) {
  static module b;
  for (const trap_row& t : traps) {
    CASE(t.name, 0);
    b = module();
    uint64_t a = 0, c = 0;
    uint32_t f = t.make(b, &a, &c);
    pw_module* m = load(b);
    if (!m) continue;
    outcome o = run(m, f, a, c);
    game_trans_num = 0;
    EXPECT_TRUE(o.trap != nullptr && strncmp(o.trap, t.message, strlen(t.message)) == 0);
    if (o.trap && strncmp(o.trap, t.message, strlen(t.message)) != 0) printf("  got: %s\n", o.trap);
    if (t.memory_after) EXPECT_TRUE(t.memory_after(m));
    pw_use_test_clock(0);
    pw_free(m);
  }
  CASE(nullptr, 0);
  FILE* f = fopen("/tmp/vexa_rule_refused", "r");
  EXPECT_TRUE(f == nullptr);
  if (f) fclose(f);
}

// The places in module memory below the end of its data (its constants, the symbol table and the
// callable list among them) where any of the texts lies as a C string's bytes (the `whole` ones
// as a string of their own, terminator included), outside [skip, skip + skip_size). One pass, the
// texts by first byte.
struct text_place {
  uint32_t at, size;
};
struct sought {
  const char* text;
  bool whole;
};
constexpr uint32_t place_max = 8192;
uint32_t find_texts(const sought* texts, uint32_t count, const void* skip, uint32_t skip_size, text_place* out) {
  // From a base above 0: indexing a null pointer is no read the compiler keeps.
  constexpr uint32_t start = 1024;
  const uint8_t* base = port_at<uint8_t>(start);
  uint32_t end = port_addr(__data_end), skip_at = port_addr(skip), found = 0;
  bool first[256] = {};
  for (uint32_t t = 0; t < count; t++) first[static_cast<uint8_t>(texts[t].text[0])] = true;
  for (uint32_t at = start; at < end && found < place_max; at++) {
    if (!first[base[at - start]]) continue;
    for (uint32_t t = 0; t < count && found < place_max; t++) {
      uint32_t n = static_cast<uint32_t>(strlen(texts[t].text)) + (texts[t].whole ? 1 : 0);
      if (at + n > end || memcmp(base + (at - start), texts[t].text, n) != 0) continue;
      // A whole one is a string of its own, not the tail of another ("ii:i" of "iii:i").
      if (texts[t].whole && base[at - start - 1] != 0) continue;
      if (at + n <= skip_at || at >= skip_at + skip_size) out[found++] = {at, n};
    }
  }
  return found;
}

// Rule code may write over every trap text it finds in the module's memory, and over the names and
// type texts a message gives: the host's record of a trap keeps the real words, from its own texts
// and the copies it took when the callable list was made. The rows reach the traps inside the
// interpreter, in calls out (refused, mistyped, a built-in's range, a list that never ends), in
// game code reached through a planted pointer (a file, the two waits) and at the end of the budget.
TEST(RuleInterp, TrapTextsAreTheHosts) {
  static module b;
  struct row {
    const char* name;
    const char* text;  // 0: the trap row's message
  };
  static const row rows[] = {
      {"div_zero", nullptr}, {"unreachable", nullptr}, {"stack_pointer", nullptr}, {"null_slot", nullptr},
      {"endless", nullptr}, {"refused_slot", "call through slot %u, which rule modules may not call"},
      {"slot_type", nullptr}, {"file_access", nullptr}, {"wait_vsync", nullptr}, {"wait_flip", nullptr},
      {"memset_count_past_end", nullptr}, {"memcpy_count_past_end", nullptr},
      {"long_list", "call to Work_trans over a list of more than 300 works"},
  };
  // The callable list and the table of charged routines are made at the first load and the first
  // call into the game: before anything is written over.
  b = module();
  uint32_t upper = b.import_function("env", "ToUpper", b.type("i:i"));
  uint32_t warm = b.function(b.type(":v"), bytes().raw(I32_CONST, 1, CALL).leb(upper).raw(0x1A, END));
  pw_module* first = load(b);
  ASSERT_TRUE(first != nullptr);
  EXPECT_TRUE(run(first, warm).trap == nullptr);
  pw_free(first);
  // Every fixed part of every trap text, and the names and type texts the messages fill in,
  // found before any row is built (the rows' own expected texts are kept out).
  char want[128];
  static sought texts[pw_trap_kind_count * 4 + 8];
  uint32_t text_count = 0;
  static char parts[pw_trap_kind_count * 4][64];
  uint32_t part_count = 0;
  for (const pw_trap_text_entry& e : pw_trap_texts) {
    for (const char* from = e.text; *from;) {
      const char* hole = strstr(from, "{}");
      size_t n = hole ? static_cast<size_t>(hole - from) : strlen(from);
      if (n >= 5) {
        snprintf(parts[part_count], sizeof parts[0], "%.*s", static_cast<int>(n), from);
        texts[text_count++] = {parts[part_count++], false};
      }
      from += n + (hole ? 2 : 0);
    }
  }
  static const char* const names[] = {"dm_die_ck_vanilla", "Work_trans", "ii:i", "port_wait_vsync", "flFlip"};
  for (const char* name : names) texts[text_count++] = {name, true};
  static text_place places[place_max];
  const uint32_t place_count = find_texts(texts, text_count, want, sizeof want, places);
  EXPECT_TRUE(place_count >= text_count && place_count < place_max);
  uint32_t list_before = Work_chain_top[2];
  static WORK works[6];
  for (const row& r : rows) {
    CASE(r.name, 0);
    b = module();
    uint64_t a = 0, c = 0;
    uint32_t f;
    if (strcmp(r.name, "long_list") == 0) {
      // Work_trans over a list that comes back on itself: refused before the routine runs.
      memset(works, 0, sizeof works);
      for (uint32_t i = 0; i < 6; i++) works[i].next = port_addr(&works[(i + 1) % 6]);
      Work_chain_top[2] = port_addr(&works[0]);
      uint32_t trans = b.import_function("env", "Work_trans", b.type("i:v"));
      f = b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, CALL).leb(trans).u8(END));
      a = 2;
      snprintf(want, sizeof want, "%s", r.text);
    } else {
      const trap_row* t = trap_named(r.name);
      ASSERT_TRUE(t != nullptr);
      f = t->make(b, &a, &c);
      snprintf(want, sizeof want, r.text ? r.text : t->message, static_cast<uint32_t>(c));
    }
    // The rule function that writes over them all.
    bytes fill;
    for (uint32_t i = 0; i < place_count; i++) {
      const text_place& p = places[i];
      fill.u8(I32_CONST).sleb(static_cast<int32_t>(p.at)).u8(I32_CONST).sleb('#');
      fill.u8(I32_CONST).sleb(static_cast<int32_t>(p.size)).raw(0xFC, 11, 0);
    }
    uint32_t overwrite = b.function(b.type(":v"), fill.u8(END));
    pw_module* m = load(b);
    ASSERT_TRUE(m != nullptr);
    // A load's beginning without a snapshot: the reason of the last row forgotten, and the
    // module's memory is all the host could read the texts from.
    port_host_rules_begin(port_rules_plugin_id, nullptr);
    static uint8_t saved[place_max * 64];
    uint32_t k = 0;
    for (uint32_t i = 0; i < place_count; i++) {
      memcpy(saved + k, port_at<uint8_t>(places[i].at), places[i].size);
      k += places[i].size;
    }
    EXPECT_TRUE(run(m, overwrite).trap == nullptr);
    EXPECT_TRUE(place_count > 0 && *port_at<char>(places[0].at) == '#');
    outcome o = run(m, f, a, c);
    k = 0;
    for (uint32_t i = 0; i < place_count; i++) {
      memcpy(port_at<uint8_t>(places[i].at), saved + k, places[i].size);
      k += places[i].size;
    }
    game_trans_num = 0;
    Work_chain_top[2] = list_before;
    EXPECT_TRUE(o.trap != nullptr && strcmp(o.trap, want) == 0);
    if (o.trap && strcmp(o.trap, want) != 0) printf("  note: %s\n", o.trap);
    char reason[256] = "";
    char prefix[160];
    snprintf(prefix, sizeof prefix, "start code trapped: %s (function ", want);
    EXPECT_EQ(port_host_rules_trap_reason(reason, sizeof reason), 1);
    EXPECT_EQ(strncmp(reason, prefix, strlen(prefix)), 0);
    if (strncmp(reason, prefix, strlen(prefix)) != 0) printf("  reason: %s\n", reason);
    pw_use_test_clock(0);
    pw_free(m);
  }
  CASE(nullptr, 0);
}

TEST(RuleInterp, ControlFlow) {
  static module b;
  b = module();
  uint32_t memset_fn = b.import_function("env", "memset", b.type("iii:i"));
  // Counts the loop's rounds: br_if 0 goes back to the loop's start, keeping its label.
  uint32_t loop = b.function(b.type("i:i"), bytes().raw(0x03, 0x40, LOCAL_GET, 1, I32_CONST, 1, 0x6A, 0x21, 1,
                                                        LOCAL_GET, 0, I32_CONST, 1, 0x6B, 0x22, 0, 0x0D, 0, END,
                                                        LOCAL_GET, 1, END),
                             &bytes().raw(1, 1, 0x7F));
  // br 0 in a block leaves it with its value.
  uint32_t block = b.function(b.type(":i"), bytes().raw(0x02, 0x7F, I32_CONST, 7, 0x0C, 0, I32_CONST, 8, END, END));
  // if without else: a false condition skips past its end.
  uint32_t if_only = b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, 0x04, 0x40, I32_CONST, 9, 0x21, 1, END,
                                                           LOCAL_GET, 1, END),
                                &bytes().raw(1, 1, 0x7F));
  // if with else taking each arm, results on the stack.
  uint32_t if_else = b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, 0x04, 0x7F, I32_CONST, 1, 0x05, I32_CONST,
                                                           2, END, END));
  // br_table: entry 0 leaves the inner block (10), anything else the outer one (20).
  uint32_t table = b.function(b.type("i:i"), bytes().raw(0x02, 0x40, 0x02, 0x40, LOCAL_GET, 0, 0x0E, 1, 0, 1, END,
                                                         I32_CONST, 10, 0x0F, END, I32_CONST, 20, END));
  uint32_t deep = recursive(b, 0);
  // The same nest with a call into the game at the deepest frame: it fits the module's own stack.
  uint32_t self = b.import_functions + b.defined;
  uint32_t deep_game = b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, 0x04, 0x40, LOCAL_GET, 0, I32_CONST, 1,
                                                             0x6B, CALL).leb(self).raw(0x05, I32_CONST, 16, I32_CONST,
                                                                                       0, I32_CONST, 0, CALL)
                                                          .leb(memset_fn).raw(0x1A, END, END));
  // A br_table of 1,000 targets: entry 500 and the default leave the inner block (10), every other
  // entry the outer one (20), its depth written in two bytes.
  bytes wide;
  wide.raw(0x02, 0x40, 0x02, 0x40, LOCAL_GET, 0, 0x0E).leb(1000);
  for (uint32_t i = 0; i < 1000; i++) {
    if (i == 500) {
      wide.u8(0);
    } else {
      wide.raw(0x81, 0x00);
    }
  }
  wide.raw(0, END, I32_CONST, 10, 0x0F, END, I32_CONST, 20, END);
  uint32_t wide_table = b.function(b.type("i:i"), wide);
  // 100,000 rounds of a loop whose 4,000-byte if is never taken: the budget charges the code run,
  // not the code skipped.
  bytes cold;
  cold.raw(0x03, 0x40, I32_CONST, 0, 0x04, 0x40);
  for (uint32_t i = 0; i < 4000; i++) cold.u8(0x01);
  cold.raw(END, LOCAL_GET, 0, I32_CONST, 1, 0x6B, 0x22, 0, 0x0D, 0, END, LOCAL_GET, 0, END);
  uint32_t cold_loop = b.function(b.type("i:i"), cold);
  // select picks its first operand on a non-zero condition.
  uint32_t select = b.function(b.type("i:i"), bytes().raw(I32_CONST, 3, I32_CONST, 4, LOCAL_GET, 0, 0x1B, END));
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  struct row {
    uint32_t function;
    uint64_t a, want;
  } rows[] = {{loop, 5, 5}, {block, 0, 7}, {if_only, 0, 0}, {if_only, 1, 9}, {if_else, 0, 2}, {if_else, 3, 1},
              {table, 0, 10}, {table, 1, 20}, {table, 9, 20}, {select, 1, 3}, {select, 0, 4},
              {wide_table, 500, 10}, {wide_table, 499, 20}, {wide_table, 999, 20}, {wide_table, 1000, 10},
              {wide_table, 0xFFFFFFFF, 10}, {cold_loop, 100000, 0},
              // 512 nested frames run; the depth and labels come back.
              {deep, pw_max_depth - 1, 0}, {deep_game, pw_max_depth - 1, 0}};
  for (const row& r : rows) {
    CASE("function", r.function);
    outcome o = run(m, r.function, r.a);
    EXPECT_TRUE(o.trap == nullptr);
    EXPECT_EQ(o.value, r.want);
  }
  CASE(nullptr, 0);
  pw_free(m);
}

TEST(RuleInterp, MemoryEdges) {
  static module b;
  b = module();
  uint32_t size = port_rules_memory_size();
  uint32_t load4 = b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, 0x28, 2, 0, END));
  uint32_t copy0 = b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0, 0xFC, 10, 0, 0, END));
  uint32_t grow = b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, 0x40, 0, END));
  uint32_t pages = b.function(b.type(":i"), bytes().raw(I32_CONST, 1, 0x40, 0, 0x1A, 0x3F, 0, END));
  // A store and loads of its bytes in the module's data block, with sign and zero extension.
  uint32_t bytes_back = b.function(
      b.type("i:I"), bytes().raw(LOCAL_GET, 0, 0x42).sleb(-2).raw(0x37, 3, 0, LOCAL_GET, 0, 0x30, 0, 1, END));
  uint32_t fill = b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0x2A, I32_CONST, 3, 0xFC, 11, 0,
                                                        LOCAL_GET, 0, 0x28, 2, 0, END));
  // Empty fills and inits may end at the end of memory; a dropped segment inits nothing at 0.
  uint32_t fill0 = b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0, 0xFC, 11, 0, END));
  b.in(rule_builder::data_s).raw(1, 2, 'a', 'b');
  uint32_t init = b.function(b.type("i:i"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 2, 0xFC, 8, 0, 0,
                                                        LOCAL_GET, 0, 0x2F, 1, 0, END));
  uint32_t init0 = b.function(b.type("i:v"), bytes().raw(LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0, 0xFC, 8, 0, 0, END));
  uint32_t drop_init0 = b.function(b.type("i:v"), bytes().raw(0xFC, 9, 0, LOCAL_GET, 0, I32_CONST, 0, I32_CONST, 0,
                                                              0xFC, 8, 0, 0, END));
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  uint32_t data = pw_memory_base(m);
  memcpy(port_at<uint8_t>(data), "\0\0\0\0", 4);
  uint32_t last;
  memcpy(&last, port_at<uint8_t>(size - 4), 4);
  struct row {
    uint32_t function;
    uint64_t a, want;
  } rows[] = {{load4, size - 4, last},  {copy0, size, 0},        {grow, 0, 0xFFFFFFFF}, {grow, 5, 0xFFFFFFFF},
              {pages, 0, size / 65536}, {fill, data, 0x2A2A2A}, {bytes_back, data, 0xFFFFFFFFFFFFFFFFull},
              {fill0, size, 0},         {init, data, 0x6261},   {init0, size, 0},      {drop_init0, size, 0}};
  for (const row& r : rows) {
    CASE("function", r.function);
    outcome o = run(m, r.function, r.a);
    EXPECT_TRUE(o.trap == nullptr);
    EXPECT_EQ(o.value, r.want);
  }
  CASE(nullptr, 0);
  pw_free(m);
}

TEST(RuleInterp, CallsIntoTheGame) {
  static module b;
  b = module();
  uint32_t compare = b.import_function("env", "guest_compare_doubles", b.type("ii:i"));
  uint32_t hash = b.import_function("env", "port_state_hash", b.type("iii:I"));
  b.function(b.type(":v"), bytes().u8(END));
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  static const double one = 1, two = 2;
  uint64_t frame[3] = {port_addr(&one), port_addr(&two), 0};
  // An i32 result comes back zero-extended, also when negative; an i64 whole.
  EXPECT_EQ(static_cast<uint64_t>(pw_call(m, compare, frame)), 0xFFFFFFFFull);
  static const uint32_t words[4] = {1, 2, 3, 0xDEADBEEF};
  uint64_t args[3] = {port_addr(words), 16, 0};
  EXPECT_EQ(static_cast<uint64_t>(pw_call(m, hash, args)), port_state_hash(port_addr(words), 16, nullptr));

  // No room for the arguments and one slot more: the trap comes before any argument is copied.
  uint64_t* end = m->value_stack + pw_value_slots;
  m->value_top = end - 2;
  end[-2] = end[-1] = 0x5A5A;
  uint64_t big[2] = {1, 2};
  start_code_run([&] { pw_call(m, compare, big); });
  EXPECT_TRUE(m->trapped != 0);
  EXPECT_STREQ(m->trap_message, "call stack exhausted");
  EXPECT_EQ(end[-2], 0x5A5Au);
  m->value_top = m->value_stack;
  pw_free(m);
}

// A hook whose module function calls a game function that reaches another hook: the inner call
// puts its frame above the outer one's values, which come back intact.
TEST(RuleInterp, NestedHooks) {
  static module b;
  b = module();
  uint32_t game_die_ck = b.import_function("env", "dm_die_ck", b.type("ii:i"));
  // dm_die_ck(a, attack) = attack * 2
  uint32_t inner = b.function(b.type("ii:i"), bytes().raw(LOCAL_GET, 1, I32_CONST, 2, 0x6C, END));
  // outer(x): 1000 on the stack, x kept in a local, then 1000 + dm_die_ck(0, x) + x
  uint32_t outer = b.function(b.type("i:i"), bytes().raw(I32_CONST, 0xE8, 0x07, LOCAL_GET, 0, 0x21, 1, I32_CONST, 0,
                                                         LOCAL_GET, 0, CALL, game_die_ck, 0x6A, LOCAL_GET, 1, 0x6A,
                                                         END),
                              &bytes().raw(1, 1, 0x7F));
  b.export_("dm_die_ck", 0, inner);
  b.export_("pl_escape_set", 0, outer);
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  port_rules_module = m;
  port_rules_hook_total = port_rule_hook_count;
  for (int32_t& e : port_rules_hook_export) e = -1;
  port_rules_hook_export[0] = static_cast<int32_t>(outer);
  port_rules_hook_export[10] = static_cast<int32_t>(inner);
  port_rule_hook_on[10] = 1;
  EXPECT_EQ(port_rules_hooks(), 2);
  uint64_t* top = m->value_top;
  EXPECT_EQ(port_rule_hook_run(0, 21), 1000 + 42 + 21);
  EXPECT_TRUE(m->value_top == top);
  EXPECT_EQ(m->label_count, 0u);
  EXPECT_EQ(m->depth, 0u);
  port_rules_reset();
  // No module: no hooks, whatever the table still holds.
  port_rules_hook_total = port_rule_hook_count;
  port_rules_hook_export[3] = 0;
  EXPECT_EQ(port_rules_hooks(), 0);
  port_rules_hook_total = 0;
  port_rules_hook_export[3] = -1;
}

// A trap in the start code refuses the module. Undoing what it wrote is the loader's (its copy of
// the memory, in the hostile modules' test); the reader alone leaves it, so the test puts it back.
TEST(RuleInterp, StartCodeTrapRefuses) {
  static module b;
  b = module();
  uint32_t at = port_game_data_start + 16;
  uint8_t before = *port_at<uint8_t>(at);
  uint32_t start = b.function(b.type(":v"), bytes().raw(I32_CONST).sleb(at).raw(I32_CONST, 0x55, 0x3A, 0, 0,
                                                                                 I32_CONST, 1, I32_CONST, 0, 0x6D,
                                                                                 0x1A, END));
  b.in(rule_builder::start_s, false).leb(start);
  char message[256];
  EXPECT_TRUE(load(b, message) == nullptr);
  EXPECT_STREQ(message, "start code trapped: integer divide by zero");
  *port_at<uint8_t>(at) = before;
}

}  // namespace

// Runs one trap case as a hook call would: the trap line names the plugin and the run aborts.
SCENARIO(rule_trap) {
  if (port_test::scenario_usage("usage: rule_trap CASE\n")) return;
  const char* name = port_test::scenario_argv[0];
  snprintf(port_rules_plugin_id, sizeof port_rules_plugin_id, "trap-pack");
  if (strcmp(name, "no_module") == 0) {
    port_rules_call(0, 0);
  } else if (strcmp(name, "hook_total") == 0 || strcmp(name, "unbound_hook") == 0) {
    static module b;
    b.function(b.type(":v"), bytes().u8(END));
    port_rules_module = load(b);
    port_rules_hook_total = port_rule_hook_count;
    for (int32_t& e : port_rules_hook_export) e = -1;
    port_rules_call(name[0] == 'h' ? port_rule_hook_count : 3, 0);
  } else if (const trap_row* t = trap_named(name)) {
    static module b;
    uint64_t frame[2] = {};
    uint32_t f = t->make(b, &frame[0], &frame[1]);
    pw_module* m = load(b);
    if (!m) return;
    pw_call(m, f, frame);
  } else {
    printf("rule_trap: no case %s\n", name);
    return;
  }
  printf("rule_trap: %s returned\n", name);
}
