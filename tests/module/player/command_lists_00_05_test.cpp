// The command lists of characters 0x00-0x05: with several commands reporting on one frame the
// earlier row starts; a refused gate passes the frame on to the later rows; what each start
// writes. Character 0x03's first row does not end its list.
#include "tests/module/framework/module_test.h"
#include "tests/module/player/command_lists_00_0f_fixture.h"

using namespace lists00_test;

namespace {
// Where the button sets the strength, LP or LK gives 0, MP or MK gives 1, and HP or HK gives 2. A
// few rows expect another value: character 0x01's 23623+K at a level-1 gauge completes with HK and
// still gets strength 0.
constexpr int16_t LP = 0x100, MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;
}

TEST(command_lists_00_05, character_00) {
  // In the first row the buttons differ on purpose: strength 2 can only come from HP on 704, not
  // from LP on 712. Special 0 is a real start here, because an untouched number stays 0x55. The
  // two 214+K rows use the same record 720; the airborne state alone selects special 3, with the
  // facing left at 0, instead of special 2 with a turn to 1. In a row that expects none, the mode,
  // counter, facing and strength columns are not compared.
  const Case cases[] = {
      {"623+P and 236+P together: row 4, the 236 record emptied", nullptr, {{704, HP}, {712, LP}}, 0, 7, 1, 1, 2,
       true, [](PLW* p) { EXPECT_EQ(p->char_cmd[1].report, 0); }},
      {"214214+K before 23623+K", nullptr, {{744, HK}, {784, HK}, {704, HP}}, 5, 8, 1, 1, 2, true},
      {"23623+K at level 3", nullptr, {{784, MK}, {736, HP}}, 10, 8, 1, 1, 2, true},
      {"a shell: 236236+P and 41236+P refuse, 214+K starts", shell, {{736, HP}, {776, HP}, {720, HK}}, 2, 7, 1, 1, 2,
       true},
      {"a shell: 236236+P refuses, 623+P starts", shell, {{736, HP}, {704, MP}}, 0, 7, 1, 1, 1, true},
      {"without a shell 236236+P", nullptr, {{736, MP}, {704, MP}}, 4, 8, 1, 1, 1, true},
      {"a level-1 gauge: 23623+K refuses, 623+P starts", level1_gauge, {{784, HK}, {704, LP}}, 0, 7, 1, 1, 0, true},
      {"41236+P before 236+P", nullptr, {{776, MP}, {712, HP}}, 9, 7, 1, 1, 1, true},
      {"214+K in the air: special 3, no turn", air, {{720, MK}}, 3, 7, 1, 0, 1, true},
      {"214+K on the ground: special 2, turned", nullptr, {{720, LK}}, 2, 7, 1, 1, 0, true},
      {"provoke: counter cleared, records kept", start_pressed, {}, 6, 7, 0, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 7, 7, 1, 1, 1, false},
      {"nothing reports", nullptr, {}, none, 0, 0, 0, 0, false},
  };
  // Each row gets its own player from ready, so rows can be added or reordered without affecting
  // one another. A start in one row leaves no marks for the next.
  check_all(0x00, cases);
}

TEST(command_lists_00_05, character_01) {
  // Overlapping pairs fix the order of five rows: 704 wins over 784, 784 over 792, 792 over 752,
  // and 752 over 712, giving specials 0, 10, 11 and 6 in turn. A new row placed between two of
  // these needs a pair with each neighbour.
  const Case cases[] = {
      {"214214+K before 23623+K", nullptr, {{776, HK}, {736, HK}}, 9, 8, 1, 1, 2, true},
      {"a level-1 gauge: 214214+K refuses, 23623+K at the lowest level", level1_gauge, {{776, HK}, {736, HK}}, 4, 8, 1, 1, 0,
       true},
      {"23623+P", nullptr, {{744, MP}}, 5, 8, 1, 1, 1, true},
      {"623+P before 421+K", nullptr, {{784, HK}, {704, LP}}, 0, 7, 1, 1, 0, true},
      {"421+K before 41236+K", nullptr, {{784, MK}, {792, HK}}, 10, 7, 1, 1, 1, true},
      {"41236+K before 214+P", nullptr, {{792, LK}, {752, HP}}, 11, 7, 1, 1, 0, true},
      {"214+P before 236+P", nullptr, {{752, HP}, {712, HP}}, 6, 7, 1, 1, 2, true},
      {"a shell: 236+P refuses, 214+K starts", shell, {{712, HP}, {720, HK}}, 2, 7, 1, 1, 2, true},
      {"214+K in the air", air, {{720, HK}}, 3, 7, 1, 0, 2, true},
      {"provoke", start_pressed, {}, 7, 7, 0, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 14, 7, 1, 1, 1, false},
  };
  check_all(0x01, cases);
}

TEST(command_lists_00_05, character_02) {
  // Record offsets say nothing about row order: 728 wins over 744, but 720 wins over 704. In the
  // shell row both punch records report with HP, and a wrong start from 720 would show as special
  // 2 instead of 0.
  const Case cases[] = {
      {"236236+K before 236236+P", nullptr, {{728, MK}, {744, HP}}, 3, 8, 1, 1, 1, true},
      {"a shell: 236236+P and 41236+P refuse, 2-8+K starts", shell, {{744, HP}, {720, HP}, {704, HK}}, 0, 7, 1, 1, 2,
       true},
      {"41236+P before the charge", nullptr, {{720, LP}, {704, HK}}, 2, 7, 1, 1, 0, true},
      {"rapid kicks", nullptr, {{736, MK}}, 4, 7, 1, 1, 1, true},
      {"provoke: the starter's counter stays", start_pressed, {}, 1, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 6, 7, 1, 1, 1, false},
  };
  check_all(0x02, cases);
}

TEST(command_lists_00_05, character_03) {
  // In the first row 728 reports as well, and the list does go on to its row. Special 2 survives
  // because the super's start has already emptied that record; otherwise 4646+K would replace it
  // with special 3.
  const Case cases[] = {
      {"1-3-1-8+K: the super starts, its list goes on", nullptr, {{720, HK}, {728, HK}}, 2, 8, 1, 1, 2, true},
      {"a shell: 4646+P refuses, 2-8+K starts", shell, {{744, HP}, {704, LK}}, 0, 7, 1, 1, 0, true},
      {"4646+K before 2-8+K", nullptr, {{728, MK}, {704, HK}}, 3, 8, 1, 1, 1, true},
      {"4-6+P", nullptr, {{712, HP}}, 1, 7, 1, 1, 2, true},
      {"provoke: counter cleared", start_pressed, {}, 4, 7, 0, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 6, 7, 1, 1, 1, false},
  };
  check_all(0x03, cases);
}

// After row 1 has started its super, row 2's charge steps on the emptied record (back held: it
// starts counting) and the provoke's start window is still asked, against the started super.
TEST(command_lists_00_05, character_03_row_1_does_not_end_the_list) {
  // The leading 10 is the count that the timer check below relies on, and 0x70 accepts any of the
  // three kicks. Fixed words keep the expected state and timer independent of the game's own
  // table.
  const uint16_t charge_4646k[] = {10, cmd_any_bit | cmd_back, cmd_forward, cmd_back, cmd_last | cmd_forward, 0x70};
  // The patch must stay in scope until the last run_cell, since its destructor puts the game's
  // words back.
  pattern_patch patch(chg_4646k_tbl, charge_4646k, 6);
  PLW* p = ready(0x03);
  // The direction goes into the word relative to the opponent, so the facing does not change what
  // counts as back.
  p->lever_opponent[lever_current] = cmd_back;
  list_test::complete(p, 720, 0x40);
  // Offset 728 is char_cmd[3], since (728 - 704) / 8 = 3. It is set to report so that the test can
  // tell an emptied record from one that was never completed.
  list_test::complete(p, 728, 0x40);
  // A provoke that started here would overwrite the super's number 2 with 4.
  start_pressed(p);
  run_cell(p);
  EXPECT_EQ(p->special_no, 2);
  EXPECT_EQ(p->wk.rtn[1], 8);
  EXPECT_EQ(p->char_cmd[3].report, 0);  // emptied, not answering
  EXPECT_EQ(p->char_cmd[3].state, 1);   // and counting the charge again
  // One frame of held back takes the count from 10 to 9. A record that had been emptied but not
  // stepped would not show this value.
  EXPECT_EQ(p->char_cmd[3].timer, 9);
  EXPECT_EQ(p->start_cmd.report, 1);  // the provoke row was reached and refused

  // Another list ends at its started move: character 0x06's last rows are not reached.
  p = ready(0x06);
  // Offset 736 is the 4646+P super of character 0x06, completed with HP.
  list_test::complete(p, 736, 0x400);
  start_pressed(p);
  run_cell(p);
  EXPECT_EQ(p->special_no, 4);
  // The window still holds the 2 that start_pressed wrote. In the first half the same byte fell to
  // 1, because there the provoke row was asked.
  EXPECT_EQ(p->start_cmd.report, 2);
}

TEST(command_lists_00_05, character_04) {
  // The rows for two punches and two kicks have no reporting record besides watch; they start from
  // the changed buttons alone. Their strength becomes 0 rather than staying at the mark 0x66, yet
  // the records are kept, so strength 0 does not imply that a strength routine emptied them. The
  // provoke is special 0 here, which is distinct from the mark 0x55.
  const Case cases[] = {
      {"360+P before 23623+K", nullptr, {{744, HP}, {768, HK}}, 5, 8, 1, 1, 2, true},
      {"23623+K", nullptr, {{768, LK}}, 8, 8, 1, 1, 0, true},
      {"360+K before 360+P", nullptr, {{760, MK}, {712, MP}}, 7, 7, 1, 1, 1, true},
      {"360+P before 623+P", nullptr, {{712, LP}, {720, HP}}, 1, 7, 1, 1, 0, true},
      {"623+P", nullptr, {{720, HP}}, 2, 7, 1, 1, 2, true},
      {"two punches released together: strength 0, records kept", punches_released, {}, 3, 7, 1, 1, 0, false},
      {"two kicks changed together", kicks_changed, {}, 4, 7, 1, 1, 0, false},
      {"provoke: the starter's counter stays", start_pressed, {}, 0, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 9, 7, 1, 1, 1, false},
  };
  check_all(0x04, cases);
}

TEST(command_lists_00_05, character_05) {
  // Several commands here also need a pair of changed buttons, so a reporting record alone is not
  // enough: in the first row 728 reports, but only kicks changed, and 792 starts instead. Such
  // starts expect strength 0 even when the record completed with HK or MP. The byte at +963 is
  // char_work[3]; the air teleport sets it to 1 and the ground start on 728 leaves it 0. While it
  // is set, the air teleport and the air provoke both refuse, although their inputs are present.
  // The air provoke turns the player; the air teleport does not.
  const Case cases[] = {
      {"623+P without a punch pair starts nothing; 623+K with kicks does", kicks_changed, {{728, HP}, {792, HK}},
       3, 7, 0, 1, 0, true, [](PLW* p) { EXPECT_EQ(p->attack_kind, 1); }},
      {"623+P with two punches", punches_released, {{728, HP}}, 3, 7, 0, 1, 0, true,
       [](PLW* p) { EXPECT_EQ(p->attack_kind, 0); EXPECT_EQ(p->char_work[963 - 960], 0); }},
      {"air teleport: no turn, the air flag set",
       [](PLW* p) { air(p); punches_released(p); }, {{760, MP}}, 7, 7, 0, 0, 0, true,
       [](PLW* p) { EXPECT_EQ(p->attack_kind, 0); EXPECT_EQ(p->char_work[963 - 960], 1); }},
      {"air flag set: no air teleport, no air provoke",
       [](PLW* p) { air(p); kicks_changed(p); start_pressed(p); p->char_work[963 - 960] = 1; },
       {{800, HK}, {712, HP}}, none, 0, 0, 0, 0, false},
      {"air flag clear: the air provoke", [](PLW* p) { air(p); start_pressed(p); }, {}, 5, 7, 1, 1, before_strength,
       false},
      {"ground provoke: the starter's counter stays", start_pressed, {}, 4, 7, 1, 1, before_strength, false},
      {"a shell: the supers and the fireballs refuse, 421+K with kicks starts",
       [](PLW* p) { shell(p); kicks_changed(p); }, {{776, HP}, {768, HP}, {784, HK}, {800, LK}}, 7, 7, 0, 1, 0, true},
      {"6321463214+P at level 3 before 236236+P", nullptr, {{776, LP}, {768, HP}}, 9, 8, 1, 1, 2, true},
      {"236236+K", nullptr, {{784, MK}}, 10, 8, 1, 1, 1, true},
      {"63214+P before 63214+K", nullptr, {{712, MP}, {720, HK}}, 1, 7, 1, 1, 1, true},
      {"63214+K before 236+P", nullptr, {{720, HK}, {704, HP}}, 2, 7, 1, 1, 2, true},
      {"236+P", nullptr, {{704, LP}}, 0, 7, 1, 1, 0, true},
      {"provoke refused: the guard cancel", provoke_refused, {}, 13, 7, 1, 1, 1, false},
  };
  check_all(0x05, cases);
}
