// The disc directory, console paths and file overlays.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "port/disc/disc.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

void clear_disc_env() {
  unsetenv("PORT_DISC_DIR");
  unsetenv("PORT_DISC_IMAGE");
  unsetenv("PORT_ELF");
}

}  // namespace

TEST(disc_path, disc_directory_choice) {
  disc_fixture::begin();
  struct row {
    const char* dir;    // 0: unset
    const char* image;  // 0: unset
    const char* want;
    const char* want_image;
  };
  // Unset and empty variables behave alike. A given folder wins over an image as the disc
  // directory, yet port_disc_image still reports the image. The iso:/PS2 directory appears only
  // when the image stands alone.
  static const row rows[] = {
      {nullptr, nullptr, "disc/PS2", nullptr},
      {"", "", "disc/PS2", nullptr},
      {"/games/vc/PS2", nullptr, "/games/vc/PS2", nullptr},
      {"/games/vc/PS2", "/x.iso", "/games/vc/PS2", "/x.iso"},
      {nullptr, "/x.iso", "iso:/PS2", "/x.iso"},
      {"", "/x.iso", "iso:/PS2", "/x.iso"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.want, i++);
    // Needed in each round, since a null column sets nothing and would otherwise keep the previous
    // row's value.
    clear_disc_env();
    if (r.dir) setenv("PORT_DISC_DIR", r.dir, 1);
    if (r.image) setenv("PORT_DISC_IMAGE", r.image, 1);
    EXPECT_STREQ(port_disc_dir(), r.want);
    if (r.want_image) {
      EXPECT_STREQ(port_disc_image(), r.want_image);
    } else {
      EXPECT_TRUE(port_disc_image() == nullptr);
    }
  }
  clear_disc_env();
}

TEST(disc_path, console_paths_to_host_paths) {
  disc_fixture::begin();
  struct row {
    const char* dir;
    const char* console;
    const char* want;
  };
  // The device prefix, leading separators and version suffix are dropped, and the rest is appended
  // to the disc directory with '/' separators. The directory itself keeps its own backslashes.
  // Host paths lose only their prefix.
  static const row rows[] = {
      {nullptr, "cdrom0:\\DATA\\FILE.BIN;1", "disc/PS2/DATA/FILE.BIN"},
      {nullptr, "\\SUB\\F", "disc/PS2/SUB/F"},
      {nullptr, "host:C:/x/y", "C:/x/y"},
      {nullptr, "host0:rel\\name;1", "rel\\name;1"},  // host paths stay as written
      {nullptr, "cdrom:/A/B", "disc/PS2/A/B"},
      {nullptr, "cdrom0:\\\\/A;1;2", "disc/PS2/A;1"},  // only the last ';' ends it
      {nullptr, "plain/name.txt", "disc/PS2/plain/name.txt"},
      {"C:\\games\\vc\\PS2", "cdrom0:\\X\\Y.BIN;1", "C:\\games\\vc\\PS2/X/Y.BIN"},
      {nullptr, "", "disc/PS2/"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.console, i++);
    clear_disc_env();
    if (r.dir) setenv("PORT_DISC_DIR", r.dir, 1);
    char out[port_disc_path_size];
    port_disc_path(r.console, out);
    EXPECT_STREQ(out, r.want);
  }
  clear_disc_env();
}

TEST(disc_path, long_paths_are_cut_to_511_characters) {
  disc_fixture::begin();
  // The expected text starts with the default directory, so no variable may be set.
  clear_disc_env();
  static char console[1200];
  // Leaves the last byte of the static array zero as the terminator, giving 1199 characters.
  memset(console, 'a', sizeof console - 1);
  memcpy(console, "cdrom0:\\", 8);
  // The 16 extra bytes hold '#', so a write past the 512-byte result shows at out[512].
  char out[port_disc_path_size + 16];
  memset(out, '#', sizeof out);
  port_disc_path(console, out);
  // "disc/PS2/" takes 9 characters, which leaves room for 502 of the letters.
  EXPECT_EQ(strlen(out), 511u);
  EXPECT_EQ(out[512], '#');
  EXPECT_TRUE(strncmp(out, "disc/PS2/aaaa", 13) == 0);
}

TEST(disc_vfs, newest_overlay_with_an_existing_file_wins) {
  disc_fixture::begin();
  // The overlay table outlives a test, so each one starts by emptying it.
  port_vfs_clear();
  mkdir(DISC_FX "vfs_old", 0755);
  mkdir(DISC_FX "vfs_new", 0755);
  // Both folders hold A.BIN, only the older one B.BIN.
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "vfs_old/A.BIN", "o", 1));
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "vfs_old/B.BIN", "o", 1));
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "vfs_new/A.BIN", "n", 1));
  // The order of these two calls sets the priority: the later overlay is asked first. The prefixes
  // differ in case and in the final slash, and both must match the same paths.
  EXPECT_EQ(port_vfs_add_overlay("disc/PS2/", DISC_FX "vfs_old"), 1);
  EXPECT_EQ(port_vfs_add_overlay("DISC/ps2", DISC_FX "vfs_new"), 1);

  struct row {
    const char* path;
    const char* want;
  };
  // Matching works on a normalised form, but a path that no overlay serves comes back exactly as
  // given, backslashes included.
  static const row rows[] = {
      {"disc/PS2/A.BIN", DISC_FX "vfs_new/A.BIN"},
      {"disc\\PS2\\A.BIN", DISC_FX "vfs_new/A.BIN"},  // backslashes become '/' before matching
      {"Disc/Ps2//B.BIN", DISC_FX "vfs_old/B.BIN"},     // the newer has no B.BIN: the older is tried
      {"disc/PS2/C.BIN", "disc/PS2/C.BIN"},     // no overlay has it: the path as given
      {"disc\\PS2\\C.BIN", "disc\\PS2\\C.BIN"},
      {"other/A.BIN", "other/A.BIN"},
      {"", ""},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.path, i++);
    EXPECT_STREQ(port_vfs_resolve(r.path), r.want);
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(port_vfs_resolve(nullptr) == nullptr);

  // An empty prefix is tried for every path.
  EXPECT_EQ(port_vfs_add_overlay("", DISC_FX "vfs_old"), 1);
  // With an empty prefix the whole path is looked up in the folder, with or without a leading
  // slash.
  EXPECT_STREQ(port_vfs_resolve("B.BIN"), DISC_FX "vfs_old/B.BIN");
  EXPECT_STREQ(port_vfs_resolve("/B.BIN"), DISC_FX "vfs_old/B.BIN");
  port_vfs_clear();
  EXPECT_STREQ(port_vfs_resolve("disc/PS2/A.BIN"), "disc/PS2/A.BIN");
}

TEST(disc_vfs, table_holds_32_entries) {
  disc_fixture::begin();
  port_vfs_clear();
  // Refused calls take no slot, as the 32 additions below still succeed.
  EXPECT_EQ(port_vfs_add_overlay(nullptr, "x"), 0);
  EXPECT_EQ(port_vfs_add_overlay("x", nullptr), 0);
  for (int i = 0; i < 32; i++) {
    CASE("entry", i);
    // Identical entries are not merged, so each one uses up a slot.
    EXPECT_EQ(port_vfs_add_overlay("p/", "f"), 1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(port_vfs_add_overlay("p/", "f"), 0);
  // Clearing frees the slots, so the addition refused a moment ago is accepted.
  port_vfs_clear();
  EXPECT_EQ(port_vfs_add_overlay("p/", "f"), 1);
  port_vfs_clear();
}
