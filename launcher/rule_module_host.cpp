#include "launcher/rule_module_host.h"

#include <stdio.h>
#include <string.h>
#include <sys/mman.h>

#include <algorithm>

#include "port/plugins/rule_binding.h"  // the stack the game gives a module
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_module_rules.h"
#include "port/plugins/rule_reader_steps.h"

namespace {

// The game's memory: its size at start, and the most it may grow to (the game module's link limits).
constexpr uint64_t game_memory_at_start = VEXA_INITIAL_MEMORY;
constexpr uint64_t game_memory_max = VEXA_MAX_MEMORY;

// The check running on this thread: where the next block goes. The module's own blocks (its data
// and stack) are placed past the memory the game starts with, as the game's heap grows for them.
thread_local uint64_t next_block;
thread_local int32_t next_binding;

}  // namespace

pw_module* read_rule_module(const uint8_t* bytes, uint32_t size, char* message, uint32_t message_size) {
  // Reserved, not filled: only the pages the module's data segments write are ever touched.
  void* memory =
      mmap(nullptr, game_memory_max, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) {
    snprintf(message, message_size, "%s", rule_module_no_memory);
    return nullptr;
  }
  next_block = game_memory_at_start;
  next_binding = 0;
  pw_host host = {};
  host.memory_offset = reinterpret_cast<uintptr_t>(memory);
  pw_module* module = pw_load(bytes, size, &host, port_rules_stack_size, message, message_size);
  // What the binding looks at next lies in the module's records, not in its memory.
  munmap(memory, game_memory_max);
  return module;
}

// The reader asks how large the memory is once the module's blocks are placed. The game answers
// with its memory as it is then, which its heap has grown to by the time a pack loads; the check
// answers with the most the game's memory can be, so that it never refuses a data segment the
// game could place: one past that, the game refuses too.
uint32_t pw_host_memory_size(const pw_host*) { return static_cast<uint32_t>(game_memory_max); }

// The game's allocation rules (port_rules_alloc): a zero-filled block of at least a byte, aligned
// to a power of two of at least 4, within the memory.
uint32_t pw_host_alloc(const pw_host*, uint32_t size, uint32_t align) {
  if (size == 0) size = 1;
  align = std::max<uint32_t>(align, 4);
  if ((align & (align - 1)) != 0) return 0;
  uint64_t at = (next_block + align - 1) / align * align;
  if (at + size > game_memory_max) return 0;
  next_block = at + size;
  return static_cast<uint32_t>(at);
}

// Whatever the game would bind a function import to; the check never calls it.
int32_t pw_host_resolve_env(const pw_host*, const char* module, const char* field, const pw_type*) {
  port_rules_offer offer = port_rules_function_offer(module, field);
  if (offer != port_rules_offered) return port_rules_host_refusal(offer);
  return next_binding++;
}

// The game's GOT entries hold the addresses its own linker gave; natively they are not known, and
// 0 is the answer that refuses nothing the game takes: a data segment placed by one lies inside
// the memory, an element offset by one lies below the table either way, and an element of one is
// a null entry.
int32_t pw_host_resolve_got(const pw_host*, const char* module, const char* field, uint64_t* value) {
  port_rules_offer offer = port_rules_got_offer(module, field);
  if (offer != port_rules_offered) return port_rules_host_refusal(offer);
  *value = 0;
  return pw_bound;
}

// The start code runs against the game's memory and functions: only the game can run it.
bool pw_run_start(pw_module*, uint32_t) { return true; }

// The game hands its callable functions to its host before a module loads; natively there are
// none to hand.
void pw_make_callable() {}

// The game's guest symbol table, natively: its names and kinds, which the build writes from the
// same registry as the module's own table.
port_rules_symbol_kind port_rules_symbol_named(const char* name) {
  const port_rules_offered_symbol* end = port_rules_offered_symbols + port_rules_offered_symbol_count;
  const port_rules_offered_symbol* s = std::lower_bound(
      port_rules_offered_symbols, end, name,
      [](const port_rules_offered_symbol& a, const char* b) { return strcmp(a.name, b) < 0; });
  return s != end && strcmp(s->name, name) == 0 ? s->kind : port_rules_no_symbol;
}
