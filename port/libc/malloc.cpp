// The C heap: a first-fit allocator over a break that starts at the stack's upper end and grows
// the module's memory through the host. Freed blocks are kept in address order and coalesced.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"

extern "C" char __heap_base[];

namespace {

struct block {
  uint32_t size;   // bytes including this header, a multiple of 16
  uint32_t free;
  block* next;     // next free block, address order (free blocks only)
  uint32_t pad;
};
static_assert(sizeof(block) == 16, "heap header is 16 bytes");

uintptr_t heap_break;
block* free_list;

bool heap_extend(uintptr_t new_break) {
  uintptr_t memory = static_cast<uintptr_t>(__builtin_wasm_memory_size(0)) * 65536u;
  if (new_break > memory && !port_host_resize_heap(static_cast<uint32_t>(new_break))) return false;
  return true;
}

block* heap_grow(uint32_t size) {
  if (!heap_break) heap_break = reinterpret_cast<uintptr_t>(__heap_base);
  uintptr_t start = heap_break;
  if (size > 0xFFFFFFFFu - start || !heap_extend(start + size)) return nullptr;
  heap_break = start + size;
  block* b = reinterpret_cast<block*>(start);
  b->size = size;
  b->free = 0;
  return b;
}

void free_insert(block* b) {
  b->free = 1;
  block** link = &free_list;
  while (*link && *link < b) link = &(*link)->next;
  b->next = *link;
  *link = b;
  // Merge with the following block, then with the preceding one.
  if (b->next && reinterpret_cast<uint8_t*>(b) + b->size == reinterpret_cast<uint8_t*>(b->next)) {
    b->size += b->next->size;
    b->next = b->next->next;
  }
  if (link != &free_list) {
    block* prev = reinterpret_cast<block*>(reinterpret_cast<uint8_t*>(link) - offsetof(block, next));
    if (reinterpret_cast<uint8_t*>(prev) + prev->size == reinterpret_cast<uint8_t*>(b)) {
      prev->size += b->size;
      prev->next = b->next;
    }
  }
}

}  // namespace

extern "C" {

void* malloc(size_t n) {
  if (n > 0x7FFFFFF0u) {
    errno = ENOMEM;
    return nullptr;
  }
  uint32_t size = static_cast<uint32_t>((n + sizeof(block) + 15) & ~static_cast<size_t>(15));
  for (block** link = &free_list; *link; link = &(*link)->next) {
    block* b = *link;
    if (b->size < size) continue;
    if (b->size - size >= 32) {
      block* rest = reinterpret_cast<block*>(reinterpret_cast<uint8_t*>(b) + size);
      rest->size = b->size - size;
      rest->free = 1;
      rest->next = b->next;
      *link = rest;
      b->size = size;
    } else {
      *link = b->next;
    }
    b->free = 0;
    return b + 1;
  }
  block* b = heap_grow(size);
  if (!b) {
    errno = ENOMEM;
    return nullptr;
  }
  return b + 1;
}

void free(void* p) {
  if (p) free_insert(static_cast<block*>(p) - 1);
}

void* calloc(size_t count, size_t size) {
  if (size && count > 0xFFFFFFFFu / size) {
    errno = ENOMEM;
    return nullptr;
  }
  void* p = malloc(count * size);
  if (p) memset(p, 0, count * size);
  return p;
}

// Aligned blocks: a larger block whose front part, up to the aligned start, goes back to the free
// list, so free() works on the result like on any other.
void* memalign(size_t alignment, size_t n) {
  if (!alignment || (alignment & (alignment - 1))) {
    errno = EINVAL;
    return nullptr;
  }
  if (alignment <= 16) return malloc(n);
  if (n > 0x7FFFFFF0u - alignment - 2 * sizeof(block)) {
    errno = ENOMEM;
    return nullptr;
  }
  uint8_t* p = static_cast<uint8_t*>(malloc(n + alignment + 2 * sizeof(block)));
  if (!p) return nullptr;
  uintptr_t start = reinterpret_cast<uintptr_t>(p);
  if (!(start & (alignment - 1))) return p;
  uintptr_t aligned = (start + 2 * sizeof(block) + alignment - 1) & ~(alignment - 1);
  block* b = reinterpret_cast<block*>(p) - 1;
  uint32_t front = static_cast<uint32_t>(aligned - start);  // a multiple of 16, at least 32
  block* moved = reinterpret_cast<block*>(aligned) - 1;
  moved->size = b->size - front;
  moved->free = 0;
  b->size = front;
  free_insert(b);
  return moved + 1;
}

void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }

int posix_memalign(void** out, size_t alignment, size_t n) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1))) return EINVAL;
  int saved = errno;
  void* p = memalign(alignment, n);
  errno = saved;
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* realloc(void* p, size_t n) {
  if (!p) return malloc(n);
  block* b = static_cast<block*>(p) - 1;
  size_t have = b->size - sizeof(block);
  if (n <= have) return p;
  void* q = malloc(n);
  if (!q) return nullptr;
  memcpy(q, p, have);
  free(p);
  return q;
}

}  // extern "C"
