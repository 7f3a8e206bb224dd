// A switched-on rule hook hands its arguments to the rule module as zero-extended 64-bit slots of
// one frame, and the module's result comes back whole.
#include "port/plugins/rule_hook_call.h"

#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace {

int32_t seen_hook;
uint32_t seen_frame;
uint64_t seen_slots[2];

int64_t rec_rules(int32_t hook, uint32_t frame) {
  seen_hook = hook;
  seen_frame = frame;
  if (frame != 0) {
    const uint64_t* slots = reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(frame));
    for (int i = 0; i < 2; i++) seen_slots[i] = slots[i];
  }
  return -5;
}

}  // namespace

TEST(RuleHookCall, SwitchesAndFrames) {
  for (int32_t hook = 0; hook < port_rule_hook_count; hook++) port_rule_hook_on[hook] = 0;
  port_rule_hook_on[7] = 1;
  EXPECT_TRUE(port_rule_hook_set(7));
  EXPECT_FALSE(port_rule_hook_set(6));
  EXPECT_FALSE(port_rule_hook_set(-1));
  EXPECT_FALSE(port_rule_hook_set(port_rule_hook_count));
  port_rule_hook_on[7] = 0;

  port_test::bind(rule_hook::port_rules_call, rec_rules);
  // Two arguments, the second with its top bit set: zero-extended, not sign-extended.
  EXPECT_EQ(port_rule_hook_run(10, 0x00401230u, 0x80000045u), -5);
  EXPECT_EQ(seen_hook, 10);
  EXPECT_NE(seen_frame, 0u);
  EXPECT_EQ(seen_slots[0], 0x00401230ull);
  EXPECT_EQ(seen_slots[1], 0x80000045ull);
  EXPECT_EQ(port_rule_hook_run(0, 0xFFFFFFF0u), -5);
  EXPECT_EQ(seen_slots[0], 0xFFFFFFF0ull);
  // No arguments: the frame address is 0.
  port_rule_hook_run(9);
  EXPECT_EQ(seen_hook, 9);
  EXPECT_EQ(seen_frame, 0u);
  port_test::unbind(rule_hook::port_rules_call);
}
