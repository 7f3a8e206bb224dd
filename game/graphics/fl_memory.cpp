// The arena front, the frame memory system, the relocatable pool and its mfl instance, copies,
// fills, the report buffer, upper-casing and the game's own clock readers.
#include "game/graphics/fl_memory.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/clocks.h"

namespace {

// Rounds up or down to a power-of-two alignment; 0 counts as 1.
uint32_t align_up(uint32_t v, uint32_t a) {
  uint32_t m = a ? a - 1 : 0;
  return (v + m) & ~m;
}

uint32_t arena_alloc(int32_t size, uint32_t from_top) {
  if (size < 0) return 0;
  return port_mem_alloc(static_cast<uint32_t>(size), from_top);
}

}  // namespace

extern "C" {

// ---- Arena: the port memory pool seen from both ends ----

uint32_t flAllocMemory(int32_t size) { return arena_alloc(size, 0); }

uint32_t flAllocMemoryS(int32_t size) { return arena_alloc(size, 1); }

int32_t flGetFrame(MEM_FRAME* mark) {
  port_mem_mark_take(mark);
  return 1;
}

// The pool keeps a mark from moving a cursor outside the free space, so a stale mark cannot make
// later blocks overlap.
int32_t flReleaseFrame(const MEM_FRAME* mark) {
  port_mem_mark_release(mark);
  return 0;
}

int32_t flCompact() { return 0; }

// ---- Frame memory system ----

int32_t fmsInitialize(FMS_WORK* work, uint32_t base, uint32_t size, uint32_t alignment) {
  work->base = base;
  work->alignment = alignment;
  work->begin = work->low = align_up(base, alignment);
  work->end = work->high = work->begin + align_up(size, alignment);
  return 1;
}

// Sizes are compared without wrapping: a huge (negative) size fails instead of moving a cursor
// past the other.
uint32_t fmsAllocMemory(FMS_WORK* work, uint32_t size, int32_t from_top) {
  uint64_t m = work->alignment ? work->alignment - 1 : 0;
  uint64_t n = (uint64_t{size} + m) & ~m;
  if (work->low + n > work->high) return 0;
  if (from_top) {
    work->high -= static_cast<uint32_t>(n);
    return work->high;
  }
  uint32_t block = work->low;
  work->low += static_cast<uint32_t>(n);
  return block;
}

int32_t fmsGetFrame(FMS_WORK* work, int32_t side, MEM_FRAME* mark) {
  mark->position = side ? work->high : work->low;
  mark->side = static_cast<uint32_t>(side);
  return 1;
}

// As with the arena, a mark only moves its cursor within the free space's bounds.
int32_t fmsReleaseFrame(FMS_WORK* work, const MEM_FRAME* mark) {
  uint32_t p = mark->position;
  if (mark->side == 0) {
    if (p >= work->begin && p <= work->high) work->low = p;
  } else {
    if (p >= work->low && p <= work->end) work->high = p;
  }
  return 0;
}

// ---- Relocatable pool ----
// The pool's own operations are the graphics layer's (port/hal/plmem_pool.cpp); the default
// alignment and the free-space query are the library's.

uint32_t plmemRegister(PLMEM_WORK* pool, uint32_t size) { return plmemRegisterAlign(pool, size, pool->alignment); }

int32_t plmemGetFreeSpace(PLMEM_WORK* pool) {
  if (pool->direction) return static_cast<int32_t>(pool->origin + pool->data_size - pool->cursor);
  return static_cast<int32_t>(pool->cursor + pool->data_size - pool->origin);
}

// ---- The mfl instance: one fixed upward pool ----

int32_t mflInit(uint32_t base, uint32_t size, uint32_t alignment) {
  plmemInit(&sysmemmgr, sysmemblock, fl_mfl_blocks, base, size, alignment, 1);
  return 0;
}

uint32_t mflRegister(uint32_t size) { return plmemRegister(&sysmemmgr, size); }

uint32_t mflRetrieve(uint32_t handle) {
  if (handle == 0 || handle - 1 >= static_cast<uint32_t>(sysmemmgr.count > 0 ? sysmemmgr.count : 0)) return 0;
  return sysmemblock[handle - 1].address;
}

int32_t mflRelease(uint32_t handle) {
  plmemRelease(&sysmemmgr, handle);
  return 0;
}

int32_t mflTemporaryUse(uint32_t size) {
  plmemTemporaryUse(&sysmemmgr, size);
  return 0;
}

int32_t mflCompact() {
  plmemCompact(&sysmemmgr);
  return 0;
}

// ---- Copies, fills, report ----

void* flMemcpy(void* dst, const void* src, uint32_t count) {
  if (count) memcpy(dst, src, count);
  return dst;
}

void* flMemset(void* dst, int32_t value, uint32_t count) {
  if (count) memset(dst, value & 0xFF, count);
  return dst;
}

// A forward byte loop on purpose: an overlapping copy upward repeats the source pattern.
void plMemcpy(void* dst, const void* src, int32_t count) {
  volatile uint8_t* d = static_cast<uint8_t*>(dst);
  const volatile uint8_t* s = static_cast<const uint8_t*>(src);
  for (int32_t i = 0; i < count; i++) d[i] = s[i];
}

void plMemset(void* dst, int32_t value, int32_t count) {
  if (count > 0) memset(dst, value & 0xFF, static_cast<uint32_t>(count));
}

int32_t plReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(reinterpret_cast<char*>(plReportMessage), fl_report_size, format, args);
  va_end(args);
  return 1;
}

// ---- Identity and text ----

int32_t flMISCGetSerialID(char* out) {
  memcpy(out, "P2", 3);
  return 0;
}

int32_t flMISCGetSerialID__matched(char* out) { return flMISCGetSerialID(out); }

int32_t ToUpper(int32_t c) {
  int32_t low = c & 0xFF;
  return low >= 'a' && low <= 'z' ? low - 32 : c;
}

char* strupr(char* s) {
  for (char* p = s; *p; p++)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p & ~0x20);
  return s;
}

// ---- The game's clock readers ----

int32_t flMISCGetDate__matched(uint8_t* record) {
  memset(record, 0, 8);
  uint8_t clock[8];
  sceCdReadClock(clock);
  auto from_bcd = [](uint8_t v) { return static_cast<int32_t>((v >> 4) * 10 + (v & 0xF)); };
  int32_t year = 2000 + from_bcd(clock[7]);
  int32_t month = from_bcd(clock[6]);
  int32_t day = from_bcd(clock[5]);
  uint16_t y16 = static_cast<uint16_t>(year);
  memcpy(record, &y16, 2);
  record[2] = static_cast<uint8_t>(month);
  record[3] = static_cast<uint8_t>(day);
  record[4] = static_cast<uint8_t>(from_bcd(clock[3]));
  record[5] = static_cast<uint8_t>(from_bcd(clock[2]));
  record[6] = static_cast<uint8_t>(from_bcd(clock[1]));
  // Day of the week, 0 = Sunday (Sakamoto's method); a month outside 1-12 counts as January.
  static const int32_t month_offset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int32_t m = month >= 1 && month <= 12 ? month : 1;
  int32_t y = m < 3 ? year - 1 : year;
  record[7] = static_cast<uint8_t>((y + y / 4 - y / 100 + y / 400 + month_offset[m - 1] + day) % 7);
  return 0;
}

uint32_t flMISCGetMicroSecond__matched() { return acr_timer; }

int32_t flMISCGetTimeOfDay__matched(uint32_t* record) {
  record[0] = acr_timer;
  record[1] = acr_timer;
  return 0;
}

}  // extern "C"
