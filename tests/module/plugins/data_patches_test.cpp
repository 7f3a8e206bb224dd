// Data-patches files built from their layout: what is refused and why, and the all-or-none write
// over the game data region.
#include "port/plugins/data_patches.h"

#include <stdlib.h>
#include <string.h>

#include "port/plugins/plugin_list.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"

namespace {

constexpr uint32_t region_start = 3655552;
constexpr uint32_t region_size = 2026368;  // up to 5,681,920

struct file_builder {
  uint8_t bytes[256];
  uint32_t size = 12;
  file_builder(uint32_t count) {
    memcpy(bytes, "VEXADP\x01\x00", 8);
    memcpy(bytes + 8, &count, 4);
  }
  file_builder& word(uint32_t w) {
    memcpy(bytes + size, &w, 4);
    size += 4;
    return *this;
  }
  // A record with its padding (or without it).
  file_builder& record(uint32_t address, uint32_t length, uint8_t fill, bool padded = true) {
    word(address).word(length);
    memset(bytes + size, fill, length);
    size += length;
    if (padded) {
      uint32_t pad = (0u - length) & 3u;
      memset(bytes + size, 0xEE, pad);
      size += pad;
    }
    return *this;
  }
  file_builder& byte(uint8_t b) {
    bytes[size++] = b;
    return *this;
  }
};

const char* load_bytes(const file_builder& f) {
  plugin_files::write("patches.bin", f.bytes, f.size);
  return port_data_patches_load(plugin_files::path("patches.bin"));
}

}  // namespace

TEST(DataPatches, Files) {
  plugin_files::fresh();
  port_gameplay_reset();
  const char* truncated = "data_patches: truncated or trailing bytes";
  file_builder bad_magic(0);
  bad_magic.bytes[0] = 'W';
  file_builder bad_version(0);
  bad_version.bytes[7] = 1;
  file_builder short_head(0);
  short_head.size = 11;
  struct row {
    const char* label;
    file_builder file;
    const char* reason;  // nullptr: accepted
    int32_t count;
  };
  const row rows[] = {
      {"empty list", file_builder(0), nullptr, 0},
      {"two records", file_builder(2).record(region_start, 5, 1).record(region_start + 8, 4, 2), nullptr, 2},
      {"zero length", file_builder(1).record(region_start, 0, 0), nullptr, 1},
      {"short head", short_head, "data_patches: bad header", 0},
      {"magic", bad_magic, "data_patches: bad header", 0},
      {"version", bad_version, "data_patches: bad header", 0},
      {"no padding at the end", file_builder(1).record(region_start, 5, 1, false), truncated, 0},
      {"a byte after the last", file_builder(1).record(region_start, 4, 1).byte(0), truncated, 0},
      {"count 4 in 28 bytes", file_builder(4).record(1, 0, 0).record(2, 0, 0), "data_patches: bad count", 0},
      {"count 3 in 28 bytes", file_builder(3).record(1, 0, 0).record(2, 0, 0), truncated, 0},
      {"head cut", file_builder(1).word(region_start), truncated, 0},
      {"length past the end", file_builder(1).word(region_start).word(0xFFFFFFFFu).word(0), truncated, 0},
      {"padding of an inner record missing",
       file_builder(2).record(region_start, 1, 1, false).record(region_start, 0, 0), truncated, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    const char* reason = load_bytes(r.file);
    if (r.reason) {
      EXPECT_STREQ(reason ? reason : "(accepted)", r.reason);
    } else {
      EXPECT_TRUE(reason == nullptr);
    }
    EXPECT_EQ(port_gameplay_patch_count(), r.count);
    EXPECT_EQ(gameplay_state.patch_buffer != nullptr, r.reason == nullptr);
    port_gameplay_reset();
  }
  EXPECT_STREQ(port_data_patches_load(plugin_files::path("none.bin")), "data_patches file missing");
  plugin_files::write_sized("big.bin", 16 * 1024 * 1024 + 1);
  EXPECT_STREQ(port_data_patches_load(plugin_files::path("big.bin")), "data_patches file too large");
  EXPECT_EQ(port_gameplay_patch_count(), 0);
  plugin_files::fresh();
}

TEST(DataPatches, AllOrNone) {
  plugin_files::fresh();
  uint8_t* region = static_cast<uint8_t*>(calloc(region_size, 1));
  ASSERT_TRUE(region != nullptr);
  uint32_t at = port_addr(region);
  const uint32_t end = region_start + region_size;

  // Overlapping patches: the later wins; the last ends exactly at the region's end.
  ASSERT_TRUE(load_bytes(file_builder(3).record(region_start, 4, 0x11).record(region_start + 2, 4, 0x22).record(
                  end - 3, 3, 0x33)) == nullptr);
  EXPECT_EQ(port_gameplay_apply_patches(at, region_start, region_size), 3);
  const uint8_t front[6] = {0x11, 0x11, 0x22, 0x22, 0x22, 0x22};
  EXPECT_EQ(memcmp(region, front, 6), 0);
  EXPECT_EQ(region[6], 0);
  EXPECT_EQ(region[region_size - 1], 0x33);
  port_gameplay_reset();

  // One byte past the end, or below the region: nothing of any patch is written.
  struct row {
    const char* label;
    uint32_t address, length;
  };
  const row outside[] = {{"a byte past", end - 3, 4}, {"below", region_start - 1, 1}, {"far", 0xFFFFFFF0u, 16}};
  int i = 0;
  for (const row& r : outside) {
    CASE(r.label, i++);
    memset(region, 0, region_size);
    ASSERT_TRUE(load_bytes(file_builder(2).record(region_start, 4, 0x44).record(r.address, r.length, 0x55)) == nullptr);
    EXPECT_EQ(port_gameplay_apply_patches(at, region_start, region_size), -1);
    EXPECT_EQ(region[0], 0);
    EXPECT_EQ(region[region_size - 1], 0);
    port_gameplay_reset();
  }
  // A zero-length patch at the end passes; no patches write nothing.
  ASSERT_TRUE(load_bytes(file_builder(1).record(end, 0, 0)) == nullptr);
  EXPECT_EQ(port_gameplay_apply_patches(at, region_start, region_size), 1);
  port_gameplay_reset();
  EXPECT_EQ(port_gameplay_apply_patches(at, region_start, region_size), 0);
  free(region);
  plugin_files::fresh();
}
