// Benchmark of the shells: 32 live shells of the straight-shot families (characters 0x00, 0x01,
// 0x09, 0x0d, 0x0f and 0x13), of the shots and held objects of 0x02-0x06 (their owners in a
// special move whose frames carry both markers), of those that watch their owner (0x0a, 0x0b,
// 0x10, 0x12), of 0x0e and 0x11 (whose kind-1 shots leave hit objects or a spawner dropping
// them), of 0x14, 0x16, 0x17, 0x18 and 0x22, of 0x19, 0x21 and 0x23, of 0x1e (its companion's
// kinds on companions in their routines, and its reflector) and 0x15, and of the starters of
// 0x25-0x2f (whose shells join as their fighters' bodies are built; each player has 0x27's
// companion besides), every kind in turn at
// strengths 0-2, half of each player, through check and Hitck_move for N fight frames; shells
// that end are made again at once, so the pool stays full. "shells_bench <dir> [frames]" prints
// microseconds a frame against the 16.68 ms
// frame.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/pshl25_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

HITCK_WORK* rider(PLW* p, int32_t) { return pshl0a_set(p); }

// The starters that answer a module address.
HITCK_WORK* started(uint32_t a) { return a != 0 ? port_at<HITCK_WORK>(a) : nullptr; }

// 0x0e's creators take no kind: the kind picks one.
HITCK_WORK* pshl0e_shot(PLW* p, int32_t kind) {
  static HITCK_WORK* (*const creators[])(PLW*) = {pshl0e_00_set, pshl0e_es_set, pshl0e_01_set, pshl0e_esj_set};
  return creators[kind](p);
}

// 0x2f's follower follows an object standing at its step 3, whose place it takes until its
// animation ends.
WORK followed;
HITCK_WORK* pshl2f_shell(PLW* p, int32_t kind) {
  HITCK_WORK* s = started(pshl2f_set(p, kind, kind));
  if (s != nullptr) s->wk.target = port_addr(&followed);
  return s;
}

// 0x1e's companion kinds ride on a companion standing in the routine each lives in (kind 3 is
// the fighter's reflector).
WORK companions[2][5];
HITCK_WORK* pshl1e_shell(PLW* p, int32_t kind) {
  static const uint8_t routines[5] = {1, 3, 5, 0, 11};
  if (kind == 3) {
    pshl1e_set2(p, 3, 0);
    return started(p->registered_work);
  }
  WORK* c = &companions[p == p1() ? 0 : 1][kind];
  c->owner = port_addr(p);
  c->phase = 1;
  c->rtn[0] = routines[kind];
  c->x = p->wk.x;
  c->y = p->wk.y;
  c->speed_x = 0x8000;
  return started(pshl1e_set(c, kind, kind & 1));
}

struct family {
  HITCK_WORK* (*creator)(PLW*, int32_t);
  int32_t kinds;
} families[] = {{pshl00_set, 5},
                {pshl01_set, 1},
                {pshl09_set, 8},
                {pshl0d_set, 11},
                {pshl0f_set, 6},
                {pshl13_00_set, 3},
                {[](PLW* p, int32_t k) { return pshl02_set(p, k, 0); }, 2},
                {pshl03_00_set, 3},
                {[](PLW* p, int32_t k) { return pshl04_set(p, k, 0); }, 1},
                {[](PLW* p, int32_t k) { return pshl05_set(p, k, 0); }, 6},
                {[](PLW* p, int32_t) { return pshl06_set(p); }, 1},
                {rider, 1},
                {pshl0b_set, 5},
                {pshl10_set, 2},
                {pshl12_00_set, 9},
                {pshl0e_shot, 4},
                {pshl11_set, 2},
                {pshl19_set, 6},
                {pshl21_set, 4},
                {[](PLW* p, int32_t) { return pshl23_set(p, nullptr); }, 1},
                {pshl14_00_set, 7},
                {[](PLW* p, int32_t k) { return pshl16_set(p, k, k & 1); }, 5},
                {pshl17_00_set, 3},
                {pshl18_00_set, 2},
                {pshl22_set, 13},
                {pshl1b_set, 5},
                {pshl1c_00_set, 15},
                {[](PLW* p, int32_t k) {
                   pshl1d_set(p, k);
                   return port_at<HITCK_WORK>(p->registered_work);
                 },
                 5},
                {pshl20_00_set, 1},
                {pshl1e_shell, 5},
                {[](PLW* p, int32_t) { return started(static_cast<uint32_t>(pshl15_set(p))); }, 1},
                // 0x25-0x2f: their shells join the mix as their fighters' bodies are built.
                {[](PLW* p, int32_t k) { return started(pshl25_set(p, k, 0)); }, 8},
                {[](PLW* p, int32_t k) { return started(pshl26_set(p, k)); }, 5},
                {[](PLW* p, int32_t k) { return started(pshl28_set(p, k, 0)); }, 4},
                {[](PLW* p, int32_t k) {
                   pshl29_set(p, k, 0);
                   return started(p->registered_work);
                 },
                 4},
                {[](PLW* p, int32_t k) {
                   pshl2b_set(p, k);
                   return started(p->registered_work);
                 },
                 1},
                {[](PLW* p, int32_t k) { return started(pshl2c_set(p, k)); }, 3},
                {[](PLW* p, int32_t k) { return started(pshl2d_set(p, k)); }, 11},
                {[](PLW* p, int32_t k) { return started(pshl2e_set(p, k)); }, 7},
                {pshl2f_shell, 3}};
constexpr int32_t family_count = sizeof families / sizeof families[0];

int32_t created;

template <size_t N>
void speeds(int32_t (&t)[N]) {
  for (size_t i = 0; i < N; i++) t[i] = 0x30000 + static_cast<int32_t>(i % 2) * 0x8000;
}

void top_up() {
  while (Hitck_free_ctr > 0) {
    PLW* o = &player_work[created & 1];
    const family& f = families[(created / 2) % family_count];
    o->strength = static_cast<uint8_t>(created % 3);
    f.creator(o, (created / (2 * family_count)) % f.kinds);
    created++;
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
  shell25_test::fill_tables();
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
  speeds(pshl02_00_spd_tbl);
  speeds(pshl03_00_spd_tbl);
  speeds(type00_spd_tbl);
  uint8_t* const bytes[] = {pshl02_00_time_tbl, type01_time_t, type02_time_t, type03_time_t, type04_time_t,
                            type05_time_t, type03_tama_t, type04_tama_t, type05_tama_t};
  for (uint8_t* t : bytes) {
    for (uint32_t s = 0; s < 4; s++) t[s] = static_cast<uint8_t>(40 + s);
  }
  speeds(pshl0b_00_spd_tbl);
  speeds(pshl10_01_spd_tbl);
  for (uint8_t& t : pshl0b_00_time_tbl) t = 180;
  speeds(pshl11_00_spd_tbl);
  speeds(pshl11_01_spd_tbl);
  for (int32_t s = 0; s < 4; s++) {
    // 0x0e's records: {life | hits << 16, x speed} on the ground, {.., y speed} in the air.
    pshl0e_00_data[2 * s] = pshl0e_01_data[2 * s] = 60 | (s + 1) << 16;
    pshl0e_00_data[2 * s + 1] = pshl0e_01_data[2 * s + 1] = 0x30000;
    pshl0e_01_data_00394670[3 * s] = pshl0e_esj_data[3 * s] = 60 | (s + 1) << 16;
    pshl0e_01_data_00394670[3 * s + 1] = pshl0e_esj_data[3 * s + 1] = 0x30000;
    pshl0e_01_data_00394670[3 * s + 2] = pshl0e_esj_data[3 * s + 2] = -0x8000;
    pshl11_01_time_tbl[s] = 60;
  }
  speeds(pshl21_00_spd_tbl);
  speeds(pshl21_01_spd_tbl);
  speeds(pshl23_spd_tbl);
  speeds(ty00_rate_t);
  speeds(ty01_rate_t);
  speeds(pshl17_00_spd_tbl);
  speeds(pshl22_00_spd_tbl);
  speeds(pshl22_01_spd_tbl);
  for (int16_t& t : pshl2200_time_tbl__53) t = 60;
  speeds(pshl1b_00_spd_tbl);
  speeds(pshl1c_00_spd_tbl);
  speeds(pshl1d_00_spd_tbl);
  speeds(pshl1d_01_spd_tbl);
  speeds(pshl1d_02_spd_tbl);
  speeds(pshl26_00_spd_tbl);
  for (int32_t k = 0; k < 16; k++) {
    chr1c_tbl[k] = k;
    range1c_tbl[2 * k] = static_cast<int16_t>(60 + k);
    range1c_tbl[2 * k + 1] = 40;
  }
  for (int32_t k = 0; k < 8; k++) pls1b_pos_tbl__216[2 * k] = static_cast<int16_t>(40 + k);
  for (int32_t s = 0; s < 6; s++) pshl1b_damage_tbl[2 * s] = 2;
  for (int32_t s = 0; s < 4; s++) pshl1d_damage_tbl[2 * s] = 2;
  for (int32_t s = 0; s < 3; s++) nidel_rate_tbl__57[s] = -(5 + s) * 0x10000;
  for (PLW& p : player_work) {
    p.wk.x_int = static_cast<int16_t>(&p == p1() ? -40 : 40);
    p.floor_y = -400;  // below every shot, so they fly to their life or the screen edge
    p.wk.phase = 1;
    p.wk.rtn[0] = 0;
    p.wk.rtn[1] = &p == p1() ? 7 : 8;  // the held objects of either mode stay
    p.wk.frame_b2 = p.wk.frame_b3 = 1;
  }
  for (int32_t k = 0; k < 7; k++) {
    pshl2f0_rate_tbl__59[4 * k] = 0x30000;
    pshl2f0_rate_tbl__59[4 * k + 1] = 0x60000;
    pshl2f0_rate_tbl__59[4 * k + 3] = -0x6000;
  }
  followed.rtn[0] = 3;
  // Each player's companion of 0x27 lives the whole fight beside the shells.
  for (PLW& p : player_work) pshl27_set(&p, 0);
  created = 0;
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
           frames, static_cast<int>(shells), static_cast<int>(created), per_frame, per_frame / 16683.0 * 100.0);
  port_test::write(line);
}
