// libFuzzer target for the rule-module reader, built natively over the same sources with stub
// host callbacks: module memory is an arena of its own, allocations bump through it, every "env"
// function and every GOT entry named with a leading "g" resolve. Any bytes: no crash, a refusal
// has exactly its one message and an accepted module none; every block the reader took from the
// heap is freed again (the leak checker sees the rest).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_reader_steps.h"

namespace {

constexpr uint32_t arena_size = 1 << 20;
alignas(16) uint8_t arena[arena_size];
uint32_t arena_used;
int32_t bindings;

}  // namespace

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

int32_t pw_host_resolve_got(const pw_host*, const char*, const char* field, uint64_t* value) {
  if (field[0] != 'g') return field[0] == 'x' ? pw_denied : pw_unknown;
  *value = 16;
  return pw_bound;
}

bool pw_run_start(pw_module* module, uint32_t function) {
  if (function >= module->function_count) abort();
  return true;
}

// The callable functions are the port's host's; the reader only asks for them first.
void pw_make_callable() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  arena_used = 0;
  bindings = 0;
  pw_host host = {};
  host.memory_offset = reinterpret_cast<uintptr_t>(arena);
  char message[256];
  memset(message, 0x55, sizeof message);
  pw_module* m = pw_load(data, static_cast<uint32_t>(size), &host, 4096, message, sizeof message);
  size_t length = strnlen(message, sizeof message);
  if (length == sizeof message) abort();  // not terminated
  if ((m == nullptr) != (length > 0)) abort();
  if (m) {
    // What the interpreter will trust: every defined body's tables cover its code.
    for (uint32_t i = m->import_function_count; i < m->function_count; i++) {
      const pw_function& f = m->functions[i];
      if (!f.end_table || !f.else_table || f.code_end < f.code_start || f.type >= m->type_count) abort();
    }
    for (uint32_t i = 0; i < m->table_size; i++) {
      if (m->table[i] > m->function_count) abort();
    }
    uint32_t k = 0, index = 0;
    while (pw_export_name(m, k, &index)) {
      if (index >= m->function_count) abort();
      k++;
    }
  }
  pw_free(m);
  return 0;
}
