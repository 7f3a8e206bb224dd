// The census of the fighters' handler tables: each table's cells, in order, written out by hand
// from the move lists (not from the transcription the generator reads), against the tables boot
// fills. A cell in the wrong place, a table of the wrong length or a step left waiting all show
// here.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"

namespace {

struct census_row {
  uint32_t address, size;
  const char* name;
  const char* cells[12];
};

// The table name is a registry macro, so it is pasted here at once.
#define ROW(table, ...) {port_data_addr_##table, port_data_size_##table, #table, {__VA_ARGS__, nullptr}}

const census_row character_00[] = {
    ROW(pl00_win_tbl__42, "pl00_win0", "pl00_win1", "pl00_win2", "pl00_win3"),
    ROW(pl00_appear_tbl__65, "pl00_appear0", "pl00_appear1", "pl00_appear2"),
    ROW(vs01_appear_tbl__66, "vs01_appear0", "vs01_appear1"),
    ROW(vs09_appear_tbl__67, "vs09_appear0", "vs09_appear1"),
    ROW(vs10_appear_tbl__68, "vs10_appear0", "vs10_appear1"),
    ROW(vs13_appear_tbl__69, "vs13_appear0", "vs13_appear1", "vs13_appear2", "vs13_appear3", "vs13_appear4"),
    ROW(pl00_np_tbl__184, "pl00_nml_p00", "pl_atck_move", "pl00_nml_p02", "pl00_nml_p03"),
    ROW(pl00_nk_tbl__185, "pl00_nml_k00", "pl_atck_move", "pl00_nml_k02", "pl00_nml_k03"),
    ROW(pl00_sp_tbl__186, "pl00_sit_p00", "pl_atck_move"),
    ROW(pl00_sk_tbl__187, "pl00_sit_k00", "pl_atck_move"),
    ROW(pl00_sp_tbl__483, "pl00_sp0", "pl00_sp1", "pl00_sp2", "pl00_sp3", "pl00_sp4", "pl00_sp5", "pl00_sp6",
        "pl00_sp7", "pl00_sp8", "pl00_sp1", "pl00_spa"),
    ROW(pl00_sp0_tbl__488, "pl00_sp00", "pl00_sp01", "pl00_sp02", "pl00_sp03", "pl_suki_move"),
    ROW(pl00_sp1_tbl__519, "pl00_sp10", "pl00_sp11", "pl_suki_move"),
    ROW(pl00_sp2_tbl__544, "pl00_sp20", "pl00_sp21", "pl00_sp22", "pl00_sp23", "pl_suki_move"),
    ROW(pl00_sp3_tbl__579, "pl00_sp30", "pl00_sp31", "pl00_sp32", "pl00_sp33", "pl_suki_move"),
    ROW(pl00_sp4_tbl__638, "pl00_sp40", "pl00_sp41", "pl00_sp42", "pl00_sp43"),
    ROW(pl00_sp5_tbl__671, "pl00_sp50", "pl00_sp51", "pl00_sp52", "pl00_sp53", "pl00_sp54", "pl00_sp55",
        "pl_suki_move"),
    ROW(pl00_sp6_tbl__717, "pl00_sp60", "pl_suki_move"),
    ROW(pl00_sp7_tbl__729, "pl00_sp70", "pl00_sp71", "pl00_sp72", "pl00_sp73", "pl_suki_move"),
    ROW(pl00_sp8_tbl__756, "pl00_sp80", "pl_suki_move"),
    ROW(pl00_spa_tbl__765, "pl00_spa0", "pl00_spa1", "pl00_spa2", "pl00_spa3", "pl00_spa4", "pl_suki_move",
        "pl00_spa6", "pl00_spa7", "pl_suki_move"),
    ROW(pl00_nage_tbl__827, "pl00_nage0", "pl00_nage1", "pl00_nage2"),
};

void census(const census_row* rows, uint32_t count) {
  port_apply_fixups(port_fixup_list1);
  for (uint32_t t = 0; t < count; t++) {
    const census_row& r = rows[t];
    CASE(r.name, t);
    uint32_t cells = 0;
    while (r.cells[cells] != nullptr) cells++;
    EXPECT_EQ(r.size, 4 * cells);
    EXPECT_EQ(port_data_symbol_address(r.name), r.address);
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    for (uint32_t i = 0; i < cells; i++) {
      CASE(r.cells[i], t * 100 + i);
      uint32_t want = port_function_slot(r.cells[i]);
      EXPECT_TRUE(want != 0);
      EXPECT_EQ(slots[i], want);
      EXPECT_TRUE(port_cell_hole_name(&slots[i]) == nullptr);
    }
  }
  CASE(nullptr, 0);
}

}  // namespace

TEST(move_tables_census, character_00_holds_the_functions_its_move_set_names) {
  census(character_00, sizeof character_00 / sizeof character_00[0]);
}

TEST(move_tables_census, the_special_3_landing_is_a_named_function_of_no_table) {
  const port_guest_symbol* s = port_guest_symbol_find("pl00_sp3_e");
  EXPECT_TRUE(s != nullptr);
  if (s == nullptr) return;
  EXPECT_EQ(s->kind, port_guest_symbol_function);
  EXPECT_EQ(s->value, port_slot_of(&pl00_sp3_e));
  for (const census_row& r : character_00) {
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
  }
}
