// Archive entries a gameplay plugin replaces: its file is read instead of the disc's entry, and a
// missing file gives no handle and no fallback to the disc.
#include "port/plugins/plugin_dispatch.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/sound/gameplay_fixture.h"
#include "tests/module/load/load_fixture.h"

namespace {
uint8_t sectors[2048 * 2];
}

TEST(adxf, plugin_replacement_is_the_only_source_of_its_entry) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  gameplay_fixture::list_entry(1, 2, LOAD_FX);
  FILE* f = fopen(LOAD_FX "/2.bin", "wb");
  ASSERT_TRUE(f != nullptr);
  fwrite("plugin entry", 1, 12, f);
  fclose(f);
  port_afs_handle* h = ADXF_OpenAfs(1, 2);
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(h->size, int64_t{12});
  EXPECT_EQ(h->offset, int64_t{0});
  memset(sectors, 0xAA, sizeof sectors);
  EXPECT_EQ(ADXF_ReadNw(h, 1, sectors), 1);
  EXPECT_EQ(memcmp(sectors, "plugin entry", 12), 0);
  EXPECT_EQ(sectors[12], uint8_t{0});
  ADXF_Close(h);
  // Other entries still come from the disc.
  h = ADXF_OpenAfs(1, 1);
  ASSERT_TRUE(h != nullptr);
  EXPECT_TRUE(h->size != 12);
  ADXF_Close(h);
  // A listed entry whose file is missing: no handle, nothing from the disc, no handle left taken.
  unlink(LOAD_FX "/2.bin");
  EXPECT_TRUE(ADXF_OpenAfs(1, 2) == nullptr);
  int taken = 0;
  for (port_afs_handle& a : port_afs_handles) taken += a.in_use != 0;
  EXPECT_EQ(taken, 0);
  gameplay_fixture::clear();
  EXPECT_EQ(ADXF_GetPtStat(), 3);
}

// The lookup over the plugin's records: the first record of the archive holding the entry wins,
// and a record listing its entries outside memory or a path too long for the buffer gives none.
TEST(adxf, replacement_lookup_over_the_plugin_records) {
  static int32_t first[] = {7, 3}, second[] = {3, 9};
  memset(&gameplay_state, 0, sizeof gameplay_state);
  gameplay_state.afs[0] = {2, "a", port_addr(first), 2};
  gameplay_state.afs[1] = {1, "b", port_addr(second), 2};
  gameplay_state.afs[2] = {1, "c", port_addr(first), 2};
  gameplay_state.afs_used = 3;
  char path[512];
  struct row {
    int32_t archive, entry;
    const char* path;  // nullptr: not replaced
  };
  const row rows[] = {{1, 3, "b/3.bin"}, {1, 9, "b/9.bin"}, {1, 7, "c/7.bin"}, {2, 3, "a/3.bin"},
                      {2, 9, nullptr},   {0, 3, nullptr},   {3, 7, nullptr}};
  int i = 0;
  for (const row& r : rows) {
    CASE("entry", i++);
    path[0] = 0;
    EXPECT_EQ(port_gameplay_afs_path(r.archive, r.entry, path, sizeof path), r.path ? 1 : 0);
    if (r.path) EXPECT_STREQ(path, r.path);
  }
  gameplay_state.afs_used = 2;  // the third record is not in use
  EXPECT_EQ(port_gameplay_afs_path(1, 7, path, sizeof path), 0);
  gameplay_state.afs[1].entries = 0xFFFFFFF0u;
  EXPECT_EQ(port_gameplay_afs_path(1, 9, path, sizeof path), 0);
  memset(gameplay_state.afs[0].folder, 'x', 511);
  gameplay_state.afs[0].folder[511] = 0;
  EXPECT_EQ(port_gameplay_afs_path(2, 7, path, sizeof path), 0);
  gameplay_fixture::clear();
}
