// The rule-hook switches, all off until a rule module is loaded, and the rule call until the
// rule modules themselves land: weak, so their definition takes its place.
#include "port/plugins/rule_hooks.h"

#include "port/runtime/absent_services.h"

extern "C" {

int32_t port_rule_hook_on[port_rule_hook_count];

__attribute__((weak)) int32_t port_rules_call(int32_t, uint32_t) {
  port_asm_hole("port_rules_call");
  return 0;
}

}  // extern "C"
