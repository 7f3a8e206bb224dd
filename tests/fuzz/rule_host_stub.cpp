#include "tests/fuzz/rule_host_stub.h"

#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_module_rules.h"
#include "port/plugins/rule_reader_steps.h"

namespace {

constexpr uint32_t arena_size = 1 << 20;
alignas(16) uint8_t arena[arena_size];
uint32_t arena_used;
int32_t bindings;

}  // namespace

pw_host rule_host_stub_reset() {
  arena_used = 0;
  bindings = 0;
  pw_host host = {};
  host.memory_offset = reinterpret_cast<uintptr_t>(arena);
  return host;
}

uint32_t pw_host_memory_size(const pw_host*) { return arena_size; }

uint32_t pw_host_alloc(const pw_host*, uint32_t size, uint32_t align) {
  uint64_t at = (static_cast<uint64_t>(arena_used) + align - 1) / align * align;
  if (at == 0) at = align;  // 0 means no block
  if (at + size > arena_size) return 0;
  arena_used = static_cast<uint32_t>(at + size);
  return static_cast<uint32_t>(at);
}

int32_t pw_host_resolve_env(const pw_host*, const char* module, const char* field, const pw_type* type) {
  if (!type || strcmp(module, "env") != 0) return pw_unknown;
  if (field[0] == 'x') return pw_denied;
  return bindings++;
}

int32_t pw_host_resolve_got(const pw_host*, const char* module, const char* field, uint64_t* value) {
  port_rules_offer offer = port_rules_got_offer(module, field);
  if (offer != port_rules_offered) return port_rules_host_refusal(offer);
  *value = 16;
  return pw_bound;
}

bool pw_run_start(pw_module* module, uint32_t function) {
  if (function >= module->function_count) abort();
  return true;
}

// The callable game functions are the port's host's to keep; the reader only asks for them first.
void pw_make_callable() {}

// The guest symbol table the game's rule for imports asks: a leading "g" names game data, "f" a
// game function and "x" a runtime routine rule modules may not call.
port_rules_symbol_kind port_rules_symbol_named(const char* name) {
  switch (name[0]) {
    case 'g': return port_rules_data_symbol;
    case 'f': return port_rules_game_function;
    case 'x': return port_rules_runtime_function;
    default: return port_rules_no_symbol;
  }
}
