// The command driver outside the scripted cases: the state tables are read from module memory,
// a state byte past a table is a hole and never an indirect call, pl_com_clr clears exactly its
// record, and random input over random records traps nowhere.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_record.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using check_fn = int32_t(PLW*, CMD_REC*, uint32_t);

struct recognizer {
  const char* table_name;
  check_fn* check;
  uint32_t* table;
  uint32_t states;
  uint32_t bytes;
};

const recognizer recognizers[] = {
    {"cmd_check_tbl__616", command_check, cmd_check_tbl__616, 3, sizeof cmd_check_tbl__616},
    {"cmd_st_check_tbl__960", command_st_check, cmd_st_check_tbl__960, 3, sizeof cmd_st_check_tbl__960},
    {"chg_check_tbl__715", charge_check, chg_check_tbl__715, 5, sizeof chg_check_tbl__715},
    {"rnd_check_tbl__866", round_check, rnd_check_tbl__866, 5, sizeof rnd_check_tbl__866},
};

PLW* fresh_player() {
  memset(player_work, 0, sizeof player_work);
  return &player_work[0];
}

int32_t patched_calls;
int32_t patched_step(PLW*, CMD_REC* r, uint32_t pattern) {
  patched_calls++;
  r->pos = 0x5A;
  return static_cast<int32_t>(pattern & 0xFF);
}

uint32_t rng = 0x2468ACE1u;
uint32_t next_random() {
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return rng;
}

}  // namespace

TEST(command_driver, tables_in_memory_and_states_past_them) {
  port_apply_fixups(port_fixup_list1);
  static const uint16_t pattern[4] = {0x2002, 0x0700};
  int i = 0;
  for (const recognizer& g : recognizers) {
    CASE(g.table_name, i++);
    EXPECT_EQ(g.states * 4, g.bytes);
    for (uint32_t c = 0; c < g.states; c++) EXPECT_NE(g.table[c], 0u);
    PLW* p = fresh_player();
    CMD_REC* r = &p->char_cmd[0];
    // Past the end and negative: one hole each, result 0, the record left as it was.
    const int8_t bad[] = {static_cast<int8_t>(g.states), 9, -1};
    for (int8_t s : bad) {
      memset(r, 0, sizeof *r);
      r->state = s;
      r->timer = 7;
      uint32_t holes = flow_test::hole_calls(g.table_name);
      EXPECT_EQ(g.check(p, r, port_addr(pattern)), 0);
      EXPECT_EQ(flow_test::hole_calls(g.table_name), holes + 1);
      EXPECT_EQ(r->state, s);
      EXPECT_EQ(r->timer, 7);
    }
    // A cell a data patch or rule module rewrites is the one the next call runs.
    uint32_t kept = g.table[1];
    g.table[1] = port_slot_of(patched_step);
    memset(r, 0, sizeof *r);
    r->state = 1;
    patched_calls = 0;
    EXPECT_EQ(g.check(p, r, 0x1234), 0x34);
    EXPECT_EQ(patched_calls, 1);
    EXPECT_EQ(r->pos, 0x5A);
    g.table[1] = kept;
  }
}

TEST(command_driver, pl_com_clr_clears_its_eight_bytes_only) {
  PLW* p = fresh_player();
  memset(p->common_cmd, 0xA5, sizeof p->common_cmd + sizeof p->start_cmd + sizeof p->char_cmd);
  pl_com_clr(&p->char_cmd[1]);
  uint8_t zero[8] = {};
  EXPECT_EQ(memcmp(&p->char_cmd[1], zero, 8), 0);
  EXPECT_EQ(p->char_cmd[0].result, static_cast<int16_t>(0xA5A5));
  EXPECT_EQ(p->char_cmd[2].state, static_cast<int8_t>(0xA5));
  // The driver's reset clears through the same routine: a seeded report is gone.
  p->parry_596 = 1;
  p->char_cmd[2].state = 0;
  static const uint16_t pattern[4] = {0x2002, 0x0700};
  EXPECT_EQ(command_check(p, &p->char_cmd[2], port_addr(pattern)), 0);
  EXPECT_EQ(p->char_cmd[2].report, 0);
  EXPECT_EQ(p->char_cmd[2].result, 0);
}

TEST(command_driver, random_words_over_random_records) {
  port_apply_fixups(port_fixup_list1);
  static uint16_t pattern[256];
  static const uint8_t modes[] = {0, 7, 8, cmd_mode_parry, cmd_mode_just_defend, 0x10};
  PLW* p = fresh_player();
  CMD_REC recs[4][3];
  uint16_t kept_circle[4];
  memcpy(kept_circle, rnd_check_tbl, sizeof kept_circle);
  const uint16_t circle[4] = {0x1, 0x4, 0x2, 0x8};
  uint32_t wrong_results = 0, bad_reports = 0;
  uint16_t* groups[3] = {p->lever_face, p->lever_opponent, p->lever_raw};
  for (uint32_t frame = 0; frame < 20000; frame++) {
    if (frame % 500 == 0) {
      // New random records and patterns; most states inside their tables, some past them.
      for (auto& group : recs) {
        for (CMD_REC& r : group) {
          for (uint32_t b = 0; b < sizeof r; b++) reinterpret_cast<uint8_t*>(&r)[b] = static_cast<uint8_t>(next_random());
          if (next_random() % 8 != 0) r.state = static_cast<int8_t>(next_random() % 5);
        }
      }
      for (uint16_t& w : pattern) w = static_cast<uint16_t>(next_random());
      pattern[0] = static_cast<uint16_t>(pattern[0] % 8);  // charge times and circle counts stay short
      if (frame % 1000 == 0) {
        memcpy(rnd_check_tbl, circle, sizeof circle);
      } else {
        for (uint16_t& w : rnd_check_tbl) w = static_cast<uint16_t>(next_random() & 0xF);
      }
    }
    for (uint16_t* g : groups)
      for (int w = 0; w < 6; w++) g[w] = static_cast<uint16_t>(next_random());
    uint32_t k = next_random();
    p->wk.phase = static_cast<uint8_t>(k & 1);
    p->wk.rtn[0] = static_cast<uint8_t>((k >> 1) & 1);
    p->wk.rtn[1] = modes[(k >> 2) % 6];
    p->cc_timer = static_cast<int16_t>((k >> 5) & 1);
    p->parry_596 = (k >> 6) % 16 == 0;
    for (uint32_t g = 0; g < 4; g++) {
      for (CMD_REC& r : recs[g]) {
        uint8_t before = r.report;
        r.flag = static_cast<uint8_t>(next_random() & 1);
        int32_t got = recognizers[g].check(p, &r, port_addr(pattern));
        if (got != 0 && got != 1) wrong_results++;
        // Steps only ever arm 2, the reset clears, the driver counts down or (parry) keeps it.
        uint8_t a = r.report;
        if (a != before && a != static_cast<uint8_t>(before - 1) && a != 2 && a != 0) bad_reports++;
      }
    }
  }
  memcpy(rnd_check_tbl, kept_circle, sizeof kept_circle);
  EXPECT_EQ(wrong_results, 0u);
  EXPECT_EQ(bad_reports, 0u);
}
