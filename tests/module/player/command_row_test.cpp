// The row protocol of the command lists: recognizer first, window after it, gates in order up to
// the first failure, then starter, special number, counter flag, facing and strength routine, and
// a list that ends at its first started move.
#include <stdio.h>
#include <string.h>

#include "game/player/command_row.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/command_list_fixture.h"
#include "tests/module/player/player_fixture.h"

namespace {

using namespace command_row;
using port_test::bind;

using list_test::calls;
using list_test::log;
using list_test::refuse;

int32_t motion_answer, window_answer;

// Logs the record as its byte distance from the start of the player, so a row with `.record = 704`
// shows up as "motion@704" and a wrong record pointer fails the string comparison.
int32_t motion(PLW* p, CMD_REC* r) {
  char name[24];
  snprintf(name, sizeof name, "motion@%d", static_cast<int>(reinterpret_cast<uint8_t*>(r) - reinterpret_cast<uint8_t*>(p)));
  log(name);
  return motion_answer;
}
int32_t window(PLW*) {
  log("window");
  return window_answer;
}

// The base part is built first, then the two answers are set to 1, so a case starts with a
// recognizer and a window that both pass.
struct Recorders : list_test::Recorders {
  Recorders() {
    motion_answer = 1;
    window_answer = 1;
  }
};

// Facing 0 toward an opponent on the larger-x side, so a turn shows as +164 = 1.
PLW* player() {
  PLW* p = player_test::fresh_player(0, 1);
  // 0x55, 0x77 and 0x66 are values no row here writes. Finding them afterwards proves the field
  // was left alone, which a 0 could not, since 0 is a valid number, counter and strength.
  p->special_no = 0x55;
  p->attacking = 0x77;
  p->strength = 0x66;
  return p;
}

}  // namespace

// The calls string fixes both which functions run and in which order; each name is followed by a
// space. The shell test leaves no entry, as it reads a field of the player. Strength stays 0x66
// where the logged routine writes nothing, is 2 for level 3, and is 0 where strength_after
// overrides the routine.
TEST(command_row, shapes_call_in_order_and_write_the_row) {
  struct Case {
    const char* label;
    Row row;
    const char* calls;
    uint16_t number;
    uint8_t counter, facing, strength;
  };
  const Case cases[] = {
      {"special", {.motion = motion, .record = 704, .gates = {gate::S}, .number = 0, .strength = Strength::sp_punch},
       "motion@704 S special_set sp_punch ", 0, 1, 1, 0x66},
      {"super with a shell test between its halves",
       {.motion = motion, .record = 736, .gates = {gate::super, gate::no_shell, gate::super_ok}, .start = Start::super,
        .number = 4, .strength = Strength::combo_kick},
       "motion@736 super super_ok super_set combo_kick ", 4, 1, 1, 0x66},
      {"level 3", {.motion = motion, .record = 784, .gates = {gate::super3, gate::super_ok}, .start = Start::super,
                   .number = 10, .strength = Strength::level3},
       "motion@784 super3 super_ok super_set all_clr ", 10, 1, 1, 2},
      {"provoke: window in place of a recognizer, counter cleared, no strength",
       {.window = window, .gates = {gate::S}, .number = 6, .counter = Counter::clear},
       "window S special_set ", 6, 0, 1, 0x66},
      {"counter kept, no turn, strength written after the routine",
       {.motion = motion, .record = 728, .window = window, .gates = {gate::S}, .number = 3, .counter = Counter::kept,
        .faces = Faces::no, .strength = Strength::sp_punch, .strength_after = 0},
       "motion@728 window S special_set sp_punch ", 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    Recorders rec;
    PLW* p = player();
    EXPECT_EQ(run(p, c.row), 1);
    EXPECT_STREQ(calls, c.calls);
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(p->attacking, c.counter);
    EXPECT_EQ(p->wk.facing, c.facing);
    EXPECT_EQ(p->strength, c.strength);
  }
}

// Each log must stop at the test that failed, and the marks set by player() must survive. Testing
// everything first and writing afterwards is what keeps a refused row from leaving half a move
// behind.
TEST(command_row, the_first_failing_test_ends_the_row_without_writes) {
  const Row super_row = {.motion = motion, .record = 744,
                         .gates = {gate::super, gate::no_shell, gate::super_ok}, .start = Start::super, .number = 5,
                         .strength = Strength::combo_kick};
  struct Case {
    const char* label;
    int32_t motion, window;
    const char* refuse;
    uint8_t shell;
    const char* calls;
  };
  const Case cases[] = {
      {"recognizer reports 2 (not 1)", 2, 1, "", 0, "motion@744 "},
      {"recognizer silent", 0, 1, "", 0, "motion@744 "},
      {"gauge", 1, 1, "super", 0, "motion@744 super "},
      {"shell alive: the start test is not asked", 1, 1, "", 1, "motion@744 super "},
      {"start test", 1, 1, "super_ok", 0, "motion@744 super super_ok "},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    Recorders rec;
    // Has to follow the Recorders, which sets it to 1. The answer 2 counts as a refusal: only 1
    // lets the row go on.
    motion_answer = c.motion;
    // Names the one gate that answers 0. The whole name counts: with "super_ok" the gate "super"
    // still passes and is logged before it.
    refuse = c.refuse;
    PLW* p = player();
    // Closes the shell gate; the log then ends at "super" because super_ok stands after it.
    p->clear_470 = c.shell;
    EXPECT_EQ(run(p, super_row), 0);
    EXPECT_STREQ(calls, c.calls);
    EXPECT_EQ(p->special_no, 0x55);
    EXPECT_EQ(p->attacking, 0x77);
    EXPECT_EQ(p->wk.facing, 0);
  }
  // A window after a recognizer is asked only when the recognizer reported.
  Recorders rec;
  motion_answer = 0;
  const Row warp = {.motion = motion, .record = 728, .window = window, .gates = {gate::S}};
  EXPECT_EQ(run(player(), warp), 0);
  EXPECT_STREQ(calls, "motion@728 ");
}

TEST(command_row, air_and_ground_forms) {
  // In the air the row swaps S for S2 and number 2 for 3, and ground_only suppresses the turn.
  // Recognizer and strength routine are shared by both forms.
  const Row row = {.motion = motion, .record = 720, .gates = {gate::S}, .air_gates = {gate::S2}, .number = 2,
                   .air_number = 3, .faces = Faces::ground_only, .strength = Strength::sp_kick};
  // The air gate logs nothing, so on the ground the log ends right after the recognizer and land16
  // is not asked.
  const Row air_super = {.motion = motion, .record = 744,
                         .gates = {gate::air, gate::land16, gate::super, gate::super_ok2}, .start = Start::super,
                         .number = 7, .faces = Faces::no, .strength = Strength::combo_punch};
  struct Case {
    const char* label;
    const Row* row;
    int8_t airborne;
    const char* refuse;
    int32_t started;
    const char* calls;
    uint16_t number;
    uint8_t facing;
  };
  const Case cases[] = {
      {"ground form turns", &row, 0, "", 1, "motion@720 S special_set sp_kick ", 2, 1},
      {"air form keeps the facing", &row, -1, "", 1, "motion@720 S2 special_set sp_kick ", 3, 0},
      {"air super on the ground", &air_super, 0, "", 0, "motion@744 ", 0x55, 0},
      {"air super too near the ground", &air_super, -1, "land16", 0, "motion@744 land16 ", 0x55, 0},
      {"air super high enough", &air_super, -1, "", 1, "motion@744 land16 super super_ok2 super_set combo_punch ", 7,
       0},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    Recorders rec;
    refuse = c.refuse;
    PLW* p = player();
    // -1 must count as airborne just as 1 does in the command list tests, so the field is tested
    // for nonzero.
    p->airborne = c.airborne;
    EXPECT_EQ(run(p, *c.row), c.started);
    EXPECT_STREQ(calls, c.calls);
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(p->wk.facing, c.facing);
  }
}

TEST(command_row, a_list_ends_at_its_first_started_move) {
  Recorders rec;
  // Static because the check in the list is a lambda without captures and could not reach an
  // ordinary local. It keeps its value between runs, hence the reset.
  static int32_t own_calls;
  own_calls = 0;
  // A check that returns 0 counts as a row that did not start, and the list goes on behind it.
  const Entry list[] = {
      {.row = {.motion = motion, .record = 704, .gates = {gate::S}, .number = 0}},
      {.check = [](PLW*) { own_calls++; return 0; }},
      {.row = {.motion = motion, .record = 712, .gates = {gate::S}, .number = 1}},
      {.row = {.motion = motion, .record = 720, .gates = {gate::S}, .number = 2}},
  };
  // Refuses every row, so all three recognizers step and the check between them runs once.
  refuse = "S";
  PLW* p = player();
  EXPECT_EQ(run_list(p, list), 0);
  EXPECT_STREQ(calls, "motion@704 S motion@712 S motion@720 S ");
  EXPECT_EQ(own_calls, 1);

  // The second row starts: the fourth row's recognizer does not step this frame.
  calls[0] = 0;
  motion_answer = 1;
  refuse = "";
  static int32_t first_refuses;
  first_refuses = 1;
  // Refuses once, then passes: the counter is compared before it drops, so 1 gives 0 and 0 gives
  // 1. It logs "S" itself because it takes the place of the recording version.
  bind(row_call::pl_sp_ok_ck, +[](PLW*) {
    log("S");
    return first_refuses-- > 0 ? 0 : 1;
  });
  EXPECT_EQ(run_list(p, list), 1);
  EXPECT_STREQ(calls, "motion@704 S motion@712 S special_set ");
  EXPECT_EQ(p->special_no, 1);
  // One call from each run: the check stands before the row that started, so it ran again.
  EXPECT_EQ(own_calls, 2);
}

TEST(command_row, real_start_tests_and_strength_routine) {
  // 623 with heavy punch on +704: the real gate, starter and strength routine.
  const Row row = {.motion = cmd_623p_check, .record = 704, .gates = {gate::S}, .number = 0,
                   .strength = Strength::sp_punch};
  // No Recorders here, so the row runs against the real functions.
  PLW* p = list_test::list_player(0);
  p->wk.facing = 0;
  list_test::complete(p, 704, 0x400);
  // Filled only so that the start has another record to clear: +712 is char_cmd[1], eight bytes
  // after +704.
  list_test::complete(p, 712, 0x100);
  EXPECT_EQ(run(p, row), 1);
  EXPECT_EQ(p->wk.rtn[1], 7);  // the special's mode
  EXPECT_EQ(p->special_no, 0);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.facing, p->opponent_side);
  EXPECT_EQ(p->strength, 2);
  EXPECT_EQ(p->char_cmd[1].report, 0);  // every record cleared

  // Running the special, the same report no longer passes the start test: nothing is written.
  list_test::complete(p, 704, 0x100);
  // Puts the mark back, since the first run wrote 0 and a second write of 0 would not show.
  p->special_no = 0x55;
  EXPECT_EQ(run(p, row), 0);
  EXPECT_EQ(p->special_no, 0x55);
}

TEST(command_row, a_test_of_the_rows_own_stands_where_its_gate_places_it) {
  // Static for the same reason as own_calls: the row's test captures nothing, yet its answer
  // changes with the loop.
  static bool own_answer;
  // gate::own calls .test at its own place in the gate order, here between super and super_ok.
  // When it refuses, the log ends at "own" and super_ok is not asked.
  static const Row row = {.motion = motion, .record = 760, .gates = {gate::super, gate::own, gate::super_ok},
                          .start = Start::super, .number = 7, .strength = Strength::combo_kick,
                          .test = [](PLW*) {
                            log("own");
                            return own_answer;
                          }};
  for (int i = 0; i < 2; i++) {
    bool answer = i == 1;
    CASE(answer ? "own test passes" : "own test refuses", i);
    Recorders rec;
    own_answer = answer;
    PLW* p = player();
    EXPECT_EQ(run(p, row), answer ? 1 : 0);
    EXPECT_STREQ(calls, answer ? "motion@760 super own super_ok super_set combo_kick " : "motion@760 super own ");
    EXPECT_EQ(p->special_no, answer ? 7 : 0x55);
  }
}
