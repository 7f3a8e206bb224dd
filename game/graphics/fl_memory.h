// The graphics library's memory: the arena front (both ends of the port memory pool), the frame
// memory system over a caller's block, the relocatable pool reached by handle with its fixed mfl
// instance, copies and fills, the report buffer, upper-casing and the game's own clock readers.
#pragma once
#include <stdint.h>

#include "port/hal/plmem_pool.h"
#include "port/records/fl_memory.h"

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

uint32_t plmemRegister(PLMEM_WORK* pool, uint32_t size);
int32_t plmemGetFreeSpace(PLMEM_WORK* pool);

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
