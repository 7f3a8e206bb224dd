// The pad import before the host has keyboard and gamepad input: no input source, so the answer
// is "no input" and the module's record is not written.
#include "host/imports.h"

HOST_IMPORT(port_host_pad_read)(Z_env_instance_t*, uint32_t) -> uint32_t { return 0xFFFFFFFFu; }
