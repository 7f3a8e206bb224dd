// The generated data-symbol tables hold what the boot step and the diagnostics rely on.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"

namespace {

// Checks the generated fixup lists, symbol table and shadow table for the order, alignment, bounds
// and terminators that code walking or searching them needs. The fixup and shadow tables end at a
// zero cell or address, while the symbol table has a count. Expected slots come from slot_of,
// which narrows a function's address to 32 bits, the width the tables store.
uint32_t slot_of(void (*fn)()) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fn)); }

}  // namespace

TEST(data_symbols, fixup_list_sorted_aligned_inside_block) {
  const port_fixup_pair* p = port_fixup_list1;
  // Zero ends the list and so is never a real cell; starting there lets the strict comparison
  // accept the first pair and still reject duplicates.
  uint32_t last = 0;
  int n = 0;
  for (; p->cell != 0; p++, n++) {
    CASE("pair", n);
    EXPECT_TRUE(p->cell > last);
    EXPECT_EQ(p->cell % 4, 0u);
    EXPECT_TRUE(p->cell >= port_data_block_start);
    // The whole four-byte cell must fit: in a 16-byte block, offset 12 passes and offset 16 fails.
    EXPECT_TRUE(p->cell + 4 <= port_data_block_start + port_data_block_size);
    last = p->cell;
  }
  CASE(nullptr, 0);
  // The loop leaves p on the terminator, whose slot must be zero too.
  EXPECT_EQ(p->slot, 0u);
  EXPECT_TRUE(n >= 4);
  EXPECT_EQ(port_fixup_list2[0].cell, 0u);
}

TEST(data_symbols, main_loop_table_first_cell_names_MainInit) {
  // Without this flag a list lacking the cell would pass, since the checks inside the loop would
  // never run.
  bool found = false;
  for (const port_fixup_pair* p = port_fixup_list1; p->cell != 0; p++) {
    if (p->cell == port_data_addr_main_loop_jmp__50) {
      found = true;
      EXPECT_NE(p->slot, 0u);
      EXPECT_EQ(p->slot, slot_of(&MainInit));
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(port_data_size_main_loop_jmp__50, 16u);
}

TEST(data_symbols, symbol_table_sorted_by_name) {
  ASSERT_TRUE(port_guest_symbol_count > 0);
  for (uint32_t i = 1; i < port_guest_symbol_count; i++) {
    CASE(port_guest_symbols[i].name, i);
    // Strict order also rules out duplicate names, and it is strcmp order because the binary
    // search by name compares the same way.
    EXPECT_TRUE(strcmp(port_guest_symbols[i - 1].name, port_guest_symbols[i].name) < 0);
  }
}

TEST(data_symbols, shadows_point_at_port_storage) {
  int n = 0;
  for (const port_guest_shadow* s = port_guest_shadows; s->address != 0; s++, n++) {
    CASE("shadow", n);
    EXPECT_TRUE(s->address >= port_game_data_start && s->address + s->size <= port_game_data_end);
    EXPECT_TRUE(s->port_address >= port_game_data_end);
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(n >= 2);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(&SystemWork[0]), reinterpret_cast<uintptr_t>(port_shadow_SystemWork));
  EXPECT_EQ(sizeof(SystemWork), 516u);
}

TEST(data_symbols, named_functions_resolve_to_their_slots) {
  struct row {
    const char* name;
    uint32_t slot;
  };
  const row rows[] = {
      {"MainInit", slot_of(&MainInit)},
      {"port_disc_check", 0},  // a runtime routine: named, with no slot
      {"port_vsync_count", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&port_vsync_count))},  // callable
      {"sceOpen", 0},  // library routines rule modules are denied by name: no slot either
      {"flFileAppend", 0},
      {"sceCdReadClock", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&sceCdReadClock))},
      {"sceFsReset", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&sceFsReset))},
      {"plReport", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&plReport))},  // variadic
      {"flCreateTextureFromMemory__matched",
       static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&flCreateTextureFromMemory__matched))},
      {"ADXM_WaitVsync", 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    const port_guest_symbol* found = nullptr;
    uint32_t lo = 0, hi = port_guest_symbol_count;
    // The range excludes hi. With 5 symbols and a name at index 3, mid goes 2, 4, 3; an absent
    // name ends with lo equal to hi and found still null.
    while (lo < hi) {
      uint32_t mid = (lo + hi) / 2;
      int c = strcmp(port_guest_symbols[mid].name, r.name);
      if (c == 0) {
        found = &port_guest_symbols[mid];
        break;
      }
      if (c < 0) lo = mid + 1; else hi = mid;
    }
    ASSERT_TRUE(found != nullptr);
    EXPECT_EQ(found->kind, port_guest_symbol_function);
    EXPECT_EQ(found->value, r.slot);
  }
}
