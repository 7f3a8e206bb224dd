// The console's file calls and the debug writers on host files in the disc directory.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "port/disc/disc.h"
#include "port/fileio/console_file.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

void use_disc(const char* root) {
  char ps2[128];
  mkdir(root, 0755);
  snprintf(ps2, sizeof ps2, "%s/PS2", root);
  mkdir(ps2, 0755);
  unsetenv("PORT_DISC_IMAGE");
  setenv("PORT_DISC_DIR", ps2, 1);
}

// The whole content of a file, or "<missing>".
const char* content(const char* path) {
  static char text[256];
  FILE* f = fopen(path, "rb");
  if (!f) return "<missing>";
  size_t n = fread(text, 1, sizeof text - 1, f);
  fclose(f);
  text[n] = 0;
  return text;
}

}  // namespace

TEST(console_file, open_read_only_by_console_path) {
  disc_fixture::begin();
  use_disc(DISC_FX "fio_disc");
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "fio_disc/PS2/NAME.BIN", "0123456789", 10));
  int32_t fd = sceOpen("cdrom0:\\NAME.BIN;1", 1);
  ASSERT_TRUE(fd >= 0);
  char got[4] = "";
  EXPECT_EQ(read(fd, got, 3), 3);
  EXPECT_STREQ(got, "012");
  EXPECT_EQ(sceWrite(fd, "x", 1), -EBADF);  // opened for reading only
  EXPECT_EQ(sceLseek(fd, -1, 2), 9);
  EXPECT_EQ(sceLseek(fd, 2, 0), 2);
  EXPECT_EQ(sceLseek(fd, 3, 1), 5);
  EXPECT_EQ(sceLseek(fd, -20, 1), -EINVAL);
  EXPECT_EQ(sceClose(fd), 0);
  EXPECT_EQ(sceClose(fd), -EBADF);
  EXPECT_EQ(sceOpen("cdrom0:\\MISSING.BIN;1", 1), -ENOENT);
  // Access 0 is taken as read.
  fd = sceOpen("cdrom0:\\NAME.BIN;1", 0);
  EXPECT_TRUE(fd >= 0);
  EXPECT_EQ(sceWrite(fd, "x", 1), -EBADF);
  sceClose(fd);
  unsetenv("PORT_DISC_DIR");
}

TEST(console_file, open_modes_create_truncate_append) {
  disc_fixture::begin();
  use_disc(DISC_FX "fio_modes");
  // 0x0602: write, create, truncate.
  int32_t fd = sceOpen("cdrom0:\\NEW.DAT;1", 0x0602);
  ASSERT_TRUE(fd >= 0);
  EXPECT_EQ(sceWrite(fd, "abcdef", 6), 6);
  sceClose(fd);
  EXPECT_STREQ(content(DISC_FX "fio_modes/PS2/NEW.DAT"), "abcdef");
  fd = sceOpen("cdrom0:\\NEW.DAT;1", 0x0602);
  EXPECT_EQ(sceWrite(fd, "xy", 2), 2);
  sceClose(fd);
  EXPECT_STREQ(content(DISC_FX "fio_modes/PS2/NEW.DAT"), "xy");
  // Write without truncate overwrites from the start; append adds at the end.
  fd = sceOpen("cdrom0:\\NEW.DAT;1", 2);
  EXPECT_EQ(sceWrite(fd, "Z", 1), 1);
  sceClose(fd);
  EXPECT_STREQ(content(DISC_FX "fio_modes/PS2/NEW.DAT"), "Zy");
  fd = sceOpen("cdrom0:\\NEW.DAT;1", 0x0102);
  EXPECT_EQ(sceWrite(fd, "!", 1), 1);
  sceClose(fd);
  EXPECT_STREQ(content(DISC_FX "fio_modes/PS2/NEW.DAT"), "Zy!");
  // Read-write: both directions on one descriptor.
  fd = sceOpen("cdrom0:\\NEW.DAT;1", 3);
  char c = 0;
  EXPECT_EQ(read(fd, &c, 1), 1);
  EXPECT_EQ(c, 'Z');
  EXPECT_EQ(sceWrite(fd, "Y", 1), 1);
  sceClose(fd);
  EXPECT_STREQ(content(DISC_FX "fio_modes/PS2/NEW.DAT"), "ZY!");
  // Without create a missing file is not made.
  EXPECT_EQ(sceOpen("cdrom0:\\NONE.DAT;1", 0x0402), -ENOENT);
  EXPECT_STREQ(content(DISC_FX "fio_modes/PS2/NONE.DAT"), "<missing>");
  unsetenv("PORT_DISC_DIR");
}

TEST(console_file, debug_writers_use_upper_case_names) {
  disc_fixture::begin();
  use_disc(DISC_FX "fio_write");
  EXPECT_EQ(flFileWrite("save.dat", "hello", 5), 1);
  EXPECT_STREQ(content(DISC_FX "fio_write/PS2/SAVE.DAT"), "hello");
  EXPECT_EQ(flFileWrite("save.dat", "hi", 2), 1);  // emptied first
  EXPECT_STREQ(content(DISC_FX "fio_write/PS2/SAVE.DAT"), "hi");
  EXPECT_EQ(flFileAppend("Save.Dat", "+more", 5), 1);
  EXPECT_STREQ(content(DISC_FX "fio_write/PS2/SAVE.DAT"), "hi+more");
  // Appending never creates.
  EXPECT_EQ(flFileAppend("absent.dat", "x", 1), 0);
  EXPECT_STREQ(content(DISC_FX "fio_write/PS2/ABSENT.DAT"), "<missing>");
  // With an image the disc directory is inside it, where nothing can be written.
  unsetenv("PORT_DISC_DIR");
  setenv("PORT_DISC_IMAGE", DISC_FX "fio_none.iso", 1);
  EXPECT_EQ(flFileWrite("save.dat", "x", 1), 0);
  unsetenv("PORT_DISC_IMAGE");
}

TEST(console_file, overlays_stand_in_for_disc_files) {
  disc_fixture::begin();
  use_disc(DISC_FX "fio_overlay");
  mkdir(DISC_FX "fio_overlay_mod", 0755);
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "fio_overlay/PS2/TEXT.BIN", "disc", 4));
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "fio_overlay_mod/TEXT.BIN", "mod!", 4));
  port_vfs_clear();
  ASSERT_EQ(port_vfs_add_overlay(DISC_FX "fio_overlay/PS2/", DISC_FX "fio_overlay_mod"), 1);
  int32_t fd = sceOpen("cdrom0:\\TEXT.BIN;1", 1);
  ASSERT_TRUE(fd >= 0);
  char got[5] = "";
  EXPECT_EQ(read(fd, got, 4), 4);
  EXPECT_STREQ(got, "mod!");
  sceClose(fd);
  // The debug writer goes through the same road: the overlay's file is written.
  EXPECT_EQ(flFileWrite("text.bin", "new", 3), 1);
  EXPECT_STREQ(content(DISC_FX "fio_overlay_mod/TEXT.BIN"), "new");
  EXPECT_STREQ(content(DISC_FX "fio_overlay/PS2/TEXT.BIN"), "disc");
  port_vfs_clear();
  unsetenv("PORT_DISC_DIR");
}
