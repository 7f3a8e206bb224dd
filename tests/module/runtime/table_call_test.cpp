// Calls through handler-table cells chosen by game state: the good cell runs, everything else is
// a hole with the most useful name and no call.
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"

namespace {

int32_t last_arg;
int32_t record_arg(int32_t a) {
  last_arg = a;
  return a + 1;
}

uint32_t calls_of(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return port_holes[i].calls;
  }
  return 0;
}

}  // namespace

TEST(table_call, good_cell_runs_and_bad_indices_are_holes_by_table_and_index) {
  static uint32_t table[3] = {0, port_slot_of(&record_arg), 0x7fffffff};
  last_arg = 0;
  EXPECT_EQ(port_table_call<int32_t(int32_t)>(table, 1, "test_steps", 41), 42);
  EXPECT_EQ(last_arg, 41);

  struct { int32_t index; const char* hole; } cases[] = {
      {0, "test_steps[0]"},    // an empty cell
      {2, "test_steps[2]"},    // a slot past the function table
      {3, "test_steps[3]"},    // past the table
      {-1, "test_steps[-1]"},  // a negative step byte
  };
  for (const auto& c : cases) {
    last_arg = 0;
    uint32_t before = calls_of(c.hole);
    EXPECT_EQ(port_table_call<int32_t(int32_t)>(table, c.index, "test_steps", 7), 0);
    EXPECT_EQ(last_arg, 0);
    EXPECT_EQ(calls_of(c.hole), before + 1);
  }
  // The same index again is the same entry, counted.
  int32_t holes = port_hole_count;
  port_table_call<int32_t(int32_t)>(table, 3, "test_steps", 7);
  EXPECT_EQ(port_hole_count, holes);
}

TEST(table_call, a_waiting_cell_is_the_hole_of_the_function_it_waits_for) {
  // A table of the test's own with two cells waiting for functions not built, as the registry
  // lists its "?name" cells: by cell address, sorted.
  static uint32_t table[4] = {0, 0, port_slot_of(&record_arg), 0};
  const port_cell_hole waits[] = {
      {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&table[0])), "fixture_first_waited"},
      {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&table[3])), "fixture_last_waited"},
  };
  struct { int32_t index; const char* hole; const char* not_hole; } cases[] = {
      {0, "fixture_first_waited", "fixture_steps[0]"},
      {3, "fixture_last_waited", "fixture_steps[3]"},
      {1, "fixture_steps[1]", nullptr},  // empty, waiting for nothing: the table's own hole
  };
  for (const auto& c : cases) {
    last_arg = 0;
    uint32_t before = calls_of(c.hole);
    uint32_t before_not = c.not_hole ? calls_of(c.not_hole) : 0;
    EXPECT_EQ(port_table_call_among<int32_t(int32_t)>(waits, 2, table, 4, c.index, "fixture_steps", 7), 0);
    EXPECT_EQ(last_arg, 0);
    EXPECT_EQ(calls_of(c.hole), before + 1);
    if (c.not_hole) EXPECT_EQ(calls_of(c.not_hole), before_not);
  }
  // A filled cell runs whatever the list says of it.
  EXPECT_EQ(port_table_call_among<int32_t(int32_t)>(waits, 2, table, 4, 2, "fixture_steps", 41), 42);
  // The look-up over one entry, none, and a cell past the last.
  EXPECT_STREQ(port_cell_hole_among(waits + 1, 1, &table[3]), "fixture_last_waited");
  EXPECT_TRUE(port_cell_hole_among(waits + 1, 1, &table[0]) == nullptr);
  EXPECT_TRUE(port_cell_hole_among(waits, 0, &table[0]) == nullptr);
  EXPECT_TRUE(port_cell_hole_among(waits, 2, &table[2]) == nullptr);
}

TEST(table_call, the_registry_waiting_cells_are_sorted_empty_cells) {
  // The look-up is a binary search: the generated list must be sorted by cell, and a cell it
  // names is empty until the function lands.
  port_apply_fixups(port_fixup_list1);
  for (uint32_t i = 0; i < port_cell_hole_count; i++) {
    if (i > 0) EXPECT_TRUE(port_cell_holes[i - 1].cell < port_cell_holes[i].cell);
    const uint32_t* cell = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(port_cell_holes[i].cell));
    EXPECT_EQ(*cell, 0u);
    EXPECT_STREQ(port_cell_hole_name(cell), port_cell_holes[i].name);
  }
  // The creators' move table of fighter 0x2d's objects is filled at boot now that they are built.
  EXPECT_TRUE(port_cell_hole_name(&free_mv_tbl__53[0]) == nullptr);
  EXPECT_EQ(free_mv_tbl__53[0], port_slot_of(pls2d_fr1_move));
  // A cell meant to stay empty waits for nothing.
  EXPECT_TRUE(port_cell_hole_name(&ad_item50_jmp__64[10]) == nullptr);
}
