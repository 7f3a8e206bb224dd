// Environment imports: the module sees only the host's PORT_ variables, in the environment's order.
#include <string.h>

#include "host/guest_memory.h"
#include "host/imports.h"

extern char** environ;

static bool host_is_port_variable(const char* entry) { return strncmp(entry, "PORT_", 5) == 0; }

// Gives the sizes port_host_environ_get needs: the number of entries and their bytes with
// terminators, so PORT_A=1 alone gives 1 and 9. Both apply the same filter and must stay in step.
HOST_IMPORT(port_host_environ_sizes_get)(Z_env_instance_t*, uint32_t count_addr, uint32_t size_addr) -> uint32_t {
  uint32_t count = 0, size = 0;
  for (char** e = environ; e && *e; e++) {
    if (!host_is_port_variable(*e)) continue;
    count++;
    size += static_cast<uint32_t>(strlen(*e) + 1);
  }
  host_guest_store32(count_addr, count);
  host_guest_store32(size_addr, size);
  return 0;
}

HOST_IMPORT(port_host_environ_get)(Z_env_instance_t*, uint32_t array, uint32_t buffer) -> uint32_t {
  for (char** e = environ; e && *e; e++) {
    if (!host_is_port_variable(*e)) continue;
    size_t n = strlen(*e) + 1;
    // The array receives module addresses, four bytes each, and no closing null entry is written.
    host_guest_store32(array, buffer);
    memcpy(host_guest_ptr(buffer, n), *e, n);
    array += 4;
    buffer += static_cast<uint32_t>(n);
  }
  return 0;
}
