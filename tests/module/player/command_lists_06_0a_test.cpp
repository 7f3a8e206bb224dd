// The command lists of characters 0x06-0x0a: row order between commands of one frame, refused
// gates passing the frame on, the button-pair moves that keep the records, 0x07's kick bits,
// 0x08's mode byte and 0x0a's warps.
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/player/command_lists_00_0f_fixture.h"

using namespace lists00_test;

namespace {
// The pair states combine these bits: punches_released changes 0x300, which is LP and MP, and
// kicks_changed changes 0x50, which is LK and HK.
constexpr int16_t LP = 0x100, MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;

// The value spans two bytes of char_work, at +970 and +971. Copying them with memcpy reads the
// 16-bit value without relying on the alignment of a byte array.
int16_t kick_bits(PLW* p) {
  int16_t v;
  memcpy(&v, &p->char_work[970 - 960], sizeof v);
  return v;
}
// Both bytes get 0x7F, so the word starts as 0x7F7F. Neither expected result, 0x50 or 0, can then
// pass unless the list wrote the whole word.
void mark_kick_bits(PLW* p) { p->char_work[970 - 960] = p->char_work[971 - 960] = 0x7F; }
}  // namespace

TEST(command_lists_06_0a, character_06) {
  // In the second row both records report, and the gauge of 56 decides: the level-3 super on 752
  // refuses, so 744 starts special 5 with strength 1 from MP.
  const Case cases[] = {
      {"4646+P before 360+P", nullptr, {{736, HP}, {752, HP}}, 4, 8, 1, 1, 2, true},
      {"a level-1 gauge: 360+P at level 3 refuses, 360+P special", level1_gauge, {{752, HP}, {744, MP}}, 5, 7, 1, 1,
       1, true},
      {"4-6+P before 2-8+K", nullptr, {{704, LP}, {712, HK}}, 0, 7, 1, 1, 0, true},
      {"2-8+K before rapid punches", nullptr, {{712, MK}, {728, HP}}, 1, 7, 1, 1, 1, true},
      {"rapid punches", nullptr, {{728, HP}}, 3, 7, 1, 1, 2, true},
      {"provoke: the starter's counter stays", start_pressed, {}, 2, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 7, 7, 1, 1, 1, false},
  };
  check_all(0x06, cases);
}

TEST(command_lists_06_0a, character_07) {
  // Holding back selects between specials 9 and 8 for the same pair of kicks. In the first row
  // record 728 still reads 3, the value complete gave it, which proves the list stopped before
  // asking it. The 4646+K rows show where the stored kick bits come from: a change of 0x450 is
  // stored as 0x50, with the punch bit dropped, and MK on the record with no changed button stores
  // 0. The source is therefore the changed buttons, not the buttons in the record.
  const Case cases[] = {
      {"two kicks holding back: special 9 before 2-8+K, records kept",
       [](PLW* p) { kicks_changed(p); p->input_copy = cmd_back | cmd_down; }, {{728, HK}}, 9, 7, 0, 1, 0, false,
       [](PLW* p) { EXPECT_EQ(p->char_cmd[3].report, 3); }},  // row 5 not reached
      {"two kicks without back: special 8", [](PLW* p) { kicks_changed(p); p->input_copy = cmd_forward; }, {}, 8, 7, 0,
       1, 0, false},
      {"4646+K records the kicks changed on its frame",
       [](PLW* p) { mark_kick_bits(p); changed(p, 0x50 | 0x400); }, {{736, HK}}, 4, 8, 1, 1, 2, true,
       [](PLW* p) { EXPECT_EQ(kick_bits(p), 0x50); }},
      {"4646+K with no kick changed records 0", mark_kick_bits, {{736, MK}}, 4, 8, 1, 1, 1, true,
       [](PLW* p) { EXPECT_EQ(kick_bits(p), 0); }},
      {"4646+P before 4646+K", nullptr, {{752, MP}, {736, HK}}, 6, 8, 1, 1, 1, true,
       [](PLW* p) { EXPECT_EQ(p->char_work[970 - 960], 0); }},
      {"1-3-1-8+P", nullptr, {{760, LP}}, 7, 8, 1, 1, 0, true},
      {"2-8+K before 4-6+P", nullptr, {{728, LK}, {704, HP}}, 3, 7, 1, 1, 0, true},
      {"4-6+P before 4-6+K", nullptr, {{704, MP}, {712, HK}}, 0, 7, 1, 1, 1, true},
      {"4-6+K before rapid punches", nullptr, {{712, HK}, {744, LP}}, 1, 7, 1, 1, 2, true},
      {"rapid punches", nullptr, {{744, MP}}, 5, 7, 1, 1, 1, true},
      {"provoke: the starter's counter stays", start_pressed, {}, 2, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 10, 7, 1, 1, 1, false},
  };
  check_all(0x07, cases);
}

TEST(command_lists_06_0a, character_08) {
  // While the mode byte is 0, record 776 keeps its report of 3 because its row is skipped, not
  // merely refused. A refused row would have used up one of its answers. In the last row the guard
  // stun makes the provoke and the two-punch move refuse in turn, so the result is special 14 and
  // not 0 or 11.
  const Case cases[] = {
      {"mode byte 0: 4646+P is not asked, 1-3-1-8+K starts", nullptr, {{776, HP}, {752, HK}}, 6, 8, 1, 1, 2, true},
      {"mode byte 0: the 4646+P record does not step", nullptr, {{776, HP}}, none, 0, 0, 0, 0, false,
       [](PLW* p) { EXPECT_EQ(p->char_cmd[9].report, 3); }},
      {"mode byte set: 4646+P at level 3", [](PLW* p) { p->variant = 1; }, {{776, HP}, {752, HK}}, 9, 8, 1, 1, 2,
       true},
      {"4646+K", nullptr, {{768, MK}}, 8, 8, 1, 1, 1, true},
      {"2-8+K before 2-8+P", nullptr, {{720, HK}, {736, HP}}, 2, 7, 1, 1, 2, true},
      {"2-8+P before 4-6+P", nullptr, {{736, LP}, {712, HP}}, 4, 7, 1, 1, 0, true},
      {"4-6+P before 1-6+K", nullptr, {{712, MP}, {744, HK}}, 1, 7, 1, 1, 1, true},
      {"1-6+K", nullptr, {{744, LK}}, 5, 7, 1, 1, 0, true},
      {"provoke before two punches: counter cleared", [](PLW* p) { start_pressed(p); punches_released(p); }, {}, 0, 7,
       0, 1, before_strength, false},
      {"two punches: records kept", punches_released, {}, 11, 7, 1, 1, 0, false},
      {"two kicks", kicks_changed, {}, 12, 7, 1, 1, 0, false},
      {"provoke refused: two punches still asked, then the guard cancel",
       [](PLW* p) { provoke_refused(p); punches_released(p); }, {}, 14, 7, 1, 1, 1, false,
       [](PLW* p) { EXPECT_EQ(p->common_cmd[7].report, 1); }},
  };
  check_all(0x08, cases);
}

// A charge held for the whole time builds only while the mode byte is set.
TEST(command_lists_06_0a, character_08_charge_waits_for_the_mode_byte) {
  // The first step combines back with cmd_any_bit, so the down-back held below counts as back.
  const uint16_t charge_4646p[] = {5, cmd_any_bit | cmd_back, cmd_forward, cmd_back, cmd_last | cmd_forward, 0x700};
  pattern_patch patch(chg_4646p_tbl, charge_4646p, 6);
  for (uint8_t mode_byte = 0; mode_byte < 2; mode_byte++) {
    CASE(mode_byte ? "mode byte set" : "mode byte 0", mode_byte);
    // The player is set up again for each value, so the second pass cannot inherit a charge from
    // the first.
    PLW* p = ready(0x08);
    p->variant = mode_byte;
    p->lever_opponent[lever_current] = cmd_back | cmd_down;
    // Six calls cover the pattern's count of 5, so the charge is complete by the end of the loop
    // when the row is asked.
    for (int frame = 0; frame < 6; frame++) run_cell(p);
    const CMD_REC& r = p->char_cmd[9];
    // The state is what tells the two passes apart. The timer is 0 in both: never started in one,
    // run out in the other.
    EXPECT_EQ(r.state, mode_byte ? 2 : 0);  // charged and waiting for the release
    EXPECT_EQ(r.timer, 0);
    // A finished charge must not start anything by itself, since forward and a punch have not been
    // entered.
    EXPECT_EQ(p->special_no, before_number);
  }
}

TEST(command_lists_06_0a, character_09) {
  // The shell rows separate the moves it blocks from those it does not. Both punch supers, 236+P
  // and 236+K refuse, while 236236+K, 214214+K, 623+K and the provoke still start. In the row that
  // expects none, 712 and 720 both report, so the refusal comes from the gates and not from a lack
  // of input.
  const Case cases[] = {
      {"236236+P before 236236+K", nullptr, {{760, HP}, {744, HK}}, 7, 8, 1, 1, 2, true},
      {"a shell: 236236+P and 214214+P refuse, 236236+K starts", shell, {{760, HP}, {768, HP}, {744, MK}}, 5, 8, 1,
       1, 1, true},
      {"a shell: 214214+K starts", shell, {{760, HP}, {768, HP}, {752, HK}}, 6, 8, 1, 1, 2, true},
      {"a shell: 623+K starts", shell, {{768, HP}, {728, LK}}, 3, 7, 1, 1, 0, true},
      {"a shell: 236+P and 236+K refuse", shell, {{712, HP}, {720, HK}}, none, 0, 0, 0, 0, false},
      {"a shell: the supers refuse, the provoke starts", [](PLW* p) { shell(p); start_pressed(p); },
       {{760, HP}, {768, HP}}, 4, 7, 0, 1, before_strength, false},
      {"214214+P", nullptr, {{768, MP}}, 8, 8, 1, 1, 1, true},
      {"623+P before 623+K", nullptr, {{704, HP}, {728, HK}}, 0, 7, 1, 1, 2, true},
      {"236+P before 236+K", nullptr, {{712, LP}, {720, HK}}, 1, 7, 1, 1, 0, true},
      {"236+K", nullptr, {{720, MK}}, 2, 7, 1, 1, 1, true},
      {"provoke refused: the guard cancel", provoke_refused, {}, 9, 7, 1, 1, 1, false},
  };
  check_all(0x09, cases);
}

namespace {
// The 9 differs from what a warp leaves, which is 0 in attack_kind and the opponent's side, 1
// after ready, in kind[2]. A start that skipped either write would be caught.
void marks(PLW* p) {
  p->attack_kind = 9;
  p->wk.kind[2] = 9;
}
void warped(PLW* p) {
  EXPECT_EQ(p->wk.kind[2], p->opponent_side);  // +34
  EXPECT_EQ(p->attack_kind, 0);
}
}  // namespace

TEST(command_lists_06_0a, character_0a) {
  // The same records give different moves depending on the changed buttons. With 712 and 728
  // reporting, two punches give special 3 and two kicks give special 1. With 736 and 776
  // reporting, two punches give the warp, special 4; without them 736 refuses and 776 starts
  // special 9 with strength 2 from HP. The warps expect counter 0 and strength 0 whatever button
  // completed the record, but they do empty the records, unlike the pair moves of characters 0x07
  // and 0x08.
  const Case cases[] = {
      {"421+K without a kick pair starts nothing; 421+P with punches does",
       [](PLW* p) { marks(p); punches_released(p); }, {{712, HK}, {728, LP}}, 3, 7, 0, 1, 0, true, warped},
      {"421+K with two kicks", [](PLW* p) { marks(p); kicks_changed(p); }, {{712, HK}, {728, LP}}, 1, 7, 0, 1, 0, true,
       warped},
      {"623+P with punches before 623+P on the other record", [](PLW* p) { marks(p); punches_released(p); },
       {{736, HP}, {776, HP}}, 4, 7, 0, 1, 0, true, warped},
      {"623+P without punches: the other record's special", nullptr, {{736, HP}, {776, HP}}, 9, 7, 1, 1, 2, true},
      {"623+K with two kicks", [](PLW* p) { marks(p); kicks_changed(p); }, {{808, MK}}, 13, 7, 0, 1, 0, true, warped},
      {"4646+P at level 3 before 4646+K", nullptr, {{816, HP}, {752, HK}}, 14, 8, 1, 1, 2, true},
      {"4646+K", nullptr, {{752, MK}}, 6, 8, 1, 1, 1, true},
      {"2-8+P before 2-8+K", nullptr, {{760, HP}, {768, HK}}, 7, 7, 1, 1, 2, true},
      {"2-8+K before 4-6+P", nullptr, {{768, HK}, {744, HP}}, 8, 7, 1, 1, 2, true},
      {"4-6+P before 4-6+K", nullptr, {{744, LP}, {704, LK}}, 5, 7, 1, 1, 0, true},
      {"4-6+K", nullptr, {{704, MK}}, 0, 7, 1, 1, 1, true},
      {"provoke: the starter's counter stays", start_pressed, {}, 2, 7, 1, 1, before_strength, false},
      {"provoke refused: the guard cancel", provoke_refused, {}, 12, 7, 1, 1, 1, false},
  };
  check_all(0x0a, cases);
}
