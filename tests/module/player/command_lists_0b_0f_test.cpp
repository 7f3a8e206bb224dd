// The command lists of characters 0x0b-0x0f: row order between commands of one frame, the
// height rule of the air kicks, the follow-ups of 0x0b and 0x0c, the teleports (also waiting out
// a parry with real input), the rows that start on the ground or in the air, and 0x0f's super
// that keeps the strength of the move before.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/player/command_lists_00_0f_fixture.h"

using namespace lists00_test;

namespace {
// The strength a start is expected to take follows these bits: light 0, medium 1, heavy 2, for
// punches and kicks alike. Combined bits such as 0x300 mean two buttons on one frame, here LP and
// MP.
constexpr int16_t LP = 0x100, MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;

// Airborne at a height above the ground, falling or rising.
void at_height(PLW* p, int16_t height, bool falling) {
  p->airborne = 1;
  // The floor is deliberately nonzero, so y_int and floor_y have to be added to give the height:
  // 89 is stored as 79 with a floor of 10. A height rule that compared y_int alone would refuse
  // the start expected at 89.
  p->floor_y = 10;
  p->wk.y_int = static_cast<int16_t>(height - 10);
  // The sign tells falling from rising, and the limit depends on it: for 0x0b's record 800, height
  // 65 starts when rising while 88 is still refused when falling.
  p->wk.speed_y = falling ? -0x8000 : 0x8000;
}
// Makes a special the running move, for the follow-up tests. They check special_no again after the
// list has run, so a list that started a new move instead of a follow-up would show there.
void in_special(PLW* p, uint16_t number) {
  pl_routine_set(p, 0, 7, 0);
  p->special_no = number;
}
// Fills both teleport results with 9, which no teleported<> check expects, so a start that forgets
// to write either field fails.
void teleport_marks(PLW* p) {
  p->attack_kind = 9;
  p->wk.kind[2] = 9;
}
// Side 1 goes with the teleports toward the opponent and 0 with those away; kind is 0 for a punch
// pair and 1 for a kick pair. Template parameters turn each combination into a plain function that
// a table row can name.
template <uint8_t side, uint8_t kind>
void teleported(PLW* p) {
  EXPECT_EQ(p->wk.kind[2], side);  // +34
  EXPECT_EQ(p->attack_kind, kind);
}
// The two-button condition separates a teleport from an ordinary special on the same motion: with
// 0x0d's records 768 and 704 both complete, the pair gives special 8, while no pair gives special
// 0.
void punch_pair(PLW* p) {
  teleport_marks(p);
  punches_released(p);
}
void kick_pair(PLW* p) {
  teleport_marks(p);
  kicks_changed(p);
}
// Matters to character 0x0e, whose air starts from records 752, 704 and 712 otherwise keep facing
// 0 but are expected to turn to 1 in this mode.
void in_mode16(PLW* p) { pl_routine_set(p, 0, 16, 0); }
}  // namespace

TEST(command_lists_0b_0f, character_0b) {
  // After the setup and the completed records with their buttons, a row gives the expected special
  // number, mode (7 special, 8 super), attacking flag, facing (1 after a turn) and strength. Where
  // two records complete on one frame, the result shows which row was taken: 744 with HP and 712
  // with MP give special 1 at strength 1 once the shell makes 744 refuse.
  const Case cases[] = {
      {"236236+P before 623+P", nullptr, {{744, HP}, {712, HP}}, 5, 8, 1, 1, 2, true},
      {"a shell: 236236+P refuses, 623+P starts", shell, {{744, HP}, {712, MP}}, 1, 7, 1, 1, 1, true},
      {"236236+K before 214214+K", nullptr, {{752, MK}, {760, HK}}, 6, 8, 1, 1, 1, true},
      {"214214+K", nullptr, {{760, LK}}, 7, 8, 1, 1, 0, true},
      {"236+P before 623+K", nullptr, {{784, HP}, {816, HK}}, 10, 7, 1, 1, 2, true},
      {"a shell: 236+P refuses, 623+K starts", shell, {{784, HP}, {816, HK}}, 14, 7, 1, 1, 2, true},
      {"214+K on the ground", nullptr, {{720, LK}, {736, HK}}, 2, 7, 1, 1, 0, true},
      {"214+K in the air: the ground row refuses, the air row starts", air, {{720, HK}, {736, HK}}, 4, 7, 1, 0, 2,
       true},
      {"236+K falling above 88", [](PLW* p) { at_height(p, 89, true); }, {{800, MK}}, 12, 7, 1, 0, 1, true},
      {"236+K falling at 88", [](PLW* p) { at_height(p, 88, true); }, {{800, MK}}, none, 0, 0, 0, 0, false},
      {"236+K rising above 64", [](PLW* p) { at_height(p, 65, false); }, {{800, HK}}, 12, 7, 1, 0, 2, true},
      {"236+K rising at 64", [](PLW* p) { at_height(p, 64, false); }, {{800, HK}}, none, 0, 0, 0, 0, false},
      {"236+K on the ground", nullptr, {{800, HK}}, none, 0, 0, 0, 0, false},
      {"provoke: counter 1", start_pressed, {}, 3, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 13, 7, 1, 1, 1, false},
  };
  check_all(0x0b, cases);
}

// The second kick is a request left in the move bytes for the running special 2, not a new start.
// It needs special 2, an airborne player and a report from record 792; without one of them, +964
// and +965 must stay unwritten.
TEST(command_lists_0b_0f, character_0b_second_kick) {
  struct Follow {
    const char* label;
    uint16_t special;
    int8_t airborne;
    uint16_t changed;
    bool reports;
    uint8_t kick, strength;  // +964, +965 (0x55 unwritten)
  };
  // With several kicks in one word the strongest decides: 0x30 is LK and MK and gives 1, 0x60 is
  // MK and HK and gives 2.
  const Follow cases[] = {
      {"only LK: second kick, strength 0", 2, 1, 0x10, true, 1, 0},
      {"MK", 2, 1, 0x30, true, 1, 1},
      {"HK", 2, 1, 0x60, true, 1, 2},
      {"on the ground", 2, 0, 0x40, true, 0x55, 0x55},
      {"214+K not complete", 2, 1, 0x40, false, 0x55, 0x55},
      {"in another special", 4, 1, 0x40, true, 0x55, 0x55},
  };
  for (const Follow& c : cases) {
    // The loop variable has to stay a reference into the table, since its address yields the row
    // index.
    CASE(c.label, &c - cases);
    PLW* p = ready(0x0b);
    in_special(p, c.special);
    p->airborne = c.airborne;
    changed(p, c.changed);
    // char_work begins at record offset +960, so +964 is index 4. The 0x55 filler differs from
    // each value a taken kick writes.
    p->char_work[964 - 960] = p->char_work[965 - 960] = 0x55;
    // The record is completed with LK in each reporting row, so the expected strengths 1 and 2 can
    // only come from the changed word, not from the record's buttons.
    if (c.reports) list_test::complete(p, 792, 0x10);
    run_cell(p);
    EXPECT_EQ(p->char_work[964 - 960], c.kick);
    EXPECT_EQ(p->char_work[965 - 960], c.strength);
    EXPECT_EQ(p->special_no, c.special);  // nothing starts
    // Command records are 8 bytes each from +704, which makes 792 index 11.
    const CMD_REC& r = p->char_cmd[(792 - 704) / 8];
    // Being airborne is left out on purpose: in special 2 the record is read even on the ground,
    // so that row expects its report to drop from 3 to 2 although no kick is taken.
    bool asked = c.special == 2;
    bool taken = c.kick == 1;
    // Taken: the record emptied; asked while reporting: the recognizer counted its report.
    EXPECT_EQ(r.report, taken ? 0 : !c.reports ? 0 : asked ? 2 : 3);
    // A report that was read but not used leaves the flag at 1; a taken kick clears it, and a
    // record that was not asked never sets it.
    EXPECT_EQ(r.flag, asked && c.reports && !taken ? 1 : 0);
  }
}

// A refused row must not end the list. Records 760 (HK) and 704 (MK) complete together: with gauge
// the result is super 7 at strength 2, without it special 0 at strength 1.
TEST(command_lists_0b_0f, character_0c) {
  const Case cases[] = {
      {"214214+K without gauge falls through to 623+K", no_gauge, {{760, HK}, {704, MK}}, 0, 7, 1, 1, 1, true},
      {"214214+K with gauge", nullptr, {{760, HK}, {704, MK}}, 7, 8, 1, 1, 2, true},
      {"23623+K before 1239+P", nullptr, {{752, MK}, {728, HP}}, 6, 8, 1, 1, 1, true},
      {"1239+P before 623+K", nullptr, {{728, HP}, {704, HK}}, 3, 7, 1, 1, 2, true},
      {"63214+P before 236+K", nullptr, {{712, LP}, {720, HK}}, 1, 7, 1, 1, 0, true},
      {"214+K high in the air", [](PLW* p) { at_height(p, 89, true); }, {{744, HK}}, 5, 7, 1, 0, 2, true},
      {"214+K low in the air", [](PLW* p) { at_height(p, 64, false); }, {{744, HK}}, none, 0, 0, 0, 0, false},
      {"236+K", nullptr, {{720, MK}}, 2, 7, 1, 1, 1, true},
      {"provoke: the starter's counter stays", start_pressed, {}, 4, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 10, 7, 1, 1, 1, false},
  };
  check_all(0x0c, cases);
}

// As with 0x0b's second kick, the result is a request in the move bytes, but here it is special 3
// that reads it, a height limit applies (above 56 falling, above 64 rising) and the record is not
// stepped when it is asked.
TEST(command_lists_0b_0f, character_0c_air_kick) {
  struct Follow {
    const char* label;
    uint16_t special;
    int16_t height;
    bool falling;
    uint16_t changed;
    uint8_t kick, strength;  // +972, +973 (0x55 unwritten)
  };
  const Follow cases[] = {
      {"HK falling above 56", 3, 57, true, 0x40, 1, 2},
      {"MK rising above 64", 3, 65, false, 0x20, 1, 1},
      {"LK", 3, 57, true, 0x10, 1, 0},
      {"falling at 56", 3, 56, true, 0x40, 0x55, 0x55},
      {"rising at 64", 3, 64, false, 0x40, 0x55, 0x55},
      {"a punch", 3, 90, true, 0x400, 0x55, 0x55},
      {"on the ground", 3, 0, true, 0x40, 0x55, 0x55},
      {"in another special", 5, 90, true, 0x40, 0x55, 0x55},
  };
  for (const Follow& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = ready(0x0c);
    in_special(p, c.special);
    // Height 0 stands for the ground. Calling at_height for it would set airborne and defeat the
    // row.
    if (c.height != 0) at_height(p, c.height, c.falling);
    changed(p, c.changed);
    p->char_work[972 - 960] = p->char_work[973 - 960] = 0x55;
    // Completed without buttons, so both the kick and its strength must come from the changed
    // word; that is why the punch row, 0x400, is refused at height 90.
    list_test::complete(p, 776, 0);
    run_cell(p);
    EXPECT_EQ(p->char_work[972 - 960], c.kick);
    EXPECT_EQ(p->char_work[973 - 960], c.strength);
    EXPECT_EQ(p->special_no, c.special);
    const CMD_REC& r = p->char_cmd[(776 - 704) / 8];
    // Unlike 0x0b, a player on the ground does not get as far as the record, so its flag stays 0.
    // A refusal for height or for a punch comes after the record was read and leaves the flag at
    // 1.
    bool asked = c.special == 3 && c.height != 0;
    bool taken = c.kick == 1;
    EXPECT_EQ(r.report, taken ? 0 : 3);  // no recognizer steps it
    EXPECT_EQ(r.flag, asked && !taken ? 1 : 0);
  }
}

TEST(command_lists_0b_0f, character_0d) {
  // The teleport rows expect attacking 0 and strength 0 whatever button completed the record, even
  // HP or HK. Record 712 shows a choice by position: special 4 in the air with the facing kept,
  // special 1 on the ground with a turn.
  const Case cases[] = {
      {"aa6cd at level 3", nullptr, {{792, HK}, {776, HP}}, 11, 8, 1, 1, 2, true},
      {"236236+P in the air: no turn", air, {{776, HP}, {744, HP}}, 9, 8, 1, 0, 2, true},
      {"236236+P on the ground refuses, 632163214+P turns", nullptr, {{776, HP}, {744, MP}}, 5, 8, 1, 1, 1, true},
      {"a shell: both refuse, 23623+P starts", shell, {{776, HP}, {744, MP}, {760, LP}}, 7, 8, 1, 1, 0, true},
      {"623+P with two punches: toward the opponent", punch_pair, {{768, HP}, {704, HP}}, 8, 7, 0, 1, 0, true,
       teleported<1, 0>},
      {"623+K with two kicks", kick_pair, {{832, HK}}, 8, 7, 0, 1, 0, true, teleported<1, 1>},
      {"421+P with two punches: away", punch_pair, {{824, LP}}, 8, 7, 0, 1, 0, true, teleported<0, 0>},
      {"421+K with two kicks", kick_pair, {{840, MK}}, 8, 7, 0, 1, 0, true, teleported<0, 1>},
      {"623+P without a pair: the special on the other record", nullptr, {{768, HP}, {704, HP}}, 0, 7, 1, 1, 2,
       true},
      {"623+K without a pair", nullptr, {{832, HK}, {816, MK}}, 14, 7, 1, 1, 1, true},
      {"a shell: 63214+P and 236+P refuse, 214+K starts", shell, {{784, HP}, {712, HP}, {720, HK}}, 2, 7, 1, 1, 2,
       true},
      {"63214+P before 236+P", nullptr, {{784, MP}, {712, HP}}, 10, 7, 1, 1, 1, true},
      {"236+P in the air: special 4, no turn", air, {{712, MP}}, 4, 7, 1, 0, 1, true},
      {"236+P on the ground: special 1", nullptr, {{712, MP}}, 1, 7, 1, 1, 1, true},
      {"214+K in the air", air, {{720, LK}}, 3, 7, 1, 0, 0, true},
      {"214+P", nullptr, {{808, HP}}, 13, 7, 1, 1, 2, true},
      {"provoke: counter cleared", start_pressed, {}, 12, 7, 0, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 6, 7, 1, 1, 1, false},
  };
  check_all(0x0d, cases);
}

// Real input through a 623+P pattern: the motion completes with two punches on a frame of the
// parry mode; the pair waits in its window and the teleport starts on the next frame out of it.
TEST(command_lists_0b_0f, character_0d_teleport_waits_out_a_parry) {
  // Three lever steps, the last marked by cmd_last, then the button entry.
  const uint16_t motion_623p[] = {cmd_forward, cmd_down, cmd_last | cmd_down | cmd_forward, cmd_punches};
  pattern_patch patch(cmd_623p_tbl, motion_623p, 4);
  struct Frame {
    uint16_t lever, changed;
  };
  // Both punches (0x300) arrive with the final lever step on frame 2. Frame 3 holds the lever with
  // no new button, so a start there can only come from the remembered pair.
  const Frame script[] = {{cmd_forward, 0}, {cmd_down, 0}, {cmd_down | cmd_forward, 0x300}, {cmd_down | cmd_forward, 0}};
  for (int parry = 0; parry < 2; parry++) {
    CASE(parry ? "pressed in the parry mode" : "pressed standing", parry);
    PLW* p = ready(0x0d);
    int started_on = -1;
    for (int f = 0; f < 4; f++) {
      // The mode is set anew on each frame: 13 on frame 2 of the parry pass, 0 on the others, so
      // frame 3 is the first one out of the parry.
      pl_routine_set(p, 0, parry && f == 2 ? 13 : 0, 0);
      // Both lever views get the same value, so the motion reads alike whether it is judged by the
      // facing or toward the opponent.
      p->lever_opponent[lever_current] = p->lever_face[lever_current] = script[f].lever;
      changed(p, script[f].changed);
      run_cell(p);
      // Only the first start is kept, because the next pass of the loop sets the routine again.
      if (started_on < 0 && p->wk.rtn[1] == 7) started_on = f;
    }
    EXPECT_EQ(started_on, parry ? 3 : 2);
    EXPECT_EQ(p->special_no, 8);
    EXPECT_EQ(p->strength, 0);
    EXPECT_EQ(p->attacking, 0);
  }
}

TEST(command_lists_0b_0f, character_0e) {
  // Position picks the move as well as the facing: record 704 gives super 9 in the air and super 0
  // on the ground, record 712 special 2 and special 1. Without gauge 704, 808 and 760 all refuse,
  // leaving 736 with LP to give strength 0.
  const Case cases[] = {
      {"aa6cd in the air keeps the facing", air, {{752, HK}, {704, HP}}, 6, 8, 1, 0, 2, true},
      {"aa6cd in the air in mode 16 turns", [](PLW* p) { in_mode16(p); air(p); }, {{752, HK}}, 6, 8, 1, 1, 2, true},
      {"aa6cd on the ground turns", nullptr, {{752, HK}}, 6, 8, 1, 1, 2, true},
      {"23623+P in the air: super 9, no turn", air, {{704, HP}}, 9, 8, 1, 0, 2, true},
      {"23623+P in the air in mode 16 turns", [](PLW* p) { in_mode16(p); air(p); }, {{704, MP}}, 9, 8, 1, 1, 1,
       true},
      {"23623+P on the ground: super 0", nullptr, {{704, HP}, {808, HK}}, 0, 8, 1, 1, 2, true},
      {"a shell in the air: 23623+P refuses, 63214+K starts", [](PLW* p) { air(p); shell(p); },
       {{704, HP}, {760, MK}}, 7, 8, 1, 0, 1, true},
      {"no gauge: the supers refuse, 63214+P starts", no_gauge, {{704, HP}, {808, HK}, {760, HK}, {736, LP}}, 4, 7, 1,
       1, 0, true},
      {"23623+K", nullptr, {{808, MK}}, 13, 8, 1, 1, 1, true},
      {"63214+K on the ground", nullptr, {{760, HK}}, 7, 8, 1, 1, 2, true},
      {"623+P before 236+P", nullptr, {{728, MP}, {712, HP}}, 3, 7, 1, 1, 1, true},
      {"236+P in the air: special 2, no turn", air, {{712, LP}}, 2, 7, 1, 0, 0, true},
      {"236+P in the air in mode 16 turns", [](PLW* p) { in_mode16(p); air(p); }, {{712, LP}}, 2, 7, 1, 1, 0, true},
      {"236+P on the ground: special 1", nullptr, {{712, LP}}, 1, 7, 1, 1, 0, true},
      {"provoke: counter cleared", start_pressed, {}, 10, 7, 0, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 14, 7, 1, 1, 1, false},
  };
  check_all(0x0e, cases);
}

TEST(command_lists_0b_0f, character_0f) {
  // Record 816 is completed with HK yet expects before_strength, not 2. The row with airborne set
  // to 2 separates two tests of that byte: record 824 refuses the value, while 720 still takes it
  // as airborne and gives special 3 instead of the ground's 2.
  const Case cases[] = {
      {"aa6cd before 632163214+K", nullptr, {{760, LK}, {816, HK}}, 7, 8, 1, 1, 2, true},
      {"632163214+K keeps the strength before", nullptr, {{816, HK}, {792, HP}}, 14, 8, 1, 1, before_strength, true},
      {"a level-1 gauge: 632163214+K refuses, 23623+P starts", level1_gauge, {{816, HK}, {792, HP}}, 11, 8, 1, 1, 0,
       true},
      {"a shell: 632163214+K and +P refuse, 623+P starts", shell, {{816, HK}, {736, HP}, {704, MP}}, 0, 7, 1, 1, 1,
       true},
      {"632163214+P", nullptr, {{736, LP}}, 4, 8, 1, 1, 0, true},
      {"623+P with two punches: toward", punch_pair, {{800, HP}, {704, HP}}, 12, 7, 0, 1, 0, true, teleported<1, 0>},
      {"623+K with two kicks", kick_pair, {{832, HK}}, 12, 7, 0, 1, 0, true, teleported<1, 1>},
      {"421+P with two punches: away", punch_pair, {{840, HP}}, 12, 7, 0, 1, 0, true, teleported<0, 0>},
      {"421+K with two kicks", kick_pair, {{848, HK}}, 12, 7, 0, 1, 0, true, teleported<0, 1>},
      {"41236+P before 236+P", nullptr, {{776, MP}, {712, HP}}, 9, 7, 1, 1, 1, true},
      {"a shell: 41236+P and 236+P refuse, 214+K starts", shell, {{776, MP}, {712, HP}, {720, MK}}, 2, 7, 1, 1, 1,
       true},
      {"63214+K at the first air byte", air, {{824, HK}, {720, HK}}, 15, 7, 1, 0, 2, true},
      {"63214+K at another air byte: 214+K in the air", [](PLW* p) { p->airborne = 2; }, {{824, HK}, {720, HK}}, 3, 7,
       1, 0, 2, true},
      {"214+K on the ground", nullptr, {{720, MK}}, 2, 7, 1, 1, 1, true},
      {"provoke: counter cleared", start_pressed, {}, 6, 7, 0, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 8, 7, 1, 1, 1, false},
  };
  check_all(0x0f, cases);
}
