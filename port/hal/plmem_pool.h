// The relocatable pool: blocks of one caller-given region reached by handle (entry + 1), released
// in place and slid together by a compaction.
#pragma once
#include <stdint.h>

#include "port/records/fl_memory.h"

extern "C" {
int32_t plmemInit(PLMEM_WORK* pool, PLMEM_BLOCK* table, int32_t count, uint32_t base, uint32_t size,
                  uint32_t alignment, int32_t direction);
uint32_t plmemRegisterAlign(PLMEM_WORK* pool, uint32_t size, uint32_t alignment);
int32_t plmemRelease(PLMEM_WORK* pool, uint32_t handle);
uint32_t plmemRetrieve(PLMEM_WORK* pool, uint32_t handle);
uint32_t plmemTemporaryUse(PLMEM_WORK* pool, uint32_t size);
uint32_t plmemCompact(PLMEM_WORK* pool);
void plMemmove(void* dst, const void* src, int32_t count);
}
