// The port's side of the rule engine's host interface: memory, allocation, the two import
// resolvers over the guest symbol table, and the four functions a module's
// "memcpy", "memmove", "memset" and "abort" bind to. The import list holds the slot of each
// bound function import; a binding is its index there.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

extern "C" {
extern uint32_t* port_rules_imports;
extern uint32_t port_rules_import_count;

uint32_t port_rules_memory_size();
uint32_t port_rules_alloc(uint32_t size, uint32_t align);
int32_t port_rules_resolve_env(const char* module, const char* field, const pw_type* type);
int32_t port_rules_resolve_got(const char* module, const char* field, uint64_t* value);
uint32_t port_rules_memcpy(uint32_t dest, uint32_t src, uint32_t n);
uint32_t port_rules_memmove(uint32_t dest, uint32_t src, uint32_t n);
uint32_t port_rules_memset(uint32_t dest, uint32_t value, uint32_t n);
void port_rules_abort();
}

// A call out of rule code to the function a module's import is bound to (its binding the index
// in the import list). The engine calls it directly, never through a slot: of C++ linkage, it is
// no routine of the guest symbol table.
int64_t port_rules_call_import(int32_t binding, const pw_type* type, uint64_t* arguments);

// The reader's host interface: memory offset 0 and the callbacks above.
pw_host port_rules_host();
