// Benchmark of the Meltw expander as translated module code (tools/bench_meltw.py runs it beside
// Python's zlib): expands a stream file into a block as large as the raw file, checks the result
// against it, and prints the best of N expansions in milliseconds.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "port/hal/scene_assets.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

uint8_t* read_file(const char* path, long* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return nullptr;
  fseek(f, 0, SEEK_END);
  *size = ftell(f);
  fseek(f, 0, SEEK_SET);
  uint8_t* data = static_cast<uint8_t*>(malloc(static_cast<size_t>(*size) + 16));
  if (data && fread(data, 1, static_cast<size_t>(*size), f) != static_cast<size_t>(*size)) {
    free(data);
    data = nullptr;
  }
  fclose(f);
  return data;
}

}  // namespace

// meltw_bench STREAM RAW [RUNS]
SCENARIO(meltw_bench) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: meltw_bench STREAM RAW [RUNS]\n");
    return;
  }
  long stream_size = 0, raw_size = 0;
  uint8_t* stream = read_file(port_test::scenario_argv[0], &stream_size);
  uint8_t* raw = read_file(port_test::scenario_argv[1], &raw_size);
  int runs = port_test::scenario_argc > 2 ? atoi(port_test::scenario_argv[2]) : 10;
  uint8_t* out = static_cast<uint8_t*>(malloc(static_cast<size_t>(raw_size) + 16));
  if (!stream || !raw || !out || runs < 1) {
    port_test::write("cannot read the files\n");
    return;
  }
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    memset(out, 0, static_cast<size_t>(raw_size));
    double t0 = now_ms();
    int32_t r = port_meltw(port_addr(stream), port_addr(out), port_addr(out) + static_cast<uint32_t>(raw_size));
    double t = now_ms() - t0;
    if (r != 0 || memcmp(out, raw, static_cast<size_t>(raw_size)) != 0) {
      port_test::write("expansion differs from the raw file\n");
      return;
    }
    if (t < best) best = t;
  }
  char line[96];
  snprintf(line, sizeof line, "meltw %.3f ms\n", best);
  port_test::write(line);
}
