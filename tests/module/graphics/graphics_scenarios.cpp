// Programs that end the run: system-memory handles taken lowest first until none is left, and a
// block the heap cannot give. And one whose standard error is the point: the lock modes the host
// treats as 0, each reported once.
#include <stdio.h>

#include "game/graphics/fl_system_memory.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

// Sizes -1, 0 and 1 in turn: the first two take one byte as well.
SCENARIO(graphics_memory_handles_lowest_first) {
  for (uint32_t i = 1; i < fl_system_memory_handles; i++) {
    uint32_t h = flPS2GetSystemMemoryHandle(static_cast<int32_t>(i % 3) - 1);
    if (h != i) {
      printf("handle %u for allocation %u\n", h, i);
      return;
    }
  }
  printf("handles 1..%d in order, %d live\n", fl_system_memory_handles - 1, flps2_memory_handles.live);
  flPS2ReleaseSystemMemory(5);
  printf("reused %u\n", flPS2GetSystemMemoryHandle(8));
  fflush(stdout);
  flPS2GetSystemMemoryHandle(77);
  printf("not stopped\n");
}

SCENARIO(graphics_memory_handle_heap_refused) {
  printf("first %u\n", flPS2GetSystemMemoryHandle(16));
  fflush(stdout);
  flPS2GetSystemMemoryHandle(0x7FFFFFFF);
  printf("not stopped\n");
}

// Modes 5 and 1 share their low bits, so only the first of them is reported; mode 0 never is.
SCENARIO(graphics_lock_modes_reported_once) {
  static uint8_t pixels[32 * 32 * 4];
  PL_CONTEXT ctx = texture_test::direct_context(32, 32, 4, pixels);
  uint32_t h = flCreateTextureHandle(&ctx, 0);
  const int32_t modes[] = {5, 1, 0, 2, 6, 3, 7, 1};
  printf("locks");
  for (int32_t m : modes) {
    PL_CONTEXT lock;
    printf(" %d:%d", m, flLockTexture(0, h, &lock, m));
  }
  printf("\nmode word %d\n", flTexture[h - 1].lock_mode);
}
