// A rule module built by clang as a side module, bound end to end: its two hooks switched on, its
// call of a game function bound to that function's slot, the game data it reaches by address,
// and its function pointers to a game function and to one of its own.
#include <stdio.h>
#include <string.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_host.h"
#include "port/plugins/rule_reader_steps.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"

namespace {

uint8_t module_file[65536];

// The import named module.field: its function index (kind 0) or global index (kind 3), or -1.
int32_t import_index(const uint8_t* f, uint32_t n, const char* mod, const char* field, uint8_t* kind) {
  pw_cursor c = {f + 8, f + n, false};
  while (c.left() > 0) {
    uint8_t id = c.byte();
    uint32_t size = c.u32();
    pw_cursor s = {c.position, c.position + size, false};
    c.position += size;
    if (id != 2) continue;
    uint32_t count = s.u32();
    int32_t functions = 0, globals = 0;
    for (uint32_t i = 0; i < count && !s.truncated; i++) {
      char names[2][64] = {};
      for (char* name : names) {
        uint32_t len = s.u32();
        if (len < 64) memcpy(name, s.position, len);
        s.skip(len);
      }
      uint8_t k = s.byte();
      bool match = strcmp(names[0], mod) == 0 && strcmp(names[1], field) == 0;
      *kind = k;
      if (k == 0) {
        s.u32();
        if (match) return functions;
        functions++;
      } else if (k == 3) {
        s.skip(2);
        if (match) return globals;
        globals++;
      } else {
        if (k == 1) s.byte();  // a table's reference type, then limits as a memory's
        uint8_t flags = s.byte();
        s.u32();
        if (flags & 1) s.u32();
      }
    }
  }
  return -1;
}

}  // namespace

SCENARIO(rule_module_bound) {
  if (port_test::scenario_usage("usage: rule_module_bound FIXTURE_DIR\n")) return;
  const char* dir = port_test::scenario_argv[0];
  uint32_t n = port_test::read_fixture(dir, "hooks.wasm", module_file, sizeof module_file);
  ASSERT_TRUE(n > 8);
  char path[512];
  snprintf(path, sizeof path, "%s/hooks.wasm", dir);

  EXPECT_EQ(port_rules_load(path, "c-pack"), 0u);
  const pw_module* m = port_rules_module;
  ASSERT_TRUE(m != nullptr);
  for (int32_t h = 0; h < port_rule_hook_count; h++) {
    CASE("switch", h);
    EXPECT_EQ(port_rule_hook_on[h], h == 7 || h == 10 ? 1 : 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(port_rules_hook_export[7], pw_export(m, "atck_calc", nullptr));
  EXPECT_EQ(port_rules_hook_export[10], pw_export(m, "dm_die_ck", nullptr));

  uint8_t kind = 0;
  int32_t f = import_index(module_file, n, "env", "dm_die_ck_vanilla", &kind);
  ASSERT_TRUE(f >= 0 && kind == 0);
  EXPECT_EQ(port_rules_imports[m->functions[f].binding], port_function_slot("dm_die_ck_vanilla"));

  int32_t g = import_index(module_file, n, "GOT.mem", "Work_free_top", &kind);
  ASSERT_TRUE(g >= 0 && kind == 3);
  EXPECT_EQ(m->globals[g].value, port_data_symbol_address("Work_free_top"));
  g = import_index(module_file, n, "GOT.func", "calc_main", &kind);
  ASSERT_TRUE(g >= 0);
  EXPECT_EQ(m->globals[g].value, port_function_slot("calc_main"));
  EXPECT_TRUE(m->globals[g].value < pw_table_base);
  // The module's own function: an entry of its own table.
  g = import_index(module_file, n, "GOT.func", "__rule_helper", &kind);
  ASSERT_TRUE(g >= 0);
  uint64_t value = m->globals[g].value;
  ASSERT_TRUE(value >= pw_table_base && value < pw_table_base + m->table_size);
  EXPECT_EQ(m->table[value - pw_table_base], static_cast<uint32_t>(pw_export(m, "__rule_helper", nullptr)) + 1);
  // The module's own data: inside its data block.
  g = import_index(module_file, n, "GOT.mem", "own_function", &kind);
  ASSERT_TRUE(g >= 0);
  EXPECT_TRUE(m->globals[g].value >= m->memory_base && m->globals[g].value < m->memory_base + 8);
  EXPECT_NE(m->memory_base, 0u);
  EXPECT_EQ(m->segments[0].dropped, 1u);

  port_rules_reset();
  for (int32_t h = 0; h < port_rule_hook_count; h++) EXPECT_EQ(port_rule_hook_on[h], 0);
  EXPECT_TRUE(port_rules_module == nullptr);
  port_test::scenario_finish("rule module bound");
}
