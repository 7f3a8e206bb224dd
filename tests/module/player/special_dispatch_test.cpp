// The special-move dispatchers: the handler every move number of every character reaches, worked
// out here from the tables' numbers, counts, naming rule and shared cells; move numbers and ids
// past the tables; character 0x29's finishing move.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/char_cell.h"
#include "game/player/step_table.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::fresh;
using dispatch_test::hole_reached;

namespace {

// By character: L and count of the special-move table.
constexpr uint16_t rows[48][2] = {
    {483, 11}, {449, 15}, {560, 7},  {371, 7},  {431, 10}, {509, 14}, {355, 8},  {330, 11},
    {518, 15}, {361, 10}, {537, 15}, {502, 15}, {371, 11}, {494, 19}, {483, 15}, {502, 19},
    {457, 12}, {504, 9},  {421, 10}, {396, 12}, {395, 11}, {386, 13}, {491, 10}, {491, 12},
    {439, 18}, {415, 12}, {457, 14}, {473, 12}, {421, 11}, {392, 12}, {454, 13}, {345, 9},
    {403, 15}, {469, 13}, {411, 10}, {399, 9},  {539, 11}, {407, 12}, {439, 11}, {469, 10},
    {390, 8},  {538, 12}, {571, 10}, {420, 8},  {668, 11}, {529, 19}, {474, 18}, {637, 13},
};

// One cell of a special-move table, character c and move n, whose handler's name does not follow
// from its own number.
struct shared_cell {
  uint8_t c, n;
  const char* name;
};
// Several moves can lead to one handler: moves 12 and 13 of character 1 both reach pl01_spb, the
// handler of move 11.
constexpr shared_cell shared[] = {
    {0x00, 9, "pl00_sp1"},   {0x01, 12, "pl01_spb"},  {0x01, 13, "pl01_spb"},  {0x05, 11, "pl05_sp3"},
    {0x05, 12, "pl05_sp3"},  {0x08, 13, "pl08_sp2"},  {0x09, 2, "pl09_sp1"},   {0x09, 8, "pl09_sp7"},
    {0x0a, 1, "pl0a_sp03"},  {0x0a, 4, "pl0a_sp03"},  {0x0a, 13, "pl0a_sp03"}, {0x0c, 8, "pl0c_sp5"},
    {0x0c, 9, "pl0c_sp5"},   {0x0d, 15, "pl0d_sp08"}, {0x0d, 16, "pl0d_sp08"}, {0x0d, 17, "pl0d_sp08"},
    {0x0e, 8, "pl0e_sp03"},  {0x0e, 11, "pl0e_sp03"}, {0x0f, 9, "pl0f_sp01"},  {0x0f, 16, "pl0f_sp0c"},
    {0x0f, 17, "pl0f_sp0c"}, {0x0f, 18, "pl0f_sp0c"}, {0x15, 9, "pl15_sp2"},   {0x18, 11, "pl18_sp4"},
    {0x18, 13, "pl18_sp4"},  {0x18, 15, "pl18_sp4"},  {0x18, 16, "pl18_sp4"},  {0x18, 17, "pl18_sp4"},
    {0x20, 1, "pl20_sp0"},   {0x20, 2, "pl20_sp0"},   {0x20, 3, "pl20_sp0"},   {0x20, 9, "pl20_sp5"},
    {0x20, 10, "pl20_sp5"},  {0x20, 11, "pl20_sp5"},  {0x20, 13, "pl20_sp5"},  {0x20, 14, "pl20_sp5"},
    {0x21, 9, "pl21_sp8"},   {0x2d, 12, "pl2d_sp12"}, {0x2d, 18, "pl2d_sp0c"}, {0x2d, 15, "pl2d_sp08"},
    {0x2d, 16, "pl2d_sp08"}, {0x2d, 17, "pl2d_sp08"}, {0x2e, 15, "pl2e_spe"},  {0x2e, 16, "pl2e_spe"},
    {0x2e, 17, "pl2e_spe"},
};

// The exceptions are searched first; otherwise the name is built in hexadecimal. Move 10 of
// character 0 is pl00_spa, while move 2 of character 0x0a is pl0a_sp02, because five characters
// use two digits. The built name sits in a static buffer, so it holds only until the next call
// that builds one.
const char* expected_move(uint32_t c, uint32_t n) {
  static char name[32];
  for (const shared_cell& s : shared) {
    if (s.c == c && s.n == n) return s.name;
  }
  bool two_digits = c == 0x0a || c == 0x0d || c == 0x0e || c == 0x0f || c == 0x2d;
  snprintf(name, sizeof name, two_digits ? "pl%02x_sp%02x" : "pl%02x_sp%x", c, n);
  return name;
}

// Goes in through the outer table by character, so both levels of the dispatch are run, and
// returns the name of the hole that was reached.
const char* dispatch(PLW* p) {
  return hole_reached([p] { pl_char_cell_call(pl_mv08_jmp, p, "pl_mv08_jmp"); });
}

}  // namespace

// Both levels are checked: first the table's name, count and address for each of the 48
// characters, then every cell up to its count.
TEST(special_dispatch, every_move_reaches_its_handler) {
  for (uint32_t c = 0; c < 48; c++) {
    char name[32];
    snprintf(name, sizeof name, "pl%02x_sp_tbl__%u", c, rows[c][0]);
    CASE("character", c);
    const pl_step_table& t = pl_special_tables[c];
    EXPECT_STREQ(t.name, name);
    EXPECT_EQ(t.count, rows[c][1]);
    EXPECT_EQ(t.address, port_data_symbol_address(name));
    for (uint32_t n = 0; n < rows[c][1]; n++) {
      // The label packs both numbers, as in 1203 for move 3 of character 12; no table has 100
      // moves, so labels do not collide.
      CASE("character and move", 100 * c + n);
      PLW* p = fresh(static_cast<uint8_t>(c));
      p->special_no = static_cast<uint16_t>(n);
      // A built move would run instead of ending in a hole, so its cell is compared with the
      // function's slot and nothing is called.
      if (port_function_slot(expected_move(c, n)) != 0) {
        // A built move: its slot stands in the cell.
        EXPECT_EQ(port_at<const uint32_t>(t.address)[n], port_function_slot(expected_move(c, n)));
      } else {
        EXPECT_STREQ(dispatch(p), expected_move(c, n));
      }
    }
    // The CPU players' table holds the CPU dispatchers.
    snprintf(name, sizeof name, "em%02x_special", c);
    // Zero is ruled out first, because an empty cell would equal the slot of a function that is
    // not there.
    EXPECT_NE(em_mv8_jmp[c], 0u);
    EXPECT_EQ(em_mv8_jmp[c], port_function_slot(name));
  }
  CASE(nullptr, 0);
}

// The first index past a table is its count: character 0 has 11 moves, so move 11 is a hole. Id
// 0x30 = 48 already fails in the outer table, and the hole names that one instead.
TEST(special_dispatch, move_numbers_and_ids_past_the_tables_are_holes_of_table_and_index) {
  struct row {
    uint8_t c;
    uint16_t move;
    const char* hole;
  } rows_past[] = {
      {0x00, 11, "pl00_sp_tbl__483[11]"},
      {0x2d, 0xFFFF, "pl2d_sp_tbl__529[65535]"},  // the move number is unsigned
      {0x30, 0, "pl_mv08_jmp[48]"},
  };
  for (const row& r : rows_past) {
    CASE(r.hole, r.c);
    PLW* p = fresh(r.c);
    p->special_no = r.move;
    EXPECT_STREQ(dispatch(p), r.hole);
  }
  CASE(nullptr, 0);
}

namespace {

// A move step of character 0x29 that may change the move number, knock the opponent out and
// turn to another opponent record.
uint16_t move_after;
// A handler receives just the player, so the row's values reach the step through these variables.
int16_t vitality_after;
uint32_t opponent_after;
// The vitality is written before the opponent changes, so it lands in the record that was the
// opponent when the step began.
int32_t finishing_step(PLW* p) {
  p->special_no = move_after;
  port_at<PLW>(p->opponent)->vitality = vitality_after;
  p->opponent = opponent_after;
  return 0;
}

}  // namespace

// Moves 6 to 9 are kept when the opponent's vitality is below 0 after the step; exactly 0 does not
// count. The move number is read after the step but the opponent before it: a step that goes from
// move 5 to 8 keeps 8.
TEST(special_dispatch, character_29_keeps_the_move_that_knocked_out) {
  // A value that is no move number in these rows, so a byte left untouched can be told from a kept
  // move.
  constexpr uint8_t before = 0xAA;
  PLW other{};
  struct row {
    const char* label;
    uint16_t move, move_after;
    int16_t vitality_after;
    bool other_opponent;
    uint8_t kept;
  } rows_ko[] = {
      {"knock-out in move 7", 7, 7, -1, false, 7},
      {"knock-out in move 6", 6, 6, -40, false, 6},
      {"knock-out in move 9", 9, 9, -1, false, 9},
      {"knock-out in move 5", 5, 5, -1, false, before},
      {"knock-out in move 10", 10, 10, -1, false, before},
      {"opponent at exactly 0", 8, 8, 0, false, before},
      {"opponent still standing", 7, 7, 30, false, before},
      {"the number after the step counts", 5, 8, -1, false, 8},
      {"changed away from the finishing moves", 7, 10, -1, false, before},
      {"the opponent read before the step", 6, 6, -1, true, 6},
  };
  for (const row& r : rows_ko) {
    CASE(r.label, r.move);
    PLW* p = fresh(0x29);
    // The second record stays at 50. If the dispatcher followed the opponent field after the step,
    // it would find this one standing and keep nothing.
    other.vitality = 50;
    p->char_work[969 - 960] = before;
    p->special_no = r.move;
    // These must be set after fresh(), as the opponent's address is taken from the new player
    // record.
    move_after = r.move_after;
    vitality_after = r.vitality_after;
    opponent_after = r.other_opponent ? port_addr(&other) : p->opponent;
    // The cell is chosen by the number before the step, so the row whose move changes from 5 to 8
    // patches cell 5.
    pl29_sp_tbl__538[r.move] = port_slot_of(&finishing_step);
    EXPECT_EQ(pl_char_cell_call(pl_mv08_jmp, p, "pl_mv08_jmp"), 0);
    EXPECT_EQ(p->char_work[969 - 960], r.kept);
    EXPECT_EQ(p->special_no, r.move_after);
  }
  CASE(nullptr, 0);
  // The rows left the test's step in cells 5 to 10 of character 0x29's table. That is shared data,
  // so the fixups are applied again before the test ends.
  port_apply_fixups(port_fixup_list1);
}
