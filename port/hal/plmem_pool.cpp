// The relocatable pool: blocks of one caller-given region registered in a table of entries,
// reached by handle (entry + 1), released in place and slid together by a compaction.
//
// The layout keeps everything inside the caller's region: the usable area runs from the aligned
// base to the region's far end, so rounding the base never pushes blocks or temporary areas past
// it, and room tests are done in 64 bits so that no size wraps round into "fits".
#include <string.h>

#include "data_symbols.h"
#include "port/hal/plmem_pool.h"

namespace {

// Rounding to an alignment (0 counts as 1). Clearing the mask bits keeps the result within
// [v, v + mask] (up) or [v - mask, v] (down) even for an alignment that is not a power of two.
uint32_t round_up(uint32_t v, uint32_t a) {
  uint32_t m = a ? a - 1 : 0;
  return (v + m) & ~m;
}

uint32_t round_down(uint32_t v, uint32_t a) {
  uint32_t m = a ? a - 1 : 0;
  return v & ~m;
}

// The compaction's work area holds one u16 per live entry, so only the first 65,536 entries are
// ever handed out.
constexpr int32_t indexable_entries = 65536;

int32_t entries_of(const PLMEM_WORK* pool) {
  int32_t n = pool->count;
  if (n < 0) return 0;
  return n < indexable_entries ? n : indexable_entries;
}

// Free bytes between the current end and the far end of the usable area.
int64_t free_room(const PLMEM_WORK* pool) {
  int64_t usable = static_cast<int32_t>(pool->data_size);
  if (pool->direction) return int64_t{pool->origin} + usable - pool->cursor;
  return int64_t{pool->cursor} - (int64_t{pool->origin} - usable);
}

// Heap sort of the live entries by address: ascending for an upward pool, descending downward.
void sort_index(const PLMEM_WORK* pool, uint16_t* index, int32_t n) {
  bool up = pool->direction != 0;
  auto before = [&](uint16_t a, uint16_t b) {
    uint32_t x = pool->table[a].address, y = pool->table[b].address;
    return up ? x < y : x > y;
  };
  auto sift = [&](int32_t root, int32_t end) {
    for (;;) {
      int32_t child = 2 * root + 1;
      if (child >= end) return;
      if (child + 1 < end && before(index[child], index[child + 1])) child++;
      if (!before(index[root], index[child])) return;
      uint16_t t = index[root];
      index[root] = index[child];
      index[child] = t;
      root = child;
    }
  };
  for (int32_t i = n / 2 - 1; i >= 0; i--) sift(i, n);
  for (int32_t end = n - 1; end > 0; end--) {
    uint16_t t = index[0];
    index[0] = index[end];
    index[end] = t;
    sift(0, end);
  }
}

}  // namespace

extern "C" {

int32_t plmemInit(PLMEM_WORK* pool, PLMEM_BLOCK* table, int32_t count, uint32_t base, uint32_t size,
                  uint32_t alignment, int32_t direction) {
  uint32_t n = count > 0 ? static_cast<uint32_t>(count) : 0;
  if (n) memset(table, 0, n * sizeof(PLMEM_BLOCK));
  uint64_t index_bytes = 2ull * n;
  uint64_t end = uint64_t{base} + size;
  pool->count = count;
  pool->table = table;
  pool->direction = direction;
  pool->alignment = alignment;
  pool->registered = 0;
  int64_t origin, usable;
  if (direction) {
    uint64_t start = uint64_t{base} + index_bytes;
    origin = start > 0xFFFFFFFFu ? int64_t{0xFFFFFFFF} : round_up(static_cast<uint32_t>(start), alignment);
    if (origin < static_cast<int64_t>(start)) origin = 0xFFFFFFFF;  // rounding wrapped past the top
    usable = static_cast<int64_t>(end) - origin;
  } else {
    int64_t top = static_cast<int64_t>(end) - static_cast<int64_t>(index_bytes);
    origin = top < 0 ? 0 : round_down(static_cast<uint32_t>(top > 0xFFFFFFFF ? 0xFFFFFFFF : top), alignment);
    usable = origin - static_cast<int64_t>(base);
  }
  if (usable < 0) usable = 0;
  if (usable > 0x7FFFFFFF) usable = 0x7FFFFFFF;
  pool->data_size = static_cast<uint32_t>(usable);
  pool->origin = pool->cursor = static_cast<uint32_t>(origin);
  return 0;
}

uint32_t plmemRegisterAlign(PLMEM_WORK* pool, uint32_t size, uint32_t alignment) {
  int64_t cursor = pool->cursor, origin = pool->origin, usable = static_cast<int32_t>(pool->data_size);
  if (pool->direction) {
    if (cursor + size + alignment >= origin + usable) return 0;
  } else {
    if (cursor - size - alignment <= origin - usable) return 0;
  }
  int32_t n = entries_of(pool);
  for (int32_t i = 0; i < n; i++) {
    PLMEM_BLOCK& b = pool->table[i];
    if (b.size != 0) continue;
    b.size = size;
    b.alignment = pool->alignment;
    b.reserved = 0;
    if (pool->direction) {
      b.address = round_up(pool->cursor, alignment);
      pool->cursor = b.address + size;
    } else {
      b.address = round_down(pool->cursor - size, alignment);
      pool->cursor = b.address;
    }
    pool->registered += size;
    return static_cast<uint32_t>(i + 1);
  }
  return 0;
}

int32_t plmemRelease(PLMEM_WORK* pool, uint32_t handle) {
  if (handle < 1 || pool->count <= 0 || handle > static_cast<uint32_t>(pool->count)) return 0;
  PLMEM_BLOCK& b = pool->table[handle - 1];
  if (b.size == 0) return 0;
  pool->registered -= b.size;
  b.size = 0;
  b.address = 0;
  return 1;
}

uint32_t plmemRetrieve(PLMEM_WORK* pool, uint32_t handle) {
  if (handle == 0 || pool->count <= 0 || handle > static_cast<uint32_t>(pool->count)) return 0;
  const PLMEM_BLOCK& b = pool->table[handle - 1];
  return b.size ? b.address : 0;
}

uint32_t plmemTemporaryUse(PLMEM_WORK* pool, uint32_t size) {
  uint64_t m = pool->alignment ? pool->alignment - 1 : 0;
  int64_t g = static_cast<int64_t>((uint64_t{size} + m) & ~m);
  if (free_room(pool) < g) {
    plmemCompact(pool);
    if (free_room(pool) < g) return 0;
  }
  int64_t usable = static_cast<int32_t>(pool->data_size);
  if (pool->direction) return static_cast<uint32_t>(int64_t{pool->origin} + usable - g);
  return static_cast<uint32_t>(int64_t{pool->origin} - usable);
}

// Live blocks, ordered by address away from the base, slide toward it, each to the next place
// rounded to the alignment it keeps. A block registered with a finer alignment than the pool's
// may lie off that grid; rounding would then push it further out than it was, so it stays where
// it is instead, and nothing ever moves away from the base.
uint32_t plmemCompact(PLMEM_WORK* pool) {
  int32_t n = entries_of(pool);
  bool up = pool->direction != 0;
  uint16_t* index = reinterpret_cast<uint16_t*>(
      static_cast<uintptr_t>(up ? pool->origin - 2u * static_cast<uint32_t>(n) : pool->origin));
  int32_t live = 0;
  for (int32_t i = 0; i < n; i++)
    if (pool->table[i].size != 0) index[live++] = static_cast<uint16_t>(i);
  sort_index(pool, index, live);
  uint32_t place = pool->origin;
  for (int32_t i = 0; i < live; i++) {
    PLMEM_BLOCK& b = pool->table[index[i]];
    uint32_t to;
    if (up) {
      to = round_up(place, b.alignment);
      if (to > b.address || to < place) to = b.address;
    } else {
      to = round_down(place - b.size, b.alignment);
      if (to < b.address || place - b.size > place) to = b.address;
    }
    if (to != b.address)
      plMemmove(reinterpret_cast<void*>(uintptr_t{to}), reinterpret_cast<void*>(uintptr_t{b.address}),
                static_cast<int32_t>(b.size));
    b.address = to;
    place = up ? to + b.size : to;
  }
  pool->cursor = place;
  return place;
}

void plMemmove(void* dst, const void* src, int32_t count) {
  if (count > 0) memmove(dst, src, static_cast<uint32_t>(count));
}

}  // extern "C"
