// Dispatch of a switched-on rule hook to the rule module.
#include "port/plugins/rule_hook_call.h"

#include "port/runtime/module_address.h"

namespace rule_hook {
port_direct<int64_t(int32_t, uint32_t), ::port_rules_call> port_rules_call;
}  // namespace rule_hook

// The range test comes first, so a negative or too large number never indexes the switches.
bool port_rule_hook_set(int32_t hook) {
  return hook >= 0 && hook < port_rule_hook_count && port_rule_hook_on[hook] != 0;
}

int64_t port_rule_hook_run(int32_t hook) { return rule_hook::port_rules_call(hook, 0); }

int64_t port_rule_hook_run(int32_t hook, uint32_t a0) {
  // Widening from uint32_t clears the slot's high half: 0xFFFFFFFF becomes 0x00000000FFFFFFFF. The
  // array lives only until this call returns.
  uint64_t frame[1] = {a0};
  return rule_hook::port_rules_call(hook, port_addr(frame));
}

int64_t port_rule_hook_run(int32_t hook, uint32_t a0, uint32_t a1) {
  uint64_t frame[2] = {a0, a1};
  return rule_hook::port_rules_call(hook, port_addr(frame));
}
