// The saves follow the pack the game took. A pack refused before any of its rule code ran (its
// rules.wasm a FIFO, no WebAssembly module, a module of no side-module kind) leaves a boot without
// a pack: nothing kept, no point, no "[saves]" line, and the next boot with a pack reads it as one
// without. A pack whose start code ran is a pack boot though it is refused, and a pack tried after
// a refused one is the one kept for. The module's calls are made as its loader makes them.
#include "tests/host/saves/keeper_fixture.h"

#include "tests/host/rule_call_record.h"

namespace keeper_test {
namespace {

// How the loader gets on with a pack before it refuses it.
enum class refusal {
  before_load,  // its rules.wasm is no plain file: refused before the module is read
  load_undone,  // no WebAssembly module, or one of no side-module kind: the load begun and undone
  start_code,   // its start code ran, then trapped: the load undone
};

class RefusedPack : public SaveKeeper {
 protected:
  // A boot's load tries id and refuses it.
  void refuse(const std::string& id, refusal how) {
    Z_envZ_port_host_gameplay_pack(nullptr, text(id));
    if (how == refusal::before_load) return;
    if (how == refusal::start_code) {
      rule_call_record_enter(id.c_str(), "start code", "ps2_malloc");
      Z_envZ_port_host_rules_leave(nullptr, 0);
    } else {
      Z_envZ_port_host_rules_begin(nullptr, text(id), 0);
    }
    Z_envZ_port_host_rules_refused(nullptr);
  }
  // A boot without the fixture's pack, whose load is left to the test.
  void bare_boot() {
    pack.clear();
    boot_again();
  }
  // What writing system.sav says on standard error.
  std::string write_system(const std::string& bytes) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_and_write("system.sav", write_only | truncate, bytes), 0);
    return testing::internal::GetCapturedStderr();
  }
  // The pack line of the point's list.
  std::string point_pack(const fs::path& point) const {
    std::istringstream lines(read_file(point / host_point_manifest_name));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("pack ", 0) == 0) return line.substr(5);
    return "";
  }
  // The line --restore-points gives the point named.
  std::string listed_line(const std::string& name) {
    std::istringstream lines(points());
    for (std::string line; std::getline(lines, line);)
      if (line.find(" (" + name + "): ") != std::string::npos) return line;
    return "";
  }
};

// Refused alone, or before a second pack that is refused the same way: the boot is one without a
// pack. The next boot with a pack makes the folder's first point, which holds the bytes that boot
// wrote as the player's and is listed as the saves from before any pack.
TEST_F(RefusedPack, APackRefusedBeforeItsCodeRanLeavesABootWithoutAPack) {
  for (refusal how : {refusal::before_load, refusal::load_undone})
    for (int packs : {1, 2}) {
      SCOPED_TRACE(std::string(how == refusal::before_load ? "refused before its load" : "its load undone") + ", " +
                   std::to_string(packs) + " packs");
      fs::remove_all(save / host_keep_folder_name);
      bare_boot();
      refuse("p1", how);
      if (packs == 2) refuse("p2", how);
      Z_envZ_port_host_gameplay_pack(nullptr, text(""));
      const std::string unpacked = contents("saved without a pack", 900);
      const std::string said = write_system(unpacked);
      EXPECT_EQ(said.find("[saves]"), std::string::npos) << said;
      EXPECT_FALSE(fs::exists(save / host_keep_folder_name));

      boot_again();
      load_pack("good");
      const std::string kept_said = write_system("the good pack's save");
      EXPECT_NE(kept_said.find("[saves] system.sav written while gameplay pack good is loaded: "), std::string::npos)
          << kept_said;
      ASSERT_EQ(point_folders().size(), 1u);
      const fs::path point = boot_folder();
      EXPECT_EQ(point_pack(point), "good");
      EXPECT_EQ(kept(point, "system.sav"), unpacked);
      const std::string line = listed_line(point.filename());
      EXPECT_NE(line.find("; your saves from before any pack"), std::string::npos) << points();
    }
}

// After a boot with a pack, a boot whose pack is refused takes the mark away as a boot without a
// pack does: what it wrote is the player's at the next boot with a pack.
TEST_F(RefusedPack, ARefusedPacksBootTakesTheMarkAway) {
  load_pack("earlier");
  write_system("the earlier pack's save");
  const fs::path mark = save / host_keep_folder_name / host_pack_mark_name;
  ASSERT_TRUE(fs::exists(mark));
  const std::vector<fs::path> before = point_folders();

  bare_boot();
  refuse("p1", refusal::load_undone);
  Z_envZ_port_host_gameplay_pack(nullptr, text(""));
  EXPECT_FALSE(fs::exists(mark));
  const std::string unpacked = contents("saved without a pack", 700);
  const std::string said = write_system(unpacked);
  EXPECT_EQ(said.find("[saves]"), std::string::npos) << said;
  EXPECT_EQ(point_folders(), before);

  boot_again();
  load_pack("good");
  write_system("the good pack's save");
  EXPECT_NE(read_file(save / host_keep_folder_name / host_player_list_name).find(digest(unpacked) + "\tsystem.sav\n"),
            std::string::npos);
  EXPECT_NE(read_file(point_folders().back() / host_point_manifest_name).find("history after none\n"),
            std::string::npos);
}

// A pack refused, then one taken: the saves are kept for the second, and its name is on the
// lines and the point, whether or not the first one's start code ran.
TEST_F(RefusedPack, ThePackTakenAfterARefusedOneIsKeptFor) {
  for (refusal how : {refusal::before_load, refusal::load_undone, refusal::start_code}) {
    SCOPED_TRACE(static_cast<int>(how));
    fs::remove_all(save / host_keep_folder_name);
    bare_boot();
    refuse("p1", how);
    load_pack("p2");
    const std::string said = write_system("the second pack's save");
    EXPECT_NE(said.find("[saves] system.sav written while gameplay pack p2 is loaded: "), std::string::npos) << said;
    EXPECT_EQ(said.find("p1"), std::string::npos) << said;
    ASSERT_EQ(point_folders().size(), 1u);
    EXPECT_EQ(point_pack(boot_folder()), "p2");
  }
}

// A pack whose start code ran is a pack boot though it is then refused: what the boot writes
// afterwards is kept in its point. So is one for which a change was kept before its refusal. The
// boot plays without it, so the mark goes, as after any boot without a pack.
TEST_F(RefusedPack, APackWhoseStartCodeRanStaysAPackBoot) {
  for (bool start_code : {true, false}) {
    SCOPED_TRACE(start_code ? "its start code ran" : "a change was kept before the refusal");
    fs::remove_all(save / host_keep_folder_name);
    write_file(save / "system.sav", player_files.at("system.sav"));
    bare_boot();
    std::string said;
    if (start_code) {
      refuse("p1", refusal::start_code);
    } else {
      Z_envZ_port_host_gameplay_pack(nullptr, text("p1"));
      said = write_system("written while p1 was tried");
    }
    Z_envZ_port_host_gameplay_pack(nullptr, text(""));
    said += write_system("written after the refusal");
    EXPECT_NE(said.find("[saves] system.sav written while gameplay pack p1 is loaded: "), std::string::npos) << said;
    ASSERT_EQ(point_folders().size(), 1u);
    EXPECT_EQ(point_pack(boot_folder()), "p1");
    EXPECT_EQ(kept(boot_folder(), "system.sav"), player_files.at("system.sav"));
    EXPECT_FALSE(fs::exists(save / host_keep_folder_name / host_pack_mark_name));
  }
}

// Once a pack's rule module is loaded the loader names no other pack: a naming then is the pack's
// own code, through a pointer it planted, and turns nothing off and renames nothing.
TEST_F(RefusedPack, AKeptPacksCodeNamesNoOtherPack) {
  load_pack("p1");
  Z_envZ_port_host_gameplay_pack(nullptr, text("forged"));
  Z_envZ_port_host_gameplay_pack(nullptr, text(""));
  const std::string said = write_system("the pack's save");
  EXPECT_NE(said.find("[saves] system.sav written while gameplay pack p1 is loaded: "), std::string::npos) << said;
  EXPECT_EQ(point_pack(boot_folder()), "p1");
  EXPECT_TRUE(fs::exists(save / host_keep_folder_name / host_pack_mark_name));
}

}  // namespace
}  // namespace keeper_test
