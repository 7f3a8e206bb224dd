// What the game takes of a rule module's imports and exports: which imports it offers (by module,
// name and kind, against the guest symbol table and the names rule modules may not call) and which
// function exports are rule hooks of which type, each refusal in the game's own words. The loader
// and the binding judge by it in the module; the launcher, built natively, judges a pack by it at
// import. The guest symbol table is made by the build: the module looks names up in its own, the
// launcher in the copy of its names and kinds the same build step writes
// (port_rules_offered_symbols).
#pragma once
#include <stdint.h>

#include "port/plugins/rule_hook_list.h"
#include "port/plugins/rule_records.h"  // the host callbacks' answers

// What a name of the guest symbol table is, as an import sees it.
enum port_rules_symbol_kind : int32_t {
  port_rules_no_symbol,
  port_rules_data_symbol,
  port_rules_game_function,     // a game or library routine, or a runtime routine marked callable
  port_rules_runtime_function,  // a routine of the port's runtime that rule modules may not call
};

// Each side's look-up in its guest symbol table: the module's own table in the module, the
// generated copy natively.
port_rules_symbol_kind port_rules_symbol_named(const char* name);

// The generated copy of the table's names, sorted by name in byte order (natively only).
struct port_rules_offered_symbol {
  const char* name;
  port_rules_symbol_kind kind;
};
extern const port_rules_offered_symbol port_rules_offered_symbols[];
extern const uint32_t port_rules_offered_symbol_count;

enum port_rules_offer : int32_t {
  port_rules_offered,
  port_rules_denied,   // a function rule modules may not call
  port_rules_unknown,  // nothing of that module, name and kind
};

// A function import "module.field": the four the engine binds in place of the C library's own
// (memcpy, memmove, memset, abort) and every function of the table rule modules may call.
port_rules_offer port_rules_function_offer(const char* module, const char* field);
// A global import of that value type and mutability: the three linker globals of "env", and
// "GOT.mem" and "GOT.func" entries of the table's data and functions or of the module's own
// exports (`own`: the module exports a global, for GOT.mem, or a function, for GOT.func, of
// that name).
port_rules_offer port_rules_global_offer(const char* module, const char* field, uint8_t type, uint8_t mutability,
                                         bool own);
// The GOT entry of the table alone, when the module exports nothing of that name.
port_rules_offer port_rules_got_offer(const char* module, const char* field);
// A host callback's answer for an import that is not offered (pw_denied or pw_unknown), as the
// reader takes it from the game's host, the launcher's and the fuzz stub's alike.
constexpr int32_t port_rules_host_refusal(port_rules_offer offer) {
  return offer == port_rules_denied ? pw_denied : pw_unknown;
}

// The loader's refusals of an import: a denied function (its name), an unknown import (module, name).
inline constexpr char port_rules_denied_import[] = "rules module imports %s, which rule modules may not call";
inline constexpr char port_rules_unknown_import[] = "unknown import %s.%s";
// The refusal of an import that is not offered, as the loader gives it: raw text, which each side
// escapes as it prints the module's bytes (cut to `size` bytes with the terminator).
void port_rules_import_refusal(port_rules_offer offer, const char* module, const char* field, char* out, uint32_t size);

// A function export as the binding judges it: -1 when the binding passes it over (a name
// beginning with "__"), else the index of its rule hook in port_rule_hook_list when its type text
// is the hook's; else -2 and the refusal in `out` (raw text, names cut after 48 bytes).
int32_t port_rules_export_hook(const char* name, const char* type_text, char* out, uint32_t size);
// A module that binds no hook.
constexpr const char* port_rules_no_hook = "rules module overrides no rule hook";
