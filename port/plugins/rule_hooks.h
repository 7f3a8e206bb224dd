// The rule hooks a gameplay plugin's rule module may take over: one switch per hook, and the
// call that runs the module's function for a hook with an argument frame of 64-bit slots.
#pragma once
#include <stdint.h>

constexpr int port_rule_hook_count = 13;

extern "C" {
// Switch n is nonzero while the active rule module overrides hook n.
extern int32_t port_rule_hook_on[port_rule_hook_count];
// Runs the rule module's function bound to the hook with the arguments in the frame (module
// address of zero-extended 64-bit slots) and returns its result.
int32_t port_rules_call(int32_t hook, uint32_t frame);
}
