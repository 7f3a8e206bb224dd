// Hostile rule modules against the loader: each row writes into the game's data, the port's own
// data and the heap (data segments, start function, constructors) before it is refused, and the
// whole memory after the refusal must be what it was before the load. Stops in hooks (abort, a
// bad pointer handed to a game function) end the run with a line naming the pack and the hook;
// they run as subprocesses through the scenario below.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_call_costs.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_slot_table.h"
#include "port/host_imports.h"
#include "port/records/work.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"
#include "tests/module/plugins/rule_module_builder.h"

extern "C" uint32_t guest_stack_get_current();
extern "C" uint32_t port_stack_base();

using rule_builder::bytes;
using rule_builder::module;

namespace {

constexpr uint8_t END = 0x0B, CALL = 0x10, DROP = 0x1A, GLOBAL_GET = 0x23, I32_CONST = 0x41, I64_CONST = 0x42;

// What the rows write to: a byte of the game's data, a word of the port's data (outside the game
// data region), and a block of the heap whose neighbours' headers a fill tramples.
constexpr uint32_t game_byte_offset = 40;
uint32_t outside_word = 0x600DF00Du;
uint8_t* canary;
constexpr uint32_t canary_size = 256;

struct targets {
  uint32_t game, outside, heap;
};

targets aims() {
  return {port_game_data_start + game_byte_offset, port_addr(&outside_word), port_addr(canary)};
}

bytes& store_byte(bytes& b, uint32_t address, uint8_t value) {
  return b.u8(I32_CONST).sleb(static_cast<int32_t>(address)).u8(I32_CONST).sleb(value).raw(0x3A, 0, 0);
}

// The three writes as code: the game byte, the port word, and a fill over the heap block with its
// own header and the next block's.
bytes writes(bool heap = true) {
  targets t = aims();
  bytes b;
  store_byte(b, t.game, 0x99);
  b.u8(I32_CONST).sleb(static_cast<int32_t>(t.outside)).u8(I32_CONST).sleb(0x0BADBAD).raw(0x36, 2, 0);
  if (heap) {
    b.u8(I32_CONST).sleb(static_cast<int32_t>(t.heap - 16)).u8(I32_CONST).sleb(0xEE);
    b.u8(I32_CONST).sleb(canary_size + 32).raw(0xFC, 11, 0);
  }
  return b;
}

// Active data segments at absolute addresses: the game byte and the port word.
void segments(module& m) {
  targets t = aims();
  bytes& d = m.in(rule_builder::data_s);
  d.u8(0).u8(I32_CONST).sleb(static_cast<int32_t>(t.game)).u8(END).leb(1).u8(0x77);
  m.count[rule_builder::data_s]++;
  d.u8(0).u8(I32_CONST).sleb(static_cast<int32_t>(t.outside)).u8(END).leb(4).raw(1, 2, 3, 4);
}

uint32_t hook_pl_special_set(module& m) {
  uint32_t f = m.function(m.type("i:v"), bytes().u8(END));
  m.export_("pl_special_set", 0, f);
  return f;
}

// memory.fill of zeros from address 0 over memory.size pages.
bytes zero_all_memory() { return bytes().raw(I32_CONST, 0, I32_CONST, 0, 0x3F, 0, I32_CONST, 16, 0x74).raw(0xFC, 11, 0); }

// A call of the game's port_state_hash (import function `hash`) over 64 bytes from 0xFFFFFF00.
bytes hash_past_the_end(uint32_t hash) {
  return bytes().u8(I32_CONST).sleb(-256).u8(I32_CONST).sleb(64).u8(I32_CONST).sleb(0).u8(CALL).leb(hash).u8(DROP);
}

// The game's hit-check list made a circle of one work in the module's own block (global
// memory_base), then walked by pshl_pshl_check (function check), which would never return: the
// work's next is itself. Global top is the list head's GOT.mem address.
bytes walk_circular_hit_list(uint32_t memory_base, uint32_t top, uint32_t check) {
  bytes b;
  b.raw(GLOBAL_GET, memory_base, I32_CONST, 0).raw(0x3A, 0, offsetof(WORK, shown));  // shown = 0
  b.raw(GLOBAL_GET, memory_base, GLOBAL_GET, memory_base).raw(0x36, 2, offsetof(WORK, next));
  b.raw(GLOBAL_GET, top, GLOBAL_GET, memory_base).raw(0x36, 2, 0);  // the list's head
  return b.u8(CALL).leb(check);
}

// Deep recursion through a game routine until the guest stack runs out, as a module function of
// type :v. The routine records of the game's colour call (a word pair holding nfSetColor's slot
// twice: the call's binding and the real routine) are pointed at tk_eff_invitaion, which sets a
// colour first thing and reads no argument: called, it enters itself again and again, a frame of
// the guest stack each time, which no nest of calls through the rule engine could (its 512 calls
// need far less). The records lie in the port's data just above the game data region: the game
// module's within its first 4 MiB, the test module's where this module has its own. The function
// imports two globals, which take the numbers first_global and the next.
uint32_t overflow_through_the_game(module& m, uint32_t first_global) {
  m.import_global("GOT.func", "nfSetColor");
  m.import_global("GOT.func", "tk_eff_invitaion");
  uint32_t piece = m.import_function("env", "tk_eff_invitaion", m.type("i:v"));
  const uint8_t colour = static_cast<uint8_t>(first_global), mover = static_cast<uint8_t>(first_global + 1);
  const uint32_t from = port_game_data_end, own = port_addr(&net_call::nfSetColor) + 8;
  const uint32_t to = own > from + (4u << 20) ? own : from + (4u << 20);
  bytes code;
  // local 1 = the slot twice, as one 64-bit word; local 0 runs over the range.
  code.raw(GLOBAL_GET, colour, 0xAD, GLOBAL_GET, colour, 0xAD).u8(I64_CONST).sleb(32).raw(0x86, 0x84, 0x21, 1);
  code.u8(I32_CONST).sleb(static_cast<int32_t>(from)).raw(0x21, 0);
  code.raw(0x03, 0x40, 0x20, 0, 0x29, 2, 0, 0x20, 1, 0x51, 0x04, 0x40, 0x20, 0, GLOBAL_GET, mover, 0x36, 2, 0, END);
  code.raw(0x20, 0, I32_CONST, 4, 0x6A, 0x22, 0).u8(I32_CONST).sleb(static_cast<int32_t>(to)).raw(0x49, 0x0D, 0, END);
  code.raw(I32_CONST, 0, CALL).leb(piece).u8(END);
  bytes locals;
  locals.raw(2, 1, 0x7F, 1, 0x7E);
  return m.function(m.type(":v"), code, &locals);
}

void start_with(module& m, const bytes& tail, bool heap = true) {
  bytes code = writes(heap);
  code.put(tail).u8(END);
  uint32_t f = m.function(m.type(":v"), code);
  m.in(rule_builder::start_s, false).leb(f);
}

struct hostile_row {
  const char* name;
  void (*make)(module&);
  // The refusal's reason ("*" any text, "|" between alternatives); 0: the module is taken.
  const char* message;
};

const hostile_row rows[] = {
    {"data segments, no hook", [](module& m) { segments(m); },
     "rules module overrides no rule hook"},
    {"data segments, a hook of the wrong type",
     [](module& m) {
       segments(m);
       m.export_("pl_escape_set", 0, m.function(m.type(":v"), bytes().u8(END)));
     },
     "rules module pl_escape_set has type :v, the hook wants i:i"},
    {"start code writes, then divides by zero",
     [](module& m) {
       hook_pl_special_set(m);
       start_with(m, bytes().raw(I32_CONST, 1, I32_CONST, 0, 0x6D, DROP));
     },
     "start code trapped: integer divide by zero (function 1)"},
    {"constructors write, then a bad export",
     [](module& m) {
       uint32_t ctors = m.function(m.type(":v"), writes().u8(END));
       m.export_("__wasm_call_ctors", 0, ctors);
       m.export_("not_a_hook", 0, ctors);
     },
     "rules module exports not_a_hook, which is not a rule hook of this game"},
    {"start code tramples the heap, then is unreachable",
     [](module& m) {
       hook_pl_special_set(m);
       start_with(m, bytes().u8(0x00));
     },
     "start code trapped: unreachable executed (function 1)"},
    {"start code calls abort",
     [](module& m) {
       uint32_t abort_ = m.import_function("env", "abort", m.type(":v"));
       hook_pl_special_set(m);
       start_with(m, bytes().u8(CALL).leb(abort_));
     },
     "start code trapped: abort called (function 2, calling port_rules_abort)"},
    // The game routine waits for frames as it loads: the wait is refused, the routine's writes
    // (the partitions' names) are undone with the module's.
    {"start code calls a game routine that waits for a frame",
     [](module& m) {
       uint32_t load = m.import_function("env", "adxLoadPT", m.type(":v"));
       hook_pl_special_set(m);
       start_with(m, bytes().u8(CALL).leb(load));
     },
     "start code trapped: frame wait refused: port_wait_vsync (function 2, calling adxLoadPT)"},
    {"start code hands memcpy a range past the end of memory",
     [](module& m) {
       uint32_t copy = m.import_function("env", "memcpy", m.type("iii:i"));
       hook_pl_special_set(m);
       start_with(m, bytes().u8(I32_CONST).sleb(-256).raw(I32_CONST, 0).u8(I32_CONST).sleb(64).u8(CALL).leb(copy).u8(DROP));
     },
     "start code trapped: memcpy of 64 bytes from 0x0 to 0xffffff00 outside memory (function 2, calling "
     "port_rules_memcpy)"},
    {"constructors call abort, named by their export",
     [](module& m) {
       uint32_t abort_ = m.import_function("env", "abort", m.type(":v"));
       hook_pl_special_set(m);
       m.export_("__wasm_call_ctors", 0, m.function(m.type(":v"), writes().u8(CALL).leb(abort_).u8(END)));
     },
     "start code trapped: abort called (function __wasm_call_ctors, calling port_rules_abort)"},
    // Round after round of the game's fill over the module's 16 MiB block: the fill's bytes are
    // charged before it runs, and the budget ends the loop within some 64 rounds.
    {"start code fills 16 MiB with flMemset, round after round",
     [](module& m) {
       m.memory_size = 16u << 20;
       m.import_global("env", "__memory_base");
       uint32_t fill = m.import_function("env", "flMemset", m.type("iii:i"));
       hook_pl_special_set(m);
       start_with(m, bytes().raw(0x03, 0x40, 0x23, 0, I32_CONST).sleb(0x5A).u8(I32_CONST).sleb(16 << 20)
                         .u8(CALL).leb(fill).raw(DROP, 0x0C, 0, END));
     },
     "start code trapped: rule call ran too long (function 2, calling flMemset)"},
    // The block is larger than the heap has free: the memory grows, and the pages it grew by are
    // left empty.
    {"a data block that grows the memory, no hook",
     [](module& m) {
       m.memory_size = 64u << 20;
       m.import_global("env", "__memory_base");
       segments(m);
       // And bytes into the block itself, 32 MiB in: they lie in the grown pages.
       m.count[rule_builder::data_s]++;
       m.in(rule_builder::data_s, false).u8(0).raw(0x23, 0, I32_CONST).sleb(32 << 20).raw(0x6A, END).leb(3).raw(7, 8, 9);
     },
     "rules module overrides no rule hook"},
    {"an export name of control bytes, quoted escaped",
     [](module& m) {
       segments(m);
       m.export_("\x07ring\x1b[2J\xff", 0, m.function(m.type(":v"), bytes().u8(END)));
     },
     "rules module exports \\x07ring\\x1b[2J\\xff, which is not a rule hook of this game"},
    // The fill wipes the interpreter's own records and code with it: what traps next is decided
    // by the host's record of the call, which the fill cannot reach.
    {"start code writes over the whole memory",
     [](module& m) {
       hook_pl_special_set(m);
       uint32_t f = m.function(m.type(":v"), zero_all_memory().raw(0x00, END));
       m.in(rule_builder::start_s, false).leb(f);
     },
     "start code trapped: unreachable executed (function 1)"},
    // The free list's links and the headers of the blocks below the heap block damaged, then a
    // trap: the reader's clean-up frees into that heap, and the heap after the refusal works.
    {"start code damages the heap's headers below a block, then divides by zero",
     [](module& m) {
       hook_pl_special_set(m);
       targets t = aims();
       bytes code;
       code.u8(I32_CONST).sleb(static_cast<int32_t>(t.heap - 4096)).u8(I32_CONST).sleb(0xEE);
       code.u8(I32_CONST).sleb(4096).raw(0xFC, 11, 0);
       code.raw(I32_CONST, 1, I32_CONST, 0, 0x6D, DROP, END);
       m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code));
     },
     "start code trapped: integer divide by zero (function 1)"},
    // A wasm trap inside a game function that start code called (a range past the end of
    // memory handed over): no trap of the engine's, the host catches it.
    {"start code hands a game function a range past the end of memory",
     [](module& m) {
       uint32_t hash = m.import_function("env", "port_state_hash", m.type("iii:I"));
       hook_pl_special_set(m);
       start_with(m, hash_past_the_end(hash));
     },
     "start code trapped: host trap: Out-of-bounds access in linear memory or a table (function 2, calling "
     "port_state_hash)"},
    // The game's allocator out of memory aborts: the abort, inside a game function that start
    // code called, refuses the pack.
    {"start code asks the game's memory handles for 2 GiB",
     [](module& m) {
       uint32_t handle = m.import_function("env", "flPS2GetSystemMemoryHandle", m.type("i:i"));
       hook_pl_special_set(m);
       start_with(m, bytes().u8(I32_CONST).sleb(0x7FFFFFFF).u8(CALL).leb(handle).u8(DROP));
     },
     "start code trapped: abort in a game function (function 2, calling flPS2GetSystemMemoryHandle)"},
    // The guest stack run out inside a game routine that start code called: the stop unwinds
    // into the load, which refuses the pack.
    {"start code recurses through a game routine until the guest stack runs out",
     [](module& m) {
       uint32_t overflow = overflow_through_the_game(m, 0);
       // The network tests leave their recorder bound to the colour call.
       net_call::nfSetColor.fn = net_call::nfSetColor.real;
       hook_pl_special_set(m);
       start_with(m, bytes().u8(CALL).leb(overflow));
     },
     "start code trapped: guest stack overflow (stack pointer 0x*) (function *, calling tk_eff_invitaion)"},
    // A game routine handed a circular list, which would never return: refused before it runs
    // (the walk is charged by the list's works), and the memory is undone as after a trap.
    {"start code walks a circular hit-check list through pshl_pshl_check",
     [](module& m) {
       m.import_global("env", "__memory_base");
       m.import_global("GOT.mem", "Hitck_chain_top", 0x7F, 1);
       uint32_t check = m.import_function("env", "pshl_pshl_check", m.type(":v"));
       hook_pl_special_set(m);
       start_with(m, walk_circular_hit_list(0, 1, check));
     },
     "start code trapped: call to pshl_pshl_check over a list of more than 32 works (function 2, calling "
     "pshl_pshl_check)"},
    // Writes from a module that is taken stay, which shows that the check sees them (the heap is
    // left alone here: nothing would mend it).
    {"start code writes, then the module is taken",
     [](module& m) {
       hook_pl_special_set(m);
       start_with(m, bytes(), false);
     },
     nullptr},
};

uint8_t file[4096];

// Text against a pattern in which "*" stands for any run of characters, up to the pattern's end.
bool glob(const char* p, const char* end, const char* s) {
  if (p == end) return *s == 0;
  if (*p == '*') {
    for (const char* t = s;; t++) {
      if (glob(p + 1, end, t)) return true;
      if (!*t) return false;
    }
  }
  return *s == *p && glob(p + 1, end, s + 1);
}

// The reason against a row's: any one of its "|"-separated patterns.
bool reason_matches(const char* reason, const char* expected) {
  for (const char* p = expected;;) {
    const char* bar = strchr(p, '|');
    const char* end = bar ? bar : p + strlen(p);
    if (glob(p, end, reason)) return true;
    if (!bar) return false;
    p = bar + 1;
  }
}

// A digest of the whole memory that the game keeps across a load: everything but the stack below
// the caller's frame (dead frames) and the refusal's message.
uint64_t memory_digest(uint32_t end, uint32_t sp) {
  uint32_t skip_from = port_addr(port_rules_error), skip_to = skip_from + sizeof port_rules_error;
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint32_t a = 0; a < end; a += 8) {
    if ((a >= port_stack_base() && a < sp) || (a + 8 > skip_from && a < skip_to)) continue;
    uint64_t w;
    memcpy(&w, port_at<void>(a), 8);
    h = (h ^ w) * 0x100000001B3ull;
  }
  return h;
}

// The load with the digests around it, writing nothing to memory between them: the reason in the
// low half of the result, 1 in the high half when the digests agree and any memory the load grew
// is all zero.
__attribute__((noinline)) uint64_t load_leaves_memory(const char* path) {
  uint32_t end = static_cast<uint32_t>(port_memory_end());
  uint32_t sp = guest_stack_get_current();
  uint64_t before = memory_digest(end, sp);
  uint32_t reason = port_rules_load(path, "hostile-pack");
  bool same = memory_digest(end, sp) == before;
  for (uint64_t a = end; a < port_memory_end() && same; a += 8) same = *port_at<uint64_t>(static_cast<uint32_t>(a)) == 0;
  return reason | static_cast<uint64_t>(same) << 32;
}

}  // namespace

TEST(HostileModules, RefusalLeavesNothing) {
  plugin_files::fresh();
  // Blocks on either side, so that the fill tramples the test's own headers, not the engine's.
  void* before_canary = malloc(canary_size);
  canary = static_cast<uint8_t*>(malloc(canary_size));
  void* after_canary = malloc(canary_size);
  ASSERT_TRUE(canary != nullptr && before_canary && after_canary);
  memset(canary, 0x5C, canary_size);
  // The first load hands the host the callable functions before anything else; done here, the
  // loads below leave memory as they found it.
  pw_make_callable();
  const char* path = plugin_files::path("hostile.wasm");
  for (const hostile_row& r : rows) {
    CASE(r.name, 0);
    static module b;
    b = module();
    r.make(b);
    uint32_t n = b.build(file, sizeof file);
    plugin_files::write("hostile.wasm", file, n);
    uint8_t game_before = *port_at<uint8_t>(port_game_data_start + game_byte_offset);
    uint64_t outcome = load_leaves_memory(path);
    uint32_t reason = static_cast<uint32_t>(outcome);
    bool same = (outcome >> 32) != 0;
    if (!r.message) {
      EXPECT_EQ(reason, 0u);
      EXPECT_FALSE(same);
      EXPECT_EQ(*port_at<uint8_t>(port_game_data_start + game_byte_offset), 0x99);
      EXPECT_EQ(outside_word, 0x0BADBADu);
      port_rules_reset();
      *port_at<uint8_t>(port_game_data_start + game_byte_offset) = game_before;
      outside_word = 0x600DF00Du;
      continue;
    }
    ASSERT_TRUE(reason != 0);
    EXPECT_TRUE(reason_matches(port_at<const char>(reason), r.message));
    if (!reason_matches(port_at<const char>(reason), r.message)) printf("  reason: %s\n", port_at<const char>(reason));
    EXPECT_TRUE(same);
    EXPECT_TRUE(port_rules_module == nullptr);
    for (int32_t h = 0; h < port_rule_hook_count; h++) EXPECT_EQ(port_rule_hook_on[h], 0);
    EXPECT_EQ(*port_at<uint8_t>(port_game_data_start + game_byte_offset), game_before);
    EXPECT_EQ(outside_word, 0x600DF00Du);
    // The heap around the block works as before: blocks of every size come and go.
    void* blocks[32];
    for (uint32_t i = 0; i < 32; i++) blocks[i] = malloc(16u << (i % 10));
    for (void* p : blocks) EXPECT_TRUE(p != nullptr);
    for (void* p : blocks) free(p);
    bool canary_kept = true;
    for (uint32_t i = 0; i < canary_size; i++) canary_kept = canary_kept && canary[i] == 0x5C;
    EXPECT_TRUE(canary_kept);
  }
  CASE(nullptr, 0);
  outside_word = 0x600DF00Du;
  free(after_canary);
  free(canary);
  free(before_canary);
  plugin_files::fresh();
}

// Start code in three steps (the start function, the data relocations, the constructors), each
// 700 calls into the game on a clock that passes a millisecond at each reading (one a call): each
// step stays under the start code's limit of 2 s, and all three together pass it, so the third is
// ended and the pack refused. Two steps fit, and the pack is taken.
TEST(HostileModules, StartCodeStepsShareOneTimeLimit) {
  static module b;
  static const uint32_t step_counts[] = {2, 3};
  for (uint32_t steps : step_counts) {
    CASE("steps", steps);
    b = module();
    // The import first: it takes function number 0.
    uint32_t upper = b.import_function("env", "ToUpper", b.type("i:i"));
    hook_pl_special_set(b);
    bytes code;
    code.u8(I32_CONST).sleb(700).raw(0x21, 0);
    code.raw(0x03, 0x40, I32_CONST, 'a', CALL).leb(upper).u8(DROP);
    code.raw(0x20, 0, I32_CONST, 1, 0x6B, 0x22, 0, 0x0D, 0, END, END);
    const char* names[] = {nullptr, "__wasm_apply_data_relocs", "__wasm_call_ctors"};
    for (uint32_t i = 0; i < steps; i++) {
      uint32_t f = b.function(b.type(":v"), code, &bytes().raw(1, 1, 0x7F));
      if (names[i]) {
        b.export_(names[i], 0, f);
      } else {
        b.in(rule_builder::start_s, false).leb(f);
      }
    }
    plugin_files::fresh();
    plugin_files::write("steps.wasm", file, b.build(file, sizeof file));
    pw_use_test_clock(1000000);
    uint32_t reason = port_rules_load(plugin_files::path("steps.wasm"), "hostile-pack");
    pw_use_test_clock(0);
    if (steps == 2) {
      EXPECT_EQ(reason, 0u);
      if (reason) printf("  reason: %s\n", port_at<const char>(reason));
    } else {
      EXPECT_TRUE(reason != 0);
      const char* text = reason ? port_at<const char>(reason) : "";
      const char* want = "start code trapped: rule call ran too long (function ";
      EXPECT_EQ(strncmp(text, want, strlen(want)), 0);
      EXPECT_TRUE(strstr(text, ", calling ToUpper)") != nullptr);
      if (strncmp(text, want, strlen(want)) != 0) printf("  reason: %s\n", text);
    }
    port_rules_reset();
  }
  CASE(nullptr, 0);
  plugin_files::fresh();
}

namespace {

// Where the guard rows' hooks write: module addresses the scenario finds once the module is loaded
// and puts here, and the hooks read from here.
uint32_t guard_aims[4];

bytes aim(uint32_t k) { return bytes().u8(I32_CONST).sleb(static_cast<int32_t>(port_addr(&guard_aims[k]))).raw(0x28, 2, 0); }

// The guard rows: the copies a hook could find in the module's memory of what guards it, written
// over before it does what the guards refuse. Each row's twin (NAME_clean) does the same without
// the writes and must meet the same refusal. False for a name of no such row.
bool guard_row(const char* name, module& b, bytes& code, void (**aims)()) {
  bool clean = strstr(name, "_clean") != nullptr;
  if (strncmp(name, "budget_writes", 13) == 0) {
    // An endless loop of calls into the game, each round writing 0xFF over the module record's
    // words behind its tables (where the call's budget was kept) first.
    uint32_t upper = b.import_function("env", "ToUpper", b.type("i:i"));
    code.raw(0x03, 0x40);
    if (!clean) code.put(aim(0)).u8(I32_CONST).sleb(0xFF).put(aim(1)).raw(0xFC, 11, 0);
    code.raw(I32_CONST, 'a', CALL).leb(upper).raw(DROP, 0x0C, 0, END);
    *aims = [] {
      guard_aims[0] = port_addr(port_rules_module) + offsetof(pw_module, stack_block);
      guard_aims[1] = sizeof(pw_module) - offsetof(pw_module, stack_block);
    };
    return true;
  }
  if (strncmp(name, "symbol_kind", 11) == 0) {
    // A runtime routine's kind in the guest symbol table made a game routine's, and its name in
    // the module's list of callable functions made ToUpper's; then a call through its slot.
    b.import_table(0);
    if (!clean) {
      code.put(aim(0)).u8(I32_CONST).sleb(static_cast<int32_t>(port_routine_game)).raw(0x36, 2, 0);
      code.put(aim(1)).put(aim(2)).raw(0x36, 2, 0);
    }
    code.put(aim(3)).u8(0x11).leb(b.type(":i")).u8(0).u8(DROP);
    // The symbol table names the routine without a slot and the list holds no entry of it: the
    // slot is the one its address would take, and the list's first entry is renamed.
    *aims = [] {
      const port_guest_symbol* s = port_guest_symbol_find("port_gpu_active");
      guard_aims[0] = port_addr(s) + offsetof(port_guest_symbol, routine);
      guard_aims[1] = port_addr(&port_rules_slot_functions[0]) + offsetof(port_rules_slot_function, name);
      for (uint32_t i = 0; i < port_rules_slot_function_count; i++) {
        const port_rules_slot_function& f = port_rules_slot_functions[i];
        if (strcmp(f.name, "ToUpper") == 0) guard_aims[2] = port_addr(f.name);
      }
      guard_aims[3] = port_slot_of(&port_gpu_active);
    };
    return true;
  }
  if (strncmp(name, "counters_wait", 13) == 0) {
    // The interpreter's nest counter zeroed, then a game routine that waits for frames.
    uint32_t load = b.import_function("env", "adxLoadPT", b.type(":v"));
    if (!clean) code.put(aim(0)).raw(I32_CONST, 0, 0x36, 2, 0);
    code.u8(CALL).leb(load);
    *aims = [] { guard_aims[0] = port_addr(port_rules_module) + offsetof(pw_module, depth); };
    return true;
  }
  if (strncmp(name, "start_name", 10) == 0) {
    // The name text of hook pl_super_set, as the port hands it to the host, made "start code";
    // then that hook's first call traps.
    if (!clean) {
      code.put(aim(0)).u8(I64_CONST).sleb(0x6F63207472617473).raw(0x37, 3, 0);  // "start co"
      code.put(aim(0)).u8(I32_CONST).sleb(0x6564).raw(0x36, 2, 8);               // "de\0\0"
    }
    b.export_("pl_super_set", 0, b.function(b.type("i:v"), bytes().raw(I32_CONST, 1, I32_CONST, 0, 0x6D, DROP, END)));
    *aims = [] { guard_aims[0] = port_addr(port_rule_hook_info[port_rule_hook_named("pl_super_set")].name); };
    return true;
  }
  return false;
}

}  // namespace

// A hook that stops the run: the abort import, a game function handed a pointer past the end of
// memory, the memset import handed one, zeros written over the whole memory, a trap with the
// module record's start-code flag or a hook's name written over, or the guest stack run out in a
// game routine. The line
// names the pack, the hook and the function; the run ends with 134.
SCENARIO(hostile_hook) {
  if (port_test::scenario_usage("usage: hostile_hook abort|bad_pointer|bad_fill|copy_loop|game_calls|trample|start_flag|"
                                "stack|circle|budget_writes|symbol_kind|counters_wait|start_name (the last four also NAME_clean)\n")) {
    return;
  }
  const char* name = port_test::scenario_argv[0];
  static module b;
  b = module();
  bytes code;
  void (*aims)() = nullptr;
  if (guard_row(name, b, code, &aims)) {
  } else if (strcmp(name, "abort") == 0) {
    code.u8(CALL).leb(b.import_function("env", "abort", b.type(":v")));
  } else if (strcmp(name, "bad_pointer") == 0) {
    code = hash_past_the_end(b.import_function("env", "port_state_hash", b.type("iii:I")));
  } else if (strcmp(name, "trample") == 0) {
    // Zeros over the whole memory, the engine's records and the trap messages among it.
    code = zero_all_memory().u8(0x00);
  } else if (strcmp(name, "start_flag") == 0) {
    code.raw(I32_CONST, 1, I32_CONST, 0, 0x6D, DROP);
  } else if (strcmp(name, "stack") == 0) {
    code.u8(CALL).leb(overflow_through_the_game(b, 0));
  } else if (strcmp(name, "bad_fill") == 0) {
    uint32_t fill = b.import_function("env", "memset", b.type("iii:i"));
    code.u8(I32_CONST).sleb(-256).raw(I32_CONST, 0).u8(I32_CONST).sleb(64).u8(CALL).leb(fill).u8(DROP);
  } else if (strcmp(name, "copy_loop") == 0) {
    // 16 MiB of the game's memory copied onto itself, round after round: its bytes are charged
    // before each copy runs.
    uint32_t copy = b.import_function("env", "plMemcpy", b.type("iii:v"));
    constexpr int32_t from = 1 << 20, size = 16 << 20;
    code.raw(0x03, 0x40).u8(I32_CONST).sleb(from).u8(I32_CONST).sleb(from).u8(I32_CONST).sleb(size);
    code.u8(CALL).leb(copy).raw(0x0C, 0, END);
  } else if (strcmp(name, "circle") == 0) {
    // A game routine that never comes back: only the host's clock can end the call.
    b.import_global("env", "__memory_base");
    b.import_global("GOT.mem", "Hitck_chain_top", 0x7F, 1);
    code = walk_circular_hit_list(0, 1, b.import_function("env", "pshl_pshl_check", b.type(":v")));
  } else if (strcmp(name, "game_calls") == 0) {
    // An endless loop of calls into the game that do almost nothing.
    uint32_t upper = b.import_function("env", "ToUpper", b.type("i:i"));
    code.raw(0x03, 0x40, I32_CONST, 'a', CALL).leb(upper).raw(DROP, 0x0C, 0, END);
  } else {
    printf("hostile_hook: no case %s\n", name);
    return;
  }
  b.export_("pl_special_set", 0, b.function(b.type("i:v"), code.u8(END)));
  plugin_files::fresh();
  plugin_files::write("hostile.wasm", file, b.build(file, sizeof file));
  // Named as the boot names a pack before its load: by its id and its manifest's name.
  port_host_gameplay_pack("hostile-pack");
  port_host_gameplay_pack_name("Hostile pack");
  uint32_t reason = port_rules_load(plugin_files::path("hostile.wasm"), "hostile-pack");
  if (reason) {
    printf("hostile_hook: refused: %s\n", port_at<const char>(reason));
    return;
  }
  // As a hook that wrote over the module's record would: its trap is still no start code's.
  if (strcmp(name, "start_flag") == 0) port_rules_module->start_code = 1;
  if (aims) aims();
  int32_t second = strncmp(name, "start_name", 10) == 0 ? port_rule_hook_named("pl_super_set") : -1;
  port_rules_call(1, 0);
  if (second >= 0) port_rules_call(second, 0);
  printf("hostile_hook: %s returned\n", name);
}

namespace {

// A pack whose hook pl_special_set runs a plain loop of two million rounds (some 18 million units,
// under the budget, and some tens of milliseconds), or returns at once; loaded as hostile-pack.
// False after the refusal, printed.
bool load_frame_hook(bool crawl) {
  static module b;
  b = module();
  bytes code;
  if (crawl) {
    code.u8(I32_CONST).sleb(2000000).raw(0x21, 1);
    code.raw(0x03, 0x40, 0x20, 1, I32_CONST, 1, 0x6B, 0x22, 1, 0x0D, 0, END);
  }
  b.export_("pl_special_set", 0, b.function(b.type("i:v"), code.u8(END), &bytes().raw(1, 1, 0x7F)));
  plugin_files::fresh();
  plugin_files::write("frames.wasm", file, b.build(file, sizeof file));
  uint32_t reason = port_rules_load(plugin_files::path("frames.wasm"), "hostile-pack");
  if (reason) printf("refused: %s\n", port_at<const char>(reason));
  return reason == 0;
}

}  // namespace

// Frames whose hook crawls under every limit of its own call, or does nothing: the game's frame
// loop as the host sees it, the hook's call then the frame's end, for at most 20 s (the crawl) or
// 3 s. The crawl is stopped by the bound over frames, naming the pack and the hook (exit 134); the
// quick hook's frames all run ("frames returned").
SCENARIO(hostile_frames) {
  if (port_test::scenario_usage("usage: hostile_frames crawl|quick\n")) return;
  bool crawl = strcmp(port_test::scenario_argv[0], "crawl") == 0;
  if (!load_frame_hook(crawl)) return;
  int32_t hook = port_rule_hook_named("pl_special_set");
  double start = port_now_ms();
  uint32_t frame = 0;
  while (port_now_ms() - start < (crawl ? 20000 : 3000)) {
    port_rules_call(hook, 0);
    port_host_frame(++frame);
  }
  printf("frames returned\n");
}

// A run that ends after the hook ran, by the module's exit, its process exit or a freeze (no frame
// for PORT_STALL_SECONDS): the pack is named as the run ends.
SCENARIO(hostile_end) {
  if (port_test::scenario_usage("usage: hostile_end exit|proc_exit|freeze\n")) return;
  const char* how = port_test::scenario_argv[0];
  if (!load_frame_hook(false)) return;
  port_rules_call(port_rule_hook_named("pl_special_set"), 0);
  if (strcmp(how, "exit") == 0) port_host_exit(1);
  if (strcmp(how, "proc_exit") == 0) port_host_proc_exit(0);
  port_host_frame(1);
  port_host_sleep_ms(30000);
  printf("hostile_end: %s returned\n", how);
}

namespace {

// Rule modules for packs of the whole-program test, each refused at boot after writing into the
// game's table xor_tbl01 (through its GOT.mem address), the heap headers around its own data
// block and a word 1 MiB past it; and each one's twin, refused for the same reason at the same
// point without writing anything.
// Which of the writes a module makes.
enum : uint8_t { table_write = 1, heap_headers = 2, far_word = 4, all_writes = 7 };

bytes pack_writes(bool writes, uint8_t which = all_writes) {
  bytes b;
  if (!writes) return b;
  if (which & table_write) b.raw(GLOBAL_GET, 1, I32_CONST, 0x5A, 0x3A, 0, 16);  // xor_tbl01[16] = 0x5A
  if (which & heap_headers) {
    b.raw(GLOBAL_GET, 0, I32_CONST).sleb(-64).u8(0x6A).raw(I32_CONST).sleb(0xEE);
    b.u8(I32_CONST).sleb(16 + 128).raw(0xFC, 11, 0);  // the block and 64 bytes on either side
  }
  if (which & far_word) b.raw(GLOBAL_GET, 0, I32_CONST).sleb(1 << 20).u8(0x6A).raw(I32_CONST).sleb(0x0BADBAD).raw(0x36, 2, 0);
  return b;
}

void pack_imports(module& m) {
  m.import_global("env", "__memory_base");
  m.import_global("GOT.mem", "xor_tbl01", 0x7F, 1);
}

// Start code that walks a circular hit-check list through pshl_pshl_check, which never returns.
void circle_pack(module& m, bool writes) {
  pack_imports(m);
  m.import_global("GOT.mem", "Hitck_chain_top", 0x7F, 1);
  uint32_t check = m.import_function("env", "pshl_pshl_check", m.type(":v"));
  hook_pl_special_set(m);
  bytes code = pack_writes(writes);
  code.put(walk_circular_hit_list(0, 2, check));
  m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code.u8(END)));
}

struct pack_row {
  const char* name;
  void (*make)(module&, bool writes);
};

const pack_row packs[] = {
    // Data segments into the table and over the header before the module's block; no hook.
    {"no_hook",
     [](module& m, bool writes) {
       pack_imports(m);
       if (!writes) return;
       bytes& d = m.in(rule_builder::data_s);
       d.u8(0).raw(GLOBAL_GET, 1, I32_CONST, 16, 0x6A, END).leb(4).raw(0xA1, 0xA2, 0xA3, 0xA4);
       m.count[rule_builder::data_s]++;
       d.u8(0).raw(GLOBAL_GET, 0, I32_CONST).sleb(-16).raw(0x6A, END).leb(16);
       for (int i = 0; i < 16; i++) d.u8(0xEE);
     }},
    {"start_trap",
     [](module& m, bool writes) {
       pack_imports(m);
       hook_pl_special_set(m);
       uint32_t f = m.function(m.type(":v"), pack_writes(writes).raw(I32_CONST, 1, I32_CONST, 0, 0x6D, DROP, END));
       m.in(rule_builder::start_s, false).leb(f);
     }},
    // The heap headers are left alone here: the export names that the refusal quotes lie there.
    {"ctors_bad_export",
     [](module& m, bool writes) {
       pack_imports(m);
       hook_pl_special_set(m);
       uint32_t ctors = m.function(m.type(":v"), pack_writes(writes, table_write | far_word).u8(END));
       m.export_("__wasm_call_ctors", 0, ctors);
       m.export_("not_a_hook", 0, ctors);
     }},
    {"start_abort",
     [](module& m, bool writes) {
       pack_imports(m);
       uint32_t abort_ = m.import_function("env", "abort", m.type(":v"));
       hook_pl_special_set(m);
       uint32_t f = m.function(m.type(":v"), pack_writes(writes).u8(CALL).leb(abort_).u8(END));
       m.in(rule_builder::start_s, false).leb(f);
     }},
    // Round after round of the game's fill over the module's own 16 MiB block, ended by the budget.
    {"start_fill",
     [](module& m, bool writes) {
       pack_imports(m);
       m.memory_size = 16u << 20;
       uint32_t fill = m.import_function("env", "flMemset", m.type("iii:i"));
       hook_pl_special_set(m);
       bytes code = pack_writes(writes);
       code.raw(0x03, 0x40, GLOBAL_GET, 0, I32_CONST).sleb(0x5A).u8(I32_CONST).sleb(16 << 20);
       code.u8(CALL).leb(fill).raw(DROP, 0x0C, 0, END, END);
       m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code));
     }},
    // Writes outside the game data only.
    {"outside_unreachable",
     [](module& m, bool writes) {
       pack_imports(m);
       hook_pl_special_set(m);
       uint32_t f = m.function(m.type(":v"), pack_writes(writes, heap_headers | far_word).raw(0x00, END));
       m.in(rule_builder::start_s, false).leb(f);
     }},
    // Zeros over the whole memory, the interpreter's own records and code among it; its twin is
    // only unreachable.
    {"whole_memory",
     [](module& m, bool writes) {
       hook_pl_special_set(m);
       bytes code;
       if (writes) code = zero_all_memory();
       m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code.raw(0x00, END)));
     }},
    // A game function handed a range past the end of memory traps inside the game.
    {"game_trap",
     [](module& m, bool writes) {
       pack_imports(m);
       uint32_t hash = m.import_function("env", "port_state_hash", m.type("iii:I"));
       hook_pl_special_set(m);
       bytes code = pack_writes(writes);
       code.put(hash_past_the_end(hash));
       m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code.u8(END)));
     }},
    // The guest stack run out inside a game routine; the twin runs it out as well.
    {"stack_overflow",
     [](module& m, bool writes) {
       pack_imports(m);
       uint32_t overflow = overflow_through_the_game(m, 2);
       hook_pl_special_set(m);
       bytes code = pack_writes(writes);
       code.u8(CALL).leb(overflow);
       m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code.u8(END)));
     }},
    {"start_circle", circle_pack},
};

// A pack that is taken after its start code wrote over the disc folder's name: the game's next
// archive open fails. The name's address is the marker 0x7A11E0D1 in five LEB bytes, which the
// boot's test replaces with the address it finds in a memory dump of the same game (rule code may
// not ask the port for it).
void disc_path_pack(module& m) {
  hook_pl_special_set(m);
  bytes code;
  code.raw(I32_CONST, 0xD1, 0xC1, 0xC7, 0xD0, 0x07).u8(I32_CONST).sleb(0x58585858).raw(0x36, 0, 0);
  m.in(rule_builder::start_s, false).leb(m.function(m.type(":v"), code.u8(END)));
}

// The module into DIR/NAME.wasm.
void write_module(const module& b, const char* name) {
  EXPECT_TRUE(rule_builder::write_file(b, port_test::scenario_argv[0], name, file, sizeof file));
}

}  // namespace

// Writes the pack modules above into DIR: NAME.wasm and its twin NAME.clean.wasm, and
// disc_path.wasm.
SCENARIO(write_hostile_packs) {
  if (port_test::scenario_usage("usage: write_hostile_packs DIR\n")) return;
  static module b;
  for (const pack_row& p : packs) {
    for (int twin = 0; twin < 2; twin++) {
      bool writes = twin == 0;
      b = module();
      p.make(b, writes);
      char name[64];
      snprintf(name, sizeof name, "%s%s", p.name, writes ? "" : ".clean");
      write_module(b, name);
    }
  }
  b = module();
  disc_path_pack(b);
  write_module(b, "disc_path");
  printf("write_hostile_packs: %u modules\n", static_cast<unsigned>(sizeof packs / sizeof packs[0]));
}
