// Benchmark of the shells: 32 live shots of the straight-shot families (characters 0x00, 0x01,
// 0x09, 0x0d, 0x0f and 0x13) and the shells of 0x14, 0x16, 0x17, 0x18 and 0x22 (every kind in
// turn at strengths 0-2), half of each player, through check and Hitck_move for N fight frames;
// shells that end are made again at once, so the pool stays full. "shells_bench <dir> [frames]" prints microseconds a frame against the 16.68 ms
// frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct family {
  HITCK_WORK* (*creator)(PLW*, int32_t);
  int32_t kinds;
} families[] = {{pshl00_set, 5}, {pshl01_set, 1}, {pshl09_set, 8},
                {pshl0d_set, 11}, {pshl0f_set, 6}, {pshl13_00_set, 3},
                // The shells of 0x14, 0x16, 0x17, 0x18 and 0x22.
                {pshl14_00_set, 7}, {[](PLW* p, int32_t k) { return pshl16_set(p, k, k & 1); }, 5},
                {pshl17_00_set, 3}, {pshl18_00_set, 2}, {pshl22_set, 13}};
constexpr int32_t family_count = sizeof families / sizeof families[0];

int32_t made;

template <size_t N>
void speeds(int32_t (&t)[N]) {
  for (size_t i = 0; i < N; i++) t[i] = 0x30000 + static_cast<int32_t>(i % 2) * 0x8000;
}

void top_up() {
  while (Hitck_free_ctr > 0) {
    PLW* o = &player_work[made & 1];
    const family& f = families[(made / 2) % family_count];
    o->strength = static_cast<uint8_t>(made % 3);
    f.creator(o, (made / (2 * family_count)) % f.kinds);
    made++;
  }
}

}  // namespace

SCENARIO(shells_bench) {
  if (port_test::scenario_usage("usage: shells_bench <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 10000;
  if (frames < 1) frames = 1;
  fresh(0);
  port_apply_fixups(port_fixup_list1);
  speeds(pshl00_00_spd_tbl);
  speeds(pshl00_01_spd_tbl);
  speeds(pshl01_00_spd_tbl);
  speeds(pshl09_00_spd_tbl);
  speeds(pshl09_01_spd_tbl);
  speeds(pshl09_02_spd_tbl);
  speeds(pshl0d_00_spd_tbl);
  speeds(pshl0d_01_spd_tbl);
  speeds(pshl0d_06_spd_tbl);
  speeds(pshl0f_00_spd_tbl);
  speeds(pshl0f_01_spd_tbl);
  speeds(pshl13_00_spd_tbl__53);
  speeds(pshl13_01_spd_tbl__91);
  speeds(ty00_rate_t);
  speeds(ty01_rate_t);
  speeds(pshl17_00_spd_tbl);
  speeds(pshl22_00_spd_tbl);
  speeds(pshl22_01_spd_tbl);
  for (int16_t& t : pshl2200_time_tbl__53) t = 60;
  for (PLW& p : player_work) {
    p.wk.x_int = static_cast<int16_t>(&p == p1() ? -40 : 40);
    p.floor_y = -400;  // below every shot, so they fly to their life or the screen edge
  }
  made = 0;
  top_up();
  int32_t shells = Hitck_chain_ctr;
  double start = now_us();
  for (int f = 0; f < frames; f++) {
    frame();
    top_up();
  }
  double per_frame = (now_us() - start) / frames;
  finish();
  char line[200];
  snprintf(line, sizeof line,
           "%d frames, %d live shells (%d made): %.2f us a frame (%.3f%% of the 16683 us frame; target 150 us)\n",
           frames, static_cast<int>(shells), static_cast<int>(made), per_frame, per_frame / 16683.0 * 100.0);
  port_test::write(line);
}
