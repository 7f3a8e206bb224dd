// A rule module plants a routine of the port's runtime in a game function pointer that the game
// calls every frame: the main loop's scene table (void()), the screen move table (void(int32_t)),
// or the transfer list through GameTransSet. The whole-program test (tests/e2e/planted_slots_run.py)
// takes the routines that keep a slot from the built game module's table and runs these
// scenarios with each: the run goes on, or stops with a line that names the pack.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_calls.h"
#include "port/runtime/boot_report.h"
#include "port/runtime/module_address.h"
#include "port/runtime/port_pool.h"
#include "port/runtime/signals.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"
#include "tests/module/plugins/rule_module_builder.h"

extern "C" void GameTrans();

using rule_builder::bytes;
using rule_builder::module;

namespace {

constexpr uint8_t END = 0x0B, CALL = 0x10, I32_CONST = 0x41, I32_STORE = 0x36, GLOBAL_GET = 0x23;

// The kept routines of the two planted types, by the name the game module's table gives them.
// A routine that gains a slot there and is missing here fails the whole-program test.
struct kept_routine {
  const char* name;
  const char* type;
  uint32_t slot;
};

const kept_routine* kept_named(const char* name) {
  static const kept_routine kept[] = {
      {"port_title_entry_hash_check", ":v", port_slot_of(&port_title_entry_hash_check)},
      {"port_rules_abort", ":v", port_slot_of(&port_rules_abort)},
      {"port_video_caption_draw", ":v", port_slot_of(&port_video_caption_draw)},
      {"port_signal_report", "i:v", port_slot_of(&port_signal_report)},
      {"port_free_entry", "i:v", port_slot_of(&port_free_entry)},
      {"port_trace_bgm_start", "i:v", port_slot_of(&port_trace_bgm_start)},
  };
  for (const kept_routine& k : kept) {
    if (strcmp(k.name, name) == 0) return &k;
  }
  return nullptr;
}

// Stores of the slot into every cell of the table at GOT.mem global `table`.
void fill_table(bytes& code, uint32_t table, uint32_t cells, uint32_t slot) {
  for (uint32_t i = 0; i < cells; i++) {
    code.raw(GLOBAL_GET, table).u8(I32_CONST).sleb(static_cast<int32_t>(slot)).raw(I32_STORE, 2).leb(4 * i);
  }
}

// The plant, as module code: a void() routine into the main loop's scene table, an int32_t one
// into the screen move table with the screen move switched on. Imports the tables' GOT.mem
// addresses as globals 0 to 2.
bytes plant(module& b, const char* type, uint32_t slot) {
  b.import_global("GOT.mem", "main_loop_jmp__50", 0x7F, 1);
  b.import_global("GOT.mem", "screen_move_jmp__148", 0x7F, 1);
  b.import_global("GOT.mem", "ScreenWork", 0x7F, 1);
  bytes code;
  if (strcmp(type, ":v") == 0) {
    fill_table(code, 0, port_data_size_main_loop_jmp__50 / 4, slot);
  } else {
    fill_table(code, 1, port_data_size_screen_move_jmp__148 / 4, slot);
    code.raw(GLOBAL_GET, 2, I32_CONST, 1, I32_STORE, 2, 0);
    code.raw(GLOBAL_GET, 2, I32_CONST, 0, I32_STORE, 2, 4);
  }
  return code;
}

uint8_t file[4096];

}  // namespace

// Writes DIR/planted_SLOT.wasm for each TYPE:SLOT (a slot of the game module's table): its start
// code plants the slot and returns; its hook does nothing.
SCENARIO(write_planted_packs) {
  if (port_test::scenario_usage("usage: write_planted_packs DIR TYPE:SLOT...\n")) return;
  const char* dir = port_test::scenario_argv[0];
  static module b;
  for (int i = 1; i < port_test::scenario_argc; i++) {
    const char* row = port_test::scenario_argv[i];
    const char* colon = strrchr(row, ':');
    ASSERT_TRUE(colon != nullptr);
    char type[16];
    snprintf(type, sizeof type, "%.*s", static_cast<int>(colon - row), row);
    uint32_t slot = static_cast<uint32_t>(strtoul(colon + 1, nullptr, 10));
    b = module();
    bytes code = plant(b, type, slot).u8(END);
    b.export_("pl_special_set", 0, b.function(b.type("i:v"), bytes().u8(END)));
    b.in(rule_builder::start_s, false).leb(b.function(b.type(":v"), code));
    char name[64];
    snprintf(name, sizeof name, "planted_%u", slot);
    EXPECT_TRUE(rule_builder::write_file(b, dir, name, file, sizeof file));
  }
  printf("write_planted_packs: %d modules\n", port_test::scenario_argc - 1);
}

// A hook plants the routine of that NAME and has the game call the pointer inside the rule call
// (GameTransSet and GameTrans; the screen move); then the game calls it again, outside rule code,
// as its next frame would. "planted_slot: NAME went on" when the run went on.
SCENARIO(planted_slot) {
  if (port_test::scenario_usage("usage: planted_slot NAME\n")) return;
  const char* name = port_test::scenario_argv[0];
  const kept_routine* k = kept_named(name);
  if (k == nullptr) {
    printf("planted_slot: no row for %s\n", name);
    return;
  }
  static module b;
  b = module();
  bytes code = plant(b, k->type, k->slot);
  if (strcmp(k->type, ":v") == 0) {
    code.u8(I32_CONST).sleb(static_cast<int32_t>(k->slot)).u8(CALL).leb(b.import_function("env", "GameTransSet", b.type("i:v")));
    code.u8(CALL).leb(b.import_function("env", "GameTrans", b.type(":v")));
  } else {
    code.raw(I32_CONST, 7, CALL).leb(b.import_function("env", "screen_move", b.type("i:v")));
  }
  b.export_("pl_special_set", 0, b.function(b.type("i:v"), code.u8(END)));
  plugin_files::fresh();
  plugin_files::write("planted.wasm", file, b.build(file, sizeof file));
  uint32_t reason = port_rules_load(plugin_files::path("planted.wasm"), "planted-pack");
  if (reason) {
    printf("planted_slot: refused: %s\n", port_at<const char>(reason));
    return;
  }
  uint64_t argument = 0;
  port_rules_call(port_rule_hook_named("pl_special_set"), port_addr(&argument));
  // The game's own calls of what the hook left: the transfer list and the screen move.
  GameTrans();
  screen_move(7);
  printf("planted_slot: %s went on\n", name);
  port_rules_reset();
}
