// System-memory handles: small integers naming zero-filled blocks of the module heap.
#pragma once
#include <stdint.h>

#include "port/records/fl_system_memory.h"

extern "C" {
extern FL_MEMORY_HANDLES flps2_memory_handles;

// Never returns 0: running out of handles or memory is a fatal stop.
uint32_t flPS2GetSystemMemoryHandle(int32_t size);
int32_t flPS2ReleaseSystemMemory(uint32_t handle);
}
