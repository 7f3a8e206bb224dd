// The copy a refused load is undone from, on a memory of its own: what comes back, what is kept,
// which pages are given back to the system (mincore shows them no longer resident), and that the
// copy's own mapping is gone from the process once the load is refused or taken.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "host/memory_snapshot.h"

namespace {

struct region {
  uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  uint64_t pages = 24;
  uint8_t* base = static_cast<uint8_t*>(
      mmap(nullptr, 24 * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)), PROT_READ | PROT_WRITE,
           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ~region() { munmap(base, pages * page); }
  uint8_t* at(uint64_t p) { return base + p * page; }
  bool resident(uint64_t p) {
    unsigned char v = 0;
    EXPECT_EQ(mincore(at(p), page, &v), 0);
    return v & 1;
  }
  bool zero(uint64_t p) {
    for (uint64_t i = 0; i < page; i++)
      if (at(p)[i]) return false;
    return true;
  }
};

// Whether the address lies in one of the process's mappings (/proc/self/maps).
bool mapped(const void* p) {
  FILE* f = fopen("/proc/self/maps", "r");
  EXPECT_NE(f, nullptr);
  if (!f) return false;
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  bool in = false;
  char line[512];
  while (!in && fgets(line, sizeof line, f)) {
    unsigned long long from = 0, to = 0;
    if (sscanf(line, "%llx-%llx", &from, &to) == 2) in = a >= from && a < to;
  }
  fclose(f);
  return in;
}

}  // namespace

TEST(MemorySnapshot, RestoreWritesBackKeepsAndGivesBackPages) {
  region r;
  ASSERT_NE(r.base, MAP_FAILED);
  // The memory as taken: 16 pages, two of them holding data.
  const uint64_t size = 16 * r.page;
  for (uint64_t i = 0; i < r.page; i++) r.at(1)[i] = static_cast<uint8_t>(i * 7 + 3);
  memset(r.at(4), 0xA5, r.page);
  ASSERT_TRUE(host_snapshot_take(r.base, size));
  EXPECT_TRUE(host_snapshot_held());
  EXPECT_EQ(host_snapshot_data_bytes(), 2 * r.page);

  // The load: data pages changed, empty pages written (one with zeros), the memory grown by
  // eight pages that it fills.
  memset(r.at(1) + 100, 0x11, 50);
  memset(r.at(4), 0x5A, r.page);
  memset(r.at(6), 0x77, r.page);
  memset(r.at(9), 0, r.page);
  memset(r.at(16), 0x33, 8 * r.page);
  const uint64_t keep = 4 * r.page + 10, keep_size = 20;
  host_snapshot_restore(r.base, 24 * r.page, keep, keep_size);

  EXPECT_FALSE(host_snapshot_held());
  EXPECT_EQ(host_snapshot_data_bytes(), 0u);
  for (uint64_t i = 0; i < r.page; i++) ASSERT_EQ(r.at(1)[i], static_cast<uint8_t>(i * 7 + 3)) << i;
  for (uint64_t i = 0; i < r.page; i++) {
    bool kept = 4 * r.page + i >= keep && 4 * r.page + i < keep + keep_size;
    ASSERT_EQ(r.at(4)[i], kept ? 0x5A : 0xA5) << i;
  }
  // Pages that held nothing and the grown ones are gone from the process, and read as zero.
  for (uint64_t p : {6u, 9u, 16u, 19u, 23u}) EXPECT_FALSE(r.resident(p)) << "page " << p;
  for (uint64_t p : {6u, 9u, 16u, 19u, 23u}) EXPECT_TRUE(r.zero(p)) << "page " << p;
  EXPECT_TRUE(r.resident(1));
}

TEST(MemorySnapshot, ReleaseDropsTheCopyAndRestoreThenDoesNothing) {
  region r;
  ASSERT_NE(r.base, MAP_FAILED);
  memset(r.at(2), 0x42, r.page);
  ASSERT_TRUE(host_snapshot_take(r.base, 8 * r.page));
  EXPECT_EQ(host_snapshot_data_bytes(), r.page);
  memset(r.at(2), 0x24, r.page);
  host_snapshot_release();
  EXPECT_FALSE(host_snapshot_held());
  host_snapshot_restore(r.base, 8 * r.page, 0, 0);
  EXPECT_EQ(r.at(2)[0], 0x24);
  EXPECT_EQ(r.at(2)[r.page - 1], 0x24);
}

// A refused load restores and a taken one releases: either way the copy's mapping, past its first
// page too, leaves the process.
TEST(MemorySnapshot, TheCopysMappingLeavesTheProcessAfterRestoreAndAfterRelease) {
  region r;
  ASSERT_NE(r.base, MAP_FAILED);
  memset(r.at(3), 0x42, r.page);
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "restored" : "released");
    ASSERT_TRUE(host_snapshot_take(r.base, 8 * r.page));
    const uint8_t* copy = host_snapshot_copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(mapped(copy));
    EXPECT_TRUE(mapped(copy + 7 * r.page));
    if (refused) {
      host_snapshot_restore(r.base, 8 * r.page, 0, 0);
    } else {
      host_snapshot_release();
    }
    EXPECT_FALSE(host_snapshot_held());
    EXPECT_FALSE(mapped(copy));
    EXPECT_FALSE(mapped(copy + 7 * r.page));
  }
}
