/*
 * Hands out heap blocks under small integer handles, with the table cell holding the block's
 * address and 0 marking a free cell. Taking a handle fills the lowest free cell, and releasing it
 * frees the block and empties the cell for reuse.
 */
#include "game/graphics/fl_system_memory.h"

#include <stdio.h>
#include <stdlib.h>

#include "port/runtime/port_pool.h"

extern "C" {

FL_MEMORY_HANDLES flps2_memory_handles;

uint32_t flPS2GetSystemMemoryHandle(int32_t size) {
  // Cell 0 is skipped so that 0 can mean no handle.
  uint32_t handle = 1;
  while (handle < fl_system_memory_handles && flps2_memory_handles.cell[handle] != 0) handle++;
  // A zero or negative size still gets one byte.
  void* block = handle < fl_system_memory_handles ? calloc(size > 1 ? static_cast<uint32_t>(size) : 1u, 1) : nullptr;
  if (!block) {
    fprintf(stderr, "flPS2GetSystemMemoryHandle: out of handles/memory (size %d)\n", size);
    abort();
  }
  flps2_memory_handles.cell[handle] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
  flps2_memory_handles.live++;
  // The run-end report reads the highest handle handed out, plus one.
  if (handle + 1 > port_mem_arena.handles_peak) port_mem_arena.handles_peak = handle + 1;
  return handle;
}

int32_t flPS2ReleaseSystemMemory(uint32_t handle) {
  // A second release finds the cell empty and returns 0 without freeing again.
  if (handle < 1 || handle >= fl_system_memory_handles || flps2_memory_handles.cell[handle] == 0) return 0;
  free(reinterpret_cast<void*>(static_cast<uintptr_t>(flps2_memory_handles.cell[handle])));
  flps2_memory_handles.cell[handle] = 0;
  flps2_memory_handles.live--;
  return 1;
}

}  // extern "C"
