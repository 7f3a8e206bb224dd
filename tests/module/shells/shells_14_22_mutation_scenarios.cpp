// Bad input through the shells of characters 0x14, 0x16, 0x17, 0x18 and 0x22: their creators with
// random kinds 0-255, sub-kinds and strengths, random phase, step, kind, hits-left, freeze and
// reflection bytes of live shells, and random owner bytes these shells read (+6 mode, +512
// special, +402 hit flag, +960 and +962, +334 hit stop, facing, floor), for N fight frames in the
// fight update's order, with the handler tables filled as at boot. No trap; used and free
// hit-check records always 32 and works 300, the chain as long as its count, and no live-shell
// count wraps below 0. "shells_14_22_mutation <dir> [frames]" prints
// "shells 14-22 mutation ok".
#include <stdlib.h>

#include "game/shells/pshl22.h"
#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

random_run run{0x2205u};
uint32_t next() { return run.next(); }
uint8_t byte() { return run.byte(); }

void no_objects(HITCK_WORK*, int32_t) {}

void create() {
  PLW* p = run.player();
  int32_t kind = next() % 2 == 0 ? byte() : static_cast<int32_t>(next() % 13);
  p->strength = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 3);
  switch (next() % 5) {
    case 0: pshl14_00_set(p, kind); break;
    case 1: pshl16_set(p, kind, next() % 2 == 0 ? byte() : static_cast<int32_t>(next() % 3)); break;
    case 2: pshl17_00_set(p, kind); break;
    case 3: pshl18_00_set(p, kind); break;
    default:
      // The move counts 0x22's shell itself.
      if (pshl22_set(p, kind) != nullptr) shell_count_up(p);
      break;
  }
}

void mutate() {
  HITCK_WORK* s = run.live_shell();
  if (s == nullptr) return;
  switch (next() % 8) {
    case 0: s->wk.phase = static_cast<uint8_t>(next() % 5); break;
    case 1: s->wk.rtn[next() % 3] = byte(); break;
    case 2: s->wk.kind[next() % 2] = byte(); break;
    case 3: s->hit_count = static_cast<int16_t>(next()); break;
    case 4: s->freeze = byte() & 7; break;
    case 5: s->strength = byte(); break;
    case 6: s->hit_result = static_cast<int8_t>(byte()); break;
    default: s->reflected = byte() & 1; break;
  }
}

void mutate_owner() {
  PLW* p = run.player();
  switch (next() % 9) {
    case 0: p->wk.rtn[1] = static_cast<uint8_t>(next() % 10); break;
    case 1: p->special_no = static_cast<uint16_t>(next() % 12); break;
    case 2: p->reaction_402[0] = byte() & 1; break;
    case 3: p->char_work[0] = byte(); break;
    case 4: p->char_work[2] = byte() & 1; break;
    case 5: p->hit_stop_still = byte() & 3; break;
    case 6: p->wk.facing = byte(); break;
    case 7: p->floor_y = static_cast<int16_t>(next()); break;
    default: p->wk.phase = byte() & 1; break;
  }
}

// A count that wrapped below 0: small before the frame, near 255 after it (no frame makes or
// reflects more than the pool's 32 shells). Shells that a mutation erases or turns round without
// giving their count back leave counts behind, so the run clears them now and then.
uint8_t counts_before[2];
bool wrapped() {
  for (int s = 0; s < 2; s++) {
    if (counts_before[s] <= 64 && player_work[s].live_shells >= 192) return true;
  }
  return false;
}

}  // namespace

SCENARIO(shells_14_22_mutation) {
  if (port_test::scenario_usage("usage: shells_14_22_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x14);
  port_apply_fixups(port_fixup_list1);
  port_test::bind(pshl22_calls::pls22_set2, no_objects);
  int32_t bad = 0;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (int s = 0; s < 2; s++) counts_before[s] = player_work[s].live_shells;
    for (uint32_t n = next() % 4; n > 0; n--) create();
    for (uint32_t n = next() % 6; n > 0; n--) mutate();
    if (next() % 4 == 0) mutate_owner();
    frame();
    if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) bad = 1;
    if (chain_walk() != Hitck_chain_ctr) bad = 2;
    int32_t works = 0;
    for (uint32_t l = 0; l < 10; l++) works += Work_chain_ctr[l];
    if (works + Work_free_ctr != static_cast<int32_t>(work_pool_size)) bad = 3;
    if (wrapped()) bad = 4;
    if (f % 100 == 99) {
      for (PLW& p : player_work) p.live_shells = 0;
    }
    // The game resets the pools at every round; the run does so now and then.
    if (f % 500 == 499) {
      Hitck_init();
      Work_init();
    }
  }
  EXPECT_EQ(bad, 0);
  port_test::unbind(pshl22_calls::pls22_set2);
  finish();
  port_test::scenario_finish("shells 14-22 mutation");
}
