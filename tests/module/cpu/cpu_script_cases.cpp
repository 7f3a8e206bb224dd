// The CPU script reader over the script fixtures of tools/make_synth_cpu.py (--cases): stances,
// control words, errors and their restart, the walkers and the operation families, each read by
// enemy_read as the play routine calls it.
#include <stdio.h>
#include <string.h>

#include "port/records/sys.h"
#include "tests/module/cpu/cpu_fixture.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"

using namespace cpu_test;

namespace {

const char* folder;
uint8_t bytes[file_capacity];

PLW* load(const char* name) {
  char file_name[64];
  snprintf(file_name, sizeof file_name, "%s.cpu", name);
  uint32_t n = port_test::read_fixture(folder, file_name, bytes, sizeof bytes);
  CASE(name, 0);
  return fresh(bytes, n);
}

uint32_t level_script(uint32_t level) { return entry(table(0), level); }
uint32_t attack_block(uint32_t level) { return entry(table(1), level); }

// Player p in the attack stance with no script loaded yet.
PLW* attacking(const char* name) {
  PLW* p = load(name);
  p->cpu_stance = 1;
  return p;
}

// The attack choices of the next draws: draw a0 picks script c0, draw a1 script c1.
void choose(PLW* p, int32_t a0, uint8_t c0, int32_t a1, uint8_t c1) {
  const int32_t at[2] = {a0, a1};
  const uint8_t choice[2] = {c0, c1};
  force_choices(p, attack_block(p->cpu_level), at, choice, 2);
}

void stances() {
  PLW* p = load("stance");
  p->cpu_avoid_lock = 5;
  p->cpu_switch_depth = 3;
  p->cpu_if_depth = 2;
  p->cpu_timer = 300;
  enemy_read(p);
  uint32_t s = level_script(1);
  EXPECT_EQ(p->cpu_loaded, 1);
  EXPECT_EQ(p->cpu_reading_done, 1);
  EXPECT_EQ(p->cpu_reset_kind, 0x11);
  EXPECT_EQ(p->cpu_avoid_lock, 0);
  EXPECT_EQ(p->cpu_switch_depth, 0);
  EXPECT_EQ(p->cpu_if_depth, 0);
  EXPECT_EQ(p->cpu_word, 0x0C02);
  EXPECT_EQ(p->cpu_read_pos, s + 4);
  EXPECT_EQ(p->cpu_saved_pos[0], s + 4);
  EXPECT_EQ(p->cpu_timer, 255);
  EXPECT_EQ(actions, 1);

  // Reading done: only the action runs; +1168 = 2 runs nothing; a knock-out freezes it all.
  p->cpu_timer = -5;
  enemy_read(p);
  EXPECT_EQ(p->cpu_timer, 0);
  EXPECT_EQ(actions, 2);
  p->cpu_loaded = 2;
  uint8_t before[plw_size];
  memcpy(before, p, plw_size);
  enemy_read(p);
  EXPECT_EQ(memcmp(before, p, plw_size), 0);
  EXPECT_EQ(actions, 2);
  p->cpu_loaded = 0;
  p->cpu_timer = 300;
  sys_work()->ko = 1;
  memcpy(before, p, plw_size);
  enemy_read(p);
  EXPECT_EQ(memcmp(before, p, plw_size), 0);
  sys_work()->ko = 0;
}

void attack_choice_by_level_and_character() {
  const uint8_t characters[2] = {5, 0x16};
  for (uint8_t character : characters) {
    PLW* p = attacking("stance");
    p->wk.char_id = character;
    p->cpu_row = 0x20;
    // Block 1 chooses script 0 everywhere, block 3 script 1; character 0x16 reads its level's
    // block offset from the +56 table, still relative to the attack blocks table.
    memset(port_at<uint8_t>(attack_block(1)), 0, 96);
    memset(port_at<uint8_t>(attack_block(3)), 1, 96);
    *port_at<uint32_t>(table(6) + 4) = attack_block(3) - table(1);
    uint8_t k0 = Krnd0, k1 = Krnd1;
    enemy_read(p);
    EXPECT_EQ(Krnd1 != k1 || Krnd0 != k0, true);
    uint8_t want = character == 0x16 ? 1 : 0;
    EXPECT_EQ(p->cpu_choice, want);
    EXPECT_EQ(p->cpu_reset_kind, 0x20 + want);
    uint32_t block = attack_block(character == 0x16 ? 3 : 1);
    EXPECT_EQ(p->cpu_read_pos, table(1) + word32(block + 96 + 4u * want) + 4);
  }
}

void control_words() {
  // 0xFF00 in stance 0: the return point is the level script's first instruction.
  PLW* p = load("ff00_level");
  enemy_read(p);
  EXPECT_EQ(p->cpu_stance, 1);
  EXPECT_EQ(p->cpu_saved_pos[0], level_script(1) + 2);
  EXPECT_EQ(p->cpu_word, 0x0C02);
  EXPECT_TRUE(p->cpu_reset_kind == 0x20 || p->cpu_reset_kind == 0x21);
  EXPECT_EQ(em_err_w[1], 0);

  // 0xFF00 inside an attack script picks a new one and leaves the return point alone.
  p = attacking("ff00_attack");
  p->cpu_saved_pos[0] = 0x1234;
  choose(p, 0, 0, 1, 1);
  enemy_read(p);
  EXPECT_EQ(p->cpu_saved_pos[0], 0x1234u);
  EXPECT_EQ(p->cpu_reset_kind, 0x21);
  EXPECT_EQ(p->cpu_stance, 1);
  EXPECT_EQ(em_err_w[1], 0);

  // 0xFF01 whose return point holds 0xFF00 goes on into a new attack script.
  p = attacking("ff01_to_ff00");
  p->cpu_saved_pos[0] = level_script(1) + 2;
  choose(p, 0, 0, 1, 1);
  enemy_read(p);
  EXPECT_EQ(p->cpu_stance, 1);
  EXPECT_EQ(p->cpu_reset_kind, 0x21);
  EXPECT_EQ(p->cpu_word, 0x0C02);
  EXPECT_EQ(em_err_w[1], 0);

  // 0xFF02: mask 0 always takes 0xFF00, a full mask 0xFF01.
  const uint32_t masks[2] = {0u, 0xFFFFFFFFu};
  for (uint32_t mask : masks) {
    p = attacking("ff02");
    uint32_t old = taiki_ritu_tbl[31];
    taiki_ritu_tbl[31] = mask;
    p->cpu_saved_pos[0] = level_script(1) + 2;
    p->cpu_saved_reset_kind = 0x55;
    choose(p, 0, 0, 2, 1);
    enemy_read(p);
    taiki_ritu_tbl[31] = old;
    CASE("mask", mask);
    EXPECT_EQ(p->cpu_stance, mask == 0 ? 1 : 0);
    EXPECT_EQ(p->cpu_reset_kind, mask == 0 ? 0x21 : 0x55);
    EXPECT_EQ(p->cpu_word, 0x0C02);
  }

  // An attack script whose first word is a control word: error 1, and the restart keeps the
  // stance while it runs the level script; the action runs in the restart and in the stance.
  p = attacking("attack_control_first");
  choose(p, 0, 0, 1, 1);
  enemy_read(p);
  EXPECT_EQ(em_err_w[1], 1);
  EXPECT_EQ(em_err_w2[1], 0xFF);
  EXPECT_EQ(p->cpu_stance, 1);
  EXPECT_EQ(p->cpu_reset_kind, 0x11);
  EXPECT_EQ(p->cpu_read_pos, level_script(1) + 4);
  EXPECT_EQ(p->cpu_saved_pos[1], level_script(1) + 4);
  EXPECT_EQ(actions, 2);
}

void errors() {
  struct row {
    const char* name;
    uint8_t code;
    int16_t value;
    bool value_first;  // recorded before the restart's action runs
  };
  const row rows[] = {
      {"err_0013", 2, 19, false},   {"err_0d00", 1, 13, false}, {"err_if44", 10, 44, true},
      {"err_0b01", 23, 0x0B01, true}, {"err_ff05", 1, 0xFF, false}, {"err_return", 1, 0x0C, false},
  };
  for (const row& r : rows) {
    PLW* p = attacking(r.name);
    enemy_read(p);
    EXPECT_EQ(em_err_w[1], r.code);
    EXPECT_EQ(em_err_w2[1], r.value);
    EXPECT_EQ(w2_at_action[0], r.value_first ? r.value : 0);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(p->cpu_stance, 1);
    EXPECT_EQ(p->cpu_word, 0x0C02);
    EXPECT_EQ(em_err_w[0], 0);
  }
  // Reading that never starts an action ends at the budget, the same in the next frame.
  const char* const endless[2] = {"budget", "ff01_first"};
  for (const char* name : endless) {
    PLW* p = load(name);
    uint32_t calls = hole_calls("enemy_read: no action within 4096 steps");
    enemy_read(p);
    EXPECT_EQ(hole_calls("enemy_read: no action within 4096 steps"), calls + 1);
    p->cpu_reading_done = 0;
    enemy_read(p);
    EXPECT_EQ(hole_calls("enemy_read: no action within 4096 steps"), calls + 2);
  }
  EXPECT_EQ(em_err_w[1], 0);  // 0xFF01 at the head restarts without an error
}

void walkers() {
  struct row {
    const char* name;
    uint8_t answer_bits;  // bit i: the i-th test is true
    uint8_t tests;
    uint8_t flags, code, if_depth, switch_depth;
    int16_t value;
  };
  const row rows[] = {
      {"if_no_else", 0, 1, 2, 0, 0, 0, 0},
      {"if_else", 0, 1, 2 | 4 | 8, 0, 0, 0, 0},
      {"if_nested_else", 0, 1, 4, 0, 0, 0, 0},
      {"case_next", 2, 2, 2 | 4, 0, 0, 0, 0},
      {"case_last", 0, 1, 4, 0, 0, 0, 0},
      {"break_nested", 3, 2, 1 | 4 | 16, 0, 0, 0, 0},
      {"if_op10", 0, 1, 0, 14, 0, 0, 0x10},
      {"case_op10", 0, 1, 0, 28, 0, 0, 0x10},
      {"end_op10", 1, 1, 0, 36, 0, 0, 0x10},
      {"if_op7", 0, 1, 0, 17, 0, 0, 7},
      {"case_op7", 0, 1, 1, 0, 0, 0, 0},
      {"end_op7", 1, 1, 0, 39, 0, 0, 7},
      {"if_call0", 0, 1, 2, 0, 0, 0, 0},
      {"if_call10", 0, 1, 1 | 2, 0, 255, 0, 0},
  };
  for (const row& r : rows) {
    PLW* p = attacking(r.name);
    for (uint8_t i = 0; i < r.tests; i++) answer(((r.answer_bits >> i) & 1) != 0);
    enemy_read(p);
    EXPECT_EQ(p->cpu_flags, r.flags);
    EXPECT_EQ(em_err_w[1], r.code);
    EXPECT_EQ(em_err_w2[1], r.value);
    EXPECT_EQ(p->cpu_if_depth, r.if_depth);
    EXPECT_EQ(p->cpu_switch_depth, r.switch_depth);
    EXPECT_EQ(p->cpu_word, 0x0C02);
    if (strcmp(r.name, "if_else") == 0) EXPECT_EQ(probe_depth, 2);
  }
}

void families() {
  PLW* p = load("flags");
  p->cpu_flags = 0x80;
  enemy_read(p);
  EXPECT_EQ(p->cpu_flags, 2);  // 31 is not below difficulty 31

  p = load("call");
  uint8_t old = emlib_limit_tbl[5];
  emlib_limit_tbl[5] = 2;
  enemy_read(p);
  emlib_limit_tbl[5] = old;
  EXPECT_EQ(p->cpu_flags, 1 | 8 | 2);  // CALL 2 is skipped, library script 1 returns
  uint32_t s = level_script(1);
  EXPECT_EQ(lib_ptr[1], s + 16);
  EXPECT_EQ(p->cpu_word, 0x0C02);
  EXPECT_EQ(em_err_w[1], 0);

  p = load("throw");
  player_work[0].wk.x_int = 600;  // out of reach: the throw fails and the CPU attacks
  enemy_read(p);
  EXPECT_EQ(p->cpu_action, 3);
  EXPECT_EQ(p->cpu_action_kind, 0);
  uint16_t at504;
  memcpy(&at504, &p->attack_stance, 2);
  EXPECT_EQ(at504, 0x0105);
  EXPECT_EQ(p->throw_kind, 1);
  EXPECT_EQ(p->input_copy, 8);
  EXPECT_EQ(p->strength, 1);
  EXPECT_EQ(p->cpu_direction, 1);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.phase, 1);
  EXPECT_EQ(p->wk.rtn[1], 5);
  EXPECT_EQ(p->cpu_word, 0x0B00);  // the chain ended at the throw

  // The attack script returns to the instruction after 7/0, with the reset kind restored.
  p = load("attack_return");
  s = level_script(1);
  enemy_read(p);
  EXPECT_EQ(p->cpu_flags, 3);
  EXPECT_EQ(p->cpu_stance, 0);
  EXPECT_EQ(p->cpu_reset_kind, 1);  // the level script's header
  EXPECT_EQ(p->cpu_saved_pos[0], s + 12);

  const uint32_t masks[2] = {0u, 0xFFFFFFFFu};
  for (uint32_t mask : masks) {
    p = load("attack_chance");
    s = level_script(1);
    uint32_t was = atck_ritu_tbl[31];
    atck_ritu_tbl[31] = mask;
    enemy_read(p);
    atck_ritu_tbl[31] = was;
    CASE("mask", mask);
    EXPECT_EQ(p->cpu_flags, mask == 0 ? 1 : 2);
    EXPECT_EQ(p->cpu_stance, mask == 0 ? 0 : 1);
    if (mask != 0) EXPECT_EQ(p->cpu_saved_pos[0], s + 4);
  }
}

}  // namespace

// cpu_script_cases FOLDER: the fixtures make_synth_cpu.py --cases wrote into FOLDER.
SCENARIO(cpu_script_cases) {
  if (port_test::scenario_usage("usage: cpu_script_cases FOLDER\n")) return;
  folder = port_test::scenario_argv[0];
  stances();
  attack_choice_by_level_and_character();
  control_words();
  errors();
  walkers();
  families();
  restore_cells();
  CASE(nullptr, 0);
  port_test::scenario_finish("cpu script cases");
}
