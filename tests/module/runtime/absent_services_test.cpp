// The reporters' tables: what they remember, without the printed lines (those are checked by the
// whole-program cases in tests/e2e/runtime.cmake).
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/console_services.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/port_pool.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

namespace {

// Matches by text, not by pointer, and returns the entry inside port_holes itself, or nullptr when
// no recorded hole has the name.
const port_hole_entry* find_hole(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return &port_holes[i];
  }
  return nullptr;
}

}  // namespace

TEST(holes, repeated_hole_is_one_entry_counting_every_call) {
  // The table is shared with the other tests, so only the growth is checked: 1000 calls under one
  // name must add one entry, not 1000.
  int32_t before = port_hole_count;
  for (int i = 0; i < 1000; i++) port_asm_hole("test_hole_repeated");
  EXPECT_EQ(port_hole_count, before + 1);
  const port_hole_entry* h = find_hole("test_hole_repeated");
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(h->calls, 1000u);
  EXPECT_EQ(h->first_flip, 0u);
}

TEST(holes, same_text_at_another_address_is_the_same_hole) {
  // An array has storage of its own, so its address differs from the literal's although the text
  // is equal; a table that compared pointers would add a second entry here.
  static char copy[] = "test_hole_text";
  port_asm_hole("test_hole_text");
  int32_t after_first = port_hole_count;
  port_asm_hole(copy);
  EXPECT_EQ(port_hole_count, after_first);
  EXPECT_EQ(find_hole("test_hole_text")->calls, 2u);
}

TEST(holes, first_call_keeps_its_flip_count) {
  // The two calls see different flip counts, 37 and then 90: the entry must keep 37 while its call
  // count still goes up to 2.
  port_flip_count = 37;
  port_asm_hole("test_hole_frame");
  port_flip_count = 90;
  port_asm_hole("test_hole_frame");
  // The flip count is global; left at 90 it would reach later tests, and the repeated-hole test
  // expects its first call at flip 0.
  port_flip_count = 0;
  const port_hole_entry* h = find_hole("test_hole_frame");
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(h->first_flip, 37u);
  EXPECT_EQ(h->calls, 2u);
  // Newest entries come last: the table is in order of first call.
  EXPECT_EQ(&port_holes[port_hole_count - 1], h);
}

TEST(holes, runtime_holes_return_zero_under_their_names) {
  EXPECT_EQ(kCopy(), 0);
  EXPECT_EQ(flPS2AddMatrix_0019(), 0);
  EXPECT_TRUE(find_hole("kCopy") != nullptr);
  EXPECT_TRUE(find_hole("flPS2AddMatrix_0019") != nullptr);
  // Nothing here calls this one, so it has no entry: a hole is listed by being called, not by
  // existing.
  EXPECT_TRUE(find_hole("flPS2AddMatrix_0004") == nullptr);
}

TEST(refused, results_and_flags) {
  EXPECT_EQ(SignalSema(3), -1);
  EXPECT_EQ(SignalSema(3), -1);
  EXPECT_EQ(sceUsbKbSync(0, 0), -1);
  EXPECT_EQ(ComWrite(0, 4), -1);
  EXPECT_EQ(get_optional_status(), -1);
  // Unlike the other refusals here, this one answers 1 rather than -1.
  EXPECT_EQ(modem_module_initialize(), 1);
  EXPECT_EQ(sceSifCallRpc(1, 2, 0, 0, 0, 0, 0, 0, 0), -1);
  uint32_t flag = 0;
  port_refused("test_refused", &flag);
  EXPECT_EQ(flag, 1u);
}

TEST(refused, create_sema_counts_up_without_refusing) {
  // The first number is not fixed, since earlier calls may have raised the counter; the next two
  // are checked relative to it, so 1 would be followed by 2 and 3.
  int32_t first = CreateSema(0);
  EXPECT_TRUE(first >= 1);
  EXPECT_EQ(CreateSema(0), first + 1);
  EXPECT_EQ(CreateSema(0), first + 2);
}

TEST(stubs, return_zero_and_set_their_flag) {
  EXPECT_EQ(FlushCache(0), 0);
  EXPECT_EQ(sceGsSyncPath(), 0);
  EXPECT_EQ(flPS2SendRenderState_SCISSOR(0, 0, 640, 224, 0), 0);
  uint32_t flag = 0;
  port_stub_hit("test_stub", &flag);
  EXPECT_EQ(flag, 1u);
}

TEST(live_args, each_site_is_recorded_once) {
  int32_t before = port_live_arg_count;
  // Equal text at a second address: three calls with two distinct texts must add two records.
  static char copy[] = "test:1";
  EXPECT_EQ(port_live_arg("test:1"), 0);
  EXPECT_EQ(port_live_arg(copy), 0);
  EXPECT_EQ(port_live_arg("test:2"), 0);
  EXPECT_EQ(port_live_arg_count, before + 2);
  EXPECT_STREQ(port_live_args[port_live_arg_count - 1], "test:2");
}

TEST(adapters, first_use_sets_the_flag_once) {
  // No log open: only the flag changes.
  uint8_t flag = 0;
  port_adapter_first_use(&flag, "test__as__i32");
  EXPECT_EQ(flag, 1);
  // A repeat leaves the byte at 1; it is a flag, not a count.
  port_adapter_first_use(&flag, "test__as__i32");
  EXPECT_EQ(flag, 1);
}

// Routines of the runtime: named in the guest symbol table, where rule modules are refused them,
// without a slot.
TEST(reporters, named_without_a_slot) {
  const char* const rows[] = {"port_asm_hole", "port_refused", "port_stub_hit", "port_live_arg", "port_adapter_used",
                              "port_free_entry"};
  int i = 0;
  for (const char* name : rows) {
    CASE(name, i++);
    // Starts at 1 so that a name absent from the symbol table fails too: only a function row whose
    // value is 0 brings it to the expected 0.
    uint32_t found = 1;
    for (uint32_t k = 0; k < port_guest_symbol_count; k++) {
      if (strcmp(port_guest_symbols[k].name, name) == 0 && port_guest_symbols[k].kind == port_guest_symbol_function) {
        found = port_guest_symbols[k].value;
      }
    }
    EXPECT_EQ(found, 0u);
  }
}
