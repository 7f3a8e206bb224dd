// The reader's calls of the host's callbacks through their function-table slots, each called with
// its own type.
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_reader_steps.h"
#include "port/runtime/slot_call.h"

// The signature is spelled out at the call and must stay that of port_rules_memory_size.
uint32_t pw_host_memory_size(const pw_host* host) {
  return port_slot_call<uint32_t()>(host->memory_size, "pw_host.memory_size");
}

// With port_rules_alloc behind the slot, the block comes back zeroed, and 0 means no memory or an
// unusable alignment.
uint32_t pw_host_alloc(const pw_host* host, uint32_t size, uint32_t align) {
  return port_slot_call<uint32_t(uint32_t, uint32_t)>(host->alloc, "pw_host.alloc", size, align);
}

// On success the result is the import's index in port_rules_imports, the binding
// port_rules_call_import later takes.
int32_t pw_host_resolve_env(const pw_host* host, const char* module, const char* field, const pw_type* type) {
  return port_slot_call<int32_t(const char*, const char*, const pw_type*)>(host->resolve_env, "pw_host.resolve_env",
                                                                           module, field, type);
}

// A refusal leaves *value unwritten, so test the result for pw_bound before reading it.
int32_t pw_host_resolve_got(const pw_host* host, const char* module, const char* field, uint64_t* value) {
  return port_slot_call<int32_t(const char*, const char*, uint64_t*)>(host->resolve_got, "pw_host.resolve_got",
                                                                       module, field, value);
}
