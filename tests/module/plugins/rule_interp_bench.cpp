// Benchmarks of running rule code (tools/bench.sh "rules-interp", "rules-br-table" and
// "rules-hook-call"): an interpreted integer loop against the same loop compiled into the game
// module, a loop over a br_table of 10 targets against the same over 100,000, and calls of a
// bound hook that returns at once through the hooks' dispatcher.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_hook_call.h"
#include "port/plugins/rule_host.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/rule_module_builder.h"

using rule_builder::bytes;
using rule_builder::module;

namespace {

constexpr uint32_t lcg_a = 1103515245u, lcg_c = 12345u;
// The loop's instructions per round: the 8 of its body and the 5 that count and branch.
constexpr uint32_t per_round = 13;

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A call's work budget holds a few million rounds: the rounds go in calls of a million.
constexpr uint32_t rounds_a_call = 1000000;

// x = (x * a + c) ^ n, n rounds counting down.
__attribute__((noinline)) uint32_t native_loop(uint32_t n, uint32_t x) {
  do {
    x = (x * lcg_a + lcg_c) ^ n;
  } while (--n);
  return x;
}

pw_module* load(const module& b) {
  static uint8_t file[1 << 18];
  uint32_t n = b.build(file, sizeof file);
  pw_host host = port_rules_host();
  char message[256];
  pw_module* m = pw_load(file, n, &host, port_rules_stack_size, message, sizeof message);
  if (!m) printf("refused: %s\n", message);
  return m;
}

}  // namespace

SCENARIO(rules_interp_bench) {
  uint32_t rounds = port_test::scenario_argc >= 1 ? static_cast<uint32_t>(atoi(port_test::scenario_argv[0])) : 10000000;
  static module b;
  bytes code;
  code.raw(0x03, 0x40);                                     // loop
  code.raw(0x20, 1, 0x41).sleb(static_cast<int32_t>(lcg_a)).u8(0x6C);  // x * a
  code.raw(0x41).sleb(lcg_c).u8(0x6A);                      // + c
  code.raw(0x20, 0, 0x73, 0x21, 1);                         // ^ n, into x
  code.raw(0x20, 0, 0x41, 1, 0x6B, 0x22, 0, 0x0D, 0);       // n - 1, again while not 0
  code.raw(0x0B, 0x20, 1, 0x0B);
  // f(n, x): x goes on from the call before.
  uint32_t f = b.function(b.type("ii:i"), code);
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  double start = now_ms();
  uint32_t interpreted = 0;
  for (uint32_t left = rounds; left > 0;) {
    uint32_t n = left < rounds_a_call ? left : rounds_a_call;
    uint64_t frame[2] = {n, interpreted};
    interpreted = static_cast<uint32_t>(pw_call(m, f, frame));
    left -= n;
  }
  double spent = now_ms() - start;
  start = now_ms();
  uint32_t native = 0;
  for (uint32_t left = rounds; left > 0;) {
    uint32_t n = left < rounds_a_call ? left : rounds_a_call;
    native = native_loop(n, native);
    left -= n;
  }
  double native_spent = now_ms() - start;
  EXPECT_EQ(interpreted, native);
  pw_free(m);
  double rate = static_cast<double>(rounds) * per_round / (spent / 1e3);
  printf("%u rounds of %u instructions: %.0f million instructions a second interpreted (%.1f ms), native %.1f ms, "
         "%.1f times slower (target >= 100 million)\n",
         rounds, per_round, rate / 1e6, spent, native_spent, spent / (native_spent > 0 ? native_spent : 1e-6));
}

SCENARIO(rules_br_table_bench) {
  uint32_t rounds = port_test::scenario_argc >= 1 ? static_cast<uint32_t>(atoi(port_test::scenario_argv[0])) : 2000000;
  // The two target counts may be given after the rounds.
  uint32_t targets[2] = {10, 100000};
  for (int32_t k = 0; k < 2 && port_test::scenario_argc >= 2 + k; k++) {
    targets[k] = static_cast<uint32_t>(atoi(port_test::scenario_argv[1 + k]));
  }
  static module b[2];
  pw_module* m[2];
  uint32_t f[2];
  for (uint32_t k = 0; k < 2; k++) {
    f[k] = rule_builder::br_table_loop(b[k], targets[k]);
    m[k] = load(b[k]);
    ASSERT_TRUE(m[k] != nullptr);
  }
  // Interleaved runs, the best of nine each: the machine's load falls on both alike.
  double best[2] = {1e30, 1e30};
  for (uint32_t run = 0; run < 9; run++) {
    for (uint32_t k = 0; k < 2; k++) {
      uint64_t frame[1] = {rounds};
      double start = now_ms();
      pw_call(m[k], f[k], frame);
      double spent = now_ms() - start;
      if (spent < best[k]) best[k] = spent;
    }
  }
  for (pw_module* each : m) pw_free(each);
  printf("%u rounds of a br_table loop: %.1f ns a round with %u targets, %.1f ns with %u, ratio %.3f "
         "(target within 10%%)\n",
         rounds, best[0] * 1e6 / rounds, targets[0], best[1] * 1e6 / rounds, targets[1], best[1] / best[0]);
}

SCENARIO(rules_hook_call_bench) {
  uint32_t calls = port_test::scenario_argc >= 1 ? static_cast<uint32_t>(atoi(port_test::scenario_argv[0])) : 100000;
  static module b;
  uint32_t f = b.function(b.type(":v"), bytes().u8(0x0B));
  pw_module* m = load(b);
  ASSERT_TRUE(m != nullptr);
  constexpr int32_t hook = 9;  // oshi_move, no arguments
  port_rules_module = m;
  port_rules_hook_total = port_rule_hook_count;
  for (int32_t& e : port_rules_hook_export) e = -1;
  port_rules_hook_export[hook] = static_cast<int32_t>(f);
  port_rule_hook_on[hook] = 1;
  double start = now_ms();
  for (uint32_t i = 0; i < calls; i++) {
    if (port_rule_hook_set(hook)) port_rule_hook_run(hook);
  }
  double spent = now_ms() - start;
  port_rules_reset();
  printf("%u calls of a bound hook: %.3f us a call (target < 2 us)\n", calls, spent * 1e3 / calls);
}
