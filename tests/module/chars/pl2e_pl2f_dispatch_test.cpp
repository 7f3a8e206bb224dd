// Fighters 0x2e and 0x2f: the census of every handler table of both (written out from the move
// lists, not from the transcription the generator reads), the special-move dispatchers between
// the move tables and the step tables, and the normals' first steps, which choose the attack by
// strength and distance without playing it.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl2f.h"
#include "game/player/throw_calls.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::hole_reached;

namespace {

// One handler table as the census expects it, with its name, where the data symbols place it and
// the handler names in cell order.
struct census_row {
  const char* name;
  // The size is in bytes and a cell takes four of them, so a table of two handlers must have size
  // 8.
  uint32_t address, size;
  // The names end at a nullptr that ROW appends. Nineteen entries leave room for eighteen handlers
  // and that end mark, which pl2e_sp_tbl__474 fills exactly; a longer table needs a larger array
  // here.
  const char* cells[19];
};

// The table name is a registry macro, so it is pasted here at once.
#define ROW(table, ...) {#table, port_data_addr_##table, port_data_size_##table, {__VA_ARGS__, nullptr}}

// Cells are compared by position, so the order within a row matters and repeated handlers must be
// written out each time. In pl2e_sp_tbl__474 pl2e_spe stands four times, at indices 14 to 17,
// because four move numbers share it.
const census_row character_2e[] = {
    ROW(pl2e_win_tbl__42, "pl2e_win0", "pl2e_win1", "pl2e_win2", "pl2e_win3"),
    ROW(pl2e_appear_tbl__84, "pl2e_appear0", "pl2e_appear1", "pl2e_appear2", "pl2e_cpu_appear3",
        "pl2e_cpu_appear4", "pl2e_cpu_appear5"),
    ROW(pl2e_np_tbl__130, "pl2e_nml_p00", "pl_atck_move"),
    ROW(pl2e_nk_tbl__131, "pl2e_nml_k00", "pl_atck_move"),
    ROW(pl2e_sp_tbl__132, "pl2e_sit_p00", "pl_atck_move"),
    ROW(pl2e_sk_tbl__133, "pl2e_sit_k00", "pl_atck_move"),
    ROW(pl2e_sp_tbl__474, "pl2e_sp0", "pl2e_sp1", "pl2e_sp2", "pl2e_sp3", "pl2e_sp4", "pl2e_sp5", "pl2e_sp6",
        "pl2e_sp7", "pl2e_sp8", "pl2e_sp9", "pl2e_spa", "pl2e_spb", "pl2e_spc", "pl2e_spd", "pl2e_spe", "pl2e_spe",
        "pl2e_spe", "pl2e_spe"),
    ROW(pl2e_sp0_tbl__479, "pl2e_sp00", "pl2e_sp01"),
    ROW(pl2e_sp0_tbl__497, "pl2e_sp10", "pl2e_sp11", "pl2e_sp12", "pl2e_sp13", "pl_suki_move"),
    ROW(pl2e_sp2_tbl__545, "pl2e_sp20", "pl2e_sp21", "pl2e_sp22", "pl_suki_move"),
    ROW(pl2e_sp3_tbl__566, "pl2e_sp30", "pl2e_sp31", "pl2e_sp32", "pl_suki_move", "pl2e_sp34"),
    ROW(pl2e_sp4_tbl__602, "pl2e_sp40", "pl2e_sp41", "pl2e_sp42", "pl_suki_move", "pl_suki_move", "pl2e_sp45",
        "pl2e_sp46"),
    ROW(pl2e_sp5_tbl__666, "pl2e_sp50", "pl2e_sp51", "pl2e_sp52", "pl2e_sp53"),
    ROW(pl2e_sp6_tbl__706, "pl2e_sp60", "pl2e_sp61", "pl2e_sp62", "pl_suki_move"),
    ROW(pl2e_sp7_tbl__731, "pl2e_sp70", "pl2e_sp71", "pl2e_sp72", "pl2e_sp73", "pl2e_sp74", "pl_suki_move",
        "pl_suki_move", "pl2e_sp77", "pl2e_sp78", "pl2e_sp79", "pl2e_sp7a", "pl2e_sp7b"),
    ROW(pl2e_sp8_tbl__862, "pl2e_sp80", "pl2e_sp81", "pl2e_sp82", "pl_suki_move", "pl2e_sp84"),
    ROW(pl2e_sp9_tbl__914, "pl2e_sp90", "pl2e_sp91", "pl2e_sp92", "pl2e_sp93", "pl2e_sp94", "pl2e_sp95",
        "pl_suki_move", "pl2e_sp97"),
    ROW(pl2e_spa_tbl__969, "pl2e_spa0", "pl_suki_move"),
    ROW(pl2e_spb_tbl__978, "pl2e_spb0", "pl2e_spb1", "pl2e_spb2", "pl_suki_move"),
    ROW(pl2e_spc_tbl__1001, "pl2e_spc0", "pl2e_spc1", "pl2e_spc2", "pl2e_spc3", "pl2e_spc4", "pl2e_spc5",
        "pl_suki_move", "pl2e_spc7"),
    ROW(pl2e_spd_tbl__1076, "pl2e_spd0", "pl2e_spd1", "pl2e_spd2", "pl2e_spd3", "pl_suki_move", "pl2e_spd5",
        "pl2e_spd6", "pl_suki_move"),
    ROW(pl2e_spe_tbl__1124, "pl2e_spe0", "pl2e_spe1", "pl2e_spe2"),
    ROW(pl2e_nage_tbl__1167, "pl2e_nage0", "pl2e_nage1", "pl2e_nage2"),
    ROW(pl2e_jnage_tbl__1168, "pl2e_jnage0", "pl2e_jnage1"),
};

// Some handlers serve more than one table: pl2f_sp34 ends both pl2f_sp3_tbl__857 and
// pl2f_sp7_tbl__1267, and pl2f_win311 is also step 1 of pl2f_lose3_jmp__173. The two em2f tables
// have sixteen cells each, and indices 6 to 15 repeat the handler of index 0.
const census_row character_2f[] = {
    ROW(pl2f_win_tbl__42, "pl2f_win0", "pl2f_win1", "pl2f_win2", "pl2f_win3"),
    ROW(pl2f_lose_jmp__155, "pl2f_win0", "pl2f_lose1", "pl2f_lose2", "pl2f_lose3"),
    ROW(pl2f_appear_tbl__218, "pl2f_appear0", "pl2f_appear1", "pl2f_appear2", "pl2f_appear3"),
    ROW(vs2a_appear_tbl__219, "vs2a_appear0", "vs2a_appear1", "vs2a_appear2", "vs2a_appear3", "vs2a_appear4",
        "vs2a_appear5", "vs2a_appear6"),
    ROW(pl2f_np_tbl__302, "pl2f_nml_p00", "pl_atck_move"),
    ROW(pl2f_nk_tbl__303, "pl2f_nml_k00", "pl_atck_move", "pl2f_nml_k02"),
    ROW(pl2f_sp_tbl__304, "pl2f_sit_p00", "pl_atck_move"),
    ROW(pl2f_sk_tbl__305, "pl2f_sit_k00", "pl_atck_move", "pl2f_sit_k02"),
    ROW(pl2f_sp_tbl__637, "pl2f_sp0", "pl2f_sp1", "pl2f_sp2", "pl2f_sp3", "pl2f_sp4", "pl2f_sp5", "pl2f_sp6",
        "pl2f_sp7", "pl2f_sp8", "pl2f_sp9", "pl2f_spa", "pl2f_spb", "pl2f_spc"),
    ROW(pl2f_sp0_tbl__642, "pl2f_sp00", "pl2f_sp01", "pl2f_sp02", "pl2f_sp03", "pl_suki_move"),
    ROW(pl2f_sp1_tbl__773, "pl2f_sp10", "pl2f_sp11", "pl2f_sp12", "pl_suki_move"),
    ROW(pl2f_sp2_tbl__812, "pl2f_sp20", "pl2f_sp21", "pl2f_sp22"),
    ROW(pl2f_sp3_tbl__857, "pl2f_sp30", "pl2f_sp31", "pl2f_sp32", "pl2f_sp33", "pl2f_sp34"),
    ROW(pl2f_sp4_tbl__959, "pl2f_sp40", "pl2f_sp41", "pl2f_sp42", "pl2f_sp43", "pl2f_sp44", "pl2f_sp45",
        "pl_suki_move"),
    ROW(pl2f_sp6_tbl__1027, "pl2f_sp50", "pl2f_sp51", "pl2f_sp52", "pl2f_sp53", "pl2f_sp54", "pl2f_sp55",
        "pl2f_sp56", "pl_suki_move"),
    ROW(pl2f_sp6_tbl__1142, "pl2f_sp60", "pl2f_sp61", "pl2f_sp62", "pl2f_sp63", "pl2f_sp64", "pl2f_sp65",
        "pl2f_sp66"),
    ROW(pl2f_sp7_tbl__1267, "pl2f_sp70", "pl2f_sp71", "pl2f_sp72", "pl2f_sp73", "pl2f_sp34"),
    ROW(pl2f_sp8_tbl__1321, "pl2f_sp80", "pl2f_sp81", "pl2f_sp82", "pl2f_sp83", "pl2f_sp84"),
    ROW(pl2f_sp9_tbl__1385, "pl2f_sp90", "pl2f_sp91", "pl_suki_move"),
    ROW(pl2f_sp3_tbl__1404, "pl2f_spa0", "pl2f_spa1"),
    ROW(pl2f_spc_tbl__1450, "pl2f_spc0", "pl2f_spc1", "pl2f_spc2", "pl2f_spc3", "pl_suki_move"),
    ROW(pl2f_sp0_lv0_jmp__699, "pl2f_sp000", "pl2f_sp001", "pl2f_sp002", "pl2f_sp003", "pl2f_sp004",
        "pl2f_sp005", "pl2f_sp006", "pl2f_sp007"),
    ROW(pl2f_nage0_tbl__1498, "pl2f_nage00", "pl2f_nage01", "pl2f_nage02"),
    ROW(pl2f_nage1_tbl__1499, "pl2f_nage10", "pl2f_nage11", "pl2f_nage12", "pl2f_nage13", "pl2f_nage14",
        "pl2f_nage15", "pl2f_nage16"),
    ROW(pl2f_win3_jmp__77, "pl2f_win30", "pl2f_win31", "pl2f_win30", "pl2f_win30", "pl2f_win30", "pl2f_win35"),
    ROW(pl2f_win31_jmp__97, "pl2f_win310", "pl2f_win311", "pl2f_win312", "pl2f_win313", "pl2f_win314",
        "pl2f_win315", "pl2f_win316"),
    ROW(pl2f_lose3_jmp__173, "pl2f_lose30", "pl2f_win311", "pl2f_lose32", "pl2f_lose33", "pl2f_lose34",
        "pl2f_lose35", "pl2f_lose36"),
    ROW(em2f_sp_set_jmp__1642, "em2f_sp_set00", "pl2f_lose36", "em2f_sp_set02", "em2f_sp_set02", "em2f_sp_set04",
        "em2f_sp_set05", "em2f_sp_set00", "em2f_sp_set00", "em2f_sp_set00", "em2f_sp_set00", "em2f_sp_set00",
        "em2f_sp_set00", "em2f_sp_set00", "em2f_sp_set00", "em2f_sp_set00", "em2f_sp_set00"),
    ROW(em2f_sp_move_jmp__1591, "em2f_sp_move00", "em2f_sp_move01", "em2f_sp_move02", "em2f_sp_move03",
        "em2f_sp_move04", "em2f_sp_move05", "em2f_sp_move00", "em2f_sp_move00", "em2f_sp_move00",
        "em2f_sp_move00", "em2f_sp_move00", "em2f_sp_move00", "em2f_sp_move00", "em2f_sp_move00",
        "em2f_sp_move00", "em2f_sp_move00"),
};

// Each cell holds its function once that is built and otherwise waits for it by name.
void census(const census_row* rows, uint32_t count) {
  // The fixups come before the first cell is read, so the comparisons below see the tables in
  // their fixed-up state.
  port_apply_fixups(port_fixup_list1);
  for (uint32_t t = 0; t < count; t++) {
    const census_row& r = rows[t];
    CASE(r.name, t);
    // Counts the names up to the nullptr; this count is both the expected table length and the
    // bound of the cell loop.
    uint32_t cells = 0;
    while (r.cells[cells] != nullptr) cells++;
    // Catches a cell too many or too few in the list, which comparing the cells alone would not:
    // with one name left out at the end, every remaining cell would still match.
    EXPECT_EQ(r.size, 4 * cells);
    // The lookup by name at run time must lead to the same address as the constant that ROW pasted
    // in.
    EXPECT_EQ(port_data_symbol_address(r.name), r.address);
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    for (uint32_t i = 0; i < cells; i++) {
      // The number joins table and cell, so cell 3 of the table at index 6 shows as 603. Two
      // digits are enough for the cell, as no row holds more than eighteen.
      CASE(r.cells[i], t * 100 + i);
      // A slot of 0 means that no function of this name is built, and the cell is then held to the
      // other half of the rule.
      uint32_t built = port_function_slot(r.cells[i]);
      if (built != 0) {
        EXPECT_EQ(slots[i], built);
      } else {
        // A waiting cell must be 0 and also have the handler's name recorded for its own address.
        // The name check finds two waiting handlers that were swapped, which the zeros could not
        // show.
        EXPECT_EQ(slots[i], 0u);
        EXPECT_STREQ(port_cell_hole_name(&slots[i]), r.cells[i]);
      }
    }
  }
  CASE(nullptr, 0);
}

// Takes the array itself, because the count comes from sizeof; a pointer passed here would give a
// wrong count.
#define CENSUS(rows) census(rows, sizeof rows / sizeof rows[0])

// What this change builds must stand in the cells, not wait.
void expect_built(const char* const* names, uint32_t count) {
  // The census accepts a cell in either state, so a handler that dropped out of the build would
  // still pass there. This loop demands a slot for each name given.
  for (uint32_t i = 0; i < count; i++) {
    CASE(names[i], i);
    EXPECT_TRUE(port_function_slot(names[i]) != 0);
  }
  CASE(nullptr, 0);
}

// Counts the placements of the held opponent. It adds up across calls, so the test sets it back to
// 0 before each move.
int32_t hosei_calls;
void rec_hosei(PLW*) { hosei_calls++; }

// Builds on the fixture's function of the same name, hence the qualified call, and then sets the
// two values the dispatchers choose by: the move number and, in rtn[2], the step.
PLW* fresh(uint8_t c, uint16_t move, uint8_t step) {
  PLW* p = dispatch_test::fresh(c);
  p->special_no = move;
  p->wk.rtn[2] = step;
  return p;
}

}  // namespace

TEST(pl2e_pl2f_tables, both_fighters_hold_or_await_what_their_move_lists_name) {
  CENSUS(character_2e);
  CENSUS(character_2f);
  // A selection from both fighters' moves, steps, normals and throws. pl2f_spb1 stands in none of
  // the rows above, so this list is the only check here that covers it.
  const char* built[] = {"pl2e_sp0", "pl2e_spe", "pl2e_nml_p00", "pl2e_sit_k00", "pl2e_nage1", "pl2e_jnage1",
                         "pl2e_sp01", "pl2e_sp12", "pl2e_sp46", "pl2e_sp7b", "pl2e_sp97", "pl2e_spe2",
                         "pl2f_sp0", "pl2f_spb", "pl2f_spc", "pl2f_nml_k02", "pl2f_sit_k02", "pl2f_spa1",
                         "pl2f_sp10", "pl2f_sp22", "pl2f_sp34", "pl2f_sp56", "pl2f_sp66", "pl2f_sp73",
                         "pl2f_sp84", "pl2f_sp91", "pl2f_spb1", "pl2f_spc3"};
  expect_built(built, sizeof built / sizeof built[0]);
}

// The move number picks the dispatcher and the step byte its step; moves 15-17 of 0x2e are 14's.
TEST(pl2e_pl2f_dispatch, move_and_step_reach_the_step_of_their_table) {
  // Each row but the one with step 0xFF asks for the first index past the end of a table.
  // pl2e_spc_tbl__1001 has eight cells, 0 to 7, so step 8 must be reported as its hole [8]. The
  // reported name thus shows which table was chosen as well as the index used, without running a
  // real step.
  struct row {
    uint8_t c;
    uint16_t move;
    uint8_t step;
    const char* hole;
  } rows[] = {
      {0x2e, 12, 8, "pl2e_spc_tbl__1001[8]"},
      {0x2e, 13, 8, "pl2e_spd_tbl__1076[8]"},
      {0x2e, 0, 2, "pl2e_sp0_tbl__479[2]"},
      {0x2e, 5, 0xFF, "pl2e_sp5_tbl__666[-1]"},  // the step byte is signed
      {0x2f, 5, 8, "pl2f_sp6_tbl__1027[8]"},  // special 5 runs the table named after special 6's
      {0x2f, 7, 5, "pl2f_sp7_tbl__1267[5]"},
      {0x2f, 12, 5, "pl2f_spc_tbl__1450[5]"},
      {0x2f, 13, 0, "pl2f_sp_tbl__637[13]"},
      {0x2e, 18, 0, "pl2e_sp_tbl__474[18]"},
  };
  for (const row& r : rows) {
    // Fighter, move and step in one number: 0x2e is 46, so its move 12 at step 8 gives 46128.
    CASE(r.hole, r.c * 1000 + r.move * 10 + r.step);
    PLW* p = fresh(r.c, r.move, r.step);
    int32_t (*special)(PLW*) = r.c == 0x2e ? pl2e_special : pl2f_special;
    EXPECT_STREQ(hole_reached([&] { special(p); }), r.hole);
  }
  CASE(nullptr, 0);
}

// Moves 4, 7, 8, 12 and 13 place the held opponent after the step, even when the step is still a
// hole; no other move of 0x2e does.
TEST(pl2e_pl2f_dispatch, only_the_catching_moves_of_2e_place_the_held_opponent) {
  // The recorder stands in for the real placement until the unbind at the end of the test, so a
  // call from anywhere in a dispatch is counted.
  port_test::bind(throw_call::catch_hosei0, rec_hosei);
  // Eighteen moves are the whole of pl2e_sp_tbl__474, the shared entries 15 to 17 included; the
  // loop for 0x2f covers its thirteen in the same way.
  for (uint16_t move = 0; move < 18; move++) {
    CASE("0x2e move", move);
    PLW* p = fresh(0x2e, move, 1);
    hosei_calls = 0;
    // The result is dropped on purpose: step 1 may be built or still a hole, and the placement has
    // to follow in both cases.
    hole_reached([p] { pl2e_special(p); });
    bool catching = move == 4 || move == 7 || move == 8 || move == 12 || move == 13;
    EXPECT_EQ(hosei_calls, catching ? 1 : 0);
  }
  for (uint16_t move = 0; move < 13; move++) {
    CASE("0x2f move", move);
    PLW* p = fresh(0x2f, move, 1);
    hosei_calls = 0;
    hole_reached([p] { pl2f_special(p); });
    EXPECT_EQ(hosei_calls, 0);
  }
  CASE(nullptr, 0);
  port_test::unbind(throw_call::catch_hosei0);
}

namespace {

using frame_count = mv_char_field<992, uint8_t>;
// The value of +992 at the moment the step runs, which tells counting before the step from
// counting after it.
uint8_t counter_seen;
// Takes the place of step 0 in the table under test and only notes the counter, so nothing but the
// dispatcher can change it.
int32_t probe_counter(PLW* p) {
  counter_seen = frame_count::get(p);
  return 0;
}

}  // namespace

// Moves 2, 3 and 4 of 0x2f count +992 up (wrapping) before their step runs; the others leave it.
TEST(pl2e_pl2f_dispatch, moves_2_to_4_of_2f_count_their_frames_before_the_step) {
  // The starting count and the one the step must find. For move 3 the byte goes from 255 round to
  // 0; moves 1 and 9 are the controls and keep their 7.
  struct row {
    uint16_t move;
    uint32_t table;
    uint8_t before, seen;
  } rows[] = {
      {2, port_data_addr_pl2f_sp2_tbl__812, 7, 8},
      {3, port_data_addr_pl2f_sp3_tbl__857, 255, 0},
      {4, port_data_addr_pl2f_sp4_tbl__959, 0, 1},
      {1, port_data_addr_pl2f_sp1_tbl__773, 7, 7},
      {9, port_data_addr_pl2f_sp9_tbl__1385, 7, 7},
  };
  // Applied before any cell is saved and replaced, so that the value put back later is the
  // fixed-up one.
  port_apply_fixups(port_fixup_list1);
  for (const row& r : rows) {
    CASE("0x2f move", r.move);
    PLW* p = fresh(0x2f, r.move, 0);
    frame_count::set(p, r.before);
    // The table's address is that of its first cell, step 0, which matches the step given to fresh
    // above.
    uint32_t* cell = port_at<uint32_t>(r.table);
    uint32_t kept = *cell;
    *cell = port_slot_of(&probe_counter);
    // No row expects 0xAA, so a probe that was never called fails the comparison instead of
    // passing on the value left by the row before.
    counter_seen = 0xAA;
    // A null result means that no hole was met on the way.
    EXPECT_TRUE(hole_reached([p] { pl2f_special(p); }) == nullptr);
    *cell = kept;
    EXPECT_EQ(counter_seen, r.seen);
    // The count must be unchanged after the dispatch too, which rules out a second increment once
    // the step has returned.
    EXPECT_EQ(frame_count::get(p), r.seen);
  }
  CASE(nullptr, 0);
}

namespace {

// Attack 0 is a valid choice, so the tests set this to -1 beforehand to make a missing call
// visible.
int32_t attack_started;
void rec_atck_nml(PLW*, int32_t n) { attack_started = n; }

}  // namespace

// The normals' first steps by fighter, stance, kind, strength and distance (+514, signed): the
// attack each starts. 0x2f's also count as an attack and turn to the opponent.
TEST(pl2e_pl2f_normals, strength_and_distance_pick_the_attack) {
  // The distances sit on both sides of each switch: for 0x2f's light punch 31 gives attack 0 and
  // 32 gives 1. Negative ones such as -1 and -300 must count as near; read as unsigned they would
  // be large and pick the far attack.
  struct row {
    uint8_t c, stance, kind, strength;
    int16_t distance;
    int32_t attack;
  } rows[] = {
      // 0x2f standing punches: light below 32, medium to 43, heavy below 60.
      {0x2f, 0, 0, 0, 31, 0}, {0x2f, 0, 0, 0, 32, 1}, {0x2f, 0, 0, 0, -1, 0},
      {0x2f, 0, 0, 1, 43, 2}, {0x2f, 0, 0, 1, 44, 3}, {0x2f, 0, 0, 2, 59, 4}, {0x2f, 0, 0, 2, 60, 5},
      // 0x2f standing kicks: light and medium switch at 48, heavy at 52.
      {0x2f, 0, 1, 0, 47, 6}, {0x2f, 0, 1, 0, 48, 7}, {0x2f, 0, 1, 1, 47, 8}, {0x2f, 0, 1, 1, 48, 9},
      {0x2f, 0, 1, 2, 51, 10}, {0x2f, 0, 1, 2, 52, 11}, {0x2f, 0, 1, 2, -300, 10},
      // 0x2f crouching: 12-14 punches, 15 and 16 kicks (the heavy kick is the slide).
      {0x2f, 1, 0, 0, 0, 12}, {0x2f, 1, 0, 2, 0, 14}, {0x2f, 1, 1, 1, 0, 16},
      // 0x2e standing punches at 32, 44 and 58; kicks at 48, 48 and 46.
      {0x2e, 0, 0, 0, 31, 0}, {0x2e, 0, 0, 0, 32, 1}, {0x2e, 0, 0, 1, 43, 2}, {0x2e, 0, 0, 1, 44, 3},
      {0x2e, 0, 0, 2, 57, 4}, {0x2e, 0, 0, 2, 58, 5}, {0x2e, 0, 1, 0, 47, 6}, {0x2e, 0, 1, 0, 48, 7},
      {0x2e, 0, 1, 1, 47, 8}, {0x2e, 0, 1, 1, 48, 9}, {0x2e, 0, 1, 2, 45, 10}, {0x2e, 0, 1, 2, 46, 11},
      // 0x2e crouching: 12 + strength, 15 + strength.
      {0x2e, 1, 0, 0, 0, 12}, {0x2e, 1, 0, 2, 0, 14}, {0x2e, 1, 1, 0, 0, 15}, {0x2e, 1, 1, 2, 0, 17},
  };
  port_test::bind(move_call::pl_atck_nml, rec_atck_nml);
  for (const row& r : rows) {
    // The fields are packed in decimal, so 0x2f standing, heavy kick at distance 51 shows as
    // 47012051. A negative distance is subtracted and borrows from the digits to its left.
    CASE("fighter, stance, kind, strength, distance",
         r.c * 1000000 + r.stance * 100000 + r.kind * 10000 + r.strength * 1000 + r.distance);
    PLW* p = dispatch_test::fresh(r.c);
    p->attack_stance = r.stance;
    p->attack_kind = r.kind;
    p->strength = r.strength;
    p->distance = r.distance;
    p->wk.facing = 0;
    // The opponent's side differs from the facing, so a turn towards the opponent shows as facing
    // 1 and no turn leaves 0.
    p->opponent_side = 1;
    p->attacking = 0;
    attack_started = -1;
    int32_t (*atck)(PLW*) = r.c == 0x2e ? pl2e_atck : pl2f_atck;
    EXPECT_TRUE(hole_reached([p, atck] { atck(p); }) == nullptr);
    EXPECT_EQ(attack_started, r.attack);
    // Step 1 is pl_atck_move in all of the normals' tables, so the first step must hand over to it
    // after starting the attack.
    EXPECT_EQ(p->wk.rtn[2], 1);
    EXPECT_EQ(p->crouching, r.stance);
    if (r.c == 0x2f) {
      EXPECT_EQ(p->attacking, 1);
      EXPECT_EQ(p->wk.facing, 1);
    } else {
      EXPECT_EQ(p->wk.facing, 0);  // 0x2e's normals keep the facing they start with
    }
  }
  CASE(nullptr, 0);
  port_test::unbind(move_call::pl_atck_nml);
}

// 0x2f's medium kick with bit 0x4 of +518 is the hop kick: airborne at step 2, the speeds 0 and
// the y acceleration from word +12 of the rate record at +900, attack 30. A record outside module
// memory leaves the acceleration 0 and is reported.
TEST(pl2e_pl2f_normals, the_hop_kick_takes_its_gravity_from_the_rate_record) {
  // The four words all differ, so the expected -0x5000 proves that the word at byte 12, index 3,
  // was read.
  alignas(4) static int32_t record[4] = {0x11111, 0x22222, 0x33333, -0x5000};
  // Besides the attack, each row gives the acceleration and step left behind and the hole
  // reported, if any. Variant 0xB has its neighbouring bits set but not 0x4, and 0xF has them all,
  // so the test must be on the single bit.
  struct row {
    const char* label;
    uint16_t variant;
    uint8_t strength;
    uint32_t rates;
    int32_t attack, accel_y;
    uint8_t step;
    const char* hole;
  } rows[] = {
      {"hop kick", 0x4, 1, port_addr(record), 30, -0x5000, 2, nullptr},
      {"hop kick, other bits too", 0xF, 1, port_addr(record), 30, -0x5000, 2, nullptr},
      {"medium kick without the bit", 0xB, 1, port_addr(record), 8, 0x1234, 1, nullptr},
      {"heavy kick with the bit", 0x4, 2, port_addr(record), 10, 0x1234, 1, nullptr},
      {"record past module memory", 0x4, 1, 0xFFFFFFF0u, 30, 0, 2, "hop kick rate outside module memory"},
      {"no record", 0x4, 1, 0, 30, 0, 2, "hop kick rate outside module memory"},
  };
  port_test::bind(move_call::pl_atck_nml, rec_atck_nml);
  for (const row& r : rows) {
    CASE(r.label, r.variant);
    PLW* p = dispatch_test::fresh(0x2f);
    p->attack_kind = 1;
    p->strength = r.strength;
    // Near enough that the ordinary kicks give 8 for medium and 10 for heavy, neither of which can
    // be mistaken for the hop kick's 30.
    p->distance = 10;
    p->input_copy = static_cast<int16_t>(r.variant);
    p->rates[0] = r.rates;
    // Starts with nonzero values, so the hop kick's clearing is visible and an ordinary kick can
    // be seen to leave the y acceleration at 0x1234.
    mv_speeds(p, 0x10000, 0x20000, 0x30000, 0x1234);
    attack_started = -1;
    // A bad record address is reported without giving up the move: those rows still expect attack
    // 30 and step 2, with only the acceleration falling to 0.
    EXPECT_STREQ(hole_reached([p] { pl2f_atck(p); }), r.hole);
    EXPECT_EQ(attack_started, r.attack);
    // Step 2 of pl2f_nk_tbl__303 is pl2f_nml_k02, the hop kick's own handler; the other kicks go
    // to pl_atck_move at step 1.
    EXPECT_EQ(p->wk.rtn[2], r.step);
    EXPECT_EQ(p->wk.accel_y, r.accel_y);
    if (r.step == 2) {
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(p->wk.speed_x, 0);
      EXPECT_EQ(p->wk.speed_y, 0);
      EXPECT_EQ(p->wk.accel_x, 0);
    }
  }
  CASE(nullptr, 0);
  port_test::unbind(move_call::pl_atck_nml);
}
