// Random scene, step and choice bytes, task and screen records, pad words and keyboard bytes fed
// into the running network mode for 5,000 frames: no trap, the pool keeps its 300 works, every
// step byte past its table is a hole naming the table, and the mode still leaves by its own steps.
#include "tests/module/net/network_mode_fixture.h"

using namespace nm_test;

namespace {

uint32_t seed = 0x2350u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }

int32_t pool_total() {
  int32_t used = 0;
  for (uint32_t l = 0; l < work_list_count; l++) used += Work_chain_ctr[l];
  return used + Work_free_ctr;
}

void mutate() {
  uint32_t what = next_random() % 8;
  switch (what) {
    case 0: sys_u8(3 + next_random() % 5) = random_byte() % 12; break;
    case 1: dcon_tk_w[next_random() % 12] = random_byte() % 16; break;
    case 2: dcon_free_w[next_random() % 16] = random_byte(); break;
    case 3: network_work[next_random() % 16] = random_byte(); break;
    case 4: kbd[next_random() % sizeof kbd] = random_byte(); break;
    default: break;
  }
  uint16_t bits = static_cast<uint16_t>(next_random() % 4 == 0 ? 1u << (next_random() % 8) : 0);
  pad(bits);
  Psw[0].sw_new = bits;
  Psw[0].repeat = static_cast<uint16_t>(next_random() % 16 == 0 ? 2 : 0);
  kb_answer = next_random() % 30 == 0 ? (next_random() % 2 ? 1 : -1) : 0;
  user_answer = static_cast<int32_t>(next_random() % 3) - 1;
  rules_answer = static_cast<int32_t>(next_random() % 3) - 1;
  load_answer = next_random() % 4 != 0;
}

bool table_hole(const char* table) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    const char* n = port_holes[i].name;
    if (strncmp(n, table, strlen(table)) == 0 && n[strlen(table)] == '[') return true;
  }
  return false;
}

}  // namespace

TEST(network_mode_mutation, random_steps_records_and_pads_for_5000_frames) {
  fresh();
  port_holes_reset();
  int32_t worst = 300;
  for (int32_t frame = 0; frame < 5000; frame++) {
    if (frame % 3 == 0) mutate();
    NetworkModeMain(0);
    fade_tick();
    int32_t total = pool_total();
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_TRUE(table_hole("network_mode_jmp"));
  EXPECT_TRUE(table_hole("net_jmp_tbl"));
  EXPECT_TRUE(exits > 0);
}
