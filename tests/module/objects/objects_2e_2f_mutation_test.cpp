// Bad input through the objects of fighters 0x2e and 0x2f: their creators with random kinds and
// sub-kinds 0-255 (the figures and backdrop, the props and bombs, the flames and the companion),
// random owner bytes they read (+4, +5, +177, +179, +343, +394, +526, +988, +994), random bytes
// 16-18 of the owners' frames, the opponent's +164, +420 and +466, and the presentation and
// intro holds, for 2,000 frames of the object lists. No trap, the works always balanced at 300,
// and the sub-kinds past the charge tables named holes.
#include "tests/module/objects/pls2f_fixture.h"

using namespace pls2f_test;
using flow_test::hole_calls;

namespace {

uint32_t seed = 0x2e2fu;
uint32_t next() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t byte() { return static_cast<uint8_t>(next()); }

uint8_t flame_bytes[2] = {216, 224};
uint32_t flame_records[8];

void create(PLW* p) {
  int32_t kind = next() % 3 == 0 ? byte() : static_cast<int32_t>(next() % 8);
  int32_t sub = next() % 3 == 0 ? byte() : static_cast<int32_t>(next() % 3);
  switch (next() % 5) {
    case 0: pls2e_set(p, kind); break;
    case 1:
    case 2: pls2f_set(p, kind, sub); break;
    case 3: efct2f_set(p); break;
    default: Fesmar_fire_pull(p); break;
  }
}

void mutate_owner(PLW* p) {
  switch (next() % 9) {
    case 0: p->wk.phase = static_cast<uint8_t>(next() % 3); break;
    case 1: p->wk.rtn[0] = static_cast<uint8_t>(next() % 5); break;
    case 2: p->wk.frame_b2 = byte(); break;
    case 3: p->wk.frame_flags = byte(); break;
    case 4: p->airborne = static_cast<int8_t>(byte()); break;
    case 5: p->element_running = byte() & 1; break;
    case 6: p->floor_y = static_cast<int16_t>(static_cast<int32_t>(next() % 400) - 200); break;
    case 7: p->char_work[988 - 960] = byte() & 1; break;
    default: p->char_work[994 - 960] = byte() & 1; break;
  }
}

void mutate_opponent(PLW* e) {
  switch (next() % 3) {
    case 0: e->wk.facing = byte() & 1; break;
    case 1: e->super_freeze = next() % 6 == 0 ? 1 : 0; break;
    default: e->caught_or_out = byte() & 1; break;
  }
}

}  // namespace

TEST(objects_2e_2f, random_kinds_owner_and_frame_bytes_trap_nothing_and_keep_300_works) {
  fresh_owner();
  for (uint32_t i = 0; i < 4; i++) {
    flame_records[2 * i] = port_addr(&flame_bytes[0]);
    flame_records[2 * i + 1] = port_addr(&flame_bytes[1]);
  }
  ef2f_fire_data[0] = port_addr(flame_records);
  const uint8_t chars[] = {0x2e, 0x2f};
  uint32_t holes = hole_calls("type05_ofs_tbl__200[4]") + hole_calls("type05_char_tbl__201[200]");
  int32_t bad = 0;
  for (int32_t f = 0; f < 2000 && bad == 0; f++) {
    if (f % 250 == 0) {
      for (PLW& q : player_work) q.wk.char_id = chars[(f / 250) % 2];
    }
    PLW* q = &player_work[next() % 2];
    for (uint32_t n = next() % 3; n > 0; n--) create(q);
    if (next() % 2 == 0) mutate_owner(q);
    if (next() % 3 == 0) mutate_opponent(pl_opponent(q));
    frame_byte(16 + next() % 3) = byte();
    if (next() % 50 == 0) sys_work()->ko_hold = next() % 2 == 0 ? -1 : 0;
    if (next() % 50 == 0) sys_work()->intro_hold = byte() & 1;
    run_lists();
    if (works_accounted() != static_cast<int32_t>(work_pool_size)) bad = 1;
    if (f % 500 == 499) Work_init();
  }
  EXPECT_EQ(bad, 0);
  // A charge with a sub-kind past the tables made in the run reports it.
  player_work[0].wk.char_id = player_work[1].wk.char_id = 0x2f;
  player_work[0].super_freeze = player_work[1].super_freeze = 0;
  Work_init();
  pls2f_set(&player_work[0], 5, 4);
  pls2f_set(&player_work[0], 5, 200);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(hole_calls("type05_ofs_tbl__200[4]") + hole_calls("type05_char_tbl__201[200]"), holes + 2);
  done();
}
