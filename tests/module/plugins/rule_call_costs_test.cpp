// The game routines whose work grows with their arguments, or with memory rule code can write,
// charged that work when rule code calls them: one row a routine, the units a call takes with
// work to do against the same call with none, and the list walk that never ends refused.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/plugins/rule_call_costs.h"
#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_host.h"
#include "port/records/fl_memory.h"
#include "port/records/work.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/rule_module_builder.h"
#include "tests/module/plugins/start_code_run.h"

using rule_builder::bytes;
using rule_builder::module;

namespace {

constexpr uint8_t END = 0x0B, LOCAL_GET = 0x20, CALL = 0x10;

// The rows' memory: 64 KiB of bytes, a pool's table of 500 entries, a list of works.
uint8_t* area;
PLMEM_BLOCK pool_table[500];
PLMEM_WORK pool;
WORK works[6];
HITCK_WORK hits[33];

// Five shells in the hit-check list, none shown (the checks then touch nothing), or none.
void hit_list(bool w) {
  memset(hits, 0, sizeof hits);
  for (uint32_t i = 0; i + 1 < 5; i++) hits[i].wk.next = port_addr(&hits[i + 1]);
  Hitck_chain_top = w ? port_addr(&hits[0]) : 0;
}

uint32_t at(uint32_t offset) { return port_addr(area) + offset; }

struct cost_row {
  const char* routine;
  const char* type;
  // The arguments with work to do and without; prepares what they point at.
  void (*args)(bool work, uint32_t* out);
  uint64_t units;  // the charge of the first less that of the second
};

const cost_row rows[] = {
    {"flMemset", "iii:i", [](bool w, uint32_t* a) { a[0] = at(0), a[1] = 0x5A, a[2] = w ? 4096 : 0; }, 256},
    {"plMemcpy", "iii:v", [](bool w, uint32_t* a) { a[0] = at(0), a[1] = at(8192), a[2] = w ? 4096 : 0; }, 4096},
    // A signed count below 1 copies nothing.
    {"plMemcpy", "iii:v", [](bool w, uint32_t* a) { a[0] = at(0), a[1] = at(8192), a[2] = w ? 0xFFFFF000u : 0; }, 0},
    {"plMemset", "iii:v", [](bool w, uint32_t* a) { a[0] = at(0), a[1] = 0, a[2] = w ? 1000 : 0; }, 62},
    // From the first argument up to the second; the same address sums one byte.
    {"check_sum", "ii:i", [](bool w, uint32_t* a) { a[0] = at(100), a[1] = at(w ? 3100 : 100); }, 2999},
    // The end included; an end below the start sums nothing.
    {"check_sum2", "ii:i", [](bool w, uint32_t* a) { a[0] = at(100), a[1] = w ? at(3099) : at(99); }, 3000},
    {"port_state_hash", "iii:I", [](bool w, uint32_t* a) { a[0] = at(0), a[1] = w ? 4096 : 0, a[2] = 0; }, 8192},
    // The word list: 100 words, each compared with those before it.
    {"port_state_hash", "iii:I",
     [](bool w, uint32_t* a) {
       uint32_t* list = port_at<uint32_t>(at(32768));
       for (uint32_t i = 0; i < 100; i++) list[i] = 4 * i;
       list[100] = 0xFFFFFFFFu;
       a[0] = at(0), a[1] = 0, a[2] = w ? at(32768) : 0;
     },
     5000},
    {"strupr", "i:i",
     [](bool w, uint32_t* a) {
       memset(area + 40000, 'a', 300);
       area[40300] = 0;
       a[0] = at(w ? 40000 : 40300);
     },
     300},
    // 500 entries sorted, 40 units each, and the 200 live blocks of 64 bytes moved, one unit for 16.
    {"plmemCompact", "i:i",
     [](bool w, uint32_t* a) {
       memset(&pool, 0, sizeof pool);
       memset(pool_table, 0, sizeof pool_table);
       pool.count = w ? 500 : 0;
       pool.table = pool_table;
       pool.direction = 1;
       pool.origin = at(4096);
       pool.alignment = 16;
       for (uint32_t i = 0; i < 200; i++) pool_table[i] = {at(4096 + 64 * i), 64, 16, 0};
       a[0] = port_addr(&pool);
     },
     500 * 40 + 200 * 64 / 16},
    // Five works in list 7, 16 units each.
    {"Work_trans", "i:v",
     [](bool w, uint32_t* a) {
       memset(works, 0, sizeof works);
       for (uint32_t i = 0; i + 1 < 5; i++) works[i].next = port_addr(&works[i + 1]);
       Work_chain_top[7] = w ? port_addr(&works[0]) : 0;
       a[0] = 7;
     },
     80},
    // The hit checks: each pair of the five shells 64 units, or each shell once (512 when the
    // player checks run for it); the fight's pass both.
    {"pshl_pshl_check", ":v", [](bool w, uint32_t*) { hit_list(w); }, 25 * 64},
    {"check", ":v", [](bool w, uint32_t*) { hit_list(w); }, 25 * 64 + 5 * 512},
    {"pshl_pl_check", ":v", [](bool w, uint32_t*) { hit_list(w); }, 5 * 512},
    {"pl_guard_ck", "i:i",
     [](bool w, uint32_t* a) {
       hit_list(w);
       a[0] = port_addr(&player_work[0]);
     },
     5 * 64},
};

// The units a call of the function takes from a fresh budget, run as start code (a trap unwinds).
uint64_t units_of(pw_module* m, uint32_t function, const uint32_t* args, const char** trap) {
  uint64_t frame[3] = {args[0], args[1], args[2]};
  m->trapped = 0;
  start_code_run([&] { pw_call(m, function, frame); });
  *trap = m->trapped ? m->trap_message : nullptr;
  return pw_max_steps - port_host_rules_budget_left();
}

pw_module* load_calling(const char* routine, const char* type, uint32_t* function) {
  static module b;
  static uint8_t file[4096];
  b = module();
  uint32_t callee = b.import_function("env", routine, b.type(type));
  bytes code;
  const char* colon = strchr(type, ':');
  for (uint32_t i = 0; type + i < colon; i++) code.raw(LOCAL_GET, i);
  code.u8(CALL).leb(callee);
  if (colon[1] != 'v') code.u8(0x1A);
  code.u8(END);
  char outer[8];
  snprintf(outer, sizeof outer, "%.*s:v", static_cast<int>(colon - type), type);
  *function = b.function(b.type(outer), code);
  pw_host host = port_rules_host();
  char message[256] = "";
  pw_module* m = pw_load(file, b.build(file, sizeof file), &host, port_rules_stack_size, message, sizeof message);
  EXPECT_STREQ(message, "");
  return m;
}

}  // namespace

TEST(RuleCallCosts, RoutinesChargedTheirWork) {
  area = static_cast<uint8_t*>(calloc(1, 65536));
  ASSERT_TRUE(area != nullptr);
  uint32_t list_before = Work_chain_top[7], hits_before = Hitck_chain_top;
  for (const cost_row& r : rows) {
    CASE(r.routine, r.units);
    uint32_t f;
    pw_module* m = load_calling(r.routine, r.type, &f);
    if (!m) continue;
    uint32_t work[3] = {}, idle[3] = {};
    const char* trap = nullptr;
    r.args(false, idle);
    uint64_t base = units_of(m, f, idle, &trap);
    EXPECT_TRUE(trap == nullptr);
    r.args(true, work);
    uint64_t units = units_of(m, f, work, &trap);
    EXPECT_TRUE(trap == nullptr);
    EXPECT_EQ(units - base, r.units);
    pw_free(m);
  }
  CASE(nullptr, 0);
  Work_chain_top[7] = list_before;
  Hitck_chain_top = hits_before;
  free(area);
}

// A list that comes back on itself holds more works than the pool has: the walk is refused before
// the routine runs, naming the routine.
TEST(RuleCallCosts, EndlessListRefused) {
  uint32_t list_before = Work_chain_top[2];
  memset(works, 0, sizeof works);
  for (uint32_t i = 0; i < 6; i++) works[i].next = port_addr(&works[(i + 1) % 6]);
  Work_chain_top[2] = port_addr(&works[0]);
  uint32_t f;
  pw_module* m = load_calling("Work_trans", "i:v", &f);
  ASSERT_TRUE(m != nullptr);
  uint32_t args[3] = {2, 0, 0};
  const char* trap = nullptr;
  units_of(m, f, args, &trap);
  EXPECT_STREQ(trap, "call to Work_trans over a list of more than 300 works");
  pw_free(m);
  Work_chain_top[2] = list_before;
}

// The hit checks' walks are refused the same way over a list of one work more than the pool's 32
// (a list of the pool's size is walked: the charge counts no more than it holds).
TEST(RuleCallCosts, LongHitListRefused) {
  uint32_t before = Hitck_chain_top;
  static const uint32_t lengths[] = {32, 33};
  for (uint32_t n : lengths) {
    CASE("hit list", n);
    memset(hits, 0, sizeof hits);
    for (uint32_t i = 0; i + 1 < n; i++) hits[i].wk.next = port_addr(&hits[i + 1]);
    Hitck_chain_top = port_addr(&hits[0]);
    uint32_t f;
    pw_module* m = load_calling("pshl_pshl_check", ":v", &f);
    ASSERT_TRUE(m != nullptr);
    uint32_t args[3] = {};
    const char* trap = nullptr;
    uint64_t units = units_of(m, f, args, &trap);
    if (n == 32) {
      EXPECT_TRUE(trap == nullptr);
      EXPECT_TRUE(units >= 32 * 32 * 64);
    } else {
      EXPECT_STREQ(trap, "call to pshl_pshl_check over a list of more than 32 works");
    }
    pw_free(m);
  }
  CASE(nullptr, 0);
  Hitck_chain_top = before;
}

// The game's own walks over the hit-check chain (here the transfer step of game_sort_sub, which
// rule code may call uncharged) judge the list as the charge does while a pack is loaded: inside
// rule code one work past the pool's 32 traps, naming the walk's routine. Without a pack the same
// list is walked as it stands, every shown work put on its draw stack.
TEST(RuleCallCosts, GameWalksJudgeTheListAsRuleCallsDo) {
  uint32_t before = Hitck_chain_top;
  static const uint32_t lengths[] = {32, 33};
  static const bool with_pack[] = {false, true};
  for (uint32_t n : lengths) {
    for (bool pack : with_pack) {
      CASE(pack ? "with a pack, hit list" : "without a pack, hit list", n);
      memset(hits, 0, sizeof hits);
      for (uint32_t i = 0; i < n; i++) {
        hits[i].wk.shown = 1;
        hits[i].wk.next = i + 1 < n ? port_addr(&hits[i + 1]) : 0;
      }
      Hitck_chain_top = port_addr(&hits[0]);
      WorkStackClear();
      if (!pack) {
        port_host_rules_refused();
        Hitck_trans(work_list_hitck);
        EXPECT_EQ(static_cast<uint32_t>(Trans_stk_ctr[0]), n);
        continue;
      }
      port_host_rules_begin(port_rules_plugin_id, nullptr);
      uint32_t f;
      pw_module* m = load_calling("game_sort_sub", ":v", &f);
      ASSERT_TRUE(m != nullptr);
      uint32_t args[3] = {};
      const char* trap = nullptr;
      units_of(m, f, args, &trap);
      if (n == 32) {
        EXPECT_TRUE(trap == nullptr);
      } else {
        EXPECT_STREQ(trap, "call to Hitck_trans over a list of more than 32 works");
      }
      pw_free(m);
    }
  }
  CASE(nullptr, 0);
  WorkStackClear();
  Hitck_chain_top = before;
}
