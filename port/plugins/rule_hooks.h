// The rule hooks a gameplay plugin's rule module may take over: one switch per hook. The call that
// runs the module's function for a hook ("port_rules_call", hook and the module address of an
// argument frame of zero-extended 64-bit slots) is in port/plugins/rule_calls.cpp.
#pragma once
#include <stdint.h>

constexpr int port_rule_hook_count = 13;

extern "C" {
// Switch n is nonzero while the active rule module overrides hook n.
extern int32_t port_rule_hook_on[port_rule_hook_count];
}
