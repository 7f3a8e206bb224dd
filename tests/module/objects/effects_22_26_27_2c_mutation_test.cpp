// Bad input through the effects of fighters 0x22, 0x26, 0x27 and 0x2c: their creators with random
// kinds and sub-kinds, random owner bytes they read (+177, +343, +339, +394, +402, +512, and +940
// naming nothing, a live shell, a free record or a stray address), random shell phase, step and
// marker and random frame effect bytes, for 2,000 frames of the object lists. No trap, the works
// always balanced at 300, and the effect bytes past their tables named holes.
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

uint32_t seed = 0x2c26u;
uint32_t next() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t byte() { return static_cast<uint8_t>(next()); }

CHAR_FRAME frames[3];  // the two owners' and the shell's
HITCK_WORK* live;       // the shell, and a record of the pool left free
HITCK_WORK* free_one;

void create(PLW* p) {
  int32_t kind = next() % 3 == 0 ? byte() : static_cast<int32_t>(next() % 15);
  int32_t sub = next() % 2 == 0 ? byte() : static_cast<int32_t>(next() % 3);
  switch (next() % 5) {
    case 0: pls22_set(p, kind, sub); break;
    case 1: pls26_set(p, kind, sub); break;
    case 2: pls27_set(p, kind, sub); break;
    case 3: pls2c_set(p, kind, sub); break;
    default: pls22_set2(next() % 2 == 0 ? live : free_one, kind); break;
  }
}

void mutate_owner(PLW* p) {
  switch (next() % 9) {
    case 0: p->wk.frame_b2 = byte(); break;
    case 1: p->airborne = static_cast<int8_t>(byte()); break;
    case 2: p->attack_result = byte(); break;
    case 3: p->element_running = byte(); break;
    case 4: p->reaction_402[0] = next() % 8 == 0 ? 1 : 0; break;
    case 5: p->special_no = static_cast<uint16_t>(next() % 10); break;
    case 6: {
      // Nothing, the live shell, the free record, a stray address.
      const uint32_t at[] = {0, port_addr(live), port_addr(free_one), port_addr(live) + 6};
      p->registered_work = at[next() % 4];
      break;
    }
    case 7: p->wk.rtn[1] = static_cast<uint8_t>(6 + next() % 4); break;
    default: p->hit_stop_still = byte() & 1; break;
  }
}

void mutate_shell(HITCK_WORK* s) {
  switch (next() % 4) {
    case 0: s->wk.phase = static_cast<uint8_t>(next() % 4); break;
    case 1: s->wk.kind[2] = byte(); break;
    case 2: s->wk.frame_b2 = byte(); break;
    default: s->freeze = byte() & 1; break;
  }
}

}  // namespace

TEST(effects_22_26_27_2c, random_kinds_owner_and_shell_bytes_and_effect_bytes_trap_nothing_and_keep_300_works) {
  PLW* p = fresh_owners(0x22);
  for (uint32_t n = 0; n <= 62; n++) put_cell_run(n, 3);
  Hitck_init();
  HITCK_WORK* s = live = Pull_hitck(nullptr, 0, pull_top);
  free_one = s == &Hitck_work[0] ? &Hitck_work[1] : &Hitck_work[0];
  s->wk.owner = port_addr(p);
  s->wk.phase = 1;
  s->wk.frame = port_addr(&frames[2]);
  set_view(-300, 300);
  const uint8_t chars[] = {0x22, 0x26, 0x27, 0x2c};
  int32_t bad = 0;
  for (int32_t f = 0; f < 2000 && bad == 0; f++) {
    if (f % 250 == 0) {
      uint8_t c = chars[(f / 250) % 4];
      for (int side = 0; side < 2; side++) {
        player_work[side].wk.char_id = c;
        player_work[side].wk.frame = port_addr(&frames[side]);
      }
    }
    PLW* q = &player_work[next() % 2];
    for (uint32_t n = next() % 3; n > 0; n--) create(q);
    if (next() % 2 == 0) mutate_owner(q);
    if (next() % 3 == 0) mutate_shell(s);
    frames[next() % 3].voice23 = byte();
    run_lists();
    if (works_accounted() != static_cast<int32_t>(work_pool_size)) bad = 1;
    if (f % 500 == 499) Work_init();
  }
  EXPECT_EQ(bad, 0);
  unbind_models();
}
