// The rule-hook switches: all off until a rule module is loaded.
#include "port/plugins/rule_hooks.h"

extern "C" {

int32_t port_rule_hook_on[port_rule_hook_count];

}  // extern "C"
