// Archive entries a gameplay plugin replaces: its file is read instead of the disc's entry, and a
// missing file gives no handle and no fallback to the disc.
#include "port/plugins/plugin_dispatch.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/load/load_fixture.h"

namespace {
uint8_t sectors[2048 * 2];
}

TEST(adxf, plugin_replacement_is_the_only_source_of_its_entry) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  snprintf(port_gameplay_afs_listed.folder, sizeof port_gameplay_afs_listed.folder, "%s", LOAD_FX);
  port_gameplay_afs_listed.archive = 1;
  port_gameplay_afs_listed.entry = 2;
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
  port_gameplay_afs_listed = {-1, -1, {0}};
  EXPECT_EQ(ADXF_GetPtStat(), 3);
}
