// The one judgement of a pack's folder before any of its files is read: its first link by path, in
// the words the launcher's import and the game's boot share, and a folder the walk cannot look
// through whole refused with where it stopped.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/pack_links.h"
#include "tests/host/temp_folder.h"
#include "tests/launcher/fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string words = " is a symbolic link: a plugin holds its own files and folders, not links to them";

void write_file(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "{}";
}

// levels folders "d" one in another below pack: their path.
std::string nest(const fs::path& pack, int levels) {
  std::string rel = "d";
  for (int i = 1; i < levels; i++) rel += "/d";
  fs::create_directories(pack / rel);
  return rel;
}

TEST(PackLinks, AFolderIsRefusedForItsFirstLinkOrForAWalkThatCannotFinish) {
  temp_folder root("vexa-pack-links");
  const fs::path outside = root.path / "outside.bin";
  write_file(outside);
  struct {
    const char* label;
    std::function<std::string(const fs::path& pack)> make;  // the refusal expected, "" for none
  } rows[] = {
      {"no link", [](const fs::path& p) { return write_file(p / "a/b/c.bin"), std::string(); }},
      {"the first link by path, not by walk",
       [&](const fs::path& p) {
         fs::create_directories(p / "a/b");
         fs::create_symlink(outside, p / "a/b/c");
         fs::create_symlink(outside, p / "a-c");
         fs::create_symlink(outside, p / "z");
         return "its a-c" + words;
       }},
      // What is no plain file is refused by its path too, and the first of either kind by path is named.
      {"a FIFO",
       [](const fs::path& p) {
         write_file(p / "a/b.bin");
         return fixture::plant_not_plain((p / "a/pipe").string(), "fifo"), std::string("its a/pipe is refused: it is no plain file");
       }},
      {"a socket named before a link",
       [&](const fs::path& p) {
         fs::create_symlink(outside, p / "s2");
         return fixture::plant_not_plain((p / "s1").string(), "socket"), std::string("its s1 is refused: it is no plain file");
       }},
      {"a link named before a FIFO",
       [&](const fs::path& p) {
         fs::create_symlink(outside, p / "a-l");
         return fixture::plant_not_plain((p / "a/f").string(), "fifo"), "its a-l" + words;
       }},
      {"a link named with a line feed, shown as the game shows a pack's text",
       [&](const fs::path& p) { return fs::create_symlink(outside, p / "x\nplugins: y"), "its x\\x0aplugins: y" + words; }},
      {"64 folders deep", [](const fs::path& p) { return write_file(p / nest(p, 64) / "f.bin"), std::string(); }},
      {"65 folders deep, a link below them",
       [&](const fs::path& p) {
         std::string deep = nest(p, 65);
         fs::create_symlink(outside, p / deep / "l");
         return "its " + deep + " is nested more than 64 folders deep";
       }},
      {"a folder that cannot be read",
       [](const fs::path& p) {
         fs::create_directories(p / "a/locked");
         chmod((p / "a/locked").c_str(), 0300);
         return std::string("its folder a/locked cannot be read (Permission denied), so it cannot be looked "
                            "through for symbolic links");
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    const fs::path pack = root.path / "pack";
    fs::create_directories(pack);
    std::string expected = r.make(pack);
    if (geteuid() == 0 && expected.find("Permission denied") != std::string::npos) {
      // Root reads every folder: nothing to refuse there.
      std::cout << "[ skipped  ] " << r.label << ": permissions do not bind root\n";
    } else {
      EXPECT_EQ(host_pack_refusal(pack.string()).value_or(""), expected);
    }
    fs::permissions(pack, fs::perms::owner_all);
    for (const auto& e : fs::recursive_directory_iterator(pack))
      if (!e.is_symlink() && e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(pack);
  }

  // The pack's folder a link to a folder, and no folder at all.
  fs::create_directories(root.path / "real");
  fs::create_directory_symlink(root.path / "real", root.path / "linked");
  EXPECT_EQ(host_pack_refusal((root.path / "linked").string()).value_or(""), "its folder" + words);
  EXPECT_EQ(host_pack_refusal((root.path / "gone").string()), std::nullopt);
  EXPECT_EQ(host_pack_refusal(outside.string()), std::nullopt);
}

}  // namespace
