// The routines that start, stop or set the run up again have no slot: the guest symbol table
// names them without one and refuses them to rule modules, and a rule module that hands the
// game's transfer list what the table holds for one (from start code, from a hook, or planted
// in the list for the game's next transfer) reaches nothing: the constructors run once, the stack
// bounds and the memory pool stay as they were.
#include <string.h>

#include "port/plugins/gameplay_state.h"
#include "port/plugins/plugin_list.h"
#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/port_pool.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"
#include "tests/module/plugins/rule_module_builder.h"

extern "C" uint32_t port_stack_base();
extern "C" uint32_t port_stack_end();
extern "C" void GameTrans();

using rule_builder::bytes;
using rule_builder::module;

namespace {

constexpr uint8_t END = 0x0B, CALL = 0x10, I32_CONST = 0x41, I32_LOAD = 0x28, I32_STORE = 0x36;

// Counts the module's constructor runs: a second run of them would count 2.
uint32_t constructor_runs;
struct counted {
  counted() { constructor_runs++; }
} counted_once;

// The machinery with a type each: the result the symbol table's own kind refusal gives an import.
struct machinery_row {
  const char* name;
  const char* type;
};
constexpr machinery_row machinery[] = {
    {"guest_call_ctors", ":v"},        {"guest_stack_init", ":v"},         {"guest_stack_set_limits", "ii:v"},
    {"guest_stack_alloc", "i:i"},      {"guest_stack_get_base", ":i"},     {"guest_stack_get_end", ":i"},
    {"guest_stack_get_current", ":i"}, {"port_mem_init", "i:i"},           {"port_hal_init", "i:i"},
    {"port_hal_shutdown", ":i"},       {"flInitialize", ":i"},             {"mflInit", "iii:i"},
    {"plmemInit", "iiiiiii:i"},        {"port_flInitialize", ":i"},        {"port_guest_main", ":v"},
    {"port_guest_image_init", ":v"},   {"port_guest_image_load", "iiii:i"}, {"port_signal_install", "i:v"},
    {"port_plugin_system_init", ":i"}, {"port_plugin_system_shutdown", ":i"}, {"port_snd_init", ":i"},
};

uint8_t file[1024];

uint32_t load(const module& b) {
  plugin_files::write("machinery.wasm", file, b.build(file, sizeof file));
  return port_rules_load(plugin_files::path("machinery.wasm"), "machinery-pack");
}

}  // namespace

TEST(MachinerySlots, NamedWithoutSlotAndRefusedToRuleModules) {
  plugin_files::fresh();
  for (const machinery_row& r : machinery) {
    CASE(r.name, 0);
    const port_guest_symbol* s = port_guest_symbol_find(r.name);
    ASSERT_TRUE(s != nullptr);
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    EXPECT_EQ(s->value, 0u);
    EXPECT_EQ(s->routine, port_routine_runtime);
    EXPECT_EQ(port_function_slot(r.name), 0u);
    char expected[160];
    snprintf(expected, sizeof expected, "rules module imports %s, which rule modules may not call", r.name);
    // By name, and as a GOT entry (the address a module would hand the game's dispatchers).
    for (int got = 0; got < 2; got++) {
      CASE(r.name, got);
      static module b;
      b = module();
      if (got) {
        b.import_global("GOT.func", r.name, 0x7F, 1);
      } else {
        b.import_function("env", r.name, b.type(r.type));
      }
      b.export_("pl_special_set", 0, b.function(b.type("i:v"), bytes().u8(END)));
      uint32_t reason = load(b);
      ASSERT_TRUE(reason != 0);
      EXPECT_STREQ(port_at<const char>(reason), expected);
    }
  }
  CASE(nullptr, 0);
  plugin_files::fresh();
}

// Where the rule module hands the game what the symbol table holds for the routine.
enum class place { start_transfers, start_leaves, start_plants, hook_transfers, hook_leaves };

TEST(MachinerySlots, GameTransferOfTheirSymbolReachesNothing) {
  struct row {
    const char* name;
    place where;
  };
  // The routines of the transfer's own type come first: an old slot of theirs would run.
  static const row rows[] = {
      {"guest_call_ctors", place::start_transfers},  {"guest_call_ctors", place::start_leaves},
      {"guest_call_ctors", place::start_plants},     {"guest_call_ctors", place::hook_transfers},
      {"guest_call_ctors", place::hook_leaves},      {"guest_stack_init", place::start_transfers},
      {"guest_stack_init", place::hook_leaves},      {"port_guest_main", place::start_plants},
      {"port_guest_main", place::hook_transfers},    {"port_mem_init", place::start_leaves},
      {"port_hal_shutdown", place::hook_transfers},  {"port_plugin_system_shutdown", place::start_plants},
  };
  plugin_files::fresh();
  int32_t hook = port_rule_hook_named("pl_special_set");
  ASSERT_TRUE(hook >= 0);
  uint32_t stack_base = port_stack_base(), stack_end = port_stack_end();
  port_mem_arena_record pool = port_mem_arena;
  uint32_t trans_before = game_trans_num;
  for (const row& r : rows) {
    CASE(r.name, static_cast<int32_t>(r.where));
    const port_guest_symbol* s = port_guest_symbol_find(r.name);
    ASSERT_TRUE(s != nullptr);
    game_trans_num = 0;
    static module b;
    b = module();
    uint32_t set = b.import_function("env", "GameTransSet", b.type("i:v"));
    uint32_t trans = b.import_function("env", "GameTrans", b.type(":v"));
    // The routine's value as rule code reads it from the symbol table in memory.
    bytes value = bytes().u8(I32_CONST).sleb(static_cast<int32_t>(port_addr(&s->value))).raw(I32_LOAD, 2, 0);
    bytes code;
    if (r.where == place::start_plants) {
      code.u8(I32_CONST).sleb(static_cast<int32_t>(port_data_addr_game_trans_func)).put(value).raw(I32_STORE, 2, 0);
      code.u8(I32_CONST).sleb(static_cast<int32_t>(port_data_addr_game_trans_num)).raw(I32_CONST, 1, I32_STORE, 2, 0);
    } else {
      code.put(value).u8(CALL).leb(set);
      if (r.where == place::start_transfers || r.where == place::hook_transfers) code.u8(CALL).leb(trans);
    }
    code.u8(END);
    bool in_hook = r.where == place::hook_transfers || r.where == place::hook_leaves;
    uint32_t f = b.function(b.type(in_hook ? "i:v" : ":v"), code);
    if (in_hook) {
      b.export_("pl_special_set", 0, f);
    } else {
      b.export_("pl_special_set", 0, b.function(b.type("i:v"), bytes().u8(END)));
      b.in(rule_builder::start_s, false).leb(f);
    }
    port_holes_reset();
    uint32_t reason = load(b);
    if (reason) printf("  reason: %s\n", port_at<const char>(reason));
    ASSERT_EQ(reason, 0u);
    if (in_hook) {
      uint64_t argument = 0;
      port_rules_call(hook, port_addr(&argument));
    }
    // What the module left in the list runs at the game's next transfer, outside rule code.
    bool left = r.where == place::start_leaves || r.where == place::start_plants || r.where == place::hook_leaves;
    EXPECT_EQ(game_trans_num, 1u);
    EXPECT_EQ(game_trans_func[0], 0u);
    GameTrans();
    // Once by rule code or once by the game: an empty entry, skipped and named as a hole.
    EXPECT_EQ(flow_test::hole_calls("trans_func"), left ? 1u : 2u);
    EXPECT_EQ(constructor_runs, 1u);
    EXPECT_EQ(port_stack_base(), stack_base);
    EXPECT_EQ(port_stack_end(), stack_end);
    EXPECT_EQ(port_mem_arena.raw, pool.raw);
    EXPECT_EQ(port_mem_arena.low, pool.low);
    EXPECT_EQ(port_mem_arena.high, pool.high);
    port_rules_reset();
  }
  CASE(nullptr, 0);
  game_trans_num = trans_before;
  port_holes_reset();
  plugin_files::fresh();
}

// The load step keeps a slot, since the host calls it back by slot: run anywhere but as the host's
// load step (a pointer planted in game data, a call nested inside a load), it binds nothing. The
// request is laid out as port_rules_load lays it out, naming a module that would bind.
TEST(MachinerySlots, LoadStepRunOutOfPlaceBindsNothing) {
  struct request {
    const char* path;
    const char* plugin_id;
  };
  plugin_files::fresh();
  static module b;
  b = module();
  b.export_("pl_special_set", 0, b.function(b.type("i:v"), bytes().u8(END)));
  plugin_files::write("machinery.wasm", file, b.build(file, sizeof file));
  const request r = {plugin_files::path("machinery.wasm"), "machinery-pack"};
  for (int round = 0; round < 2; round++) {
    CASE("out of place", round);
    uint32_t reason = port_rules_bind_step(port_addr(&r));
    ASSERT_TRUE(reason != 0);
    EXPECT_STREQ(port_at<const char>(reason), "the load step ran outside the host's load");
    EXPECT_EQ(port_rules_hooks(), 0);
    // In its place the same module binds; the host's leave to run is spent by that load.
    if (round == 0) {
      ASSERT_EQ(port_rules_load(r.path, r.plugin_id), 0u);
      EXPECT_EQ(port_rules_hooks(), 1);
      port_rules_reset();
    }
  }
  CASE(nullptr, 0);
  plugin_files::fresh();
}

namespace {

// The game's side of a hook the rule call reaches, as a pointer planted in game data would run
// there: the resets of the pack and of its rule module, inside the running pack's own call.
int32_t resets_tried;
int64_t reset_from_inside(int32_t, uint32_t) {
  resets_tried++;
  port_gameplay_reset();
  port_rules_reset();
  return 0;
}

}  // namespace

// The running module is never freed by its own call: its hook calls the game's push-apart, whose
// hook the pack also overrides, and the game's side of that hook resets the pack and the module.
TEST(MachinerySlots, ResetsRefusedInsideTheRunningCall) {
  plugin_files::fresh();
  static module b;
  b = module();
  uint32_t push = b.import_function("env", "oshi_move", b.type(":v"));
  b.export_("pl_special_set", 0, b.function(b.type("i:v"), bytes().u8(CALL).leb(push).u8(END)));
  b.export_("oshi_move", 0, b.function(b.type(":v"), bytes().u8(END)));
  ASSERT_EQ(load(b), 0u);
  snprintf(gameplay_state.id, sizeof gameplay_state.id, "%s", "machinery-pack");
  pw_module* running = port_rules_module;
  resets_tried = 0;
  port_test::bind(rule_hook::port_rules_call, reset_from_inside);
  uint64_t argument = 0;
  port_rules_call(port_rule_hook_named("pl_special_set"), port_addr(&argument));
  port_test::unbind(rule_hook::port_rules_call);
  EXPECT_EQ(resets_tried, 1);
  EXPECT_TRUE(port_rules_module == running);
  EXPECT_EQ(port_rules_hooks(), 2);
  EXPECT_STREQ(gameplay_state.id, "machinery-pack");
  // Outside any rule call both resets run.
  port_gameplay_reset();
  EXPECT_TRUE(port_rules_module == nullptr);
  EXPECT_EQ(gameplay_state.id[0], 0);
  plugin_files::fresh();
}
