// The interpreter over generated rule modules: valid bodies from a small grammar (arithmetic of
// the four value types, locals, loads and stores within the module's data block, ifs, blocks and
// counted loops with branches, calls between the module's functions and of the game's memset),
// called with random arguments. Each call returns or ends in one of the interpreter's traps,
// never a host trap; after each return the value-stack top, the label count and the depth are
// back where they were. Traps unwind here as the start code's do.
#include <stdio.h>
#include <string.h>

#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_host.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/rule_module_builder.h"
#include "tests/module/plugins/start_code_run.h"

using rule_builder::bytes;
using rule_builder::module;

namespace {

uint32_t seed = 2463534242u;
uint32_t next(uint32_t n) {
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  return seed % n;
}

constexpr uint32_t data_size = 256;
constexpr uint32_t functions = 4;
// Every function: (i32, i64, f32, f64) -> i32, four more locals of the same types, a counter.
constexpr uint8_t types[4] = {0x7F, 0x7E, 0x7D, 0x7C};
constexpr uint32_t counter = 8;

struct generator {
  bytes& code;
  uint32_t data_base_global;  // global index of __memory_base
  uint32_t memset_function;
  uint32_t first_function;
  uint32_t self;  // calls go to later functions only, so that every call tree ends

  // A local of type t: a parameter or a declared local.
  uint32_t local(uint32_t t) { return t + (next(2) ? 4 : 0); }

  // An address inside the data block with room for 8 bytes and an offset of 3; a load's now and
  // then anything (a store's never: it could land on the game's own data).
  void address(uint32_t depth, bool load) {
    expr(0, depth);
    if (load && next(40) == 0) return;
    code.u8(0x41).sleb(0xF0).u8(0x71);
    code.u8(0x23).leb(data_base_global).u8(0x6A);
  }

  void constant(uint32_t t) {
    static const uint64_t specials[] = {0, 1, 0xFFFFFFFFu, 0x80000000u, ~0ull, 0x8000000000000000ull,
                                        0x7FC00000u, 0x7F800000u, 0x7FF8000000000000ull, 0x4F000000u};
    uint64_t v = next(3) ? specials[next(10)] : (static_cast<uint64_t>(next(0x10000)) << next(48)) ^ next(1000);
    switch (t) {
      case 0: code.u8(0x41).sleb(static_cast<int32_t>(v)); break;
      case 1: code.u8(0x42).sleb(static_cast<int64_t>(v)); break;
      case 2: {
        uint32_t b = static_cast<uint32_t>(v);
        code.u8(0x43).raw(b & 0xFF, (b >> 8) & 0xFF, (b >> 16) & 0xFF, b >> 24);
        break;
      }
      default:
        code.u8(0x44);
        for (int i = 0; i < 8; i++) code.u8(static_cast<uint32_t>(v >> (8 * i)) & 0xFF);
    }
  }

  // Pushes one value of type t (0 i32, 1 i64, 2 f32, 3 f64).
  void expr(uint32_t t, uint32_t depth) {
    uint32_t pick = depth == 0 ? next(2) : next(9);
    switch (pick) {
      case 0: constant(t); return;
      case 1: code.u8(0x20).leb(local(t)); return;
      case 2: case 3: {
        // Binary arithmetic of the type, divisions included.
        static const uint8_t ops[4][2] = {{0x6A, 0x78}, {0x7C, 0x8A}, {0x92, 0x98}, {0xA0, 0xA6}};
        expr(t, depth - 1);
        expr(t, depth - 1);
        code.u8(ops[t][0] + next(ops[t][1] - ops[t][0] + 1));
        return;
      }
      case 4: {
        // A conversion from another type, the trapping truncations included.
        static const struct {
          uint8_t op, from;
        } conv[4][4] = {{{0xA7, 1}, {0xA8, 2}, {0xAB, 3}, {0xBC, 2}},
                        {{0xAC, 0}, {0xAF, 2}, {0xB0, 3}, {0xBD, 3}},
                        {{0xB3, 0}, {0xB4, 1}, {0xB6, 3}, {0xBE, 0}},
                        {{0xB7, 0}, {0xBA, 1}, {0xBB, 2}, {0xBF, 1}}};
        auto c = conv[t][next(4)];
        expr(c.from, depth - 1);
        code.u8(c.op);
        return;
      }
      case 5: {
        static const uint8_t loads[4] = {0x28, 0x29, 0x2A, 0x2B};
        address(depth - 1, true);
        code.u8(loads[t]).u8(0).u8(next(4));
        return;
      }
      case 6:
        expr(0, depth - 1);
        code.u8(0x04).u8(types[t]);
        expr(t, depth - 1);
        code.u8(0x05);
        expr(t, depth - 1);
        code.u8(0x0B);
        return;
      case 7:
        code.u8(0x02).u8(types[t]);
        expr(t, depth - 1);
        expr(0, depth - 1);
        code.raw(0x0D, 0, 0x0B);
        return;
      default: {
        // A call of one of the module's functions; its i32 converted when needed.
        if (self + 1 >= functions) {
          constant(t);
          return;
        }
        for (uint32_t p = 0; p < 4; p++) expr(p, 0);
        code.u8(0x10).leb(first_function + self + 1 + next(functions - self - 1));
        static const uint8_t from_i32[4] = {0x01, 0xAD, 0xB2, 0xB7};
        code.u8(from_i32[t]);
        return;
      }
    }
  }

  void statement(uint32_t depth) {
    switch (next(5)) {
      case 0: {
        uint32_t t = next(4);
        expr(t, depth);
        code.u8(0x21).leb(local(t));
        return;
      }
      case 1: {
        static const uint8_t stores[4] = {0x36, 0x37, 0x38, 0x39};
        uint32_t t = next(4);
        address(1, false);
        expr(t, depth);
        code.u8(stores[t]).u8(0).u8(next(4));
        return;
      }
      case 2:
        // The game's memset over a few bytes of the data block.
        code.u8(0x23).leb(data_base_global).u8(0x41).sleb(next(64)).u8(0x6A);
        expr(0, 1);
        code.u8(0x41).sleb(next(16)).u8(0x10).leb(memset_function).u8(0x1A);
        return;
      case 3:
        if (depth == 0) return;
        // A loop of at most 7 rounds on the counter.
        code.u8(0x41).sleb(1 + next(7)).u8(0x21).leb(counter).raw(0x03, 0x40);
        statement(depth - 1);
        code.u8(0x20).leb(counter).raw(0x41, 1, 0x6B, 0x22).leb(counter).raw(0x0D, 0, 0x0B);
        return;
      default:
        expr(next(4), depth);
        code.u8(0x1A);
    }
  }
};

const char* const interpreter_traps[] = {"integer divide by zero", "integer overflow", "invalid conversion to integer",
                                         "memory access out of bounds", "call stack exhausted",
                                         "rule call ran too long", "label stack exhausted"};

bool known_trap(const char* message) {
  for (const char* t : interpreter_traps) {
    if (strcmp(message, t) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(RuleInterpMutation, GeneratedModulesReturnOrTrap) {
  static module b;
  static uint8_t file[8192];
  uint32_t returned = 0, trapped = 0;
  for (uint32_t round = 0; round < 150; round++) {
    CASE("round", round);
    b = module();
    b.memory_size = data_size;
    b.memory_align = 3;
    b.import_global("env", "__memory_base");
    uint32_t memset_fn = b.import_function("env", "memset", b.type("iii:i"));
    uint32_t type = b.type("iIfF:i");
    bytes locals;
    locals.raw(5, 1, 0x7F, 1, 0x7E, 1, 0x7D, 1, 0x7C, 1, 0x7F);
    for (uint32_t f = 0; f < functions; f++) {
      bytes code;
      generator g{code, 0, memset_fn, b.import_functions, f};
      for (uint32_t s = 0, n = 1 + next(3); s < n; s++) g.statement(1);
      g.expr(0, 2);
      code.u8(0x0B);
      b.function(type, code, &locals);
    }
    // A module past the file buffer's room is not made.
    if (b.body[rule_builder::code_s].n > 3500) continue;
    uint32_t n = b.build(file, sizeof file);
    pw_host host = port_rules_host();
    char message[256];
    pw_module* m = pw_load(file, n, &host, port_rules_stack_size, message, sizeof message);
    if (!m) {
      // Every generated body is valid; a refusal is the generator's fault or the reader's.
      EXPECT_STREQ(message, "");
      continue;
    }
    for (uint32_t call = 0; call < 8; call++) {
      uint64_t frame[4] = {next(0x10000) * 0x10001u, (static_cast<uint64_t>(next(0x10000)) << 40) | next(99),
                           next(2) ? 0x3F800000u : 0x7FC00000u, next(2) ? 0x4000000000000000ull : 0};
      uint64_t* top = m->value_top;
      uint32_t labels = m->label_count, depth = m->depth;
      m->trapped = 0;
      start_code_run([&] { pw_call(m, b.import_functions + next(functions), frame); });
      if (m->trapped) {
        trapped++;
        EXPECT_TRUE(known_trap(m->trap_message));
        if (!known_trap(m->trap_message)) printf("  trap: %s\n", m->trap_message);
        m->label_count = labels;
        m->depth = depth;
        m->value_top = top;
      } else {
        returned++;
        EXPECT_TRUE(m->value_top == top);
        EXPECT_EQ(m->label_count, labels);
        EXPECT_EQ(m->depth, depth);
      }
    }
    pw_free(m);
  }
  CASE(nullptr, 0);
  // The grammar reaches both ends.
  EXPECT_TRUE(returned > 100);
  EXPECT_TRUE(trapped > 10);
  port_rules_reset();
}
