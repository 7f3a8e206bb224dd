// Looking files up inside ISO 9660 images, well-formed and damaged.
#include <stdint.h>
#include <string.h>

#include "port/disc/disc.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using disc_fixture::iso_image;

iso_image image;

// Root (sectors 18 and 19): DATA/, PS2/, FILE.BIN;1, FILE.;1; QXPT_904.17;1 sits in the
// directory's second sector. DATA (20): INNER.TXT;1 and SUB/ (21) with DEEP.BIN;1.
void build_standard() {
  image = iso_image();
  image.root(18, 4096);
  uint32_t at = image.dots(18, 18, 18);
  at = image.record(18, at, "DATA", 20, 2048, true);
  at = image.record(18, at, "FILE.BIN;1", 30, 6, false);
  at = image.record(18, at, "FILE.;1", 31, 5, false);
  image.record(18, at, "PS2", 22, 2048, true);
  image.record(19, 0, "QXPT_904.17;1", 32, 1234, false);
  at = image.dots(20, 20, 18);
  at = image.record(20, at, "INNER.TXT;1", 33, 3, false);
  image.record(20, at, "SUB", 21, 2048, true);
  at = image.dots(21, 21, 20);
  image.record(21, at, "DEEP.BIN;1", 34, 9, false);
  at = image.dots(22, 22, 18);
  image.record(22, at, "AFS00.AFS;1", 35, 8, false);
}

struct find_case {
  const char* path;
  int32_t result;
  uint32_t sector;
  uint32_t size;
};

}  // namespace

TEST(iso9660, finds_files_by_console_and_image_paths) {
  disc_fixture::begin();
  build_standard();
  ASSERT_TRUE(image.write(DISC_FX "iso_standard.iso"));
  static const find_case cases[] = {
      {"iso:/FILE.BIN", 0, 30, 6},
      {"file.bin", 0, 30, 6},                 // case is ignored
      {"FILE", 0, 31, 5},                     // the record FILE.;1
      {"cdrom0:\\DATA\\INNER.TXT;1", 0, 33, 3},
      {"cdrom:/data/sub/deep.bin", 0, 34, 9},
      {"iso:/PS2/../QXPT_904.17", 0, 32, 1234},  // found in the directory's second sector
      {"iso:/./DATA/./SUB/../INNER.TXT", 0, 33, 3},
      {"../../FILE.BIN", 0, 30, 6},           // ".." at the root stays at the root
      {"iso:/ps2/afs00.afs", 0, 35, 8},
      {"DATA", -1, 0, 0},                     // a directory where a file is wanted
      {"FILE.BIN/X", -1, 0, 0},               // a file where a directory is wanted
      {"NOPE.BIN", -1, 0, 0},
      {"FILE.BI", -1, 0, 0},
      {"iso:/", -1, 0, 0},                    // no component
      {"", -1, 0, 0},
  };
  int i = 0;
  for (const find_case& c : cases) {
    CASE(c.path, i++);
    uint32_t sector = 0xdead, size = 0xbeef;
    EXPECT_EQ(port_iso_find(DISC_FX "iso_standard.iso", c.path, &sector, &size), c.result);
    if (c.result == 0) {
      EXPECT_EQ(sector, c.sector);
      EXPECT_EQ(size, c.size);
    } else {
      EXPECT_EQ(sector, 0xdeadu);
      EXPECT_EQ(size, 0xbeefu);
    }
  }
  CASE(nullptr, 0);
  EXPECT_EQ(port_iso_find(DISC_FX "iso_standard.iso", "FILE.BIN", nullptr, nullptr), 0);
}

TEST(iso9660, component_limit_is_32) {
  disc_fixture::begin();
  build_standard();
  ASSERT_TRUE(image.write(DISC_FX "iso_standard.iso"));
  char path[200] = "";
  for (int i = 0; i < 32; i++) strcat(path, "A/");
  strcat(path, "FILE.BIN");  // 33 components
  EXPECT_EQ(port_iso_find(DISC_FX "iso_standard.iso", path, nullptr, nullptr), -1);
  // ".." releases a held component, so 33 written with one dropped stay within the limit and
  // reach the lookup (which then misses A).
  char dropped[200] = "X/../";
  for (int i = 0; i < 31; i++) strcat(dropped, "A/");
  strcat(dropped, "FILE.BIN");
  EXPECT_EQ(port_iso_find(DISC_FX "iso_standard.iso", dropped, nullptr, nullptr), -1);
  EXPECT_EQ(port_iso_find(DISC_FX "iso_standard.iso", "X/../FILE.BIN", nullptr, nullptr), 0);
}

TEST(iso9660, unreadable_or_foreign_images_are_minus_two) {
  disc_fixture::begin();
  static uint8_t plain[40000];
  memset(plain, 'x', sizeof plain);
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "iso_plain.bin", plain, sizeof plain));
  EXPECT_EQ(port_iso_find(DISC_FX "iso_plain.bin", "FILE.BIN", nullptr, nullptr), -2);
  EXPECT_EQ(port_iso_find(DISC_FX "iso_missing.iso", "FILE.BIN", nullptr, nullptr), -2);
  build_standard();
  ASSERT_TRUE(image.write(DISC_FX "iso_short.iso", 16));  // ends before the volume descriptor
  EXPECT_EQ(port_iso_find(DISC_FX "iso_short.iso", "FILE.BIN", nullptr, nullptr), -2);
  // Not ISO 9660 even when the path is empty.
  EXPECT_EQ(port_iso_find(DISC_FX "iso_plain.bin", "", nullptr, nullptr), -2);
}

TEST(iso9660, damaged_directories_are_minus_one) {
  disc_fixture::begin();
  struct damage {
    const char* label;
    void (*apply)();
  };
  static const damage cases[] = {
      {"root size 0", [] { image.root(18, 0); }},
      {"root size above 8 MiB", [] { image.root(18, 8388609); }},
      // A short record followed by the wanted one: the walk must stop at the short one.
      {"record length 20",
       [] {
         memset(image.sector(18), 0, 2048);
         image.sector(18)[0] = 20;
         image.record(18, 20, "FILE.BIN;1", 30, 6, false);
       }},
      {"record length 33",
       [] {
         memset(image.sector(18), 0, 2048);
         image.sector(18)[0] = 33;
         image.record(18, 33, "FILE.BIN;1", 30, 6, false);
       }},
      {"record crossing the sector end",
       [] {
         uint8_t* s = image.sector(18);
         memset(s, 0, 2048);
         image.record(18, 2000, "FILE.BIN;1", 30, 6, false);  // 44 bytes from 2000
       }},
      {"directory beyond the image", [] { image.root(40000, 2048); }},
  };
  int i = 0;
  for (const damage& d : cases) {
    CASE(d.label, i++);
    build_standard();
    d.apply();
    ASSERT_TRUE(image.write(DISC_FX "iso_damaged.iso"));
    EXPECT_EQ(port_iso_find(DISC_FX "iso_damaged.iso", "FILE.BIN", nullptr, nullptr), -1);
  }
}

TEST(iso9660, record_ending_exactly_at_sector_end_is_examined) {
  disc_fixture::begin();
  build_standard();
  uint8_t* s = image.sector(18);
  memset(s, 0, 2048);
  image.root(18, 2048);
  // Filler records up to byte 2004, then a 44-byte record ending at 2048.
  uint32_t at = 0;
  while (at + 254 <= 2004) {
    image.record(18, at, "PAD", 40, 1, false);
    s[at] = 254;
    at += 254;
  }
  image.record(18, at, "PADDING", 40, 1, false);
  s[at] = static_cast<uint8_t>(2004 - at);
  image.record(18, 2004, "FILE.BIN;1", 30, 6, false);
  ASSERT_TRUE(image.write(DISC_FX "iso_edge.iso"));
  uint32_t sector = 0;
  EXPECT_EQ(port_iso_find(DISC_FX "iso_edge.iso", "FILE.BIN", &sector, nullptr), 0);
  EXPECT_EQ(sector, 30u);
}
