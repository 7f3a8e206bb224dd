// Process imports: exits, aborts, the stack-overflow stop, heap growth, and the copy of the
// memory that a refused gameplay pack's rule module is undone from (host/memory_snapshot.cpp).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "host/fatal.h"
#include "host/gameplay_pack.h"
#include "host/guest_binding.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/guest_stop.h"
#include "host/imports.h"
#include "host/memory_snapshot.h"
#include "host/rules_record.h"

namespace {

// A game function that ends the run while a pack's load runs refuses the pack instead; anywhere
// else, a run that rule code took part in names the pack as it ends, and an error exit with a pack
// loaded is kept in its status and a report.
void host_guarded_exit(uint32_t code) {
  char what[48];
  snprintf(what, sizeof what, "exit with code %d", static_cast<int32_t>(code));
  host_guarded_stop(what);
  // The game's stop on the pack's bytes named the pack and its reason already.
  if (!host_gameplay_stop(nullptr, nullptr, nullptr)) host_rules_end_line(what);
  host_exit_record(static_cast<int32_t>(code));
}

}  // namespace

HOST_IMPORT(port_host_proc_exit)(Z_env_instance_t*, uint32_t code) -> void {
  host_guarded_exit(code);
  host_proc_exit(static_cast<int32_t>(code));
}

HOST_IMPORT(port_host_exit)(Z_env_instance_t*, uint32_t code) -> void {
  host_guarded_exit(code);
  host_guest_call_nested(vexa_guest_run_exit_handlers);
  host_proc_exit(static_cast<int32_t>(code));
}

HOST_IMPORT(port_host_abort)(Z_env_instance_t*) -> void {
  // During a pack's load the abort (the game's allocator on a heap that start code damaged, the
  // engine's own stop) refuses the pack instead. Rule code's own stops print their line before
  // aborting; a game function that aborts while rule code called it is named by the stop's line.
  host_guest_stopped({"abort", "guest called abort()", "abort in a game function", "guest called abort()", 134});
}

HOST_IMPORT(port_host_memory_save)(Z_env_instance_t*) -> uint32_t {
  host_guest_view view = host_guest_memory();
  return host_snapshot_take(view.base, view.size) ? 1 : 0;
}

HOST_IMPORT(port_host_memory_restore)(Z_env_instance_t*, uint32_t keep, uint32_t keep_size) -> void {
  host_guest_view view = host_guest_memory();
  host_snapshot_restore(view.base, view.size, keep, keep_size);
}

HOST_IMPORT(port_host_memory_drop)(Z_env_instance_t*) -> void { host_snapshot_release(); }

HOST_IMPORT(port_host_stack_overflow)(Z_env_instance_t*, uint32_t sp) -> void {
  char message[64];
  snprintf(message, sizeof message, "guest stack overflow (stack pointer 0x%x)", sp);
  // Rule code that took the stack (a hook's call of a game function) is named.
  host_guest_stopped({"stack-overflow", message, message, message, 134});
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
