#include "port/runtime/port_pool.h"

#include <stdio.h>
#include <stdlib.h>

#include "port/host_imports.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/run_places.h"
#include "port/runtime/slot_call.h"

port_mem_arena_record port_mem_arena;
uint32_t plmalloc;
uint32_t plfree;

namespace {

uint32_t address_of(void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

extern "C" {

uint32_t port_mem_init(uint32_t size) {
  if (port_mem_arena.raw) free(reinterpret_cast<void*>(static_cast<uintptr_t>(port_mem_arena.raw)));
  port_mem_arena = {0, 0, 0, 0, 0, 0, port_mem_arena.handles_peak};
  uint64_t request = static_cast<uint64_t>(size) + 64;
  void* raw = request <= 0xFFFFFFFFu ? malloc(static_cast<size_t>(request)) : nullptr;
  if (!raw) {
    fprintf(stderr, "port_mem_init: cannot allocate %llu bytes\n", static_cast<unsigned long long>(request));
    fflush(stdout);
    port_host_abort();
  }
  port_mem_arena.raw = address_of(raw);
  port_mem_arena.begin = port_mem_arena.low = (port_mem_arena.raw + 63) & ~63u;
  port_mem_arena.end = port_mem_arena.high = (port_mem_arena.begin + size) & ~63u;
  port_mem_arena.ready = 1;
  return port_mem_arena.end;
}

// Nothing sets the pool up but the graphics library's start: a lazy set-up here would let a
// cleared ready flag set it up again under live blocks from any allocation.
uint32_t port_mem_alloc(uint32_t size, uint32_t from_top) {
  if (!port_mem_arena.ready || size >= 0x80000000u) return 0;
  uint32_t n = (size + 63) & ~63u;
  if (static_cast<uint64_t>(port_mem_arena.low) + n > port_mem_arena.high) return 0;
  if (from_top) {
    port_mem_arena.high -= n;
    return port_mem_arena.high;
  }
  uint32_t block = port_mem_arena.low;
  port_mem_arena.low += n;
  return block;
}

void port_mem_mark_take(port_mem_mark* mark) {
  mark->position = port_mem_arena.low;
  mark->side = 0;
}

// A mark can only move a cursor within the pool and never past the other cursor: a stale or
// foreign record would otherwise make later blocks overlap each other or lie outside the pool.
void port_mem_mark_release(const port_mem_mark* mark) {
  uint32_t p = mark->position;
  if (mark->side == 0) {
    if (p >= port_mem_arena.begin && p <= port_mem_arena.high) port_mem_arena.low = p;
  } else {
    if (p >= port_mem_arena.low && p <= port_mem_arena.end) port_mem_arena.high = p;
  }
}

uint32_t port_mem_handles_peak() { return port_mem_arena.handles_peak; }

void port_free_entry(uint32_t address) {
  if (port_host_place_due(port_place_free_entry)) free(reinterpret_cast<void*>(static_cast<uintptr_t>(address)));
}

void port_mem_set_hooks() {
  plmalloc = port_slot_of(&flAllocMemory);
  plfree = port_slot_of(&port_free_entry);
}

}  // extern "C"
