// The relocatable pool on regions of our own: layout, room tests, compaction order and contents,
// and that nothing ever lands outside the caller's region, whatever the rounding.
#include <string.h>

#include "game/graphics/fl_memory.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

// Offsets into this region stand for the addresses 0x1000.. of the examples.
alignas(4096) uint8_t region[0x3000];
PLMEM_BLOCK table[64];

uint32_t at(uint32_t offset) { return port_addr(region) + offset; }

void pattern(uint32_t address, uint32_t size, uint8_t seed) {
  for (uint32_t i = 0; i < size; i++) port_at<uint8_t>(address)[i] = static_cast<uint8_t>(seed + i);
}

bool has_pattern(uint32_t address, uint32_t size, uint8_t seed) {
  for (uint32_t i = 0; i < size; i++)
    if (port_at<uint8_t>(address)[i] != static_cast<uint8_t>(seed + i)) return false;
  return true;
}

uint32_t seed_state;
uint32_t next() { return (seed_state = seed_state * 1103515245u + 12345u) >> 8; }

}  // namespace

TEST(plmem_pool, layout_placement_and_the_top) {
  PLMEM_WORK p;
  plmemInit(&p, table, 16, at(0x1000), 0x1000, 16, 1);
  EXPECT_EQ(p.origin, at(0x1020));
  EXPECT_EQ(p.cursor, at(0x1020));
  EXPECT_EQ(p.data_size, 0x1000u - 32);
  EXPECT_EQ(plmemRegisterAlign(&p, 0x100, 64), 1u);
  EXPECT_EQ(plmemRetrieve(&p, 1), at(0x1040));
  EXPECT_EQ(p.cursor, at(0x1140));
  EXPECT_EQ(p.table[0].alignment, 16u);  // the block keeps the pool's alignment
  // c + size + a reaching the top exactly is refused; one byte less fits.
  uint32_t to_top = at(0x2000) - p.cursor;
  EXPECT_EQ(plmemRegisterAlign(&p, to_top - 16, 16), 0u);
  EXPECT_EQ(plmemRegisterAlign(&p, to_top - 17, 16), 2u);
  EXPECT_EQ(plmemRegisterAlign(&p, 0xFFFFFFFFu, 1), 0u);
}

TEST(plmem_pool, compaction_closes_gaps_in_address_order) {
  PLMEM_WORK p;
  plmemInit(&p, table, 16, at(0x1000), 0x1000, 16, 1);
  uint32_t a = plmemRegister(&p, 40), b = plmemRegister(&p, 0x80), c = plmemRegister(&p, 24);
  pattern(plmemRetrieve(&p, a), 40, 1);
  pattern(plmemRetrieve(&p, c), 24, 3);
  EXPECT_EQ(plmemRelease(&p, b), 1);
  EXPECT_EQ(plmemRetrieve(&p, b), 0u);
  EXPECT_EQ(plmemRelease(&p, b), 0);
  uint32_t end = plmemCompact(&p);
  EXPECT_EQ(plmemRetrieve(&p, a), at(0x1020));
  EXPECT_EQ(plmemRetrieve(&p, c), at(0x1020 + 48));  // end of A (40) rounded to 16
  EXPECT_EQ(end, at(0x1020 + 48 + 24));
  EXPECT_EQ(p.cursor, end);
  EXPECT_TRUE(has_pattern(plmemRetrieve(&p, a), 40, 1));
  EXPECT_TRUE(has_pattern(plmemRetrieve(&p, c), 24, 3));
  EXPECT_EQ(p.registered, 64u);
}

// Entries handed out out of address order (released and taken again), in both directions: the
// compaction keeps address order and every block's contents.
TEST(plmem_pool, compaction_of_many_blocks_in_both_directions) {
  const int32_t directions[] = {1, 0};
  for (int32_t direction : directions) {
    CASE("direction", direction);
    seed_state = 7;
    PLMEM_WORK p;
    plmemInit(&p, table, 64, at(0), 0x3000, 16, direction);
    uint32_t size[64] = {};
    for (uint32_t i = 0; i < 64; i++) {
      size[i] = 1 + next() % 80;
      ASSERT_EQ(plmemRegister(&p, size[i]), i + 1);
    }
    for (uint32_t i = 0; i < 64; i += 1 + next() % 3) {
      plmemRelease(&p, i + 1);
      size[i] = 0;
    }
    for (uint32_t i = 0; i < 64; i++) {
      if (size[i]) continue;
      size[i] = 1 + next() % 80;
      ASSERT_EQ(plmemRegister(&p, size[i]), i + 1);
    }
    uint32_t order[64], before[64];
    for (uint32_t i = 0; i < 64; i++) {
      before[i] = plmemRetrieve(&p, i + 1);
      pattern(before[i], size[i], static_cast<uint8_t>(i * 5));
      order[i] = i;
    }
    // Expected order: by the old addresses, away from the base.
    for (uint32_t i = 0; i < 64; i++)
      for (uint32_t j = i + 1; j < 64; j++)
        if (direction ? before[order[j]] < before[order[i]] : before[order[j]] > before[order[i]]) {
          uint32_t t = order[i];
          order[i] = order[j];
          order[j] = t;
        }
    uint32_t place = p.origin;
    plmemCompact(&p);
    bool placed = true, kept = true;
    for (uint32_t n = 0; n < 64; n++) {
      uint32_t i = order[n];
      uint32_t want = direction ? (place + 15) & ~15u : (place - size[i]) & ~15u;
      placed = placed && plmemRetrieve(&p, i + 1) == want;
      kept = kept && has_pattern(want, size[i], static_cast<uint8_t>(i * 5));
      place = direction ? want + size[i] : want;
    }
    EXPECT_TRUE(placed);
    EXPECT_TRUE(kept);
    EXPECT_EQ(p.cursor, place);
  }
}

// A region whose start (upward) or end (downward) is not aligned: the base is rounded inward and
// the usable area stops at the region's edge, so neither blocks, nor a compaction, nor a
// temporary area reach past it.
TEST(plmem_pool, nothing_lands_outside_an_unaligned_region) {
  struct row { int32_t direction; uint32_t start, size, alignment; };
  const row rows[] = {{1, 0x1008, 0x1000, 16}, {1, 0x1004, 0x800, 64}, {0, 0x1000, 0x1008, 16}, {0, 0x1010, 0x7F4, 64}};
  for (const row& r : rows) {
    CASE("start", r.start * 2 + r.direction);
    seed_state = r.start;
    PLMEM_WORK p;
    plmemInit(&p, table, 16, at(r.start), r.size, r.alignment, r.direction);
    uint32_t lo = at(r.start), hi = at(r.start + r.size);
    if (r.direction) EXPECT_EQ(int64_t{p.origin} + static_cast<int32_t>(p.data_size), int64_t{hi});
    else EXPECT_EQ(int64_t{p.origin} - static_cast<int32_t>(p.data_size), int64_t{lo});
    bool inside = true;
    auto check = [&]() {
      for (uint32_t h = 1; h <= 16; h++) {
        uint32_t a = plmemRetrieve(&p, h);
        if (a) inside = inside && a >= lo && a + p.table[h - 1].size <= hi;
      }
    };
    // Fill it with blocks of every alignment, some finer than the pool's.
    for (int k = 0; k < 16; k++) plmemRegisterAlign(&p, 1 + next() % 0x180, 1u << (next() % 8));
    check();
    plmemRelease(&p, 1);
    plmemRelease(&p, 4);
    plmemCompact(&p);
    check();
    uint32_t room = static_cast<uint32_t>(plmemGetFreeSpace(&p));
    uint32_t t = plmemTemporaryUse(&p, room & ~(r.alignment - 1));
    if (t) inside = inside && t >= lo && t + (room & ~(r.alignment - 1)) <= hi;
    EXPECT_EQ(plmemTemporaryUse(&p, room + r.alignment), 0u);
    EXPECT_TRUE(inside);
  }
}

// Blocks registered with a finer alignment than the pool's lie off its grid; the compaction never
// moves one further from the base than it was, so a full pool still fits after compacting.
TEST(plmem_pool, blocks_of_a_finer_alignment_never_move_outward) {
  PLMEM_WORK p;
  plmemInit(&p, table, 64, at(0), 0x100, 16, 1);
  uint32_t n = 0;
  while (n < 64 && plmemRegisterAlign(&p, 1, 1)) n++;
  ASSERT_TRUE(n > 8);
  uint32_t before[64];
  for (uint32_t i = 0; i < n; i++) {
    before[i] = plmemRetrieve(&p, i + 1);
    pattern(before[i], 1, static_cast<uint8_t>(i));
  }
  uint32_t cursor = p.cursor;
  plmemRelease(&p, 1);
  EXPECT_TRUE(plmemCompact(&p) <= cursor);
  bool ok = true;
  for (uint32_t i = 1; i < n; i++) {
    uint32_t a = plmemRetrieve(&p, i + 1);
    ok = ok && a <= before[i] && a >= p.origin && has_pattern(a, 1, static_cast<uint8_t>(i));
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(plmemRetrieve(&p, 2), p.origin);  // the first block still slides to the base
}

TEST(plmem_pool, temporary_use_compacts_once_when_short) {
  PLMEM_WORK p;
  plmemInit(&p, table, 8, at(0), 0x400, 16, 1);
  uint32_t a = plmemRegister(&p, 0x100), b = plmemRegister(&p, 0x100), c = plmemRegister(&p, 0x100);
  pattern(plmemRetrieve(&p, c), 0x100, 9);
  plmemRelease(&p, b);
  uint32_t t = plmemTemporaryUse(&p, 0x180);
  EXPECT_EQ(t, at(0x400) - 0x180);
  EXPECT_EQ(plmemRetrieve(&p, c), at(16) + 0x100);  // compacted
  EXPECT_TRUE(has_pattern(plmemRetrieve(&p, c), 0x100, 9));
  EXPECT_EQ(plmemTemporaryUse(&p, 0x1F0), at(0x400) - 0x1F0);  // exactly the free space
  EXPECT_EQ(plmemTemporaryUse(&p, 0x1F1), 0u);
  EXPECT_EQ(plmemRetrieve(&p, a), at(16));
}
