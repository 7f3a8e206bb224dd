// The graphics library's memory records: the saved arena cursor, the frame memory system over a
// caller's block and the relocatable pool with its block table.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/runtime/port_pool.h"

// A saved arena cursor: +0 position, +4 side (0 the low cursor, any other value the high one).
using MEM_FRAME = port_mem_mark;

// A frame memory system over a block its user gives: low cursor up from begin, high down from end.
struct FMS_WORK {
  uint32_t base;
  uint32_t begin;
  uint32_t end;
  uint32_t low;
  uint32_t high;
  uint32_t alignment;  // a power of two
};
static_assert(sizeof(FMS_WORK) == 24);
static_assert(offsetof(FMS_WORK, alignment) == 20);

// One block of a relocatable pool; handle = index + 1.
struct PLMEM_BLOCK {
  uint32_t address;  // moves when the pool is compacted
  uint32_t size;     // 0 = free entry
  uint32_t alignment;
  uint32_t reserved;
};
static_assert(sizeof(PLMEM_BLOCK) == 16);

struct PLMEM_WORK {
  int32_t count;       // entries of the block table
  uint32_t data_size;  // set-up size less the 2 x count bytes of the sort index
  PLMEM_BLOCK* table;
  int32_t direction;   // not 0: blocks laid upward from the low end; 0: downward from the high end
  uint32_t cursor;
  uint32_t origin;
  uint32_t alignment;
  uint32_t registered;  // bytes of the live blocks
};
static_assert(sizeof(PLMEM_WORK) == 32);
static_assert(offsetof(PLMEM_WORK, table) == 8);
static_assert(offsetof(PLMEM_WORK, direction) == 12);
static_assert(offsetof(PLMEM_WORK, cursor) == 16);
static_assert(offsetof(PLMEM_WORK, origin) == 20);
static_assert(offsetof(PLMEM_WORK, alignment) == 24);
static_assert(offsetof(PLMEM_WORK, registered) == 28);
