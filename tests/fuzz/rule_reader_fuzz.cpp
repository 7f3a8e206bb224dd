// libFuzzer target for the rule-module reader, built natively over the same sources with the stub
// host callbacks of rule_host_stub.h. Any bytes: no crash, a refusal has exactly its one message
// and an accepted module none; every block the reader took from the heap is freed again (the leak
// checker sees the rest).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_reader_steps.h"
#include "tests/fuzz/rule_host_stub.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  pw_host host = rule_host_stub_reset();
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
