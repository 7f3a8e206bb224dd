/*
 * Matches each function export's name and type text against the rule hooks and records its
 * function index under the hook's number; the first refused export ends the scan.
 */
#include "port/plugins/rule_export_hooks.h"

#include <stdio.h>

#include "port/plugins/rule_hook_list.h"
#include "port/plugins/rule_module_rules.h"

bool port_rules_bind_exports(const pw_module* module, int32_t* hook_export, char* refusal, uint32_t size) {
  for (int32_t i = 0; i < port_rule_hook_count; i++) hook_export[i] = -1;
  bool bound = false;
  uint32_t function = 0;
  for (uint32_t k = 0; const char* name = pw_export_name(module, k, &function); k++) {
    char text[20];
    pw_type_text(module->types[module->functions[function].type], text);
    int32_t hook = port_rules_export_hook(name, text, refusal, size);
    if (hook == -1) continue;
    // Entries filled before a refusal stay in hook_export, so its contents count only on true.
    if (hook < 0) return false;
    hook_export[hook] = static_cast<int32_t>(function);
    bound = true;
  }
  if (!bound) snprintf(refusal, size, "%s", port_rules_no_hook);
  return bound;
}
