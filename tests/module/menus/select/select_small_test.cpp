// The select screens' step dispatchers, the name-entry kinds and letter stepper, the replay-list
// cursor start, the status change detector, the complete-win count, the difficulty level and the
// training defaults.
#include "port/runtime/call_by_name.h"
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

// Records which side ran and the step that side was on, so one function can fill every cell of a
// dispatch table and the event still tells which call reached it. The mask keeps the side index at
// 0 or 1.
int32_t step_cell(PLW* p) {
  note("cell", p->side_no, sel_work()->side_step[p->side_no & 1]);
  return 0;
}
void kind_mv00(WORK* w) { note("entry_mv00", w->kind[3]); }
void kind_mv02(WORK* w) { note("entry_mv02", w->kind[3]); }
void kind_mv03(WORK* w) { note("entry_mv03", w->kind[3]); }

}  // namespace

// Shows that a dispatcher indexes its table with the step of the side it was given, and that a
// step equal to the cell count is reported by name instead of being read past the end.
TEST(select_small, dispatchers_run_their_tables_cell_and_name_a_step_past_it) {
  struct row {
    const char* label;
    uint32_t* table;
    uint32_t cells;
    int32_t (*dispatch)(PLW*);
    const char* hole;
  };
  const row rows[] = {
      {"groove steps", pl_sel_grv_sub_jmp__471, 4, pl_select_grv_sub, "pl_sel_grv_sub_jmp__471[4]"},
      {"player steps", pl_sel_grv_sub_jmp__523, 13, pl_select_pl_sub, "pl_sel_grv_sub_jmp__523[13]"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    ASSERT_EQ(r.cells * 4, static_cast<uint32_t>(r.table == pl_sel_grv_sub_jmp__471 ? port_data_size_pl_sel_grv_sub_jmp__471
                                                                                    : port_data_size_pl_sel_grv_sub_jmp__523));
    // The real cells are overwritten in the program's own table, so no actual select step runs
    // during this test.
    for (uint32_t i = 0; i < r.cells; i++) r.table[i] = port_slot_of(&step_cell);
    // The last valid step is used on side 1. For the four-cell table that is step 3, so the event
    // must hold side 1 and step 3.
    sel_work()->side_step[1] = static_cast<uint8_t>(r.cells - 1);
    EXPECT_EQ(r.dispatch(&player_work[1]), 0);
    ASSERT_EQ(event_count, 1u);
    EXPECT_EQ(events[0].a, 1);
    EXPECT_EQ(events[0].b, static_cast<int32_t>(r.cells - 1));
    // One past the last cell, 4 or 13. The call must raise the named hole counter by one and leave
    // event_count at 1, because no cell may run.
    sel_work()->side_step[1] = static_cast<uint8_t>(r.cells);
    uint32_t before = flow_test::hole_calls(r.hole);
    r.dispatch(&player_work[1]);
    EXPECT_EQ(flow_test::hole_calls(r.hole), before + 1);
    EXPECT_EQ(event_count, 1u);
  }
  // The loop leaves step_cell in both shared tables, so the fixups are applied again before other
  // tests dispatch through them.
  port_apply_fixups(port_fixup_list1);
}

TEST(select_small, name_entry_kinds) {
  fresh_select();
  port_test::bind(sel_call::entry_mv00, kind_mv00);
  port_test::bind(sel_call::entry_mv02, kind_mv02);
  port_test::bind(sel_call::entry_mv03, kind_mv03);
  // Kinds 0 and 1 share entry_mv00, while 2 and 3 have a handler each. The two null entries stand
  // for kinds 4 and 255, which must call none of the three.
  const char* expected[] = {"entry_mv00", "entry_mv00", "entry_mv02", "entry_mv03", nullptr, nullptr};
  for (uint8_t kind = 0; kind < 6; kind++) {
    CASE("kind", kind);
    event_count = 0;
    WORK w{};
    // The sixth pass tests 255 in place of 5, to cover the top of the byte range as well as the
    // first kind past the handlers.
    w.kind[3] = kind == 5 ? 255 : kind;
    name_entry_move(&w);
    if (expected[kind] == nullptr) {
      EXPECT_EQ(event_count, 0u);
    } else {
      ASSERT_EQ(event_count, 1u);
      EXPECT_EQ(strcmp(events[0].what, expected[kind]), 0);
    }
  }
  port_test::unbind(sel_call::entry_mv00);
  port_test::unbind(sel_call::entry_mv02);
  port_test::unbind(sel_call::entry_mv03);
}

TEST(select_small, letter_codes_form_a_ring_of_91_without_60) {
  struct row {
    int32_t direction, code, next;
  };
  // Direction 0 steps forwards. Direction 1 steps backwards, and so does 7 (30 gives 29), so a
  // nonzero direction need not be exactly 1. Both ways jump over 60, and 90 and 0 are neighbours.
  const row rows[] = {{0, 59, 61}, {0, 90, 0}, {0, 0, 1}, {1, 61, 59}, {1, 0, 90}, {1, 1, 0}, {7, 30, 29}};
  for (const row& r : rows) {
    CASE("code", r.code);
    EXPECT_EQ(SelCharcode(r.direction, r.code), r.next);
  }
  // Stepping forwards visits every code but 60 once around.
  int32_t code = 0, steps = 0;
  do {
    code = SelCharcode(0, code);
    EXPECT_TRUE(code != 60);
    steps++;
  } while (code != 0 && steps < 200);
  // Codes 0 to 90 are 91 values, and leaving out 60 makes 90 steps back to 0. The bound of 200 in
  // the loop ends the test if the ring never closes.
  EXPECT_EQ(steps, 90);
}

TEST(select_small, the_replay_list_cursor_starts_on_the_first_present_entry) {
  struct row {
    const char* label;
    int32_t present;  // -1 none
    uint8_t cnt, ix, ptr;
  };
  // In each row ix plus ptr equals cnt, which is the index of the entry found: the fifth entry
  // gives 1 + 3 = 4. With none present, cnt is 10, one past the last entry, and the cursor is 1 +
  // 9.
  const row rows[] = {{"none present", -1, 10, 1, 9}, {"the first", 0, 0, 0, 0}, {"the fifth", 4, 4, 1, 3},
                      {"the last", 9, 9, 0, 9}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    memset(ReplayInfo, 0, sizeof ReplayInfo);
    // Entries are 20 bytes long and byte 9 marks presence. Setting byte 8 everywhere would make a
    // check that reads the neighbouring byte stop at entry 0.
    for (uint32_t e = 0; e < 10; e++) ReplayInfo[20 * e + 8] = 1;  // another byte of every entry
    if (r.present >= 0) {
      ReplayInfo[20 * r.present + 9] = 1;
      if (r.present < 9) ReplayInfo[20 * 9 + 9] = 1;  // a later one does not count
    }
    EXPECT_EQ(left_check(), 0);
    EXPECT_EQ(gr_data_cnt, r.cnt);
    EXPECT_EQ(gr_data_ix, r.ix);
    EXPECT_EQ(gr_data_ptr, r.ptr);
  }
}

TEST(select_small, status_check_reports_a_change_once) {
  fresh_select();
  PLW* p = &player_work[0];
  uint8_t* b = reinterpret_cast<uint8_t*>(p);
  b[394] = 0;
  b[405] = 0;
  EXPECT_EQ(status_check(p), 0);  // a remembered 0 always counts as a change
  EXPECT_EQ(status_check(p), 0);
  // Byte 405 is the current status and byte 394 the remembered one. 3 against 0 returns 0 and
  // stores the 3, so the next call finds them equal and returns -1.
  b[405] = 3;
  EXPECT_EQ(status_check(p), 0);
  EXPECT_EQ(b[394], 3);
  EXPECT_EQ(status_check(p), -1);
  b[405] = 4;
  EXPECT_EQ(status_check(p), 0);
  EXPECT_EQ(status_check(p), -1);
}

TEST(select_small, complete_wins_count_by_play_style) {
  struct row {
    const char* label;
    uint8_t style, rounds, round_no, beaten;
    bool counted;
  };
  // Style 1 looks at the rounds and ignores beaten members: its first row counts with 2 beaten.
  // Styles 0 and 2 look at the beaten members instead, so equal round numbers such as 9 and 9
  // still count.
  const row rows[] = {
      {"style 1, +298 one above +257", 1, 3, 2, 2, true},
      {"style 1, +298 equal to +257", 1, 2, 2, 0, false},
      {"style 0, nobody beaten", 0, 0, 0, 0, true},
      {"style 2, one member beaten", 2, 3, 2, 1, false},
      {"style 2, nobody beaten", 2, 9, 9, 0, true},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    s->match_format = r.style;
    s->rounds_to_win = static_cast<int8_t>(r.rounds);
    s->round_no = r.round_no;
    s->straight_wins = 4;
    player_work[1].team_member = r.beaten;
    // The return value is 0 whether or not the win counts, so the outcome has to be read from
    // straight_win and straight_wins.
    EXPECT_EQ(complete_check(&player_work[1]), 0);
    EXPECT_EQ(s->straight_win, r.counted ? 1 : 0);
    EXPECT_EQ(s->straight_wins, r.counted ? 5 : 4);
  }
}

TEST(select_small, one_line_set_ups) {
  SYSTEM_WORK* s = fresh_select();
  s->clear329 = 9;
  EXPECT_EQ(easy_boss_sel(), 0);
  EXPECT_EQ(s->clear329, 0);
  const int16_t points[] = {-9, 17, -8, 7, 800};
  // The level is the points divided by 8, rounded towards zero and kept as a byte. -9 gives -1,
  // stored as 0xFF, where an arithmetic shift would give -2; 17 gives 2 and 7 gives 0.
  const uint8_t levels[] = {0xFF, 2, 0xFF, 0, 100};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("nando_point", points[i]);
    nando_point = points[i];
    EXPECT_EQ(point_change(), 0);
    EXPECT_EQ(s->x258, levels[i]);
  }
}

TEST(select_small, training_defaults_copy_eight_bytes_each) {
  struct row {
    const char* label;
    int32_t (*set)();
    uint32_t from;
  };
  const row rows[] = {{"player", player_set_def, 8}, {"dummy", dummy_set_def, 0}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    memset(CS_Train_Work, 0xEE, 24);
    // The source holds 1 to 24, none of which equals the 0xEE fill, so a copied byte can't be
    // mistaken for an untouched one.
    for (uint32_t i = 0; i < 24; i++) train_def_tbl[i] = static_cast<uint8_t>(i + 1);
    uint32_t holes = flow_test::hole_calls("train_def_tbl");
    EXPECT_EQ(r.set(), 0);
    // Source and destination offsets are the same: the player's call copies bytes 8 to 15 and the
    // dummy's bytes 0 to 7. Checking all 24 also catches a copy that runs too long.
    for (uint32_t i = 0; i < 24; i++) {
      bool copied = i >= r.from && i < r.from + 8;
      EXPECT_EQ(CS_Train_Work[i], copied ? i + 1 : 0xEE);
    }
    EXPECT_EQ(flow_test::hole_calls("train_def_tbl"), holes);
  }
}
