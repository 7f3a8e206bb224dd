// The disc check on folders and on images made by xorriso, and storing the disc in game.ini.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/iso9660.h"
#include "launcher/disc_check.h"
#include "launcher/settings_store.h"
#include "tests/launcher/disc_fixture.h"

namespace {

using fixture::good_folder;

TEST(LauncherDiscCheck, Images) {
  std::string dir = fixture::temp_folder();
  std::string good = good_folder(dir + "/good");
  std::string lower = good_folder(dir + "/lower");
  // The executable's name in lower case must still be found.
  rename((lower + "/QXPT_904.17").c_str(), (lower + "/qxpt_904.17").c_str());
  std::string folder_named_elf = good_folder(dir + "/dir_elf");
  unlink((folder_named_elf + "/QXPT_904.17").c_str());
  // A folder under the executable's name must count as no executable.
  mkdir((folder_named_elf + "/QXPT_904.17").c_str(), 0777);
  std::string no_afs02 = good_folder(dir + "/no_afs02");
  unlink((no_afs02 + "/PS2/AFS02.AFS").c_str());
  std::string patched = good_folder(dir + "/patched");
  std::string elf = fixture::read(patched + "/QXPT_904.17");
  // One flipped bit keeps the size, so only the digest can tell this file from the retail one.
  elf[100] ^= 1;
  fixture::write(patched + "/QXPT_904.17", elf);
  // sha256sum prints the digest first, as 64 hex digits; the file name after it is cut off.
  std::string patched_digest = fixture::run("sha256sum '" + patched + "/QXPT_904.17'").substr(0, 64);

  struct row {
    std::string iso, expected;
  };
  std::vector<row> rows = {
      {fixture::make_iso(good, dir + "/good.iso"), ""},
      {fixture::make_iso(lower, dir + "/lower.iso"), ""},
      {fixture::make_iso(folder_named_elf, dir + "/dir_elf.iso"),
       dir + "/dir_elf.iso has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported"},
      {fixture::make_iso(no_afs02, dir + "/no_afs02.iso"), dir + "/no_afs02.iso has no PS2/AFS02.AFS: incomplete image"},
      {fixture::make_iso(patched, dir + "/patched.iso"),
       dir + "/patched.iso: its QXPT_904.17 is not the retail QXPT-90417 executable (SHA-256 " + patched_digest +
           "). Patched or other-region discs are not supported"},
  };
  for (const row& r : rows) {
    ASSERT_FALSE(r.iso.empty()) << "xorriso failed";
    // A passing disc gives null, turned into the empty string here to match the rows above.
    EXPECT_EQ(check_disc(r.iso).value_or(""), r.expected) << r.iso;
  }

  // Short of the volume descriptor, or without "CD001": not a disc image.
  std::string image = fixture::read(dir + "/good.iso");
  // The first volume descriptor is sector 16: bytes 32768 to 34815, so a file that holds it needs
  // at least 34816 bytes. This one is a single byte short.
  fixture::write(dir + "/short.iso", image.substr(0, 34815));
  EXPECT_EQ(check_disc(dir + "/short.iso"), dir + "/short.iso is not a disc image (ISO 9660) or cannot be read");
  std::string no_magic = image;
  // The descriptor starts at 32768 with a type byte, and the letters CD001 follow from 32769.
  no_magic[32769] = 'X';
  fixture::write(dir + "/magic.iso", no_magic);
  EXPECT_EQ(check_disc(dir + "/magic.iso"), dir + "/magic.iso is not a disc image (ISO 9660) or cannot be read");

  // The executable's extent runs past the end of the file.
  uint32_t sector = 0, length = 0;
  ASSERT_EQ(host_iso_find((dir + "/good.iso").c_str(), "QXPT_904.17", &sector, &length), 0);
  // Sectors are 2048 bytes, so this drops only the executable's last byte. The sector is widened
  // before the multiplication, which could overflow in 32 bits.
  fixture::write(dir + "/cut.iso", image.substr(0, size_t{sector} * 2048 + length - 1));
  std::optional<std::string> cut = check_disc(dir + "/cut.iso");
  ASSERT_TRUE(cut);
  // Searching backwards from position 0 matches only at the start, so the cause after the colon is
  // left open.
  EXPECT_EQ(cut->rfind("cannot read QXPT_904.17 in " + dir + "/cut.iso: ", 0), 0u) << *cut;
}

TEST(LauncherDiscCheck, Folders) {
  std::string dir = fixture::temp_folder();
  EXPECT_EQ(check_disc(good_folder(dir + "/good")), std::nullopt);

  std::string no_ps2 = good_folder(dir + "/no_ps2");
  std::filesystem::remove_all(no_ps2 + "/PS2");
  // The name exists but is a file, so a check for mere existence would wrongly pass it.
  fixture::write(no_ps2 + "/PS2", "a file named PS2 is no folder");
  std::string no_elf = good_folder(dir + "/no_elf");
  unlink((no_elf + "/QXPT_904.17").c_str());
  std::string two_missing = good_folder(dir + "/two");
  // AFS03 is removed first, yet the message expected below names AFS02: one missing file is
  // reported, and not by order of removal.
  unlink((two_missing + "/PS2/AFS03.AFS").c_str());
  unlink((two_missing + "/PS2/AFS02.AFS").c_str());
  EXPECT_EQ(check_disc(no_ps2),
            no_ps2 + " has no PS2 folder: pick the disc image (.iso) or the folder the disc was copied to");
  EXPECT_EQ(check_disc(no_elf), no_elf + " has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported");
  EXPECT_EQ(check_disc(two_missing), two_missing + " has no PS2/AFS02.AFS: incomplete copy of the disc");

  std::string unreadable = good_folder(dir + "/unreadable");
  if (geteuid() != 0) {  // root reads everything
    // The file can still be found without read permission; only opening it fails, so the message
    // differs from that of a missing executable.
    chmod((unreadable + "/QXPT_904.17").c_str(), 0);
    EXPECT_EQ(check_disc(unreadable), "cannot read " + unreadable + "/QXPT_904.17: Permission denied");
  }
}

TEST(LauncherDiscCheck, PathsThatAreNotImages) {
  std::string dir = fixture::temp_folder();
  std::string good = good_folder(dir + "/disc.iso");  // even a disc of that name in the working folder
  // From here the relative name does lead to a good disc, so the refusal below can only be about
  // the path being relative.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(check_disc("disc.iso"),
            "game.ini names the disc as 'disc.iso', relative to another player's folder: choose your disc image");
  EXPECT_EQ(check_disc(dir + "/missing.iso"), "cannot open " + dir + "/missing.iso: No such file or directory");
  // Opening a pipe for reading normally blocks until a writer comes, and none ever does here, so
  // the check has to answer without waiting.
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0666), 0);
  EXPECT_EQ(check_disc(dir + "/pipe"), dir + "/pipe is not a disc image (ISO 9660) or cannot be read");
  EXPECT_EQ(check_disc("/dev/null"), "/dev/null is not a disc image (ISO 9660) or cannot be read");
  // The working folder belongs to the whole process, so the test steps out of its temporary one
  // before others run.
  ASSERT_EQ(chdir("/"), 0);
}

TEST(LauncherDiscCheck, PathsTheGameCannotReadBack) {
  std::string dir = fixture::temp_folder();
  const char* refusal =
      ": the game cannot use this path (control characters, spaces at its ends, not UTF-8, or over 1,023 bytes): "
      "rename or move the disc";
  // A line break, a tab, a space at the end and the delete character. Each folder holds a good
  // disc, so nothing but its name can cause the refusal.
  for (std::string name : {std::string("a\nb"), std::string("tab\there"), std::string("end "), std::string("del\x7f")}) {
    std::string path = good_folder(dir + "/" + name);
    EXPECT_EQ(check_disc(path), path + refusal) << name;
  }
  // The byte E9 alone is not valid UTF-8. The message shows U+FFFD in its place (bytes EF BF BD),
  // so the text handed on is valid UTF-8 itself.
  std::string latin1 = good_folder(dir + "/caf\xE9");
  EXPECT_EQ(check_disc(latin1), dir + "/caf\xEF\xBF\xBD" + refusal);
  // 1 + 1023 = 1024 bytes, one over the limit. Nothing exists at this path, so the refusal also
  // shows that the path's text is judged before the disc is opened.
  std::string long_path = "/" + std::string(1023, 'x');
  EXPECT_EQ(check_disc(long_path), long_path + refusal);
  // Exactly 1023 bytes is still accepted, and the path need not exist, since only its text is
  // judged.
  EXPECT_TRUE(disc_path_storable("/" + std::string(1022, 'x')));

  // set_disc refuses it and leaves game.ini as it was.
  std::string ini = dir + "/ini";
  fixture::write(ini + "/game.ini", "disc=/old.iso\n");
  // This folder was made in the loop above and holds a good disc.
  EXPECT_EQ(set_disc(ini, dir + "/a\nb"), dir + "/a\nb" + refusal);
  EXPECT_EQ(fixture::read(ini + "/game.ini"), "disc=/old.iso\n");
}

TEST(LauncherDiscCheck, SetDiscStoresTheCanonicalPath) {
  std::string dir = fixture::temp_folder();
  std::string good = good_folder(dir + "/real");
  ASSERT_EQ(symlink(good.c_str(), (dir + "/link").c_str()), 0);
  std::string ini = dir + "/ini";
  // The path given has both a dot part and a symbolic link, and neither may reach game.ini. No
  // result means it was stored.
  ASSERT_FALSE(set_disc(ini, dir + "/./link"));
  // The expected path is resolved too, as the temporary folder may itself lie behind a link.
  // realpath allocates the result, which is freed below.
  char* real = realpath(good.c_str(), nullptr);
  EXPECT_EQ(fixture::read(ini + "/game.ini"), std::string("# Vexa Clash game settings\ndisc=") + real + "\n");
  free(real);

  std::string before = fixture::read(ini + "/game.ini");
  // A failed check must leave the disc stored earlier in place.
  EXPECT_TRUE(set_disc(ini, dir + "/missing.iso"));
  EXPECT_EQ(fixture::read(ini + "/game.ini"), before);
}

}  // namespace

// A disc that passes the check but is not the image the build knows plays with a warning: a byte
// changed or the image cut short (the executable still whole); the known image and folders get none.
TEST(LauncherDiscCheck, ImagesThatAreNotTheKnownOneAreWarnedAbout) {
  std::string dir = fixture::temp_folder();
  std::string known = std::string(VEXA_SYNTH_DISC_ROOT) + "/synth.iso";
  std::string image = fixture::read(known);
  // Guards the subtraction below, which would wrap round on a smaller image.
  ASSERT_GT(image.size(), 65536u);
  std::string changed = image;
  changed.back() ^= 1;
  fixture::write(dir + "/changed.iso", changed);
  uint32_t sector = 0, length = 0;
  ASSERT_EQ(host_iso_find(known.c_str(), "QXPT_904.17", &sector, &length), 0);
  // Cuts 65536 bytes off the end, but never into the executable. With an image of 270000 bytes and
  // an executable of 5000 bytes at sector 100, the choice is between 204464 and 209800, and the
  // larger one keeps the executable whole.
  size_t cut_at = std::max<size_t>(image.size() - 65536, size_t{sector} * 2048 + length);
  fixture::write(dir + "/cut.iso", image.substr(0, cut_at));

  EXPECT_EQ(check_disc(known), std::nullopt);
  // The empty string means there is nothing to warn about.
  EXPECT_EQ(unrecognised_image_digest(known), "");
  EXPECT_EQ(unrecognised_image_digest(good_folder(dir + "/folder")), "");
  for (const std::string& name : {dir + "/changed.iso", dir + "/cut.iso"}) {
    // Both images must pass the check itself, so that the digest is the only sign that they
    // differ.
    ASSERT_EQ(check_disc(name), std::nullopt) << name;
    std::string digest = fixture::run("sha256sum '" + name + "'").substr(0, 64);
    EXPECT_EQ(unrecognised_image_digest(name), digest);
    EXPECT_EQ(unrecognised_image_line(digest), "unrecognised QXPT-90417 image (retail executable, image SHA-256 " +
                                                   digest + "; data may differ, behaviour UNVERIFIED)");
  }
  // The file changed in place after a warning: its digest is taken again.
  fixture::write(dir + "/changed.iso", image);
  // The file now holds the known image's bytes at the same path and the same size as before, so a
  // digest remembered by path and size alone would still give the warning.
  EXPECT_EQ(unrecognised_image_digest(dir + "/changed.iso"), "");
}
