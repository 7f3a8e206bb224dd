// The port's callbacks behind a rule module's host interface. Imports are found by name in the
// guest symbol table; the names rule modules may not call are refused by name first.
#include "port/plugins/rule_host.h"

#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_module_rules.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

extern "C" {

uint32_t* port_rules_imports;
uint32_t port_rules_import_count;

uint32_t port_rules_memory_size() { return static_cast<uint32_t>(port_memory_end()); }

uint32_t port_rules_alloc(uint32_t size, uint32_t align) {
  if (size == 0) size = 1;
  void* block;
  if (align == 8) {
    block = malloc(size);
  } else {
    if (align < 4) align = 4;
    if ((align & (align - 1)) != 0 || static_cast<uint64_t>(size) + align > 0xFFFFFFFFu) return 0;
    block = memalign(align, size);
  }
  if (!block) return 0;
  memset(block, 0, size);
  return port_addr(block);
}

int32_t port_rules_resolve_env(const char* module, const char* field, const pw_type*) {
  port_rules_offer offer = port_rules_function_offer(module, field);
  if (offer != port_rules_offered) return port_rules_host_refusal(offer);
  uint32_t slot = 0;
  if (strcmp(field, "memcpy") == 0) {
    slot = port_slot_of(&port_rules_memcpy);
  } else if (strcmp(field, "memmove") == 0) {
    slot = port_slot_of(&port_rules_memmove);
  } else if (strcmp(field, "memset") == 0) {
    slot = port_slot_of(&port_rules_memset);
  } else if (strcmp(field, "abort") == 0) {
    slot = port_slot_of(&port_rules_abort);
  } else {
    slot = port_guest_symbol_find(field)->value;
  }
  uint32_t* grown =
      static_cast<uint32_t*>(realloc(port_rules_imports, (port_rules_import_count + 1) * sizeof(uint32_t)));
  if (!grown) return pw_unknown;
  port_rules_imports = grown;
  port_rules_imports[port_rules_import_count] = slot;
  return static_cast<int32_t>(port_rules_import_count++);
}

int32_t port_rules_resolve_got(const char* module, const char* field, uint64_t* value) {
  port_rules_offer offer = port_rules_got_offer(module, field);
  if (offer != port_rules_offered) return port_rules_host_refusal(offer);
  *value = port_guest_symbol_find(field)->value;
  return pw_bound;
}

// The copies check the ranges they are handed first: one outside the memory is a trap of the
// module (in start code the pack is refused), not the host's out-of-bounds stop, whatever its
// count. A range inside is then charged to the rule call's work budget as memory.copy is.
uint32_t port_rules_memcpy(uint32_t dest, uint32_t src, uint32_t n) {
  if (!port_in_memory(dest, n) || !port_in_memory(src, n)) {
    pw_trap_running(pw_trap_memcpy_outside, n, src, dest);
    return dest;
  }
  if (!pw_charge_running(pw_bulk_units(n))) return dest;
  // Overlapping ranges copy correctly too, as the module's own memmove would.
  memmove(port_at<void>(dest), port_at<void>(src), n);
  return dest;
}

uint32_t port_rules_memmove(uint32_t dest, uint32_t src, uint32_t n) { return port_rules_memcpy(dest, src, n); }

uint32_t port_rules_memset(uint32_t dest, uint32_t value, uint32_t n) {
  if (!port_in_memory(dest, n)) {
    pw_trap_running(pw_trap_memset_outside, n, dest);
    return dest;
  }
  if (!pw_charge_running(pw_bulk_units(n))) return dest;
  memset(port_at<void>(dest), static_cast<int>(value & 0xFF), n);
  return dest;
}

// A module's abort is a trap of the module like any other: in start code it refuses the pack, in a
// hook it ends the run with the line that names the pack and the hook.
void port_rules_abort() { pw_trap_running(pw_trap_abort); }

}  // extern "C"

int64_t port_rules_call_import(int32_t binding, const pw_type* type, uint64_t* arguments) {
  bool known = binding >= 0 && static_cast<uint32_t>(binding) < port_rules_import_count;
  return port_rules_call_slot(known ? port_rules_imports[binding] : 0, type, arguments);
}

port_rules_symbol_kind port_rules_symbol_named(const char* name) {
  const port_guest_symbol* s = port_guest_symbol_find(name);
  if (!s) return port_rules_no_symbol;
  if (s->kind != port_guest_symbol_function) return port_rules_data_symbol;
  return s->routine == port_routine_runtime ? port_rules_runtime_function : port_rules_game_function;
}

pw_host port_rules_host() {
  pw_host host = {};
  host.memory_size = port_slot_of(&port_rules_memory_size);
  host.alloc = port_slot_of(&port_rules_alloc);
  host.resolve_env = port_slot_of(&port_rules_resolve_env);
  host.resolve_got = port_slot_of(&port_rules_resolve_got);
  return host;
}
