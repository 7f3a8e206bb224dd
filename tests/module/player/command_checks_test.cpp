// The named checks bound to their recognizers and pattern tables, the button hold's levels, the
// rapid press's scratch blocks, the turbo steps and the lever steering.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/command_record.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/named_check_list.h"
#include "tests/module/player/player_fixture.h"

namespace {

// One named check: the name it is found by, the module address of its pattern table, and the state
// table its recognizer steps through, whose first cell the test borrows.
struct named_row {
  const char* name;
  uint32_t pattern;
  uint32_t* states;
};
// Stringizing and pasting work on the list's own tokens, so a row's name and its port_data_addr_
// symbol can't drift apart from the list entry.
#define NAMED_ROW(check, pattern, states) {#check, port_data_addr_##pattern, states},
const named_row named_rows[] = {NAMED_CHECK_LIST(NAMED_ROW)};
#undef NAMED_ROW

using player_test::fresh_player;
using player_test::hole_calls;

uint32_t probe_pattern;
uint32_t probe_calls;
// Stands in for a recognizer's state step. 0x3C is above every result the driver test accepts from
// a real step (1, or 10 for the button hold), so getting it back proves the probe ran.
int32_t probe_step(PLW*, CMD_REC*, uint32_t pattern) {
  probe_pattern = pattern;
  probe_calls++;
  return 0x3C;
}

// The pattern table of a check: its name with _tbl for _check; the long double half-circle
// spelling reads the table of the short one.
void pattern_name(const char* check, char* out, size_t cap) {
  // The name must end in _check, since its last six characters are cut unseen:
  // cmd_632163214k_check is 20 long, keeps 14 and becomes cmd_632163214k_tbl.
  const char* base = strcmp(check, "cmd_6321463214k_check") == 0   ? "cmd_632163214k_check"
                     : strcmp(check, "cmd_6321463214p_check") == 0 ? "cmd_632163214p_check"
                                                                   : check;
  snprintf(out, cap, "%.*s_tbl", static_cast<int>(strlen(base) - strlen("_check")), base);
}

}  // namespace

TEST(named_checks, each_runs_its_recognizer_on_its_pattern) {
  port_apply_fixups(port_fixup_list1);
  int32_t i = 0;
  for (const named_row& c : named_rows) {
    CASE(c.name, i++);
    // Found by name as a rule module finds it, and its table by the name the check spells.
    char table[48];
    pattern_name(c.name, table, sizeof table);
    uint32_t slot = port_function_slot(c.name);
    ASSERT_TRUE(slot != 0);
    EXPECT_EQ(port_data_symbol_address(table), c.pattern);
    PLW* p = fresh_player(1, 1);
    // The state table is shared module memory, so the cell is put back right after the call,
    // before an expectation can fail.
    uint32_t kept = c.states[0];
    c.states[0] = port_slot_of(probe_step);
    probe_calls = 0;
    probe_pattern = 0;
    // No pattern is passed here; the address the probe records is the one the check itself
    // supplies.
    int32_t got = port_slot_call<int32_t(PLW*, CMD_REC*)>(slot, c.name, p, &p->char_cmd[0]);
    c.states[0] = kept;
    EXPECT_EQ(got, 0x3C);
    EXPECT_EQ(probe_calls, 1u);
    EXPECT_EQ(probe_pattern, c.pattern);
  }
  port_test::case_label = nullptr;
  // Catches an entry dropped from or added to the list, which the loop alone would accept.
  EXPECT_EQ(i, 66);
}

TEST(button_hold, level_by_frames_held) {
  struct row {
    int16_t held;
    int16_t custom_combo;
    int32_t level;
  };
  // Rows come in pairs around a limit, the last frame of one level and the first of the next. With
  // the combo timer set the limits halve: level 2 starts at 121 frames without it and at 61 with
  // it.
  static const row rows[] = {
      {60, 0, 1},    {120, 0, 1},   {121, 0, 2},   {240, 0, 2},    {241, 0, 3},   {480, 0, 3},
      {481, 0, 4},   {960, 0, 4},   {961, 0, 5},   {1440, 0, 5},   {1441, 0, 6},  {1920, 0, 6},
      {1921, 0, 7},  {2400, 0, 7},  {2401, 0, 8},  {2880, 0, 8},   {2881, 0, 9},  {3360, 0, 9},
      {3361, 0, 10}, {30000, 0, 10}, {30, 1, 1},   {60, 1, 1},     {61, 1, 2},    {120, 1, 2},
      {121, 1, 3},   {720, 1, 5},   {721, 1, 6},   {1680, 1, 9},   {1681, 1, 10},
  };
  int i = 0;
  for (const row& c : rows) {
    CASE("hold", i++);
    PLW* p = fresh_player(1, 1);
    p->cc_timer = c.custom_combo;
    CMD_REC* r = &p->char_cmd[0];
    r->state = 2;
    // The result field brings the frame count in; the step returns the level and must leave the
    // field 0 for the next hold.
    r->result = c.held;
    EXPECT_EQ(schg_check_ok(p, r), c.level);
    EXPECT_EQ(r->state, 0);
    EXPECT_EQ(r->report, 2);
    EXPECT_EQ(r->result, 0);
  }
}

TEST(rapid_press, scratch_blocks_by_side) {
  port_apply_fixups(port_fixup_list1);
  // After the button mask come two window and threshold pairs: 5 and 3 go to block 1, 7 and 4 to
  // block 0.
  static const uint16_t pattern[5] = {0x0500, 5, 3, 7, 4};  // light and heavy punch
  // The fill makes a stray write to the other side's entry visible in the compare below.
  memset(rapid_w, 0xA5, sizeof rapid_w);
  PLW* p = fresh_player(1, 1);
  p->side_no = 1;
  p->lever_face[lever_pressed] = 0x0100;
  CMD_REC* r = &p->char_cmd[2];
  EXPECT_EQ(rapid_check(p, r, port_addr(pattern)), 0);
  // Block 0 counts for the heavy buttons in timer and flag, block 1 for the light in pos and aux.
  const RAPID_BLOCK& b = rapid_w[1].block[0];
  const RAPID_BLOCK& a = rapid_w[1].block[1];
  EXPECT_EQ(b.pressed, 0x0100);
  EXPECT_EQ(b.buttons, 0x0500);
  EXPECT_EQ(b.window, 7);
  EXPECT_EQ(b.threshold, 4);
  // The block holds addresses of record fields, not copies.
  EXPECT_EQ(b.window_at, port_addr(&r->timer));
  EXPECT_EQ(b.count_at, port_addr(&r->flag));
  EXPECT_EQ(a.window, 5);
  EXPECT_EQ(a.threshold, 3);
  EXPECT_EQ(a.window_at, port_addr(&r->pos));
  EXPECT_EQ(a.count_at, port_addr(&r->aux));
  // A single light press starts both counts at 1 and loads both windows in full; the result stays
  // 0 because neither threshold, 4 or 3, is reached.
  EXPECT_EQ(r->timer, 7);
  EXPECT_EQ(r->flag, 1);
  EXPECT_EQ(r->pos, 5);
  EXPECT_EQ(r->aux, 1);
  uint8_t untouched[sizeof(RAPID_W)];
  memset(untouched, 0xA5, sizeof untouched);
  EXPECT_EQ(memcmp(&rapid_w[0], untouched, sizeof untouched), 0);

  // A side byte past the two sides: a hole, no block written, no count.
  uint8_t before[sizeof rapid_w];
  // Taken after the first call, so side 1's filled blocks must survive too.
  memcpy(before, rapid_w, sizeof before);
  p->side_no = 2;
  uint32_t holes = hole_calls("rapid_w[2]");
  EXPECT_EQ(rapid_check(p, r, port_addr(pattern)), 0);
  EXPECT_EQ(hole_calls("rapid_w[2]"), holes + 1);
  EXPECT_EQ(memcmp(before, rapid_w, sizeof before), 0);
  EXPECT_EQ(r->flag, 1);
  EXPECT_EQ(r->aux, 1);
}

TEST(turbo, extra_step_every_nine_minus_level_frames) {
  struct row {
    uint8_t level;
    uint32_t extra_frames;  // bit f set: frame f + 1 of 18 asks for the extra step
  };
  // A level L above 0 waits 9 - L frames: level 4 gives 5, so frames 5, 10 and 15 set bits 4, 9
  // and 14. Level 8 asks on every frame, level 0 on none.
  static const row rows[] = {
      {0, 0},
      {1, 1u << 7 | 1u << 15},
      {4, 1u << 4 | 1u << 9 | 1u << 14},
      {7, 0x2AAAAu},
      {8, 0x3FFFFu},
  };
  int i = 0;
  for (const row& c : rows) {
    CASE("level", i++);
    fresh_player(1, 1);
    SYSTEM_WORK* s = sys_work();
    s->speed = c.level;
    // Each field starts at a value turbo_init must change, so one it skips shows up.
    s->extra_due = 1;
    s->step_now = 0;
    s->extra_wait = 77;
    turbo_init();
    EXPECT_EQ(s->extra_reload, c.level != 0 ? 9 - c.level : 0);
    EXPECT_EQ(s->extra_wait, s->extra_reload);
    EXPECT_EQ(s->extra_due, 0);
    EXPECT_EQ(s->step_now, 1);
    uint32_t got = 0;
    for (uint32_t f = 0; f < 18; f++) {
      turbo_check();
      // After each check exactly one of the two flags is set.
      EXPECT_EQ(s->step_now, s->extra_due == 0 ? 1 : 0);
      if (s->extra_due != 0) got |= 1u << f;
    }
    EXPECT_EQ(got, c.extra_frames);
  }
}

TEST(kintel_lever, steers_by_lever_or_toward_the_opponent) {
  struct row {
    uint8_t cpu;
    uint16_t raw;
    int16_t x, opponent_x, want;
  };
  // A human moves 4 by the raw lever. For a CPU the lever is ignored: from 100, an opponent at 108
  // leaves it in place, 107 sends it to 96 and 109 to 104, a full step of 4 even when the
  // difference is 1.
  static const row rows[] = {
      {0, 0x0004, 100, 0, 96},   {0, 0x0008, 100, 0, 104},  {0, 0x0002, 100, 0, 100},
      {1, 0x0008, 100, 108, 100}, {1, 0, 100, 107, 96},  {1, 0, 100, 109, 104},
      {1, 0, 100, 40, 96},        {1, 0x0004, 100, 300, 104},
  };
  int i = 0;
  for (const row& c : rows) {
    CASE("kintel", i++);
    PLW* p = fresh_player(1, 1);
    p->cpu = c.cpu;
    p->lever_raw[lever_current] = c.raw;
    p->wk.x_int = c.x;
    // kintel_lever gets only its own player, so the opponent's position has to be set in the
    // shared player_work.
    player_work[1].wk.x_int = c.opponent_x;
    kintel_lever(p);
    EXPECT_EQ(p->wk.x_int, c.want);
    EXPECT_EQ(player_work[1].wk.x_int, c.opponent_x);
  }
}
