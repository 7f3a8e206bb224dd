// The port memory pool: one block of the module's C heap from which the graphics library carves
// its work areas from both ends. Blocks are never freed one by one; a mark saves a cursor and its
// release gives back everything taken from that end since.
#pragma once
#include <stdint.h>

// The pool record. Free space is [low, high).
struct port_mem_arena_record {
  uint32_t raw;    // the C heap block, 0 before creation
  uint32_t begin;  // raw rounded up to 64
  uint32_t end;    // begin + size rounded down to 64
  uint32_t low;    // next free byte from the bottom
  uint32_t high;   // end of the free space at the top
  uint8_t ready;
  uint32_t handles_peak;  // kept by the system-memory handles: highest handle handed out + 1
};

extern "C" port_mem_arena_record port_mem_arena;

// The graphics library's pool size; the raw request is 64 bytes more so that begin can be aligned.
constexpr uint32_t port_mem_default_size = 0x1700000;

// A saved cursor: +0 position, +4 side (0 the low cursor, any other value the high one).
struct port_mem_mark {
  uint32_t position;
  uint32_t side;
};
static_assert(sizeof(port_mem_mark) == 8);

extern "C" {

// Creates (or re-creates, dropping the old block) the pool with size usable bytes; returns the
// high base. A refused heap request is a fatal stop.
uint32_t port_mem_init(uint32_t size);
// A block of size rounded up to 64, from the top when from_top is not 0; 0 when it does not fit
// or size is 0x80000000 or more, and before the pool is set up.
uint32_t port_mem_alloc(uint32_t size, uint32_t from_top);
// {low cursor, 0}.
void port_mem_mark_take(port_mem_mark* mark);
// Puts the cursor of the mark's side back to its position.
void port_mem_mark_release(const port_mem_mark* mark);
uint32_t port_mem_handles_peak();
// The C heap's release as a function-table entry (the game's plfree hook).
void port_free_entry(uint32_t address);

// The game's allocation hooks, function-table slots its model loader calls through: plmalloc
// (size) -> module address, plfree (address). 0 until set.
extern uint32_t plmalloc;
extern uint32_t plfree;
// Sets both hooks, once at the graphics start: plmalloc to the pool's allocation from the bottom
// (flAllocMemory), plfree to the C heap's release. Pool blocks must never reach plfree.
void port_mem_set_hooks();

}  // extern "C"
