// The port memory pool: both ends, rounding to 64, exhaustion, marks and releases.
#include <stdlib.h>

#include "port/runtime/port_pool.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

namespace {

// A small pool of its own per test: the graphics library's default pool is 23 MiB.
uint32_t fresh_pool(uint32_t size) { return port_mem_init(size); }

}  // namespace

TEST(pool, creation_aligns_both_bases) {
  uint32_t high = fresh_pool(1000);
  EXPECT_EQ(port_mem_arena.ready, 1);
  EXPECT_EQ(port_mem_arena.begin % 64, 0u);
  EXPECT_EQ(high % 64, 0u);
  EXPECT_EQ(high, port_mem_arena.end);
  EXPECT_EQ(high, (port_mem_arena.begin + 1000) & ~63u);
  EXPECT_TRUE(port_mem_arena.begin >= port_mem_arena.raw && port_mem_arena.begin < port_mem_arena.raw + 64);
  EXPECT_EQ(port_mem_arena.low, port_mem_arena.begin);
  EXPECT_EQ(port_mem_arena.high, port_mem_arena.end);
}

TEST(pool, sizes_round_up_to_64_from_the_bottom) {
  fresh_pool(4096);
  uint32_t base = port_mem_arena.begin;
  struct row { uint32_t size, moves; };
  static const row rows[] = {{1, 64}, {64, 64}, {65, 128}, {0, 0}, {127, 128}};
  uint32_t expect = base;
  for (const row& r : rows) {
    CASE("size", r.size);
    EXPECT_EQ(port_mem_alloc(r.size, 0), expect);
    expect += r.moves;
    EXPECT_EQ(port_mem_arena.low, expect);
  }
}

TEST(pool, blocks_from_the_top_descend_in_multiples_of_64) {
  uint32_t end = fresh_pool(4096);
  EXPECT_EQ(port_mem_alloc(64, 1), end - 64);
  EXPECT_EQ(port_mem_alloc(1, 7), end - 128);
  EXPECT_EQ(port_mem_alloc(100, 1), end - 256);
  EXPECT_EQ(port_mem_arena.high, end - 256);
  EXPECT_EQ(port_mem_arena.low, port_mem_arena.begin);
}

TEST(pool, exhaustion_gives_zero_and_changes_nothing) {
  fresh_pool(1024);
  uint32_t free_bytes = port_mem_arena.high - port_mem_arena.low;
  ASSERT_TRUE(free_bytes >= 256);
  ASSERT_TRUE(port_mem_alloc(128, 1) != 0);
  ASSERT_TRUE(port_mem_alloc(64, 0) != 0);
  uint32_t left = port_mem_arena.high - port_mem_arena.low;
  uint32_t low = port_mem_arena.low, high = port_mem_arena.high;
  // One byte more than fits, after rounding, fails from either end.
  EXPECT_EQ(port_mem_alloc(left + 1, 0), 0u);
  EXPECT_EQ(port_mem_alloc(left + 1, 1), 0u);
  EXPECT_EQ(port_mem_alloc(0x80000000u, 0), 0u);
  EXPECT_EQ(port_mem_alloc(0xFFFFFFFFu, 1), 0u);
  EXPECT_EQ(port_mem_arena.low, low);
  EXPECT_EQ(port_mem_arena.high, high);
  // Exactly what is free fits; after that nothing does, not even size 1.
  EXPECT_EQ(port_mem_alloc(left, 0), low);
  EXPECT_EQ(port_mem_arena.low, port_mem_arena.high);
  EXPECT_EQ(port_mem_alloc(1, 0), 0u);
  EXPECT_EQ(port_mem_alloc(1, 1), 0u);
  EXPECT_EQ(port_mem_alloc(0, 0), port_mem_arena.low);
}

TEST(pool, mark_and_release_give_back_one_end) {
  fresh_pool(8192);
  port_mem_mark mark{0xFFFFFFFFu, 0xFFFFFFFFu};
  port_mem_mark_take(&mark);
  EXPECT_EQ(mark.position, port_mem_arena.low);
  EXPECT_EQ(mark.side, 0u);
  uint32_t first = port_mem_alloc(100, 0);
  port_mem_alloc(200, 0);
  uint32_t top = port_mem_alloc(64, 1);
  port_mem_mark_release(&mark);
  EXPECT_EQ(port_mem_alloc(10, 0), first);
  // The top end is untouched by a low mark; a mark of another side restores the high cursor.
  EXPECT_EQ(port_mem_arena.high, top);
  port_mem_mark top_mark{top, 5};
  port_mem_alloc(640, 1);
  port_mem_mark_release(&top_mark);
  EXPECT_EQ(port_mem_arena.high, top);
}

TEST(pool, release_never_moves_a_cursor_out_of_the_pool) {
  fresh_pool(4096);
  uint32_t low = port_mem_alloc(64, 0) + 64;
  uint32_t high = port_mem_alloc(64, 1);
  const port_mem_mark bad[] = {
      {port_mem_arena.begin - 64, 0}, {high + 64, 0}, {port_mem_arena.end + 64, 1}, {low - 64, 1}, {0, 0}, {0, 1},
  };
  int i = 0;
  for (const port_mem_mark& m : bad) {
    CASE("bad mark", i++);
    port_mem_mark_release(&m);
    EXPECT_EQ(port_mem_arena.low, low);
    EXPECT_EQ(port_mem_arena.high, high);
  }
}

TEST(pool, recreation_starts_empty) {
  fresh_pool(4096);
  port_mem_alloc(1000, 0);
  port_mem_alloc(1000, 1);
  uint32_t end = fresh_pool(2048);
  EXPECT_EQ(port_mem_arena.low, port_mem_arena.begin);
  EXPECT_EQ(port_mem_arena.high, end);
  EXPECT_EQ(end - port_mem_arena.begin <= 2048, true);
}

TEST(pool, default_pool_size) {
  uint32_t end = port_mem_init(port_mem_default_size);
  EXPECT_EQ(end - port_mem_arena.begin, 0x1700000u);
  // Back to a small one so the 23 MiB block goes back to the heap.
  fresh_pool(64);
}

TEST(pool, allocation_hooks_reach_the_pool_bottom_and_the_heap_release) {
  fresh_pool(4096);
  port_mem_set_hooks();
  EXPECT_EQ(plfree, port_slot_of(&port_free_entry));
  uint32_t low = port_mem_arena.low;
  // The model loader's call: a byte count in, a pool block from the bottom out.
  EXPECT_EQ(port_slot_call<uint32_t(int32_t)>(plmalloc, "plmalloc", 100), low);
  EXPECT_EQ(port_mem_arena.low, low + 128);
  EXPECT_EQ(port_mem_arena.high, port_mem_arena.end);
  void* heap = malloc(32);
  ASSERT_TRUE(heap != nullptr);
  port_slot_call<void(uint32_t)>(plfree, "plfree", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(heap)));
}
