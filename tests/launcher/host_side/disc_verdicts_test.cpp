// The launcher's disc check and the game's give every disc the same verdict, so a disc the
// launcher accepts starts in the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/disc.h"
#include "host/iso9660.h"
#include "launcher/disc_check.h"
#include "tests/launcher/disc_fixture.h"

namespace {

TEST(LauncherHostDiscVerdicts, SameVerdictForEachDisc) {
  std::string dir = fixture::temp_folder();
  std::vector<std::string> discs;
  auto variant = [&](const std::string& name, auto change) {
    std::string folder = fixture::good_folder(dir + "/" + name);
    change(folder);
    discs.push_back(folder);
    discs.push_back(fixture::make_iso(folder, dir + "/" + name + ".iso"));
  };
  variant("good", [](const std::string&) {});
  variant("lower", [](const std::string& f) { rename((f + "/QXPT_904.17").c_str(), (f + "/qxpt_904.17").c_str()); });
  variant("dir_elf", [](const std::string& f) {
    unlink((f + "/QXPT_904.17").c_str());
    std::filesystem::create_directory(f + "/QXPT_904.17");
  });
  variant("no_afs02", [](const std::string& f) { unlink((f + "/PS2/AFS02.AFS").c_str()); });
  variant("patched", [](const std::string& f) { fixture::write(f + "/QXPT_904.17", "not the executable"); });
  variant("afs_dir", [](const std::string& f) {
    unlink((f + "/PS2/AFS01.AFS").c_str());
    std::filesystem::create_directory(f + "/PS2/AFS01.AFS");
  });
  std::string image = fixture::read(dir + "/good.iso");
  uint32_t sector = 0, length = 0;
  ASSERT_EQ(host_iso_find((dir + "/good.iso").c_str(), "QXPT_904.17", &sector, &length), 0);
  fixture::write(dir + "/cut.iso", image.substr(0, size_t{sector} * 2048 + 100));
  fixture::write(dir + "/short.iso", image.substr(0, 34815));
  discs.push_back(dir + "/cut.iso");
  discs.push_back(dir + "/short.iso");
  discs.push_back(dir + "/missing.iso");

  int accepted = 0;
  for (const std::string& disc : discs) {
    ASSERT_FALSE(disc.empty()) << "xorriso failed";
    std::optional<std::string> launcher = check_disc(disc);
    char message[2048];
    int host = host_disc_check(disc.c_str(), message, sizeof message);
    EXPECT_EQ(!launcher, host == 0) << disc << ": launcher says " << launcher.value_or("good") << ", game says "
                                    << message;
    // Where no system error text is added, the words are the same too.
    if (launcher && launcher->rfind("cannot ", 0) != 0) EXPECT_EQ(*launcher, message) << disc;
    accepted += !launcher;
  }
  EXPECT_EQ(accepted, 3);  // good as folder and image, lower as image (folder names are exact)
}

// A FIFO, a socket or a link to a device at a disc folder's executable or archive is named as no
// plain file by both, in the same words, never opened (a read of /dev/zero would never end).
TEST(LauncherHostDiscVerdicts, WhatIsNoPlainFileInADiscFolderIsNamedSo) {
  const std::string dir = fixture::temp_folder();
  const struct {
    const char* file;
    const char* kind;  // "fifo", "socket", or the device a link there leads to
  } rows[] = {
      {"QXPT_904.17", "fifo"},          {"QXPT_904.17", "socket"},        {"QXPT_904.17", "/dev/null"},
      {"QXPT_904.17", "/dev/zero"},     {"PS2/AFS00.AFS", "fifo"},        {"PS2/AFS03.AFS", "socket"},
      {"PS2/AFS02.AFS", "/dev/zero"},
  };
  int n = 0;
  for (const auto& r : rows) {
    const std::string folder = fixture::good_folder(dir + "/" + std::to_string(n++)), file = folder + "/" + r.file;
    SCOPED_TRACE(file + " " + r.kind);
    if (r.kind[0] == '/') {
      unlink(file.c_str());
      ASSERT_EQ(symlink(r.kind, file.c_str()), 0);
    } else {
      ASSERT_TRUE(fixture::plant_not_plain(file, r.kind));
    }
    char message[2048];
    EXPECT_EQ(host_disc_check(folder.c_str(), message, sizeof message), -1);
    EXPECT_EQ(std::string(message), "cannot read " + file + ": it is no plain file");
    EXPECT_EQ(check_disc(folder).value_or("good"), message);
  }
}

}  // namespace
