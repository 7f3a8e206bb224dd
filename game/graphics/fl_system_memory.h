// System-memory handles: small integers naming zero-filled blocks of the module heap.
#pragma once
#include <stdint.h>

constexpr uint32_t fl_system_memory_handles = 0x3000;  // cells; handles are 1..0x2FFF

struct FL_MEMORY_HANDLES {
  uint32_t cell[fl_system_memory_handles];  // module address of each handle's block, 0 = free
  int32_t live;                             // handles currently allocated
};

extern "C" {
extern FL_MEMORY_HANDLES flps2_memory_handles;

// Never returns 0: running out of handles or memory is a fatal stop.
uint32_t flPS2GetSystemMemoryHandle(int32_t size);
int32_t flPS2ReleaseSystemMemory(uint32_t handle);
}
