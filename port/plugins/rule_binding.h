// Binding a gameplay pack's rule module to the rule hooks: the hook table (names and type texts),
// the loader's state for the run, and the loader, the reset and the trap.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_hook_list.h"
#include "port/plugins/rule_hooks.h"
#include "port/plugins/rule_records.h"

// The count word right before the records, so that the two cannot drift apart.
struct PORT_RULE_HOOK_TABLE {
  int32_t count;
  PORT_RULE_HOOK_INFO info[port_rule_hook_count];
};

constexpr uint32_t port_rules_hook_slots = 64;
constexpr uint32_t port_rules_stack_size = 262144;
constexpr uint32_t port_rules_file_max = 16777216;
// The refusal of a rule module file that is empty or larger than that (the launcher's words hold it).
inline constexpr char port_rules_unreadable[] = "rules module unreadable";
static_assert(port_rule_hook_count <= static_cast<int>(port_rules_hook_slots), "more rule hooks than slots");

extern "C" {
extern const PORT_RULE_HOOK_TABLE port_rule_hook_table;
extern pw_module* port_rules_module;
extern char port_rules_plugin_id[64];
extern int32_t port_rules_hook_export[port_rules_hook_slots];
extern int32_t port_rules_hook_total;
extern char port_rules_error[256];

// 0 when the module is bound, else the module address of the reason.
uint32_t port_rules_load(const char* path, const char* plugin_id);
void port_rules_reset();
// The load step port_rules_load hands the host by slot (its argument the request's address): 0
// when bound, else the address of the refusal; it refuses to run unless the host runs it as the
// load's step.
uint32_t port_rules_bind_step(uint32_t request);
}

inline const PORT_RULE_HOOK_INFO (&port_rule_hook_info)[port_rule_hook_count] = port_rule_hook_table.info;

// The index of the hook of that name in the hook table, or -1.
int32_t port_rule_hook_named(const char* name);
