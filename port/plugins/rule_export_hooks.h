// The binding's look at a read rule module's function exports: every export whose name does not
// begin with "__" is the rule hook of that name and type, and at least one hook is bound. Shared
// by the game's binding and the launcher's import, which both read the module with the game's
// reader first.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

// Each hook's function index in hook_export[hook] (port_rule_hook_count entries, -1 for a hook
// the module leaves alone). False with the refusal (raw text, which each side escapes as it
// prints the module's bytes) in `refusal` when an export is no hook of its type or none is bound.
bool port_rules_bind_exports(const pw_module* module, int32_t* hook_export, char* refusal, uint32_t size);
