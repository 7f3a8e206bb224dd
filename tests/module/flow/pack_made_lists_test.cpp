// Lists of the work pool's own records become the pack's once rule code writes one of them: the
// game's walks over them then count in the pack's share of the frames, however deep they nest,
// while the same lists are the game's own without a pack or before rule code touched them.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/list_walk.h"
#include "game/flow/work.h"
#include "port/host_imports.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_host.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/rule_module_builder.h"

using rule_builder::bytes;
using rule_builder::module;

namespace {

constexpr uint8_t I32_CONST = 0x41, END = 0x0B;

// Records 17 -> 40 -> 203 of the pool, as list 6 (its head is what the walk is handed).
constexpr uint32_t chain[] = {17, 40, 203};

void link_chain() {
  for (uint32_t i = 0; i < 3; i++) {
    WORK& w = Global_work[chain[i]];
    w.next = i + 1 < 3 ? port_addr(&Global_work[chain[i + 1]]) : 0;
    // The game's own again, whatever an earlier test's rule code wrote.
    port_list_record_taken(0, chain[i]);
  }
}

bool walk_is_pack_made() {
  list_walk walk = work_list_walk(port_addr(&Global_work[chain[0]]), &Work_move);
  return walk.pack_made();
}

enum class how { store, fill, game_fill };

// A rule function of type :v that writes one word into the pool: by a store, by memory.fill, or by
// handing it to the game's plMemset.
pw_module* writer(uint32_t address, how by, uint32_t* f) {
  static module b;
  b = module();
  bytes code;
  if (by == how::game_fill) {
    uint32_t fill = b.import_function("env", "plMemset", b.type("iii:v"));
    code.u8(I32_CONST).sleb(static_cast<int32_t>(address)).u8(I32_CONST).sleb(0x5A).u8(I32_CONST).sleb(4);
    code.u8(0x10).leb(fill);
  } else if (by == how::fill) {
    code.u8(I32_CONST).sleb(static_cast<int32_t>(address)).u8(I32_CONST).sleb(0x5A).u8(I32_CONST).sleb(4);
    code.raw(0xFC, 11, 0);
  } else {
    code.u8(I32_CONST).sleb(static_cast<int32_t>(address)).u8(I32_CONST).sleb(0x1234).raw(0x36, 2, 0);
  }
  *f = b.function(b.type(":v"), code.u8(END));
  static uint8_t file[4096];
  uint32_t n = b.build(file, sizeof file);
  pw_host host = port_rules_host();
  char message[256];
  return pw_load(file, n, &host, port_rules_stack_size, message, sizeof message);
}

}  // namespace

TEST(pack_made_lists, pool_records_rule_code_wrote_make_the_list_the_packs) {
  struct {
    const char* label;
    bool pack;
    int written;  // index into chain written by rule code, -1 none
    how by;
    bool pack_made;
  } rows[] = {
      {"a pack loaded, rule code wrote nothing of the list", true, -1, how::store, false},
      {"rule code stored into the list's last record's step", true, 2, how::store, true},
      {"rule code filled bytes of the list's first record", true, 0, how::fill, true},
      {"rule code had the game's plMemset fill bytes of the list's middle record", true, 1, how::game_fill, true},
      {"no pack loaded: the same store is the module's own test", false, 2, how::store, false},
  };
  // The game functions rule code may call, as a pack's first load hands them to the host.
  pw_make_callable();
  WORK saved[3];
  for (uint32_t i = 0; i < 3; i++) memcpy(&saved[i], &Global_work[chain[i]], sizeof(WORK));
  for (uint32_t k = 0; k < sizeof rows / sizeof rows[0]; k++) {
    const auto& r = rows[k];
    CASE(r.label, k);
    if (r.pack) port_host_rules_begin("walk-pack", nullptr);
    else port_host_rules_refused();
    link_chain();
    EXPECT_FALSE(walk_is_pack_made());
    if (r.written >= 0) {
      WORK& w = Global_work[chain[r.written]];
      bool fill = r.by != how::store;
      uint32_t at = fill ? port_addr(&w.shown) : port_addr(&w.move);
      uint32_t f = 0;
      pw_module* m = writer(at, r.by, &f);
      ASSERT_TRUE(m != nullptr);
      uint64_t frame[1] = {0};
      pw_call(m, f, frame);
      pw_free(m);
      EXPECT_EQ(fill ? w.shown : w.move, fill ? 0x5Au : 0x1234u);
    }
    EXPECT_EQ(walk_is_pack_made(), r.pack_made);
    // The list's head alone, when rule code wrote a later record, is still the game's own.
    if (r.written == 2) {
      Global_work[chain[0]].next = 0;
      EXPECT_FALSE(walk_is_pack_made());
    }
  }
  port_host_rules_refused();
  for (uint32_t i = 0; i < 3; i++) memcpy(&Global_work[chain[i]], &saved[i], sizeof(WORK));
}
