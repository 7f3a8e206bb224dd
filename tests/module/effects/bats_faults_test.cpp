// Bad input through fighter 0x0e's bats: random bat numbers to the creator, random owner frame
// bytes 12 and 18, character ids and facings, the opponent's freeze and the system hold, random
// bytes in the per-bat tables and the path, for 2,000 frames of the object lists. No trap, the
// works always balance at 300, and every index the tables cannot answer is a hole of its own.
#include <string.h>

#include "tests/module/effects/bats_fixture.h"

using namespace bat_test;

namespace {

uint32_t seed = 0x0220u;
uint32_t next() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t byte() { return static_cast<uint8_t>(next()); }

void scramble(uint8_t* table, uint32_t size) { table[next() % size] = byte(); }

void mutate_tables() {
  switch (next() % 6) {
    case 0: scramble(bat_20_data, sizeof bat_20_data); break;
    case 1: scramble(bat_40_data, sizeof bat_40_data); break;
    case 2: scramble(reinterpret_cast<uint8_t*>(path), sizeof path); break;
    case 3: scramble(reinterpret_cast<uint8_t*>(bat_80_data), sizeof bat_80_data); break;
    case 4: scramble(reinterpret_cast<uint8_t*>(bat_10_rate), sizeof bat_10_rate); break;
    default: scramble(bat_c0_data, sizeof bat_c0_data); break;
  }
}

void mutate_owner(PLW* p) {
  switch (next() % 7) {
    case 0: p->wk.char_id = next() % 4 == 0 ? byte() : 0x0e; break;
    case 1: p->wk.facing = byte(); break;
    case 2: pl_opponent(p)->super_freeze = next() % 5 == 0 ? 1 : 0; break;
    case 3: sys_work()->intro_hold = next() % 5 == 0 ? 1 : 0; break;
    case 4: owner_frame.b15[3] = next() % 3 == 0 ? byte() : static_cast<uint8_t>(next() % 8); break;
    case 5: p->wk.frame = next() % 8 == 0 ? 0xFFFFFFF0u : port_addr(&owner_frame); break;
    default: owner_frame.voice23 = next() % 3 == 0 ? byte() : static_cast<uint8_t>(next() % 14); break;
  }
}

bool expected_hole(const char* name) {
  static const char* const known[] = {"pl0e_bat_set: bat number past bat_70_data", "bat_40_data",
                                      "bat_200_move: path entry outside module memory, bat_20_data",
                                      "pl0e_bat_main: owner frame outside module memory",
                                      "bat_400_move: owner frame outside module memory"};
  for (const char* k : known) {
    if (strncmp(name, k, strlen(k)) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(bats_faults, random_bat_numbers_frame_bytes_owner_bytes_and_table_bytes_trap_nothing_and_keep_300_works) {
  PLW* p = fresh_owner(0, 1);
  int32_t bad = 0;
  for (int32_t f = 0; f < 2000 && bad == 0; f++) {
    for (uint32_t n = next() % 3; n > 0; n--) pl0e_bat_set(p, next() % 4 == 0 ? static_cast<int32_t>(byte()) : next() % 8);
    for (uint32_t n = next() % 3; n > 0; n--) mutate_owner(p);
    if (next() % 4 == 0) mutate_tables();
    run_lists();
    if (works_accounted() != static_cast<int32_t>(work_pool_size)) bad = 1;
    if (f % 500 == 499) Work_init();
  }
  EXPECT_EQ(bad, 0);
  int32_t stray = 0;
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (!expected_hole(port_holes[i].name)) stray++;
  }
  EXPECT_EQ(stray, 0);
  // The bad numbers and rows did come.
  EXPECT_TRUE(holes_named("pl0e_bat_set: bat number past") > 0);
  EXPECT_TRUE(holes_named("bat_40_data") > 0);
  pl_opponent(p)->super_freeze = 0;
  sys_work()->intro_hold = 0;
  unbind_models();
}
