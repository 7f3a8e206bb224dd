// The game's rules for a rule module's imports and exports, shared by the module's loader and the
// launcher's import of a pack.
#include "port/plugins/rule_module_rules.h"

#include <stdio.h>
#include <string.h>

#include "port/plugins/rule_denied_imports.h"

namespace {

// These four are matched before the denied list and the symbol table are asked, so neither can
// take them away from a module.
constexpr const char* engine_functions[] = {"memcpy", "memmove", "memset", "abort"};
constexpr const char* linker_globals[] = {"__memory_base", "__table_base", "__stack_pointer"};

bool one_of(const char* name, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; i++)
    if (strcmp(name, names[i]) == 0) return true;
  return false;
}

// A name from the module, cut after 48 bytes (rule code may have overwritten its terminator).
void shown(const char* name, char (&out)[200]) {
  // The scan stops after 49 bytes and "%.48s" reads no further than 48, so a name that lost its
  // terminator is not followed through memory. A name of exactly 48 bytes is shown whole; one of
  // 49 is cut and gets the dots.
  if (strnlen(name, 49) > 48) {
    snprintf(out, sizeof out, "%.48s...", name);
  } else {
    snprintf(out, sizeof out, "%s", name);
  }
}

}  // namespace

port_rules_offer port_rules_function_offer(const char* module, const char* field) {
  if (strcmp(module, "env") != 0) return port_rules_unknown;
  if (one_of(field, engine_functions, sizeof engine_functions / sizeof engine_functions[0])) return port_rules_offered;
  // Asked before the table, so that a denied function which the table does hold is refused as
  // denied and not offered by its kind.
  if (port_rules_import_denied(field)) return port_rules_denied;
  port_rules_symbol_kind kind = port_rules_symbol_named(field);
  return kind == port_rules_game_function || kind == port_rules_runtime_function ? port_rules_offered
                                                                                 : port_rules_unknown;
}

port_rules_offer port_rules_got_offer(const char* module, const char* field) {
  bool mem = strcmp(module, "GOT.mem") == 0, func = strcmp(module, "GOT.func") == 0;
  if (!mem && !func) return port_rules_unknown;
  // An address from GOT.func can be called indirectly, so the denied list holds here as it does
  // for direct imports. Data entries go by their kind alone.
  if (func && port_rules_import_denied(field)) return port_rules_denied;
  port_rules_symbol_kind kind = port_rules_symbol_named(field);
  bool found = mem ? kind == port_rules_data_symbol : kind == port_rules_game_function || kind == port_rules_runtime_function;
  return found ? port_rules_offered : port_rules_unknown;
}

port_rules_offer port_rules_global_offer(const char* module, const char* field, uint8_t type, uint8_t mutability,
                                         bool own) {
  // 0x7F is i32, the type of an address in 32-bit WebAssembly. This test comes first and so binds
  // the "env" globals and the module's own exports too.
  if (type != 0x7F || mutability > 1) return port_rules_unknown;
  if (strcmp(module, "env") == 0)
    return one_of(field, linker_globals, sizeof linker_globals / sizeof linker_globals[0]) ? port_rules_offered
                                                                                           : port_rules_unknown;
  bool got = strcmp(module, "GOT.mem") == 0 || strcmp(module, "GOT.func") == 0;
  // The module's own export wins over the table and the denied list: a module may define a
  // function with a denied name and take the address of its own.
  if (got && own) return port_rules_offered;
  return port_rules_got_offer(module, field);
}

void port_rules_import_refusal(port_rules_offer offer, const char* module, const char* field, char* out, uint32_t size) {
  if (size == 0) return;
  if (offer == port_rules_denied) {
    snprintf(out, size, port_rules_denied_import, field);
  } else if (offer == port_rules_unknown) {
    snprintf(out, size, port_rules_unknown_import, module, field);
  } else {
    out[0] = 0;
  }
}

int32_t port_rules_export_hook(const char* name, const char* type_text, char* out, uint32_t size) {
  // Cleared first, so a name that is passed over or a hook that matches leaves an empty text.
  if (size) out[0] = 0;
  if (strncmp(name, "__", 2) == 0) return -1;
  char text_name[200];
  for (int32_t i = 0; i < port_rule_hook_count; i++) {
    // The first entry with this name decides; a differing type refuses at once and no later entry
    // is tried.
    if (strcmp(port_rule_hook_list[i].name, name) != 0) continue;
    if (strcmp(type_text, port_rule_hook_list[i].type) == 0) return i;
    shown(name, text_name);
    snprintf(out, size, "rules module %s has type %s, the hook wants %s", text_name, type_text,
             port_rule_hook_list[i].type);
    return -2;
  }
  shown(name, text_name);
  snprintf(out, size, "rules module exports %s, which is not a rule hook of this game", text_name);
  return -2;
}
