// Benchmark of the crash-safe write as translated module code (tools/bench.sh): system.sav
// written N times in a folder of its own, each write with its image, flush and the rename that
// commits the contents and then the folder. Prints the median and the worst write; target: median under 4 ms, worst under one
// 16.7 ms frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "data_symbols.h"
#include "tests/module/framework/frame_stats.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/saves_fixture.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

SCENARIO(save_write_bench) {
  int rounds = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 200;
  if (rounds < 4) rounds = 4;
  save_test::fresh_saves("bench");
  if (port_test::scenario_argc >= 2) setenv("PORT_SAVE_DIR", port_test::scenario_argv[1], 1);
  double* times = static_cast<double*>(malloc(sizeof(double) * static_cast<size_t>(rounds)));
  if (!times) return;
  double worst = 0.0;
  for (int r = 0; r < rounds; r++) {
    CS_Option_Work[0] = static_cast<uint8_t>(r);
    double start = now_ms();
    int32_t result = port_save_file_write(0);
    times[r] = now_ms() - start;
    if (result != 0) {
      printf("save_write: write %d failed\n", r);
      free(times);
      save_test::release_saves();
      return;
    }
    if (times[r] > worst) worst = times[r];
  }
  port_test::frame_stats s = port_test::frame_stats_of(times, rounds);
  free(times);
  save_test::release_saves();
  printf("save_write: system.sav written %d times: median %.3f ms, worst %.3f ms "
         "(target median under 4 ms, worst under 16.7 ms)\n", rounds, s.median, worst);
}
