// Process imports: exits, aborts, the stack-overflow stop, heap growth, and the copy of the whole
// memory that a refused gameplay pack's rule module is undone from.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "host/fatal.h"
#include "host/guest_binding.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/rules_record.h"

void host_proc_exit(int32_t code) {
  const char* dump = getenv("PORT_BOOT_MEMDUMP");
  if (dump) {
    FILE* f = fopen(dump, "wb");
    uint64_t size = host_guest_size();
    bool ok = f && fwrite(host_guest_base(), 1, size, f) == size;
    if (f && fclose(f) != 0) ok = false;
    if (!ok) {
      perror("[host] memory dump");
      exit(134);
    }
  }
  exit(code);
}

namespace {

// A game function that ends the run while a pack's load runs refuses the pack instead.
void host_guarded_exit(uint32_t code) {
  char what[48];
  snprintf(what, sizeof what, "exit with code %d", static_cast<int32_t>(code));
  host_guarded_stop(what);
}

}  // namespace

HOST_IMPORT(port_host_proc_exit)(Z_env_instance_t*, uint32_t code) -> void {
  host_guarded_exit(code);
  host_proc_exit(static_cast<int32_t>(code));
}

HOST_IMPORT(port_host_exit)(Z_env_instance_t*, uint32_t code) -> void {
  host_guarded_exit(code);
  vexa_guest_run_exit_handlers();
  host_proc_exit(static_cast<int32_t>(code));
}

HOST_IMPORT(port_host_abort)(Z_env_instance_t*) -> void {
  // During a pack's load the abort (the game's allocator on a heap that start code damaged, the
  // engine's own stop) refuses the pack instead.
  host_guarded_stop("abort in a game function");
  fprintf(stderr, "[host] guest called abort()\n");
  // Rule code's own stops print their line before aborting; a game function that aborts while
  // rule code called it is named here. Either way the report says which pack stopped the run.
  host_rules_fatal("abort", "abort in a game function", "guest called abort()", 134);
}

namespace {

// Kept outside the module's memory, where no rule code reaches it.
std::vector<uint8_t> host_memory_copy;
bool host_memory_copied;

}  // namespace

host_guest_view host_memory_saved() {
  if (!host_memory_copied) return {nullptr, 0};
  return {host_memory_copy.data(), host_memory_copy.size()};
}

HOST_IMPORT(port_host_memory_save)(Z_env_instance_t*) -> uint32_t {
  host_guest_view view = host_guest_memory();
  try {
    host_memory_copy.assign(view.base, view.base + view.size);
  } catch (const std::bad_alloc&) {
    host_memory_copy = {};
    host_memory_copied = false;
    return 0;
  }
  host_memory_copied = true;
  return 1;
}

HOST_IMPORT(port_host_memory_restore)(Z_env_instance_t*, uint32_t keep, uint32_t keep_size) -> void {
  if (!host_memory_copied) return;
  host_guest_view view = host_guest_memory();
  uint64_t saved = host_memory_copy.size();
  uint64_t from = std::min<uint64_t>(keep, saved);
  uint64_t to = std::min<uint64_t>(static_cast<uint64_t>(keep) + keep_size, saved);
  memcpy(view.base, host_memory_copy.data(), from);
  memcpy(view.base + to, host_memory_copy.data() + to, saved - to);
  // Pages the load grew the memory by hold nothing, as when they were grown.
  if (view.size > saved) memset(view.base + saved, 0, view.size - saved);
  host_memory_copy = {};
  host_memory_copied = false;
}

HOST_IMPORT(port_host_memory_drop)(Z_env_instance_t*) -> void {
  host_memory_copy = {};
  host_memory_copied = false;
}

HOST_IMPORT(port_host_stack_overflow)(Z_env_instance_t*, uint32_t sp) -> void {
  char message[64];
  snprintf(message, sizeof message, "guest stack overflow (stack pointer 0x%x)", sp);
  host_guarded_stop(message);
  fprintf(stderr, "[host] %s\n", message);
  // Rule code that took the stack (a hook's call of a game function) is named.
  host_rules_fatal("stack-overflow", message, message, 134);
}

HOST_IMPORT(port_host_resize_heap)(Z_env_instance_t*, uint32_t request) -> uint32_t {
  const uint64_t limit = 0x80000000ull;
  if (request > limit) return 0;
  const double factors[] = {1.2, 1.1, 1.05};
  for (double factor : factors) {
    uint64_t current = host_guest_size();
    uint64_t grown = static_cast<uint64_t>(static_cast<double>(current) * factor);
    uint64_t target = std::min<uint64_t>(grown, static_cast<uint64_t>(request) + 100663296ull);
    uint64_t size = std::max<uint64_t>(request, target);
    size = std::min<uint64_t>((size + 65535) / 65536 * 65536, limit);
    if (size <= current) return 1;
    if (host_memory_grow(static_cast<uint32_t>((size - current) / 65536))) return 1;
  }
  return 0;
}
