// The game's side of a rule hook: a hooked function asks whether its hook is switched on and, if
// so, hands its arguments to the rule module instead of running its own default body.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_hooks.h"
#include "data_symbols.h"
#include "port/runtime/direct_routine.h"

namespace rule_hook {
// Tests bind it to a recorder.
extern port_direct<int64_t(int32_t, uint32_t), ::port_rules_call> port_rules_call;
}  // namespace rule_hook

// True while the active rule module overrides hook n (a number past the switches is never on).
bool port_rule_hook_set(int32_t hook);

// Runs the rule module's function of the hook: the arguments go zero-extended into 64-bit slots of
// a frame on the module stack (first argument at the frame's address); no arguments pass 0.
// The module's 64-bit result is returned; callers that take an i32 use its low half.
int64_t port_rule_hook_run(int32_t hook);
int64_t port_rule_hook_run(int32_t hook, uint32_t a0);
int64_t port_rule_hook_run(int32_t hook, uint32_t a0, uint32_t a1);
