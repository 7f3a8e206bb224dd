// The command driver outside the scripted cases: the state tables are read from module memory,
// a state byte past a table is a hole and never an indirect call, pl_com_clr clears exactly its
// record, and random input over random records and patterns traps nowhere, in every recognizer,
// every named check and the frame's command entry.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_record.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/named_check_list.h"

namespace {

using check_fn = int32_t(PLW*, CMD_REC*, uint32_t);

struct recognizer {
  const char* table_name;
  check_fn* check;
  uint32_t* table;
  uint32_t states;
  uint32_t bytes;
  int32_t max_result;  // 1, or the button hold's top level
};

const recognizer recognizers[] = {
    {"cmd_check_tbl__616", command_check, cmd_check_tbl__616, 3, sizeof cmd_check_tbl__616, 1},
    {"cmd_st_check_tbl__960", command_st_check, cmd_st_check_tbl__960, 3, sizeof cmd_st_check_tbl__960, 1},
    {"chg_check_tbl__715", charge_check, chg_check_tbl__715, 5, sizeof chg_check_tbl__715, 1},
    {"rnd_check_tbl__866", round_check, rnd_check_tbl__866, 5, sizeof rnd_check_tbl__866, 1},
    {"dash_check_tbl__1012", dash_check, dash_check_tbl__1012, 4, sizeof dash_check_tbl__1012, 1},
    {"schg_check_tbl__1227", cmd_button_hold_drive, schg_check_tbl__1227, 3, sizeof schg_check_tbl__1227, 10},
    {"schg_check_tbl__1227", shotchg_check, schg_check_tbl__1227, 3, sizeof schg_check_tbl__1227, 10},
    {"rapid_check_tbl__1081", rapid_check, rapid_check_tbl__1081, 2, sizeof rapid_check_tbl__1081, 1},
    {"button0_check_tbl__1125", button0_check, button0_check_tbl__1125, 2, sizeof button0_check_tbl__1125, 1},
    {"button1_check_tbl__1193", button1_check, button1_check_tbl__1193, 2, sizeof button1_check_tbl__1193, 1},
};
constexpr uint32_t recognizer_count = sizeof recognizers / sizeof recognizers[0];

// The named checks with their own pattern tables in game data.
struct named {
  const char* name;
  uint16_t* pattern;
  uint32_t words;
  int32_t max_result;
  uint32_t states;
};
#define NAMED_ROW(check, pattern, states)                                                   \
  {#check, port_at<uint16_t>(port_data_addr_##pattern), port_data_size_##pattern / 2, \
   &states[0] == &schg_check_tbl__1227[0] ? 10 : 1, sizeof states / 4},
const named named_checks[] = {NAMED_CHECK_LIST(NAMED_ROW)};
#undef NAMED_ROW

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
    // Past the end and negative: one hole each under the table and index, result 0, the record
    // left as it was.
    const int8_t bad[] = {static_cast<int8_t>(g.states), 9, -1};
    for (int8_t s : bad) {
      memset(r, 0, sizeof *r);
      r->state = s;
      r->timer = 7;
      char hole[64];
      snprintf(hole, sizeof hole, "%s[%d]", g.table_name, s);
      uint32_t holes = flow_test::hole_calls(hole);
      EXPECT_EQ(g.check(p, r, port_addr(pattern)), 0);
      EXPECT_EQ(flow_test::hole_calls(hole), holes + 1);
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

// The named front of the button hold: the report timer answers 1 until it runs out, then the
// state runs in the same call; parry (mode 13) keeps the timer and runs the state every time.
TEST(command_driver, shotchg_check_reports_its_success_then_runs_the_state) {
  port_apply_fixups(port_fixup_list1);
  uint32_t kept = schg_check_tbl__1227[0];
  schg_check_tbl__1227[0] = port_slot_of(patched_step);
  struct call_case {
    uint8_t mode, timer;
    int32_t results[4];
    uint8_t timers[4];
    int32_t state_calls;
  };
  const call_case cases[] = {
      {0, 3, {1, 1, 0x34, 0x34}, {2, 1, 0, 0}, 2},
      {cmd_mode_parry, 3, {0x34, 0x34, 0x34, 0x34}, {3, 3, 3, 3}, 4},
      {0, 0, {0x34, 0x34, 0x34, 0x34}, {0, 0, 0, 0}, 4},
  };
  for (const call_case& k : cases) {
    CASE("mode and timer", k.mode * 16 + k.timer);
    PLW* p = fresh_player();
    p->wk.rtn[1] = k.mode;
    CMD_REC* r = &p->char_cmd[0];
    memset(r, 0, sizeof *r);
    r->report = k.timer;
    patched_calls = 0;
    for (int32_t c = 0; c < 4; c++) {
      EXPECT_EQ(shotchg_check(p, r, 0x1234), k.results[c]);
      EXPECT_EQ(r->report, k.timers[c]);
    }
    EXPECT_EQ(patched_calls, k.state_calls);
  }
  CASE(nullptr, 0);
  schg_check_tbl__1227[0] = kept;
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
  constexpr uint32_t named_count = sizeof named_checks / sizeof named_checks[0];
  static uint16_t kept_patterns[named_count][16];
  static uint32_t named_slots[named_count];
  for (uint32_t n = 0; n < named_count; n++) {
    ASSERT_TRUE(named_checks[n].words <= 16);
    memcpy(kept_patterns[n], named_checks[n].pattern, named_checks[n].words * 2);
    named_slots[n] = port_function_slot(named_checks[n].name);
    ASSERT_TRUE(named_slots[n] != 0);
  }
  PLW* p = fresh_player();
  static CMD_REC recs[recognizer_count][3];
  static CMD_REC named_recs[named_count];
  uint16_t kept_circle[4];
  memcpy(kept_circle, rnd_check_tbl, sizeof kept_circle);
  const uint16_t circle[4] = {0x1, 0x4, 0x2, 0x8};
  uint32_t wrong_results = 0, bad_reports = 0;
  uint16_t* groups[3] = {p->lever_face, p->lever_opponent, p->lever_raw};
  // Most states inside the table, some just past either end (few distinct hole names).
  auto scramble = [](CMD_REC& r, uint32_t states) {
    for (uint32_t b = 0; b < sizeof r; b++) reinterpret_cast<uint8_t*>(&r)[b] = static_cast<uint8_t>(next_random());
    uint32_t k = next_random() % 16;
    r.state = static_cast<int8_t>(k == 0 ? -1 : k == 1 ? static_cast<int32_t>(states) : static_cast<int32_t>(k % states));
  };
  // Steps only ever arm 2, the reset clears, the driver counts down or (parry) keeps it.
  auto report_ok = [](uint8_t before, uint8_t after) {
    return after == before || after == static_cast<uint8_t>(before - 1) || after == 2 || after == 0;
  };
  for (uint32_t frame = 0; frame < 20000; frame++) {
    if (frame % 500 == 0) {
      // New random records and patterns; most states inside their tables, some past them.
      for (uint32_t g = 0; g < recognizer_count; g++)
        for (CMD_REC& r : recs[g]) scramble(r, recognizers[g].states);
      for (uint32_t n = 0; n < named_count; n++) scramble(named_recs[n], named_checks[n].states);
      for (uint16_t& w : pattern) w = static_cast<uint16_t>(next_random());
      pattern[0] = static_cast<uint16_t>(pattern[0] % 8);  // charge times and circle counts stay short
      for (const named& n : named_checks) {
        for (uint32_t w = 0; w < n.words; w++) n.pattern[w] = static_cast<uint16_t>(next_random());
        n.pattern[0] = static_cast<uint16_t>(n.pattern[0] % 8);
      }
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
    p->side_no = static_cast<uint8_t>((k >> 10) % 64 == 0 ? 2 : (k >> 10) & 1);
    // The double tap takes a direction: mostly a horizontal one, sometimes any word.
    uint32_t direction = (k >> 16) % 4 == 0 ? next_random() & 0xFFFF : ((k >> 18) & 1) != 0 ? 0x4 : 0x8;
    for (uint32_t g = 0; g < recognizer_count; g++) {
      const recognizer& rc = recognizers[g];
      for (CMD_REC& r : recs[g]) {
        uint8_t before = r.report;
        r.flag = static_cast<uint8_t>(next_random() & 1);
        int32_t got = rc.check(p, &r, rc.check == dash_check ? direction : port_addr(pattern));
        if (got < 0 || got > rc.max_result) wrong_results++;
        if (!report_ok(before, r.report)) bad_reports++;
      }
    }
    for (uint32_t n = 0; n < named_count; n++) {
      CMD_REC& r = named_recs[n];
      uint8_t before = r.report;
      int32_t got = port_slot_call<int32_t(PLW*, CMD_REC*)>(named_slots[n], named_checks[n].name, p, &r);
      if (got < 0 || got > named_checks[n].max_result) wrong_results++;
      if (!report_ok(before, r.report)) bad_reports++;
    }
    // The pair checks answer 0 or 1, the mash test its two bits.
    int32_t pairs = cmd_PP_check(p) | cmd_KK_check(p) | cmd_PPP_check(p) | cmd_KKK_check(p) | cmd_LL_check(p) |
                    cmd_MM_check(p) | cmd_HH_check(p) | cmd_start_check(p);
    if (pairs < 0 || pairs > 1 || lever_gacha_ck(p) > 3) wrong_results++;
  }
  memcpy(rnd_check_tbl, kept_circle, sizeof kept_circle);
  for (uint32_t n = 0; n < named_count; n++) memcpy(named_checks[n].pattern, kept_patterns[n], named_checks[n].words * 2);
  EXPECT_EQ(wrong_results, 0u);
  EXPECT_EQ(bad_reports, 0u);
}

// The frame's command entry over random player bytes, records, settings and input: nothing traps,
// the opponent changes at its hit-stop byte alone (and its air-reaction byte, which a move start
// out of a cancel clears), and a frame leaves the routine as it was, in one of the three system
// moves (custom combo, MAX start, roll) or, for a character whose list is built, in a special or
// super.
TEST(command_driver, random_command_entry) {
  port_apply_fixups(port_fixup_list1);
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  PLW* p = &player_work[0];
  PLW* o = &player_work[1];
  static PLW kept_opponent;
  uint8_t* flags = reinterpret_cast<uint8_t*>(p) + 320;  // +320..+599, the fight bytes
  uint8_t* other_flags = reinterpret_cast<uint8_t*>(o) + 320;
  uint32_t wrong_modes = 0, opponent_writes = 0, wrong_jumps = 0, rolls = 0;
  uint16_t* groups[3] = {p->lever_face, p->lever_opponent, p->lever_raw};
  for (uint32_t frame = 0; frame < 20000; frame++) {
    if (frame % 250 == 0) {
      for (uint32_t b = 0; b < 280; b++) {
        flags[b] = static_cast<uint8_t>(next_random());
        other_flags[b] = static_cast<uint8_t>(next_random());
      }
      for (uint32_t b = 0; b < sizeof p->common_cmd + sizeof p->start_cmd; b++)
        reinterpret_cast<uint8_t*>(p->common_cmd)[b] = static_cast<uint8_t>(next_random());
      for (CMD_REC& r : p->common_cmd) r.state = static_cast<int8_t>(next_random() % 6);
      SYSTEM_WORK* s = port_at<SYSTEM_WORK>(Sys);
      s->guard_action[0] = s->guard_action[1] = static_cast<uint8_t>(next_random() % 14);
      s->guard_hold[0] = s->guard_hold[1] = static_cast<uint8_t>(next_random() % 3);
      p->wk.frame = next_random() % 4 == 0 ? next_random() : 0;
      // Every other block a player in guard stun whom a roll may take out of it.
      if (frame % 500 == 0) {
        p->groove_props490[498 - 490] = 1;
        p->damage_mode = 1;
        p->hit_kind = -1;
        p->crush_stun = p->crush_417 = 0;
        p->airborne = 0;
        p->round_result = 0;
        p->pushback_steps = 0;
        p->hit_stop = p->hit_stop_still = 0;
        s->time_over = s->ko = 0;
        s->join_hold = 0;
      }
    }
    for (uint16_t* g : groups)
      for (int w = 0; w < 6; w++) g[w] = static_cast<uint16_t>(next_random());
    uint32_t k = next_random();
    p->hit_stop_still = 0;  // a roll sets it; the windows run again on the next frame
    p->wk.phase = static_cast<uint8_t>((k & 3) != 0 ? 1 : 0);
    p->wk.rtn[0] = static_cast<uint8_t>((k >> 2) % 3);
    p->wk.rtn[1] = static_cast<uint8_t>((k >> 4) % 22);
    p->wk.rtn[2] = static_cast<uint8_t>((k >> 9) % 8);
    p->wk.char_id = static_cast<uint8_t>((k >> 12) % 8 == 0 ? 48 + (k >> 16) % 200 : (k >> 16) % 48);
    p->side_no = static_cast<uint8_t>((k >> 24) % 16 == 0 ? 2 + (k >> 28) : (k >> 24) & 1);
    p->cpu = static_cast<uint8_t>((k >> 20) % 8 == 0 ? 1 : 0);
    p->opponent = port_addr(o);
    p->cc_flash = o->cc_flash = 0;
    p->groove_kind = static_cast<uint8_t>(next_random() % 7);
    p->groove_gauge = static_cast<int16_t>(next_random() % 200);
    memcpy(&kept_opponent, o, sizeof kept_opponent);
    uint8_t mode = p->wk.rtn[1];
    uint8_t jump = p->jump_kind;
    pl_special_ck(p);
    uint8_t now = p->wk.rtn[1];
    bool list_start = p->wk.char_id < 48 && pl_sp_ck_jmp[p->wk.char_id] != 0 && (now == 7 || now == 8);
    if (now != mode && now != 0x0F && now != 0x11 && now != 0x13 && !list_start) wrong_modes++;
    if (now == 0x13 && mode != 0x13) rolls++;
    if (p->jump_kind != jump && p->jump_kind != 1) wrong_jumps++;
    kept_opponent.hit_stop_still = o->hit_stop_still;
    kept_opponent.air_reactions = o->air_reactions;
    if (memcmp(&kept_opponent, o, sizeof kept_opponent) != 0) opponent_writes++;
  }
  EXPECT_EQ(wrong_modes, 0u);
  EXPECT_EQ(wrong_jumps, 0u);
  EXPECT_EQ(opponent_writes, 0u);
  EXPECT_TRUE(rolls > 0);  // the run reaches the system moves
}
