// The module's disc check and identification of folders and images.
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "port/disc/disc.h"
#include "port/runtime/sha256.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using disc_fixture::iso_image;

// Sized exactly for make_elf with 256 data bytes: one 0x1000 page of headers, then the data.
// make_folder and make_image both copy from here, so each test fills it and exe_length before
// building anything.
uint8_t exe[0x1000 + 256];
uint32_t exe_length;
// Keeps the bytes of the last image built, which lets the images test hash them after the file is
// written.
iso_image image;

// The flags only add parts, and nothing already in the folder is removed. Archives need ps2 set,
// because their names carry the PS2/ prefix and the folder must exist before they are written.
void make_folder(const char* root, bool ps2, bool exe_file, int archives) {
  char path[256];
  mkdir(root, 0755);
  if (ps2) {
    snprintf(path, sizeof path, "%s/PS2", root);
    mkdir(path, 0755);
  }
  if (exe_file) {
    snprintf(path, sizeof path, "%s/QXPT_904.17", root);
    disc_fixture::write_file(path, exe, exe_length);
  }
  for (int i = 0; i < archives; i++) {
    snprintf(path, sizeof path, "%s/%s", root, port_disc_archives[i]);
    // Eight bytes are a bare archive header: the AFS tag with its zero byte, then an entry count
    // of 0.
    disc_fixture::write_file(path, "AFS\0\0\0\0\0", 8);
  }
}

// An image with the executable (sector 30) and the first `archives` archives in PS2.
bool make_image(const char* path, bool with_exe, int archives, uint32_t exe_size) {
  // Starts from an empty image so that no record of the previous one survives.
  image = iso_image();
  image.root(18, 2048);
  uint32_t at = image.dots(18, 18, 18);
  at = image.record(18, at, "PS2", 19, 2048, true);
  // exe_size goes only into the directory record. The bytes copied below depend on exe_length, so
  // a caller can record a size that does not match the contents.
  if (with_exe) image.record(18, at, "QXPT_904.17;1", 30, exe_size, false);
  at = image.dots(19, 19, 18);
  static const char* const names[4] = {"AFS00.AFS;1", "AFS01.AFS;1", "AFS02.AFS;1", "AFS03.AFS;1"};
  // All archives share sector 20, which stays zero. Reaching the executable's hash with such an
  // image shows that the check wants the archives present, not their contents. names has four
  // entries, so archives must not exceed 4.
  for (int i = 0; i < archives; i++) at = image.record(19, at, names[i], 20, 8, false);
  // Sectors 30 to 47 are the last 18 of the image, so the cap keeps the copy inside it.
  memcpy(image.sector(30), exe, exe_length < 18 * 2048 ? exe_length : 18 * 2048);
  return image.write(path);
}

bool contains(const char* text, const char* part) { return strstr(text, part) != nullptr; }

}  // namespace

TEST(disc_check, folders) {
  disc_fixture::begin();
  exe_length = disc_fixture::make_elf(exe, sizeof exe, 3655552, 256);
  char digest[port_sha256_text_size];
  port_sha256_hex(exe, exe_length, digest);
  make_folder(DISC_FX "check_no_ps2", false, true, 0);
  make_folder(DISC_FX "check_no_exe", true, false, 4);
  make_folder(DISC_FX "check_two_archives", true, true, 2);
  make_folder(DISC_FX "check_full", true, true, 4);
  char message[400];
  // Each folder lacks a different part, and the message must name the first one missing. With
  // archives 0 and 1 present, for instance, the complaint is about AFS02.
  EXPECT_EQ(port_disc_check(DISC_FX "check_no_ps2", message, sizeof message), -1);
  EXPECT_STREQ(message,
               DISC_FX "check_no_ps2 has no PS2 folder: pick the disc image (.iso) or the folder the disc was copied to");
  EXPECT_EQ(port_disc_check(DISC_FX "check_no_exe", message, sizeof message), -1);
  EXPECT_STREQ(message, DISC_FX "check_no_exe has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported");
  EXPECT_EQ(port_disc_check(DISC_FX "check_two_archives", message, sizeof message), -1);
  EXPECT_STREQ(message, DISC_FX "check_two_archives has no PS2/AFS02.AFS: incomplete copy of the disc");
  // A complete folder with an executable that is not the expected one.
  EXPECT_EQ(port_disc_check(DISC_FX "check_full", message, sizeof message), -1);
  char want[400];
  snprintf(want, sizeof want,
           DISC_FX "check_full: its QXPT_904.17 is not the retail QXPT-90417 executable (SHA-256 %s). Patched or "
           "other-region discs are not supported",
           digest);
  EXPECT_STREQ(message, want);
  // The message is cut to the buffer given.
  char small[12];
  // Twelve bytes hold 11 characters and the terminator, so the expected text is "disc_test_f".
  EXPECT_EQ(port_disc_check(DISC_FX "check_no_ps2", small, sizeof small), -1);
  char cut[sizeof small];
  snprintf(cut, sizeof cut, "%s", DISC_FX "check_no_ps2 has no PS2 folder");
  EXPECT_STREQ(small, cut);

  // The folder just refused by the check still identifies with 0, so that result does not mean the
  // check would pass.
  EXPECT_EQ(port_disc_identify(DISC_FX "check_full", message, sizeof message), 0);
  EXPECT_STREQ(message, "QXPT-90417 disc folder (retail executable)");
}

TEST(disc_check, images) {
  disc_fixture::begin();
  exe_length = disc_fixture::make_elf(exe, sizeof exe, 3655552, 256);
  char digest[port_sha256_text_size];
  port_sha256_hex(exe, exe_length, digest);
  char message[400], want[400];

  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "check_plain.bin", "not an image", 12));
  // Twelve bytes end long before sector 16 (byte 32768), where the volume descriptor would be. A
  // missing file gives the same message here, while port_disc_identify words it differently.
  EXPECT_EQ(port_disc_check(DISC_FX "check_plain.bin", message, sizeof message), -1);
  EXPECT_STREQ(message, DISC_FX "check_plain.bin is not a disc image (ISO 9660) or cannot be read");
  EXPECT_EQ(port_disc_check(DISC_FX "check_missing.iso", message, sizeof message), -1);
  EXPECT_STREQ(message, DISC_FX "check_missing.iso is not a disc image (ISO 9660) or cannot be read");

  ASSERT_TRUE(make_image(DISC_FX "check_no_exe.iso", false, 4, exe_length));
  EXPECT_EQ(port_disc_check(DISC_FX "check_no_exe.iso", message, sizeof message), -1);
  EXPECT_STREQ(message, DISC_FX "check_no_exe.iso has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported");

  ASSERT_TRUE(make_image(DISC_FX "check_three.iso", true, 3, exe_length));
  EXPECT_EQ(port_disc_check(DISC_FX "check_three.iso", message, sizeof message), -1);
  EXPECT_STREQ(message, DISC_FX "check_three.iso has no PS2/AFS03.AFS: incomplete image");

  // The executable's recorded size runs past the image's end.
  ASSERT_TRUE(make_image(DISC_FX "check_cut.iso", true, 4, 20 * 2048));
  // Sector 30 starts at byte 61440, and 40960 more bytes reach 102400, but the image ends at
  // 98304.
  EXPECT_EQ(port_disc_check(DISC_FX "check_cut.iso", message, sizeof message), -1);
  EXPECT_STREQ(message, "cannot read QXPT_904.17 in " DISC_FX "check_cut.iso");

  ASSERT_TRUE(make_image(DISC_FX "check_full.iso", true, 4, exe_length));
  EXPECT_EQ(port_disc_check(DISC_FX "check_full.iso", message, sizeof message), -1);
  snprintf(want, sizeof want,
           DISC_FX "check_full.iso: its QXPT_904.17 is not the retail QXPT-90417 executable (SHA-256 %s). Patched or "
           "other-region discs are not supported",
           digest);
  EXPECT_STREQ(message, want);

  // Identification hashes the whole image.
  char image_digest[port_sha256_text_size];
  // This must follow the check_full.iso build directly, since another make_image call would
  // replace the bytes being hashed.
  port_sha256_hex(image.bytes, sizeof image.bytes, image_digest);
  EXPECT_EQ(port_disc_identify(DISC_FX "check_full.iso", message, sizeof message), 0);
  snprintf(want, sizeof want,
           "unrecognised QXPT-90417 image (retail executable, image SHA-256 %s; data may differ, behaviour "
           "UNVERIFIED)",
           image_digest);
  EXPECT_STREQ(message, want);
  EXPECT_EQ(port_disc_identify(DISC_FX "check_missing.iso", message, sizeof message), -1);
  EXPECT_STREQ(message, "cannot read " DISC_FX "check_missing.iso");
}
