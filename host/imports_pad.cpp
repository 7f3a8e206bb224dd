// The module's pad and rumble imports.
#include "host/imports.h"
#include "host/input/input.h"

HOST_IMPORT(port_host_pad_read)(Z_env_instance_t*, uint32_t words) -> uint32_t { return host_pad_read(words); }

HOST_IMPORT(port_host_rumble)(Z_env_instance_t*, uint32_t port, uint32_t small_on, uint32_t large_level) -> void {
  host_rumble(port, small_on, large_level);
}
