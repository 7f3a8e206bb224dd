// Benchmark of what undoing a refused pack costs at boot (tools/bench.sh "rules-refusal"): a
// small rule module loaded through the loader the boot uses, refused (the whole memory copied
// and put back) and taken (copied and dropped), against the reader alone on the taken module.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_host.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"
#include "tests/module/plugins/rule_module_builder.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

uint8_t file[4096];

// A module with one hook; without it, refused for overriding none.
uint32_t write_module(const char* name, bool hook) {
  static rule_builder::module b;
  b = rule_builder::module();
  uint32_t f = b.function(b.type("i:v"), rule_builder::bytes().u8(0x0B));
  if (hook) b.export_("pl_special_set", 0, f);
  uint32_t n = b.build(file, sizeof file);
  plugin_files::write(name, file, n);
  return n;
}

}  // namespace

SCENARIO(rules_refusal_bench) {
  int runs = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 20;
  plugin_files::fresh();
  write_module("refused.wasm", false);
  uint32_t taken_size = write_module("taken.wasm", true);
  char refused[1200], taken[1200];
  snprintf(refused, sizeof refused, "%s", plugin_files::path("refused.wasm"));
  snprintf(taken, sizeof taken, "%s", plugin_files::path("taken.wasm"));
  pw_host host = port_rules_host();
  char message[256];
  double best_refused = 1e9, best_taken = 1e9, best_reader = 1e9;
  for (int r = 0; r < runs; r++) {
    double start = now_ms();
    uint32_t reason = port_rules_load(refused, "bench-pack");
    double mid = now_ms();
    uint32_t none = port_rules_load(taken, "bench-pack");
    double end = now_ms();
    port_rules_reset();
    pw_module* m = pw_load(file, taken_size, &host, port_rules_stack_size, message, sizeof message);
    double reader = now_ms() - end;
    pw_free(m);
    if (!reason || none || !m) {
      printf("unexpected: refused %u, taken %u, reader %s\n", reason, none, m ? "" : message);
      port_test::current_failed = true;
      break;
    }
    if (mid - start < best_refused) best_refused = mid - start;
    if (end - mid < best_taken) best_taken = end - mid;
    if (reader < best_reader) best_reader = reader;
  }
  plugin_files::fresh();
  printf("memory of %.1f MiB: refused pack %.2f ms, taken pack %.2f ms, the reader alone %.2f ms (best of %d)\n",
         static_cast<double>(port_memory_end()) / 1048576.0, best_refused, best_taken, best_reader, runs);
}
