// The system-memory handle table: small integers naming zero-filled blocks of the module heap.
#pragma once
#include <stdint.h>

constexpr uint32_t fl_system_memory_handles = 0x3000;  // cells; handles are 1..0x2FFF

struct FL_MEMORY_HANDLES {
  uint32_t cell[fl_system_memory_handles];  // module address of each handle's block, 0 = free
  int32_t live;                             // handles currently allocated
};
