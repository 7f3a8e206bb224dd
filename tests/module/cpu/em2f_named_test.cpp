// Character 0x2f's named CPU routines: the two draws and the two look-ups by the variant in +518,
// on the sequence from RndInit (draws 200, 217, 14, 173).
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/pl2f_common.h"
#include "game/flow/system_work.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/dispatch_fixture.h"

using namespace pl2f_field;

namespace {

// The draw tables as the tests set them, put back afterwards.
struct draw_tables {
  int16_t times[32];
  int8_t choices[8];
  draw_tables() {
    memcpy(times, rnd_time_tbl__1667, sizeof times);
    memcpy(choices, rnd_atck_tbl__1672, sizeof choices);
    rnd_time_tbl__1667[7] = 20;
    const int8_t set[8] = {4, 6, 8, 5, 5, 5, 5, 5};
    memcpy(rnd_atck_tbl__1672, set, sizeof set);
  }
  ~draw_tables() {
    memcpy(rnd_time_tbl__1667, times, sizeof times);
    memcpy(rnd_atck_tbl__1672, choices, sizeof choices);
  }
};

PLW* fresh(uint8_t cpu, uint16_t variant) {
  PLW* p = dispatch_test::fresh(0x2f);
  p->cpu = cpu;
  p->input_copy = static_cast<int16_t>(variant);
  p->cpu_difficulty = 7;
  cpu_timer::set(p, -5);
  cpu_strength::set(p, 44);
  cpu_kick::set(p, 7);
  RndInit();
  return p;
}

// The generator after `n` draws from RndInit.
uint16_t after_draws(int n) {
  RndInit();
  for (int i = 0; i < n; i++) Rnd();
  return static_cast<uint16_t>(Krnd0 << 8 | Krnd1);
}
uint16_t generator() { return static_cast<uint16_t>(Krnd0 << 8 | Krnd1); }

}  // namespace

TEST(em2f_named, the_draws_set_the_wait_choice_and_bit) {
  draw_tables tables;
  PLW* p = fresh(1, 0);
  EXPECT_EQ(em2f_rnd_time(p), 200u);
  EXPECT_EQ(cpu_timer::get(p), (200 & 31) + 20);
  EXPECT_EQ(cpu_strength::get(p), 44);
  uint16_t one = after_draws(1);
  p = fresh(1, 0);
  em2f_rnd_time(p);
  EXPECT_EQ(generator(), one);
  // 200 mod 3 = 2 chooses entry 2; 217 & 1.
  p = fresh(1, 0);
  EXPECT_EQ(em2f_rnd_atck(p), 0);
  EXPECT_EQ(cpu_strength::get(p), 8);
  EXPECT_EQ(cpu_kick::get(p), 1);
  EXPECT_EQ(cpu_timer::get(p), -5);
  EXPECT_EQ(generator(), after_draws(2));
}

TEST(em2f_named, start_up_for_a_cpu_player_and_per_frame_for_anyone) {
  draw_tables tables;
  struct row {
    const char* label;
    uint8_t cpu;
    uint16_t variant;
    int16_t timer;
    int8_t strength;
    uint8_t kick;
  } rows[] = {
      {"a human has no start-up", 0, 0, -5, 44, 7},
      {"selector 1 sets nothing", 1, 1, -5, 44, 7},
      {"selector 0: wait, choice, bit", 1, 0, 28, 6, 0},
      {"selector 9 is 0", 1, 9, 28, 6, 0},
      {"only the low four bits select", 1, 0x31, -5, 44, 7},
  };
  for (const row& r : rows) {
    CASE(r.label, r.variant);
    PLW* p = fresh(r.cpu, r.variant);
    EXPECT_EQ(em2f_sp_set(p), 0);
    EXPECT_EQ(cpu_timer::get(p), r.timer);
    EXPECT_EQ(cpu_strength::get(p), r.strength);
    EXPECT_EQ(cpu_kick::get(p), r.kick);
  }
  CASE(nullptr, 0);
  // The per-frame test of a human player: selector 2 goes on, 1 never, 0 once its wait ran out.
  PLW* p = fresh(0, 2);
  EXPECT_EQ(em2f_sp_move(p), 1);
  p = fresh(0, 1);
  EXPECT_EQ(em2f_sp_move(p), 0);
  p = fresh(0, 0);
  cpu_timer::set(p, 1);
  EXPECT_EQ(em2f_sp_move(p), 0);
  EXPECT_EQ(em2f_sp_move(p), 1);
  // Every routine is reachable by name.
  const char* named[] = {"em2f_rnd_atck", "em2f_rnd_time", "em2f_sp_set", "em2f_sp_move", "em_special_ck",
                         "em_special_set"};
  for (const char* n : named) {
    CASE(n, 0);
    EXPECT_NE(port_function_slot(n), 0u);
  }
  CASE(nullptr, 0);
}
