// The software frame hand-over from the module. The window that shows it is not part of this
// build yet: a frame is checked against module memory and dropped.
#include <cstdint>

#include "host/guest_memory.h"
#include "host/imports.h"

HOST_IMPORT(port_host_present)(Z_env_instance_t*, uint32_t address, uint32_t width, uint32_t height) -> void {
  if (width > 4096 || height > 4096) return;
  uint64_t size = static_cast<uint64_t>(width) * height * 4;
  // A frame outside memory is ignored without a word, as is an empty one.
  if (size == 0 || address + size > host_guest_size()) return;
}
