// The CPU script reader's pieces that need no script file: the script level, the attack word,
// the operand cursor, the reset by kind, the error record's clear; and a bounded mutation run of
// random scripts and blocks.
#include <string.h>

#include "port/records/sys.h"
#include "tests/module/cpu/cpu_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace cpu_test;

TEST(cpu_reader, level_by_timer_vitality_and_entry) {
  struct row {
    int16_t timer, vitality;
    uint8_t entry, level;
  };
  const row rows[] = {
      {85, 12000, 0, 0}, {85, 3000, 0, 3}, {59, 12000, 0, 2}, {85, 12000, 0x40, 3},
      {80, 11200, 0, 0}, {79, 11199, 0, 1}, {40, 7200, 0, 2}, {39, 3200, 0, 3}, {60, 3199, 0, 3},
  };
  for (const row& r : rows) {
    CASE("timer", r.timer);
    memset(player_work, 0, sizeof player_work);
    memset(SystemWork, 0, sizeof SystemWork);
    Sys = port_addr(SystemWork);
    sys_work()->round_timer = r.timer;
    sys_work()->entry_code = r.entry;
    player_work[0].vitality = r.vitality;
    player_work[1].vitality = 12000;
    sys_work()->round_timer = r.timer;
    em_level_set();
    EXPECT_EQ(player_work[0].cpu_level, r.level);
    EXPECT_EQ(player_work[1].cpu_level, r.entry == 0x40 ? 3 : (r.timer >= 80 ? 0 : r.timer >= 60 ? 1 : r.timer >= 40 ? 2 : 3));
  }
  CASE(nullptr, 0);
}

TEST(cpu_reader, attack_word_decoding) {
  PLW* p = &player_work[1];
  memset(p, 0, sizeof *p);
  // A normal attack: strength 5, kick, stance 2, bits 0xA0, direction bit 3, low nibble 0xB.
  em_atck_read(p, 0xA6AB);
  EXPECT_EQ(p->input_copy, 0xB);
  EXPECT_EQ(p->cpu_direction, 1);
  EXPECT_EQ(p->cpu_attack_bits, 0xA0);
  EXPECT_EQ(p->attack_stance, 2);
  EXPECT_EQ(p->strength, 5);
  EXPECT_EQ(p->attack_kind, 1);
  EXPECT_EQ(p->special_no, 0);
  // A special: bits 0x1800 set the special number and leave +1200 and +504 alone.
  em_atck_read(p, 0x0935);
  EXPECT_EQ(p->special_no, 0x13);
  EXPECT_EQ(p->cpu_attack_bits, 0xA0);
  EXPECT_EQ(p->attack_stance, 2);
  EXPECT_EQ(p->input_copy, 5);
  EXPECT_EQ(p->cpu_direction, 0);
  EXPECT_EQ(p->strength, 0);
}

TEST(cpu_reader, cursor_bytes_and_words) {
  uint16_t words[4] = {0x0900, 0x1234, 0xBEEF, 0};
  cpu_read::cursor_set(port_addr(words));
  EXPECT_EQ(cpu_read::fetch_byte(), 0x12);
  EXPECT_EQ(cpu_read::fetch_byte(), 0x34);
  cpu_read::cursor_set(port_addr(words));
  EXPECT_EQ(cpu_read::fetch_word(), 0x1234);
  EXPECT_EQ(a0_cnt, 4);
  EXPECT_EQ(a0_cnt2, 2);
  EXPECT_EQ(a0_rem, 0);
  param2_read();
  EXPECT_EQ(a0_cnt, 8);
  EXPECT_EQ(a0_cnt2, 4);
  no_read();
  EXPECT_EQ(a0_cnt, 8);
}

TEST(cpu_reader, reset_kind_and_error_record) {
  uint8_t none[32] = {};
  PLW* p = fresh(none, sizeof none);
  const int16_t kinds[] = {0, 1, 2, 7, static_cast<int16_t>(0x8000)};
  const int32_t cell[] = {0, 1, 2, 1, 1};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("kind", kinds[i]);
    memset(resets, 0, sizeof resets);
    p->cpu_reset_kind = kinds[i];
    enemy_reset(p);
    EXPECT_EQ(resets[cell[i]], 1);
    EXPECT_EQ(p->cpu_reset_kind, kinds[i] > 2 || kinds[i] < 0 ? 1 : kinds[i]);
  }
  CASE(nullptr, 0);
  em_err_w[0] = 3;
  em_err_w[1] = 4;
  em_err_w2[1] = 9;
  em_init_yu();
  EXPECT_EQ(em_err_w[0] + em_err_w[1], 0);
  EXPECT_EQ(em_err_w2[1], 9);
  restore_cells();
}

// Random scripts, tables and blocks read for a few frames each: the reader ends every frame
// (a trap would end the test module) and records only the codes it knows, for player 2 only.
TEST(cpu_reader, random_scripts_never_trap) {
  static uint8_t noise[file_capacity];
  uint32_t seed = 0x2545F491u;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const uint16_t kinds[] = {0x0000, 0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0601, 0x0602, 0x0700,
                            0x0701, 0x0800, 0x0900, 0x0902, 0x0A00, 0x0A01, 0x0A02, 0x0A03, 0x0A04, 0x0B00,
                            0x0C00, 0x0C01, 0x0C02, 0xFF00, 0xFF01, 0xFF02};
  int32_t frames = 0;
  for (int32_t round = 0; round < 200; round++) {
    for (uint32_t i = 0; i < file_capacity; i += 2) {
      uint32_t r = next();
      uint16_t w = (r & 3) == 0 ? static_cast<uint16_t>(r >> 4)
                   : (r & 3) == 1 ? static_cast<uint16_t>((r >> 4) % 48)
                                  : static_cast<uint16_t>(kinds[(r >> 4) % (sizeof kinds / 2)] | ((r >> 12) & 3));
      memcpy(noise + i, &w, 2);
    }
    // Table offsets mostly inside the file, some far outside it.
    for (uint32_t k = 0; k < 8; k++) {
      uint32_t r = next();
      uint32_t off = (r & 7) == 0 ? r * 977u : (r % (file_capacity / 2)) & ~3u;
      memcpy(noise + 4 * k, &off, 4);
    }
    PLW* p = fresh(noise, sizeof noise);
    for (uint32_t i = 0; i < 8; i++) answer((next() & 1) != 0);
    p->cpu_level = static_cast<uint8_t>(next() & 3);
    p->cpu_row = static_cast<uint8_t>((next() % 3) * 0x20);
    p->cpu_stance = static_cast<uint8_t>(next());
    p->cpu_difficulty = static_cast<uint8_t>(next() & 31);
    p->wk.char_id = static_cast<uint8_t>(next() % 48);
    player_work[0].wk.x_int = 600;
    for (int32_t f = 0; f < 4; f++) {
      p->cpu_reading_done = static_cast<uint8_t>(next() & 1);
      if ((next() & 7) == 0) p->cpu_loaded = 0;
      enemy_read(p);
      frames++;
      EXPECT_TRUE(em_err_w[1] <= 39);
      EXPECT_EQ(em_err_w[0], 0);
    }
  }
  restore_cells();
  EXPECT_EQ(frames, 800);
}
