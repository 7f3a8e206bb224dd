// The graphics library's memory: the arena front (both ends of the port memory pool), the frame
// memory system over a caller's block, the relocatable pool reached by handle with its fixed mfl
// instance, copies and fills, the report buffer, upper-casing and the game's own clock readers.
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

constexpr int32_t fl_mfl_blocks = 0x3000;
constexpr uint32_t fl_report_size = 2048;

extern "C" {

int32_t flInitialize();

uint32_t flAllocMemory(int32_t size);
uint32_t flAllocMemoryS(int32_t size);
int32_t flGetFrame(MEM_FRAME* mark);
int32_t flReleaseFrame(const MEM_FRAME* mark);
int32_t flCompact();

int32_t fmsInitialize(FMS_WORK* work, uint32_t base, uint32_t size, uint32_t alignment);
uint32_t fmsAllocMemory(FMS_WORK* work, uint32_t size, int32_t from_top);
int32_t fmsGetFrame(FMS_WORK* work, int32_t side, MEM_FRAME* mark);
int32_t fmsReleaseFrame(FMS_WORK* work, const MEM_FRAME* mark);

int32_t plmemInit(PLMEM_WORK* pool, PLMEM_BLOCK* table, int32_t count, uint32_t base, uint32_t size,
                  uint32_t alignment, int32_t direction);
uint32_t plmemRegisterAlign(PLMEM_WORK* pool, uint32_t size, uint32_t alignment);
uint32_t plmemRegister(PLMEM_WORK* pool, uint32_t size);
int32_t plmemRelease(PLMEM_WORK* pool, uint32_t handle);
uint32_t plmemRetrieve(PLMEM_WORK* pool, uint32_t handle);
uint32_t plmemTemporaryUse(PLMEM_WORK* pool, uint32_t size);
uint32_t plmemCompact(PLMEM_WORK* pool);
int32_t plmemGetFreeSpace(PLMEM_WORK* pool);
void plMemmove(void* dst, const void* src, int32_t count);

int32_t mflInit(uint32_t base, uint32_t size, uint32_t alignment);
uint32_t mflRegister(uint32_t size);
uint32_t mflRetrieve(uint32_t handle);
int32_t mflRelease(uint32_t handle);
int32_t mflTemporaryUse(uint32_t size);
int32_t mflCompact();

void* flMemcpy(void* dst, const void* src, uint32_t count);
void* flMemset(void* dst, int32_t value, uint32_t count);
void plMemcpy(void* dst, const void* src, int32_t count);
void plMemset(void* dst, int32_t value, int32_t count);
int32_t plReport(const char* format, ...);

int32_t flMISCGetSerialID(char* out);
int32_t flMISCGetSerialID__matched(char* out);
int32_t ToUpper(int32_t c);
char* strupr(char* s);

// The game's own clock readers; the port's replacements answer the game instead.
int32_t flMISCGetDate__matched(uint8_t* record);
uint32_t flMISCGetMicroSecond__matched();
int32_t flMISCGetTimeOfDay__matched(uint32_t* record);

}  // extern "C"
