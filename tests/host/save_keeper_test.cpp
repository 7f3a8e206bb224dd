// The player's save files while a gameplay pack is loaded: through the module's real file imports,
// the bytes of every file are kept before each change that would lose them; a change whose copy
// cannot be made is refused; the module cannot reach the copies; restore points put the folder
// back as it was, a restore is a point of its own, never runs beside a game, and the kept points
// are bounded.
#include "host/saves/pack_left.h"
#include "tests/host/saves/keeper_fixture.h"

namespace keeper_test {
namespace {

// Every way a file can be changed or removed: the change happens (the player's saves are still
// saved) and the bytes the file held are kept first, each with its line.
TEST_F(SaveKeeper, EveryChangeKeepsTheFilesBytesFirst) {
  load_pack("planting-pack");
  write_file(save / "system.sav.tmp", "fresh system");
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_and_write("network.sav", read_write, "NET", 100), 0);  // written at an offset
  EXPECT_EQ(rename_file("system.sav.tmp", "system.sav"), 0);            // renamed over
  EXPECT_EQ(unlink_file("replay3.sav"), 0);                             // removed
  EXPECT_EQ(rename_file("mc0", "mc9"), 0);                              // a folder moved away
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(read_file(save / "system.sav"), "fresh system");
  EXPECT_FALSE(fs::exists(save / "replay3.sav"));
  EXPECT_EQ(read_file(save / "network.sav").substr(100, 3), "NET");
  fs::path boot = boot_folder();
  ASSERT_FALSE(boot.empty());
  for (const auto& [name, bytes] : player_files) EXPECT_EQ(kept(boot, name), bytes) << name;
  EXPECT_EQ(kept(boot, "system.sav.tmp"), "fresh system");
  EXPECT_EQ(read_file(boot / host_point_manifest_name).find("plugins/"), std::string::npos);
  const std::string name = boot.filename().string();
  for (const auto& [line, bytes] :
       std::map<std::string, std::string>{{"network.sav written ", player_files.at("network.sav")},
                                          {"system.sav replaced ", player_files.at("system.sav")},
                                          {"replay3.sav removed ", player_files.at("replay3.sav")},
                                          {"mc0/BASLUS-21234EDIT/EDIT00 renamed ", player_files.at("mc0/BASLUS-21234EDIT/EDIT00")}})
    EXPECT_NE(err.find("[saves] " + line + "while gameplay pack planting-pack is loaded: the boot's copy is kept in "
                       "before-packs/store/" + digest(bytes) + ", in the restore point of " + host_point_when(name) +
                       " (vexa-game --restore-saves " + name + " puts it back)\n"),
              std::string::npos) << line << "\n" << err;

  // The game's NAME.tmp made during the boot and renamed onto NAME: the line names the player's file.
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_and_write("network.sav.tmp", write_only | create, "new network"), 0);
  EXPECT_EQ(rename_file("network.sav.tmp", "network.sav"), 0);
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("network.sav.tmp"), std::string::npos) << err;
  EXPECT_NE(err.find("[saves] network.sav replaced while gameplay pack planting-pack is loaded: the version it held is "
                     "kept in before-packs/store/"), std::string::npos) << err;
}

// Each version a file holds before a change is kept once, listed under the boot's point: the
// boot's own bytes as what the point found, the later ones as versions; bytes already kept make
// no copy, and reads and the game's verdicts on the packs none at all.
TEST_F(SaveKeeper, EveryVersionOfABootIsKeptOnce) {
  write_file(save / "plugin-status.json", "{\"format\":1,\"packs\":[]}\n");
  load_pack("planting-pack");
  EXPECT_EQ(open_and_write("plugin-status.json", write_only | truncate, "{}"), 0);
  struct step {
    const char* bytes;         // written over system.sav; nullptr: the file is removed
    const std::string* kept;   // the copy this step makes, nullptr for none
  };
  const std::string first = player_files.at("system.sav"), second = "second", third = "third", fourth = "fourth";
  const step steps[] = {
      {"second", &first},  // the boot's bytes
      {"third", &second},
      {"second", &third},
      {"third", nullptr},          // "second" is kept already
      {nullptr, nullptr},          // "third" is kept already
      {"fourth", nullptr},         // made again: nothing held
      {nullptr, &fourth},
  };
  testing::internal::CaptureStderr();
  std::vector<std::string> wanted;
  for (const step& s : steps) {
    if (s.bytes) EXPECT_EQ(open_and_write("system.sav", write_only | create | truncate, s.bytes), 0);
    else EXPECT_EQ(unlink_file("system.sav"), 0);
    if (s.kept) wanted.push_back(*s.kept);
  }
  int32_t fd = static_cast<int32_t>(Z_envZ_port_host_openat(nullptr, at_cwd, text((save / "network.sav").string()), 0, 0));
  ASSERT_GE(fd, 0);
  Z_envZ_port_host_fd_close(nullptr, static_cast<uint32_t>(fd));
  std::string err = testing::internal::GetCapturedStderr();
  fs::path boot = boot_folder();
  ASSERT_FALSE(boot.empty());
  std::vector<std::string> copies = {kept(boot, "system.sav")};
  for (const std::string& v : kept_all(boot, "system.sav", "version")) copies.push_back(v);
  EXPECT_EQ(copies, wanted);
  EXPECT_TRUE(kept_all(boot, "network.sav", "file").empty());
  EXPECT_TRUE(kept_all(boot, "plugin-status.json", "file").empty());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), static_cast<long>(wanted.size())) << err;
  // Listed once each: the manifest's entries in order, word and digest, no line twice.
  std::vector<std::string> listed, listed_wanted;
  std::istringstream lines(read_file(boot / host_point_manifest_name));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("file\t", 0) == 0 || line.rfind("version\t", 0) == 0)
      listed.push_back(line.substr(0, line.find("\tsystem.sav\t")));
  for (size_t n = 0; n < wanted.size(); n++) listed_wanted.push_back((n ? "version\t" : "file\t") + digest(wanted[n]));
  EXPECT_EQ(listed, listed_wanted);
  // Stored once each, by its digest: no other copy anywhere under before-packs.
  std::map<std::string, std::string> stored, stored_wanted;
  for (const std::string& bytes : wanted) stored_wanted["store/" + digest(bytes)] = bytes;
  const fs::path keep = save / host_keep_folder_name;
  for (const auto& e : fs::recursive_directory_iterator(keep)) {
    const std::string name = e.path().filename();
    if (!e.is_directory() && name != host_point_manifest_name && name != host_player_list_name &&
        name != host_pack_mark_name && name != host_pack_left_name)
      stored[fs::relative(e.path(), keep).string()] = read_file(e.path());
  }
  EXPECT_EQ(stored, stored_wanted);
}

// A replay made during the boot and then written over: the point found no such file, so a restore
// sets the damaged one aside (kept in the restore's own point), and the replay's bytes are kept
// under the boot where the line names them.
TEST_F(SaveKeeper, AFileMadeDuringTheBootThenWrittenOverIsKept) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("replay7.sav", write_only | create, "the player's new replay"), 0);
  ASSERT_EQ(open_and_write("replay7.sav", write_only | truncate, "planted garbage"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  fs::path boot = boot_folder();
  const std::string line = "[saves] replay7.sav written while gameplay pack planting-pack is loaded: the version it "
                           "held is kept in before-packs/store/" + digest("the player's new replay") + " (copy it "
                           "back to have it again)\n";
  EXPECT_EQ(err, line);
  EXPECT_EQ(kept_all(boot, "replay7.sav", "version"), std::vector<std::string>{"the player's new replay"});

  std::string out;
  EXPECT_EQ(restore("1", &out), 0);
  EXPECT_NE(out.find("[saves] set aside replay7.sav (made since the point)\n"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(save / "replay7.sav"));
  EXPECT_EQ(kept_all(boot, "replay7.sav", "version"), std::vector<std::string>{"the player's new replay"});
  // The damaged bytes went aside into the restore's point, and restoring it brings them back.
  EXPECT_EQ(restore("1", &out), 0);
  EXPECT_EQ(read_file(save / "replay7.sav"), "planted garbage");
}

// Without a gameplay pack the save folder is the game's own: nothing is copied, and the boot
// leaves no mark of a pack.
TEST_F(SaveKeeper, NothingIsKeptWithoutALoadedPack) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(unlink_file("replay3.sav"), 0);
  // A rule module that loads and is refused, of no pack the module took: the keeper keeps for the
  // pack the module names, not for rule code.
  Z_envZ_port_host_rules_begin(nullptr, text("refused-pack"), 0);
  Z_envZ_port_host_rules_refused(nullptr);
  Z_envZ_port_host_gameplay_pack(nullptr, text(""));
  EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "x"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name));
}

// When the copy cannot be made, the file stays as it is: the removal or the write is refused, in
// one line that names the pack, and the import fails.
TEST_F(SaveKeeper, AChangeWhoseCopyCannotBeMadeIsRefused) {
  write_file(save / host_keep_folder_name, "a file where the copies' folder belongs");
  boot_again();
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  EXPECT_LT(unlink_file("replay3.sav"), 0);
  EXPECT_LT(open_and_write("system.sav", write_only | truncate, "lost"), 0);
  EXPECT_LT(rename_file("network.sav", "gone.sav"), 0);
  EXPECT_LT(static_cast<int32_t>(Z_envZ_port_host_rmdir(nullptr, text((save / "mc0/BASLUS-21234EDIT").string()))), 0);
  std::string err = testing::internal::GetCapturedStderr();
  for (const auto& [name, bytes] : player_files) EXPECT_EQ(read_file(save / name), bytes) << name;
  const std::string why = ": gameplay pack planting-pack is loaded, and the bytes the file holds could not be kept in " +
                          (save / host_keep_folder_name).string() + " (Not a directory)\n";
  for (const char* line : {"replay3.sav was not removed", "system.sav was not written", "network.sav was not renamed",
                           "mc0/BASLUS-21234EDIT/EDIT00 was not removed"})
    EXPECT_NE(err.find(std::string("[saves] ") + line + why), std::string::npos) << line << "\n" << err;
}

// The copies' folder replaced by a link to a folder outside: nothing is kept through it, each
// change is refused with a line that says it is a link, and nothing outside is written.
TEST_F(SaveKeeper, ACopiesFolderThatIsALinkIsNeverFollowed) {
  const fs::path outside = save.parent_path() / "outside-keep";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, save / host_keep_folder_name);
  boot_again();
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  EXPECT_LT(open_and_write("system.sav", write_only | truncate, "lost"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_NE(err.find("[saves] system.sav was not written: gameplay pack planting-pack is loaded, and the bytes the file "
                     "holds could not be kept in " + (save / host_keep_folder_name).string() +
                     " (a link stands where a folder of it should be, and nothing is kept through a link)\n"),
            std::string::npos) << err;
}

// The copies are out of the module's reach: it may not list, read, change or remove them, nor
// move or remove the folders that hold them.
TEST_F(SaveKeeper, TheModuleCannotReachTheCopies) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  testing::internal::GetCapturedStderr();
  fs::path copy = save / host_keep_folder_name / "store" / digest(player_files.at("replay3.sav"));
  ASSERT_TRUE(fs::exists(copy));
  using op = host_file_operation;
  struct row {
    fs::path path;
    op operation;
  };
  const row rows[] = {{copy, op::read},          {copy, op::write},         {copy, op::remove},
                      {boot_folder(), op::read}, {boot_folder() / "point.txt", op::write},
                      {copy.parent_path(), op::rename_from},
                      {save, op::remove},        {save, op::rename_from},   {save / host_keep_folder_name / "x", op::mkdir}};
  for (const row& r : rows)
    EXPECT_EQ(host_sandbox_decide(r.path.c_str(), r.operation), EACCES) << r.path << " " << host_file_operation_name(r.operation);
  EXPECT_EQ(host_sandbox_decide((save / "replay3.sav").c_str(), op::write), 0);
  EXPECT_EQ(host_sandbox_decide(save.c_str(), op::read), 0);
  EXPECT_EQ(read_file(copy), player_files.at("replay3.sav"));
}

// Two boots with a damaging pack: the points list both, newest first, and one restore of the older
// point gives every file back; a restore and then the restore of the point it made give the folder
// back byte for byte.
TEST_F(SaveKeeper, TwoBootsOneRestoreOfTheOlderPointAndItsUndo) {
  const std::map<std::string, std::string> at_start = folder_now();
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot one's save"), 0);
  ASSERT_EQ(rename_file("mc0", "mc0-moved"), 0);
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  ASSERT_EQ(open_and_write("replay5.sav", write_only | create, "boot one's replay"), 0);
  boot_again();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot two's save"), 0);
  ASSERT_EQ(unlink_file("network.sav"), 0);
  ASSERT_EQ(open_and_write("replay5.sav", write_only | truncate, "boot two's replay"), 0);
  testing::internal::GetCapturedStderr();
  const std::map<std::string, std::string> damaged = folder_now();
  ASSERT_EQ(point_folders().size(), 2u);

  std::string list = points();
  const std::string older_name = point_folders()[0].filename().string();
  const std::string older = host_point_when(older_name);
  const std::string named = "the restore point of " + older + " (" + older_name + ")";
  // The older point gives back the player's own saves; the newer one the first boot's.
  EXPECT_NE(list.find("[saves] point 1 ("), std::string::npos) << list;
  EXPECT_EQ(list.find("differ from the folder now; your saves"), list.rfind("differ from the folder now; your saves"))
      << list;
  EXPECT_NE(list.find("[saves] point 2 (" + older_name + "): " + older +
                      ", start of a boot with gameplay pack planting-pack, 6 files differ from the folder now; your "
                      "saves from before any pack\n"),
            std::string::npos) << list;
  std::string out;
  EXPECT_EQ(restore("2", &out, true), 0);
  EXPECT_EQ(folder_now(), damaged);
  EXPECT_NE(out.find("[saves] would set aside mc0-moved/BASLUS-21234EDIT/EDIT00 (made since the point)\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("[saves] " + named + ": 4 files would be put back, 2 set aside; the files there now are "
                     "kept as a point\n"), std::string::npos) << out;

  EXPECT_EQ(restore("2", &out), 0);
  EXPECT_EQ(folder_now(), at_start) << out;
  EXPECT_FALSE(fs::exists(save / "mc0-moved"));
  for (const char* line : {"[saves] put back system.sav\n", "[saves] put back replay3.sav\n",
                           "[saves] put back mc0/BASLUS-21234EDIT/EDIT00\n", "[saves] set aside replay5.sav (made since the point)\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  // Each point is named once, by its time: the one restored, and the one made just before.
  const std::string undo = point_folders()[2].filename().string();
  EXPECT_NE(out.find("[saves] the folder as it stands now is kept as the restore point of " + host_point_when(undo) +
                     " (" + undo + "), just before a restore\n"), std::string::npos) << out;
  EXPECT_NE(out.find("[saves] " + named + " is restored in " + save.string() +
                     ": 4 files put back, 2 set aside; vexa-game --restore-saves " + undo + " undoes it\n"),
            std::string::npos) << out;
  EXPECT_EQ(out.rfind("[saves] " + named), out.rfind("[saves] ")) << out;
  EXPECT_EQ(out.find("point 1"), std::string::npos) << out;
  EXPECT_EQ(point_folders().size(), 3u);
  EXPECT_NE(points().find(", just before a restore, 6 files differ from the folder now\n"), std::string::npos);

  EXPECT_EQ(restore("1", &out), 0);
  EXPECT_EQ(folder_now(), damaged) << out;
  EXPECT_EQ(restore("1", &out), 0);
  EXPECT_EQ(folder_now(), at_start) << out;

  EXPECT_EQ(restore("6", &out), 1);
  EXPECT_EQ(out, "[saves] no point 6: " + save.string() + " has 5 restore points (vexa-game --restore-points lists them)\n");
}

// A restore or its preview while a boot holds the folder is refused in the words the launcher
// shows, changing nothing; once the boot has let go it runs.
TEST_F(SaveKeeper, ARestoreBesideARunningGameIsRefused) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "damaged"), 0);
  testing::internal::GetCapturedStderr();
  const std::map<std::string, std::string> damaged = folder_now();
  host_save_lock_boot(save.c_str());
  for (bool preview : {false, true}) {
    std::string out;
    EXPECT_EQ(restore("1", &out, preview), 1);
    EXPECT_EQ(out, "[saves] the game is running on this save folder: quit it first\n");
  }
  EXPECT_EQ(folder_now(), damaged);
  EXPECT_EQ(point_folders().size(), 1u);
  EXPECT_EQ(kept(boot_folder(), "replay3.sav"), player_files.at("replay3.sav"));
  EXPECT_EQ(kept(boot_folder(), "system.sav"), player_files.at("system.sav"));
  host_save_lock_boot_release();
  std::string out;
  EXPECT_EQ(restore("1", &out), 0) << out;
  for (const auto& [name, bytes] : player_files) EXPECT_EQ(read_file(save / name), bytes) << name;
}

// A boot whose save folder did not exist yet holds it from the keeper's first point on.
TEST_F(SaveKeeper, ASaveFolderMadeDuringTheBootIsHeldFromItsFirstPoint) {
  const fs::path fresh = save.parent_path() / "fresh";
  host_save_lock_boot(fresh.c_str());
  ASSERT_TRUE(host_save_keeper_setup(fresh.c_str(), nullptr));
  load_pack("planting-pack");
  write_file(fresh / "system.sav", "made during the boot");
  testing::internal::CaptureStderr();
  ASSERT_EQ(host_save_keep((fresh / "system.sav").c_str(), host_save_change::write), 0);
  testing::internal::GetCapturedStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(host_saves_restore(fresh.c_str(), "1"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[saves] the game is running on this save folder: quit it first\n");
  EXPECT_EQ(read_file(fresh / "system.sav"), "made during the boot");
}

// A boot that finds a restore holding its folder waits for it a few seconds, then says why and
// exits, touching nothing; boots share the folder with one another.
TEST_F(SaveKeeper, ABootBesideARestoreWaitsThenSaysWhy) {
  host_save_lock_boot(save.c_str());
  EXPECT_EXIT({ host_save_lock_boot(save.c_str()); exit(7); }, testing::ExitedWithCode(7), "");
  host_save_lock_boot_release();
  int restore_lock = host_save_lock_restore(save.string());
  ASSERT_GE(restore_lock, 0);
  EXPECT_EXIT(host_save_lock_boot(save.c_str()), testing::ExitedWithCode(1),
              "^\\[saves\\] a restore of the saves is running on this save folder: the game does not start \\(start it "
              "again when the restore is done\\)\n$");
  host_save_lock_release(restore_lock);
  EXPECT_EQ(folder_now(), player_files);
}

// Past the bound the oldest points go first, each said in a line; the newest stay, and so do the
// point that undoes the last restore, one another game still keeps into however old (it found the
// pack's bytes, none of the player's), and the first boot's point, which gives back the saves from
// before any pack (so the first boot after the restore, whose copy of the player's system.sav it
// holds too, goes). Each point left gives back, restored, the folder it found.
TEST_F(SaveKeeper, PruningKeepsTheNewestPointsAndTheUndo) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot 0"), 0);
  // Found absent: no copy, and the drop line does not count it.
  ASSERT_EQ(open_and_write("replay8.sav", write_only | create, "boot 0's replay"), 0);
  testing::internal::GetCapturedStderr();
  std::string out;
  ASSERT_EQ(restore("1", &out), 0);
  std::vector<std::string> names = points_by_age();
  ASSERT_EQ(names.size(), 2u);
  // What each point found: system.sav, and replay8.sav where it stood.
  std::map<std::string, std::map<std::string, std::string>> found = {
      {names[0], player_files}, {names[1], player_files}};
  found[names[1]]["system.sav"] = "boot 0";
  found[names[1]]["replay8.sav"] = "boot 0's replay";
  std::string err;
  int other_game = -1;
  for (size_t boot = 1; boot <= host_points_max + 2; boot++) {
    boot_again();
    testing::internal::CaptureStderr();
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot " + std::to_string(boot)), 0);
    err += testing::internal::GetCapturedStderr();
    for (const std::string& p : points_by_age())
      if (!found.count(p)) {
        names.push_back(p);
        found[p] = player_files;
        if (boot > 1) found[p]["system.sav"] = "boot " + std::to_string(boot - 1);
      }
    // The second of these boots goes on beside the others on this folder, keeping into its point.
    if (boot == 2) {
      int keep = open((save / host_keep_folder_name).c_str(), O_RDONLY | O_DIRECTORY);
      other_game = host_point_hold(keep, names.back(), false);
      close(keep);
    }
  }
  close(other_game);
  ASSERT_EQ(names.size(), host_points_max + 4);
  // The first boot's point, the restore's point, the one another game holds, then the newest.
  std::vector<std::string> wanted = {names[0], names[1], names[3]};
  wanted.insert(wanted.end(), names.end() - (host_points_max - 3), names.end());
  EXPECT_EQ(points_by_age(), wanted) << err;
  for (const std::string& p : wanted) EXPECT_EQ(restored_in_copy(p), found[p]) << p;
  EXPECT_NE(points().find(", just before a restore, "), std::string::npos);
  size_t dropped = 0;
  for (size_t at = 0; (at = err.find("[saves] dropped the restore point of ", at)) != std::string::npos; at++) dropped++;
  EXPECT_EQ(dropped, names.size() - host_points_max) << err;
  EXPECT_NE(err.find("[saves] dropped the restore point of " + host_point_when(names[2]) +
                     " (start of a boot with gameplay pack planting-pack, 1 file, "),
            std::string::npos) << err;
  EXPECT_NE(err.find("before-packs keeps at most 16 points and 256 MiB\n"), std::string::npos) << err;
  EXPECT_EQ(err.find(", 2 files, "), std::string::npos) << err;  // each point held one copy
}

// A restore of the oldest of 16 points makes a 17th, and the prune after it takes the next oldest:
// the point restored keeps every version it held, the pack's too.
TEST_F(SaveKeeper, ARestoresPruneSparesThePointItRestores) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  for (size_t boot = 0; boot < host_points_max; boot++) {
    if (boot) boot_again();
    for (const char* word : {"pack save ", "pack save again "})
      ASSERT_EQ(open_and_write("system.sav", write_only | truncate, word + std::to_string(boot)), 0);
  }
  testing::internal::GetCapturedStderr();
  const std::vector<std::string> made = points_by_age();
  ASSERT_EQ(made.size(), host_points_max);
  std::string out;
  ASSERT_EQ(restore(made[0], &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
  const std::vector<std::string> left = points_by_age();
  EXPECT_EQ(std::find(left.begin(), left.end(), made[1]), left.end()) << out;  // the prune did drop one
  ASSERT_EQ(left[0], made[0]) << out;
  const fs::path oldest = save / host_keep_folder_name / made[0];
  EXPECT_EQ(kept(oldest, "system.sav"), player_files.at("system.sav"));
  EXPECT_EQ(kept_all(oldest, "system.sav", "version"), std::vector<std::string>{"pack save 0"}) << out;
}

// A copy stored a moment ago that no point lists yet (another game's, about to list it) outlives
// the prune of a boot that begins then.
TEST_F(SaveKeeper, AYoungUnlistedCopyOutlivesAPrune) {
  const fs::path copy = save / host_keep_folder_name / "store" / digest("another game's copy");
  write_file(copy, "another game's copy");
  fs::permissions(copy, fs::perms(0444));
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);  // its point made, then a prune
  testing::internal::GetCapturedStderr();
  ASSERT_FALSE(boot_folder().empty());
  EXPECT_EQ(read_file(copy), "another game's copy");
}

// A list while a game holds the folder finishes no restore cut off there: it says one was, and
// changes nothing; alone, it finishes it.
TEST_F(SaveKeeper, AListBesideARunningGameFinishesNoCutOffRestore) {
  const std::string point = damage_three_files();
  const std::map<std::string, std::string> damaged = folder_now();
  const int status = restore_killed_at(point, 6);  // replay3.sav put back, replay5.sav set aside
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  const std::map<std::string, std::string> cut = folder_now();
  ASSERT_NE(cut, damaged);
  const fs::path journal = save / host_keep_folder_name / "restore.txt";
  const std::string list = read_file(journal);
  int game = open(save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // a running game's hold
  ASSERT_EQ(flock(game, LOCK_SH), 0);
  std::string said = points();
  close(game);
  EXPECT_NE(said.find("[saves] a restore was cut off on " + save.string() + ", and is finished once no game runs on "
                      "the folder"), std::string::npos) << said;
  EXPECT_EQ(folder_now(), cut) << said;
  EXPECT_EQ(read_file(journal), list);
  said = points();
  EXPECT_EQ(folder_now(), damaged) << said;
  EXPECT_FALSE(fs::exists(journal));
}

// A line longer than any the game writes makes its list one that cannot be read, however whole the
// rest is: a point is not listed, player.txt is said so, and a journal is kept, not finished.
TEST_F(SaveKeeper, ALineOverTheBoundMakesAListUnread) {
  const fs::path keep = save / host_keep_folder_name;
  const std::string name = std::string(host_keep_line_max + 100, 'a') + ".sav";
  struct row {
    const char* file;  // below before-packs
    std::string text;
  };
  const std::vector<row> rows = {
      {"2020-01-02_030405/point.txt", "vexa restore point 2\nkind boot\nfile\tabsent\t" + name + "\t-\t-\n"},
      {"player.txt", "vexa player files 1\n" + digest("x") + "\t" + name + "\n"},
      {"restore.txt", "vexa restore journal 2\npoint 2020-01-02_030405\nbefore 2020-01-02_030405\nitem\tabsent\tabsent\t" +
                          name + "\nend\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    fs::remove_all(keep);
    write_file(keep / r.file, r.text);
    const std::string list = points();
    bool said = false;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);)
      said = said || (line.find("before-packs/" + std::string(r.file)) != std::string::npos &&
                      line.find(" cannot be read (") != std::string::npos);
    EXPECT_TRUE(said) << list.substr(0, 300);
    EXPECT_EQ(list.find("[saves] point 1 "), std::string::npos) << list;
    EXPECT_EQ(read_file(keep / r.file), r.text);
  }
}

// An older point whose copy holds other bytes than its manifest says (changed by hand): the move
// into the store leaves that copy where it is, and the manifest still names it there.
TEST_F(SaveKeeper, AMigrationLeavesACopyNotOfItsManifestsBytes) {
  const fs::path point = save / host_keep_folder_name / "2020-01-02_030405";
  write_file(point / "files/system.sav", "changed by hand");
  write_file(point / "files/network.sav", "older network");
  write_file(point / "point.txt", "vexa restore point 1\nkind boot\n"
                                  "file\t" + digest("older system") + "\tsystem.sav\tfiles/system.sav\n"
                                  "file\t" + digest("older network") + "\tnetwork.sav\tfiles/network.sav\n");
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay"), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_file(save / host_keep_folder_name / "store" / digest("older network")), "older network");
  EXPECT_EQ(read_file(point / "files/system.sav"), "changed by hand");
  EXPECT_NE(read_file(point / "point.txt").find(digest("older system") + "\tsystem.sav\t"), std::string::npos);
  EXPECT_NE(read_file(point / "point.txt").find("\tfiles/system.sav\n"), std::string::npos);
}

// Seventeen boots with a pack that saves: the first boot's point is the only one holding the
// player's system.sav and replay from before the pack, so the count bound drops the next oldest
// instead; restoring the first point gives the player's bytes back.
TEST_F(SaveKeeper, SeventeenBootsKeepThePlayersFirstBytes) {
  load_pack("planting-pack");
  std::vector<std::string> made;
  testing::internal::CaptureStderr();
  for (size_t boot = 0; boot <= host_points_max; boot++) {
    if (boot) boot_again();
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save " + std::to_string(boot)), 0);
    ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay " + std::to_string(boot)), 0);
    for (const fs::path& p : point_folders())
      if (std::find(made.begin(), made.end(), p.filename().string()) == made.end()) made.push_back(p.filename());
  }
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(made.size(), host_points_max + 1);
  std::vector<std::string> left;
  for (const fs::path& p : point_folders()) left.push_back(p.filename());
  EXPECT_EQ(left.size(), host_points_max);
  EXPECT_NE(std::find(left.begin(), left.end(), made[0]), left.end()) << err;
  EXPECT_EQ(std::find(left.begin(), left.end(), made[1]), left.end()) << err;
  EXPECT_NE(err.find("[saves] dropped the restore point of " + host_point_when(made[1]) +
                     " (start of a boot with gameplay pack planting-pack, 2 files, "), std::string::npos) << err;
  std::string out;
  ASSERT_EQ(restore(made[0], &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;
}

// The player's bytes kept only as a later version of a boot (the game wrote them again after the
// pack's, then wrote over them), while an older point's copy goes for another point flagging
// them: past the count bound they stay listed, and a restore of that point gives them back. (The
// first boot changes another file: its point keeps all of the player's bytes it holds.)
TEST_F(SaveKeeper, ThePlayersBytesKeptAsALaterVersionStayListed) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("network.sav", write_only | truncate, "pack network"), 0);
  boot_again();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);
  boot_again();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, player_files.at("system.sav")), 0);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save again"), 0);
  const std::string second = points_by_age()[2];
  for (size_t boot = 0; boot < host_points_max; boot++) {
    boot_again();
    ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay " + std::to_string(boot)), 0);
  }
  std::string err = testing::internal::GetCapturedStderr();
  const std::string list = points();
  EXPECT_NE(list.find("(" + second + ")"), std::string::npos) << list << err;
  std::string out;
  ASSERT_EQ(restore(second, &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav")) << out;
}

// A kept copy that is gone or changed (by hand) is said by name; the other files still go back,
// and the closing line says the restore is not whole.
TEST_F(SaveKeeper, ARestoreSaysAKeptCopyThatIsGone) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  ASSERT_EQ(unlink_file("network.sav"), 0);
  testing::internal::GetCapturedStderr();
  const fs::path boot = boot_folder();
  const fs::path copy = save / host_keep_folder_name / "store" / digest(player_files.at("network.sav"));
  fs::remove(copy);
  write_file(copy, "changed by hand");
  // The list counts the file whose copy changed as one that differs and cannot be put back.
  std::string list = points();
  EXPECT_NE(list.find(", 2 files differ from the folder now (1 cannot be put back)"), std::string::npos) << list;
  std::string out;
  EXPECT_EQ(restore("1", &out), 1);
  list = points();
  EXPECT_NE(list.find(", 1 file differs from the folder now (1 cannot be put back)"), std::string::npos) << list;
  EXPECT_EQ(read_file(save / "replay3.sav"), player_files.at("replay3.sav"));
  EXPECT_FALSE(fs::exists(save / "network.sav"));
  EXPECT_NE(out.find("[saves] network.sav could not be put back (its kept copy before-packs/store/" +
                     digest(player_files.at("network.sav")) + " is gone, changed or no copy inside its point)\n"),
            std::string::npos) << out;
  const std::string last = out.substr(out.rfind("[saves] "));
  EXPECT_EQ(last.find("[saves] the restore point of " + host_point_when(boot.filename()) + " (" +
                      boot.filename().string() + ") is restored in " + save.string() +
                      " but for 1 file (named above): 1 file put back, 0 set aside; "), 0u) << out;
}

// The older layout knew no player's list: its oldest copy of a file is the player's. A folder of
// that layout holding the player's only copy of replay3.sav from before any pack, and the folder's
// own later bytes (saved since without a pack, or left by that pack: the keeper cannot tell), then
// seventeen boots with a pack that saves: both count as the player's, the older point stays, and
// restoring it gives the player's replay back.
TEST_F(SaveKeeper, AnOlderLayoutsFirstCopiesStayThePlayersThroughSeventeenBoots) {
  const fs::path keep = save / host_keep_folder_name;
  write_file(keep / "2020-01-02_030405/replay3.sav", player_files.at("replay3.sav"));
  write_file(save / "replay3.sav", "what the older pack left");
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  for (size_t boot = 0; boot <= host_points_max; boot++) {
    if (boot) boot_again();
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save " + std::to_string(boot)), 0);
    ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay " + std::to_string(boot)), 0);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(read_file(keep / host_player_list_name).find(digest(player_files.at("replay3.sav")) + "\treplay3.sav\n"),
            std::string::npos);
  EXPECT_NE(read_file(keep / host_player_list_name).find(digest("what the older pack left") + "\treplay3.sav\n"),
            std::string::npos);
  ASSERT_TRUE(fs::exists(keep / "2020-01-02_030405")) << err;
  std::string out;
  ASSERT_EQ(restore("2020-01-02_030405", &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;
}

// A link, symbolic or hard, planted at a name the game writes (the part it renames over a save, the
// damaged save's copy, the packs' verdicts' part, a card file's sibling, a save itself), leading to
// a file outside the save folder or to another save, with a pack or without: the file the link
// leads to keeps its bytes and its inode. A write that truncates makes its file new, holding what
// was written; one in place takes a file of several names as a copy of its own. A symbolic link
// out of the folder is refused (the path leads outside), as is one a write in place would follow.
// A read still follows a link.
TEST_F(SaveKeeper, TheGameWritesNothingThroughALinkInTheSaveFolder) {
  struct planted {
    const char* at;
    const char* to;  // below the save folder, or nullptr for the file outside it
    uint32_t flags;
  };
  const std::vector<planted> table = {
      {"plugin-status.json.tmp", nullptr, write_only | create | truncate},
      {"system.sav.tmp", "replay3.sav", write_only | create | truncate},
      {"system.sav.bad.tmp", nullptr, write_only | create | truncate},
      {"mc0/BASLUS-21234EDIT/.EDIT00.tmp", nullptr, read_write | create | truncate},
      {"replay5.sav", "system.sav", write_only | truncate},
      {"mc0/SAVE0/DATA", nullptr, read_write},
  };
  const fs::path outside = save.parent_path() / "outside";
  const std::string outside_bytes = contents("the player's own file", 300), written = "written past the link";
  write_file(outside, outside_bytes);
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
  for (bool pack : {false, true}) {
    if (pack) load_pack("planting-pack");
    for (const planted& p : table)
      for (bool hard : {false, true}) {
        SCOPED_TRACE(std::string(p.at) + (hard ? " hard" : " symbolic") + (pack ? " with a pack" : ""));
        const fs::path target = p.to ? save / p.to : outside;
        const std::string target_bytes = read_file(target);
        struct stat before, after, made;
        ASSERT_EQ(stat(target.c_str(), &before), 0);
        fs::remove(save / p.at);
        fs::create_directories((save / p.at).parent_path());
        if (hard)
          fs::create_hard_link(target, save / p.at);
        else
          fs::create_symlink(target, save / p.at);
        testing::internal::CaptureStderr();
        const int32_t result = open_and_write(p.at, p.flags, written);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(read_file(target), target_bytes);
        ASSERT_EQ(stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (!hard && (!p.to || !(p.flags & truncate))) {
          EXPECT_LT(result, 0);
          EXPECT_TRUE(fs::is_symlink(save / p.at));
        } else {
          EXPECT_EQ(result, 0);
          ASSERT_EQ(lstat((save / p.at).c_str(), &made), 0);
          EXPECT_TRUE(S_ISREG(made.st_mode));
          EXPECT_EQ(made.st_nlink, 1u);
          EXPECT_NE(made.st_ino, before.st_ino);
          const std::string kept_after = target_bytes.substr(written.size());
          EXPECT_EQ(read_file(save / p.at), p.flags & truncate ? written : written + kept_after);
        }
        fs::remove(save / p.at);
      }
    std::map<std::string, std::string> now = folder_now();
    for (const auto& [rel, bytes] : player_files) EXPECT_EQ(now[rel], bytes) << rel << " with a pack " << pack;
  }
  unsetenv("PORT_SAVE_DIR");
  // Reading through a link the player made inside the folder still works.
  fs::create_symlink("system.sav", save / "read-through");
  const int32_t fd = static_cast<int32_t>(
      Z_envZ_port_host_openat(nullptr, at_cwd, text((save / "read-through").string()), 0, 0));
  EXPECT_GE(fd, 0);
  if (fd >= 0) Z_envZ_port_host_fd_close(nullptr, static_cast<uint32_t>(fd));
}

// Nothing the keeper or a restore makes is written through a name another put there: a hard link
// to a file outside the save folder at the store's part, at a manifest's part and at the restore's
// own part, and a stored copy that is a hard link to an outside file: the outside files keep their
// bytes and their mode, and every save is kept and restored all the same.
TEST_F(SaveKeeper, NothingIsWrittenThroughANameAnotherPlaced) {
  const fs::path keep = save / host_keep_folder_name;
  const std::string pid = std::to_string(getpid());
  const fs::path outside = save.parent_path();
  struct planted {
    fs::path at;
    std::string bytes;
  };
  std::vector<planted> links = {
      {keep / "store" / (".part-" + pid), "outside, at the store's part"},
      {keep / "store" / digest(player_files.at("system.sav")), player_files.at("system.sav")},
      {save / (".vexa-restoring-" + pid), "outside, at the restore's part"},
  };
  auto plant = [&](size_t n) {
    const fs::path file = outside / ("outside" + std::to_string(n));
    write_file(file, links[n].bytes);
    fs::permissions(file, fs::perms(0644));
    fs::create_directories(links[n].at.parent_path());
    ASSERT_EQ(link(file.c_str(), links[n].at.c_str()), 0) << links[n].at;
  };
  plant(0);
  plant(1);
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "damaged"), 0);
  // The boot's point exists now: its list's part too is planted before its next write.
  links.push_back({boot_folder() / (".point.txt.part-" + pid), "outside, at the list's part"});
  plant(3);
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  testing::internal::GetCapturedStderr();
  plant(2);
  std::string out;
  ASSERT_EQ(restore(boot_folder().filename(), &out), 0) << out;
  std::map<std::string, std::string> now = folder_now();
  EXPECT_EQ(now.erase(links[2].at.filename()), 1u);  // the name planted stays, the restore's part took another
  EXPECT_EQ(now, player_files) << out;
  for (size_t n = 0; n < links.size(); n++) {
    const fs::path file = outside / ("outside" + std::to_string(n));
    EXPECT_EQ(read_file(file), links[n].bytes) << file;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0644)) << file;
  }
  // The stored copy is the store's own now: one name, read-only.
  struct stat st;
  ASSERT_EQ(stat(links[1].at.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// A number is the point the player read it as before any recovery runs. Cut off once its own point
// exists and before its list names a file, a restore of P leaves that point first in the list, told
// beside a game as the cut-off restore's: "1" is refused as that point, though the recovery that
// comes next takes the point away and would leave "1" naming P; asked again, "1" is P, restored.
// Cut off later, the list names the point, which stays: "1" is that point, which holds the folder
// as the recovery leaves it, said so with P's name, nothing restored, and restoring it changes
// nothing; "4", behind the points the restores made since, is P, restored.
TEST_F(SaveKeeper, ANumberIsReadBeforeTheRecoveryOfACutOffRestore) {
  const std::string point = damage_three_files();
  const std::map<std::string, std::string> damaged = folder_now();
  const std::string p_named = "the restore point of " + host_point_when(point) + " (" + point + ")";
  int status = restore_killed_at("1", 2);
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  ASSERT_EQ(point_folders().size(), 2u);
  std::string leftover = point_folders()[1].filename();
  // Beside a game nothing is finished: the list tells the point as the cut-off restore's.
  int game = open(save.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(game, LOCK_SH), 0);
  EXPECT_NE(points().find("[saves] point 1 (" + leftover + "): " + host_point_when(leftover) +
                          ", just before a restore of " + point + " that was cut off, 0 files differ"),
            std::string::npos);
  close(game);
  std::string out;
  EXPECT_EQ(restore("1", &out), 1) << out;
  EXPECT_NE(out.find("[saves] the restore point of " + host_point_when(leftover) + " (" + leftover + ") is the point "
                     "the cut-off restore of " + p_named + " made just before it"), std::string::npos) << out;
  EXPECT_EQ(folder_now(), damaged) << out;
  EXPECT_EQ(point_folders().size(), 1u) << out;
  EXPECT_EQ(restore("1", &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;

  EXPECT_EQ(restore(point_folders()[1].filename(), &out), 0) << out;
  ASSERT_EQ(folder_now(), damaged) << out;
  status = restore_killed_at(point, 5);
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  ASSERT_EQ(point_folders().size(), 4u);
  const std::string own = point_folders()[3].filename();
  EXPECT_EQ(restore("1", &out), 1) << out;
  EXPECT_NE(out.find("[saves] the restore point of " + host_point_when(own) + " (" + own + ") is the point the cut-off "
                     "restore of " + p_named + " made just before it, and the folder is as it holds it now: nothing "
                     "was restored (to restore " + host_point_when(point) + ", give its name " + point + ")\n"),
            std::string::npos) << out;
  EXPECT_EQ(folder_now(), damaged) << out;
  ASSERT_EQ(restore_killed_at("1", 5), 0);  // nothing cut off now: "1" is that point, which changes nothing
  EXPECT_EQ(folder_now(), damaged);
  EXPECT_EQ(restore("4", &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;
}

// A point or a journal of more entries than any save folder holds is refused whole with a line,
// read no further than the bound; a folder named as a point whose time never was is no point.
TEST_F(SaveKeeper, HugeListsAndTimesThatNeverWereAreNoPoints) {
  const std::string point = damage_three_files();
  const fs::path keep = save / host_keep_folder_name;
  for (const char* never : {"2026-13-45_120000", "2026-12-31_999999", "2026-02-29_120000"}) {
    fs::create_directories(keep / never);
    fs::copy_file(keep / point / host_point_manifest_name, keep / never / host_point_manifest_name);
  }
  std::string huge = "vexa restore point 2\nkind boot\n", journal = "vexa restore journal 2\npoint " + point +
                                                                   "\nbefore " + point + "\n";
  for (size_t n = 0; n <= host_point_entries_max; n++) {
    const std::string rel = "f" + std::to_string(n * 7919 % 1000003) + ".sav";
    huge += "file\tabsent\t" + rel + "\t-\t-\n";
    journal += "item\tabsent\tabsent\t" + rel + "\n";
  }
  write_file(keep / "2020-01-02_030405" / host_point_manifest_name, huge);
  std::string list = points();
  EXPECT_NE(list.find("[saves] before-packs/2020-01-02_030405/point.txt cannot be read (it lists more than 100000 "
                      "files): its point is not listed"), std::string::npos) << list.substr(0, 2000);
  EXPECT_EQ(list.find("2026-13-45"), std::string::npos) << list;
  EXPECT_EQ(list.find("99:99"), std::string::npos) << list;
  EXPECT_EQ(list.find("2026-02-29"), std::string::npos) << list;
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << list;
  fs::remove_all(keep / "2020-01-02_030405");
  write_file(keep / "restore.txt", journal + "end\n");
  std::string out;
  EXPECT_EQ(restore(point, &out), 1);
  EXPECT_EQ(out.find("[saves] before-packs/restore.txt, the list of a restore that was cut off, cannot be read (it "
                     "names more than 100000 files)"), 0u) << out.substr(0, 2000);
}

// A change the prune cannot make room for is refused without dropping anything for it: the
// boot's droppable version stays listed, and no line says it went.
TEST_F(SaveKeeper, ThePruneDropsNothingForAChangeItRefusesAnyway) {
  boot_again(small_bound);
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "x"), 0);  // the player's 70000 bytes kept
  for (int n = 0; n < 3; n++)
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, contents("v" + std::to_string(n), 10000)), 0);
  ASSERT_EQ(open_and_write("big.sav", write_only | create, contents("big", 52000)), 0);
  // Keeping big.sav's 52000 bytes needs more than dropping the first version's 10000 frees.
  EXPECT_LT(open_and_write("big.sav", write_only | truncate, "over"), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("dropped"), std::string::npos) << err;
  EXPECT_EQ(kept_all(boot_folder(), "system.sav", "version"),
            (std::vector<std::string>{contents("v0", 10000), contents("v1", 10000)}));
  EXPECT_EQ(read_file(save / "big.sav"), contents("big", 52000));
}

// Copies kept in the older layout (a boot's folder of plain copies) are points too, with their
// place among the new ones by their time.
TEST_F(SaveKeeper, OlderLayoutFoldersAreRestorePoints) {
  const fs::path keep = save / host_keep_folder_name;
  write_file(keep / "2020-01-02_030405/system.sav", "older system");
  write_file(keep / "2020-01-02_030405-2/mc0/BASLUS-21234EDIT/EDIT00", "older edit");
  write_file(keep / "2020-01-02_030405-2/replay3.sav", player_files.at("replay3.sav"));
  write_file(keep / ".copying", "a copy cut short");
  write_file(keep / "notes/system.sav", "no point's name");
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(unlink_file("network.sav"), 0);
  testing::internal::GetCapturedStderr();
  std::string list = points();
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list;
  EXPECT_NE(list.find("[saves] point 1 ("), std::string::npos);
  // Each older point's copies are its first: the player's, as the older layouts began with the
  // first boot with a pack. Only the oldest gives every one of them back.
  EXPECT_NE(list.find("[saves] point 2 (2020-01-02_030405-2): 2020-01-02 03:04:05 UTC, start of a boot with a gameplay "
                      "pack, 2 files differ from the folder now\n[saves] point 3 "
                      "(2020-01-02_030405): 2020-01-02 03:04:05 UTC, start of a boot with a gameplay pack, 3 files "
                      "differ from the folder now; your saves from before any pack\n"),
            std::string::npos) << list;
  std::string out;
  ASSERT_EQ(restore("3", &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), "older system");
  EXPECT_EQ(read_file(save / "mc0/BASLUS-21234EDIT/EDIT00"), "older edit");
  EXPECT_EQ(read_file(save / "network.sav"), player_files.at("network.sav"));
  EXPECT_NE(out.find("[saves] left replay3.sav (as the point found it)\n"), std::string::npos) << out;
  EXPECT_NE(out.find(": 3 files put back, 0 set aside;"), std::string::npos) << out;
  // Moved into the store when the restore wrote its point: listed by digest, the plain copy gone.
  EXPECT_EQ(kept(keep / "2020-01-02_030405", "system.sav"), "older system");
  EXPECT_FALSE(fs::exists(keep / "2020-01-02_030405/system.sav"));
}

// A boot whose versions pass the byte bound drops its versions between each file's first and last,
// then refuses a change it cannot keep, with a true line; the next boot past the bound drops that
// point's pack-made bytes, and the player's bytes from before the pack stay kept and restorable.
TEST_F(SaveKeeper, PastTheByteBoundThePlayersBytesStay) {
  constexpr uint64_t bound = small_bound;
  small_bound_pack_boot(8, 20000);
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, contents("pack replay", 20000)), 0);
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, contents("pack replay 2", 20000)), 0);
  // The player's two files and the last version of each fill the bound: a new file's version is refused.
  ASSERT_EQ(open_and_write("replay9.sav", write_only | create, contents("pack big", 60000)), 0);
  EXPECT_LT(open_and_write("replay9.sav", write_only | truncate, contents("pack big 2", 60000)), 0);
  std::string err = testing::internal::GetCapturedStderr();
  const fs::path first = boot_folder();
  EXPECT_NE(err.find(" between the first and last of their boot from the restore point of " +
                     host_point_when(first.filename()) + ": before-packs keeps at most 131072 bytes\n"), std::string::npos) << err;
  EXPECT_NE(err.find("[saves] replay9.sav was not written: gameplay pack planting-pack is loaded, and the bytes the file "
                     "holds could not be kept in " + (save / host_keep_folder_name).string() + " (the kept copies hold "),
            std::string::npos) << err;
  EXPECT_NE(err.find(" of the 131072 bytes they may, and what is left are the saves from before any pack"),
            std::string::npos) << err;
  EXPECT_EQ(read_file(save / "replay9.sav"), contents("pack big", 60000));
  auto bytes_kept = [&] {
    uint64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(save / host_keep_folder_name))
      if (e.is_regular_file()) total += e.file_size();
    return total;
  };
  EXPECT_LE(bytes_kept(), bound);

  boot_again(bound);
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, contents("boot two", 20000)), 0);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[saves] the restore point of " + host_point_when(first.filename()) +
                     " (start of a boot with gameplay pack planting-pack) now keeps only the saves from before any pack "
                     "(2 files): "), std::string::npos) << err;
  EXPECT_LE(bytes_kept(), bound);
  EXPECT_EQ(kept(first, "system.sav"), player_files.at("system.sav"));
  EXPECT_EQ(kept(first, "replay3.sav"), player_files.at("replay3.sav"));
  std::string out;
  ASSERT_EQ(restore(first.filename(), &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;  // replay9.sav, made by the pack, set aside
}

// A prune whose write of the running boot's list fails takes nothing from the boot: once the list
// can be written again, every version is still listed and none went without a line.
TEST_F(SaveKeeper, APruneThatCannotWriteTheBootsListKeepsItsVersions) {
  small_bound_pack_boot(4, 20000);
  // Folders in the place of every temporary file the list could take: every write of it fails.
  const std::string stem = "." + std::string(host_point_manifest_name) + ".part";
  block_parts(boot_folder(), stem);
  // Keeping the player's replay passes the bound: the prune would drop the first two versions.
  EXPECT_LT(open_and_write("replay3.sav", write_only | truncate, "lost"), 0);
  unblock_parts(boot_folder(), stem);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save 4"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  // Each version by the write it came from (a 20000-byte text prints badly).
  std::vector<std::string> versions;
  for (const std::string& v : kept_all(boot_folder(), "system.sav", "version")) {
    std::string label = "? (" + std::to_string(v.size()) + " bytes)";
    for (int n = 0; n < 4; n++)
      if (v == contents("pack save " + std::to_string(n), 20000)) label = "pack save " + std::to_string(n);
    versions.push_back(label);
  }
  EXPECT_EQ(versions, (std::vector<std::string>{"pack save 0", "pack save 1", "pack save 2", "pack save 3"})) << err;
  EXPECT_EQ(err.find("dropped"), std::string::npos) << err;
  EXPECT_EQ(read_file(save / "replay3.sav"), player_files.at("replay3.sav"));
}

// A file bigger than the whole bound can never be kept: its change is refused with a line that
// says so, and no kept version is dropped for it.
TEST_F(SaveKeeper, AFileBiggerThanTheBoundIsRefusedWithoutAPrune) {
  constexpr uint64_t bound = small_bound;
  small_bound_pack_boot(3, 0);
  write_file(save / "big.sav", contents("the player's big file", 200000));
  boot_again(bound);
  EXPECT_LT(open_and_write("big.sav", write_only | truncate, "lost"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_file(save / "big.sav"), contents("the player's big file", 200000));
  EXPECT_NE(err.find("[saves] big.sav was not written: gameplay pack planting-pack is loaded, and the bytes the file "
                     "holds could not be kept in " + (save / host_keep_folder_name).string() + " (it holds 200000 "
                     "bytes, more than the 131072 bytes the kept copies may hold)\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("dropped"), std::string::npos) << err;
  EXPECT_EQ(kept_all(boot_folder(), "system.sav", "version").size(), 2u);
}

// The oldest of 16 points cannot put one file back (a folder stands at its name): every file the
// restore had changed goes back, the folder is as it was, and every point is still there.
TEST_F(SaveKeeper, ARestoreThatCannotPutAFileBackIsUndoneWhole) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  for (size_t boot = 0; boot < host_points_max; boot++) {
    if (boot) boot_again();
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save " + std::to_string(boot)), 0);
    ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay " + std::to_string(boot)), 0);
    if (!boot) ASSERT_EQ(unlink_file("network.sav"), 0);
    if (!boot) ASSERT_EQ(rename_file("mc0", "mc0-moved"), 0);  // put back, mc0 is made again
  }
  testing::internal::GetCapturedStderr();
  std::vector<fs::path> made = point_folders();
  ASSERT_EQ(made.size(), host_points_max);
  fs::remove(save / "replay3.sav");
  write_file(save / "replay3.sav/inner.sav", "the player's folder");
  const std::map<std::string, std::string> before = folder_now();
  std::string out;
  EXPECT_EQ(restore(made[0].filename(), &out), 1) << out;
  EXPECT_EQ(folder_now(), before) << out;
  EXPECT_FALSE(fs::exists(save / "mc0")) << out;  // the folders the restore made go with the undo
  for (const fs::path& p : made) EXPECT_TRUE(fs::exists(p / host_point_manifest_name)) << p << "\n" << out;
  EXPECT_NE(out.find("[saves] replay3.sav could not be put back (Is a directory)\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" was not restored: replay3.sav could not be put back, and every file is as it was before, no "
                     "restore point dropped\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("dropped the restore point"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name / "restore.txt"));
  for (const auto& e : fs::recursive_directory_iterator(save))
    EXPECT_EQ(e.path().filename().string().find(".vexa-restoring"), std::string::npos) << e.path();
}

// Points edited by hand: a name through a link the player made to another folder, kept copies
// whose paths leave their point, and the installed packs' files. Each such file is refused with a
// line; nothing outside nor in the packs' folders is read, written or removed, and the other files
// go back.
TEST_F(SaveKeeper, APointReachingOutOfTheFolderIsRefusedForThatFile) {
  const fs::path outside = save.parent_path() / "outside";
  write_file(outside / "victim.sav", "outside bytes");
  write_file(outside / "secret", "outside secret");
  fs::create_directory_symlink(outside, save / "link");
  const fs::path keep = save / host_keep_folder_name;
  write_file(keep / "store" / digest("planted"), "planted");
  write_file(keep / "store" / digest("older network"), "older network");
  write_file(keep / "2030-01-01_000000/point.txt",
             "vexa restore point 2\nkind boot\npack evil\n"
             "file\t" + digest("planted") + "\tlink/victim.sav\t-\t-\n"
             "file\t" + digest("planted") + "\tlink/new.sav\t-\t-\n"
             "file\t" + digest("outside secret") + "\tsystem.sav\t-\t../../outside/secret\n"
             "file\tabsent\t../outside/secret\t-\t-\n"
             "file\tabsent\tbefore-packs\\x00/store/" + digest("older network") + "\t-\t-\n"
             "file\t" + digest("older network") + "\tnetwork.sav\t-\t-\n"
             "file\tabsent\tplugins/double-damage/plugin.json\t-\t-\n"
             "file\t" + digest("planted") + "\tplugins/double-damage/rules.wasm\t-\t-\n"
             "file\t" + digest("planted") + "\tmy-packs/slow/rules.wasm\t-\t-\n");
  // The installed packs, in the launcher's folder and in the one the game is told to read.
  write_file(save / "plugins" / "double-damage" / "plugin.json", "the pack's manifest");
  write_file(save / "plugins" / "double-damage" / "rules.wasm", "the pack's rules");
  write_file(save / "my-packs" / "slow" / "rules.wasm", "the other pack's rules");
  setenv("PORT_PLUGIN_DIR", (save / "my-packs").c_str(), 1);
  write_file(keep / "2030-01-01_000000-2/point.txt",
             "vexa restore point 1\nkind boot\n"
             "file\t" + digest("outside secret") + "\treplay3.sav\t../../../outside/secret\n");
  std::string out;
  EXPECT_EQ(restore("2030-01-01_000000", &out), 1) << out;
  unsetenv("PORT_PLUGIN_DIR");
  EXPECT_EQ(read_file(save / "plugins" / "double-damage" / "plugin.json"), "the pack's manifest");
  EXPECT_EQ(read_file(save / "plugins" / "double-damage" / "rules.wasm"), "the pack's rules");
  EXPECT_EQ(read_file(save / "my-packs" / "slow" / "rules.wasm"), "the other pack's rules");
  EXPECT_EQ(read_file(outside / "victim.sav"), "outside bytes");
  EXPECT_EQ(read_file(outside / "secret"), "outside secret");
  EXPECT_FALSE(fs::exists(outside / "new.sav"));
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
  EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
  EXPECT_EQ(read_file(save / "replay3.sav"), player_files.at("replay3.sav"));
  EXPECT_EQ(read_file(save / "network.sav"), "older network");
  EXPECT_EQ(read_file(keep / "store" / digest("older network")), "older network");
  for (const std::string& line : std::vector<std::string>
       {"[saves] link/victim.sav is left alone: a link or a file stands on the way to it in the save folder\n",
        "[saves] link/new.sav is left alone: a link or a file stands on the way to it in the save folder\n",
        "[saves] ../outside/secret is left alone: the point names it outside the save folder\n",
        "[saves] before-packs\\x00/store/" + digest("older network") +
            " is left alone: the point names it outside the save folder\n",
        "[saves] plugins/double-damage/plugin.json is left alone: the point names it among the installed gameplay "
        "packs\n",
        "[saves] plugins/double-damage/rules.wasm is left alone: the point names it among the installed gameplay "
        "packs\n",
        "[saves] my-packs/slow/rules.wasm is left alone: the point names it among the installed gameplay packs\n",
        "[saves] replay3.sav could not be put back (its kept copy before-packs/2030-01-01_000000-2/../../../outside/"
        "secret is gone, changed or no copy inside its point)\n",
        "[saves] system.sav could not be put back (its kept copy before-packs/2030-01-01_000000/../../outside/secret is "
        "gone, changed or no copy inside its point)\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

// The store replaced by a link to a folder elsewhere: the points are still listed, and a restore
// refuses each file whose copy lies behind the link, reading nothing there.
TEST_F(SaveKeeper, AStoreThatIsALinkListsItsPointsAndGivesNoCopy) {
  const std::string point = damage_three_files();
  const fs::path keep = save / host_keep_folder_name, outside = save.parent_path() / "outside-store";
  fs::rename(keep / "store", outside);
  fs::create_directory_symlink(outside, keep / "store");
  EXPECT_NE(points().find("[saves] point 1 (" + point + "): "), std::string::npos);
  const std::map<std::string, std::string> damaged = folder_now();
  std::string out;
  EXPECT_EQ(restore(point, &out), 1) << out;
  EXPECT_NE(out.find("[saves] system.sav could not be put back (its kept copy before-packs/store/" +
                     digest(player_files.at("system.sav")) + " is gone, changed or no copy inside its point)\n"),
            std::string::npos) << out;
  EXPECT_EQ(folder_now(), damaged) << out;
  EXPECT_EQ(read_file(outside / digest(player_files.at("system.sav"))), player_files.at("system.sav"));
}

// A point whose point.txt cannot be read whole at some moment (cut short, an unknown kind, a
// folder, a FIFO, a link, its folder gone) may name the only copy of a file: a list, a refused
// word and boots with and without a pack remove nothing while it stands, each says which file it
// cannot read, and once it is whole again the point lists and restores every byte. With player.txt
// unreadable too, the player's first copies stay all the same.
TEST_F(SaveKeeper, NothingIsRemovedWhileAKeptListCannotBeRead) {
  const std::string point = damage_three_files();
  const fs::path keep = save / host_keep_folder_name;
  const fs::path manifest = keep / point / host_point_manifest_name;
  const std::string text = read_file(manifest);
  // Litter of a keeper that died and a copy no point names: a prune would take both.
  write_file(keep / "store" / ".part-999999999", "half a copy");
  write_file(keep / "store" / digest("unlisted"), "unlisted");
  struct damage {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  const std::vector<damage> table = {
      {"cut short", [&] { write_file(manifest, text.substr(0, text.size() - 5)); }, "it is cut short"},
      {"a later kind", [&] { write_file(manifest, "vexa restore point 3\n" + text.substr(text.find('\n') + 1)); },
       "it is of a later kind (\"vexa restore point 3\")"},
      {"its head cut", [&] { write_file(manifest, text.substr(3)); }, "its first line is no restore point's"},
      {"a folder", [&] { fs::create_directories(manifest); }, "it is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(manifest.c_str(), 0644), 0); }, "it is no plain file"},
      {"a link", [&] { fs::create_symlink("/etc/hostname", manifest); }, "it is a link"},
      {"gone, its folder empty", [] {}, "it is not there, and the folder holds no copies"},
  };
  for (const damage& d : table) {
    fs::remove(manifest);
    d.make();
    const std::set<std::string> stored = [&] {
      std::set<std::string> names;
      for (const auto& e : fs::directory_iterator(keep / "store")) names.insert(e.path().filename());
      return names;
    }();
    std::string list = points();
    const std::string unread = "before-packs/" + point + "/point.txt cannot be read (" + d.why + ")";
    EXPECT_NE(list.find("[saves] " + unread + ": its point is not listed, and the copies it names stay kept\n"),
              std::string::npos) << d.what << "\n" << list;
    EXPECT_EQ(list.find("holds no saves kept"), std::string::npos) << list;
    EXPECT_NE(list.find("[saves] no restore point can be read in " + save.string() +
                        ": what before-packs holds is named above, and stays kept\n"), std::string::npos) << list;
    EXPECT_NE(list.find("no point listed here names: they stay while any point cannot be read\n"), std::string::npos)
        << list;
    std::string out;
    EXPECT_EQ(restore("abc", &out), 1);
    EXPECT_EQ(restore(point, &out), 1);
    EXPECT_EQ(out, "[saves] the restore point " + point + " cannot be restored now: " + unread +
                   " (vexa-game --restore-points lists what can)\n") << d.what;
    // A boot without a pack, then one with a pack past a bound that would need a prune.
    ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
    host_save_lock_boot(save.c_str());
    host_save_lock_boot_release();
    host_save_keeper_pack("");
    uint64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(keep))
      if (e.is_regular_file()) total += e.file_size();
    boot_again(total + 100);
    load_pack("planting-pack");
    testing::internal::CaptureStderr();
    EXPECT_LT(open_and_write("network.sav", write_only | truncate, "a later boot"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[saves] nothing is removed from before-packs while " + unread + "\n"), std::string::npos)
        << d.what << "\n" << err;
    std::set<std::string> after;
    for (const auto& e : fs::directory_iterator(keep / "store")) after.insert(e.path().filename());
    EXPECT_EQ(after, stored) << d.what;
    fs::remove_all(manifest);
    write_file(manifest, text);
  }
  // player.txt unreadable as well as the point: the player's first bytes stay.
  write_file(manifest, text.substr(0, text.size() - 5));
  write_file(keep / host_player_list_name, "vexa player files 1\nnot a line\n");
  std::string list = points();
  EXPECT_NE(list.find("[saves] before-packs/player.txt cannot be read (its line 2 names no file): the copies of the "
                      "player's saves stay kept\n"), std::string::npos) << list;
  for (const char* rel : {"system.sav", "replay3.sav"})
    EXPECT_TRUE(fs::exists(keep / "store" / digest(player_files.at(rel)))) << rel;
  // Whole again: listed, and every byte comes back.
  write_file(manifest, text);
  fs::remove(keep / host_player_list_name);
  boot_again();
  std::string out;
  EXPECT_EQ(restore(point, &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;
}

// A restore whose list cannot be written (folders stand at every name its part could take) changes
// nothing, and leaves no point of its own behind.
TEST_F(SaveKeeper, ARestoreWhoseListCannotBeWrittenLeavesNoPoint) {
  const std::string point = damage_three_files();
  block_parts(save / host_keep_folder_name, ".restore.txt.part");
  const std::map<std::string, std::string> damaged = folder_now();
  std::string out;
  EXPECT_EQ(restore(point, &out), 1) << out;
  EXPECT_NE(out.find(" was not restored, nothing changed: its list could not be written in "), std::string::npos) << out;
  EXPECT_EQ(out.find("kept as"), std::string::npos) << out;
  EXPECT_EQ(folder_now(), damaged);
  EXPECT_EQ(point_folders().size(), 1u);
}

// Stored copies the player put in the store by hand: a link to a file outside, and a file whose
// bytes are not its name's. Neither counts as holding the bytes: the keeper stores them anew, and
// the file outside is neither read nor changed (its mode included).
TEST_F(SaveKeeper, AStoredCopyThatIsALinkOrChangedIsStoredAnew) {
  const fs::path store = save / host_keep_folder_name / "store", outside = save.parent_path() / "outside.sav";
  write_file(outside, "outside bytes");
  fs::permissions(outside, fs::perms(0644));
  fs::create_directories(store);
  fs::create_symlink(outside, store / digest(player_files.at("system.sav")));
  write_file(store / digest(player_files.at("network.sav")), "changed by hand");
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);
  ASSERT_EQ(open_and_write("network.sav", write_only | truncate, "pack network"), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0644));
  EXPECT_EQ(read_file(outside), "outside bytes");
  std::string out;
  EXPECT_EQ(restore("1", &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;
}

// A restore killed at each of its steps (its copies kept, its point made, its list written, each
// file done): the next restore or preview finds what was left and undoes it, so the folder is as
// the killed restore found it, with no half-made point, list or .vexa-restoring copy left; a boot
// after that finds nothing to undo.
TEST_F(SaveKeeper, ARestoreKilledAtAnyStepIsUndoneByTheNext) {
  const std::string point = damage_three_files();
  const std::map<std::string, std::string> damaged = folder_now();
  const fs::path keep = save / host_keep_folder_name;
  bool finished = false;
  for (int step = 1; step < 20 && !finished; step++) {
    const int status = restore_killed_at(point, step);
    ASSERT_NE(status, -1);
    finished = !WIFSIGNALED(status);
    std::string out;
    if (finished) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << step;
      EXPECT_EQ(folder_now(), player_files) << step;
      break;
    }
    EXPECT_EQ(WTERMSIG(status), SIGKILL) << step;
    // The files the killed restore had changed, each put back by the undo (removed again, for one
    // the restore brought back).
    const std::map<std::string, std::string> cut = folder_now();
    size_t changed = 0;
    for (const auto& [rel, bytes] : cut)
      changed += rel.find(".vexa-restoring") == std::string::npos && (!damaged.count(rel) || damaged.at(rel) != bytes);
    for (const auto& entry : damaged) changed += !cut.count(entry.first);
    EXPECT_EQ(restore(point, &out, true), 0) << out;
    if (step >= 3)
      EXPECT_EQ(out.find("[saves] a restore of the restore point of " + host_point_when(point) + " (" + point +
                         ") was cut off: the folder is as it was before it, " + host_files_count(changed) +
                         " put back as they were before it\n"), 0u) << step << "\n" << out;
    EXPECT_EQ(folder_now(), damaged) << step << "\n" << out;
    EXPECT_FALSE(fs::exists(keep / "restore.txt")) << step;
    for (const auto& e : fs::recursive_directory_iterator(save)) {
      const std::string name = e.path().filename();
      EXPECT_TRUE(name.find(".vexa-restoring") == std::string::npos && name.find(".new-") == std::string::npos &&
                  name.find(".part") == std::string::npos) << step << " " << e.path();
    }
    // Every stored copy is one a point names, or one the list says no point names (the copies a
    // restore killed before its list named a file: its point, if it made one, is taken away with
    // the list, and the next prune takes the copies).
    std::string manifests;
    for (const fs::path& p : point_folders()) manifests += read_file(p / host_point_manifest_name);
    size_t unnamed = 0;
    for (const auto& e : fs::directory_iterator(keep / "store"))
      unnamed += manifests.find(e.path().filename().string()) == std::string::npos;
    EXPECT_EQ(unnamed > 0, step <= 2) << step;
    // Every folder under before-packs that is named as a point is listed as one.
    std::string list = points();
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), static_cast<long>(point_folders().size() + (unnamed > 0)))
        << list;
    if (unnamed)
      EXPECT_NE(list.find("[saves] before-packs/store holds " + std::to_string(unnamed) +
                          " kept copies that no point listed here names: the next prune takes those no point needs\n"),
                std::string::npos) << list;
    testing::internal::CaptureStderr();
    host_save_lock_boot(save.c_str());
    host_save_lock_boot_release();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << step;
  }
  EXPECT_TRUE(finished);
}

// A restore killed part way whose undo comes only after a game wrote a file it had put back (an
// undo that could not be finished at that boot, on a full disk): the game's newer bytes stay, the
// files the game left are undone.
TEST_F(SaveKeeper, AnUndoLeavesAFileChangedSinceTheRestore) {
  const std::string point = damage_three_files();
  const int status = restore_killed_at(point, 6);  // replay3.sav put back, replay5.sav set aside
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  ASSERT_EQ(read_file(save / "replay3.sav"), player_files.at("replay3.sav"));
  write_file(save / "replay3.sav", "the player's newer replay");
  std::string out;
  EXPECT_EQ(restore(point, &out, true), 0) << out;
  EXPECT_EQ(read_file(save / "replay3.sav"), "the player's newer replay") << out;
  EXPECT_EQ(read_file(save / "replay5.sav"), "made since") << out;
  EXPECT_EQ(read_file(save / "system.sav"), "damaged") << out;
  EXPECT_NE(out.find("[saves] replay3.sav is left as it is: it changed after the restore was cut off (what it held "
                     "before the restore is kept in the restore point of "), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name / "restore.txt"));
}

// An undo whose kept copy was changed by hand since the restore: that file is not written with
// bytes that are not the ones it held, the undo says so and keeps its list, and the other files
// are undone. No restore starts over the list left, and none is dropped: once the copy holds its
// bytes again, the next attempt finishes the first, then restores.
TEST_F(SaveKeeper, AnUndoRefusesAKeptCopyChangedSince) {
  const std::string point = damage_three_files();
  const int status = restore_killed_at(point, 8);  // every file done, the list not yet taken away
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  ASSERT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
  const fs::path copy = save / host_keep_folder_name / "store" / digest("damaged");
  const fs::path journal = save / host_keep_folder_name / "restore.txt";
  const std::string list = read_file(journal);
  fs::remove(copy);
  write_file(copy, "forged");
  std::string out;
  for (bool preview : {true, false}) {
    EXPECT_EQ(restore(point, &out, preview), 1) << out;
    EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav")) << out;
    EXPECT_EQ(read_file(save / "replay5.sav"), "made since") << out;
    EXPECT_FALSE(fs::exists(save / "replay3.sav")) << out;
    EXPECT_NE(out.find("[saves] system.sav could not be put back as it was before the restore (Input/output error)\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find(" was cut off, and some files could not be put back as they were before it (named above): "
                       "before-packs/restore.txt keeps its list, and the next restore, preview or boot tries again\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find(std::string("[saves] the restore point of ") + host_point_when(point) + " (" + point + ") was not " +
                       (preview ? "looked at" : "restored") +
                       ": a restore cut off before stands in the way (named above), and no other starts over it\n"),
              std::string::npos) << out;
    EXPECT_EQ(read_file(journal), list);
  }
  EXPECT_EQ(point_folders().size(), 2u);
  for (const auto& e : fs::recursive_directory_iterator(save))
    EXPECT_EQ(e.path().filename().string().find(".vexa-restoring"), std::string::npos) << e.path();
  // The cause gone, the first restore is undone whole, then the one asked for runs.
  fs::remove(copy);
  write_file(copy, "damaged");
  EXPECT_EQ(restore(point, &out), 0) << out;
  EXPECT_NE(out.find(" was cut off: the folder is as it was before it, 1 file put back as they were before it\n"),
            std::string::npos) << out;
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(folder_now(), player_files) << out;
}

// A journal cut short or damaged by hand is never dropped on a guess, and never read as a name: it
// stays, said in one line, and no restore starts over it; a journal naming a file as brought back
// by the restore, whose bytes are in no kept copy, leaves that file as it is.
TEST_F(SaveKeeper, AJournalIsTakenForBytesOnlyWhereTheStoreHoldsThem) {
  const std::string point = damage_three_files();
  const fs::path journal = save / host_keep_folder_name / "restore.txt";
  struct damage {
    const char* what;
    std::string text;
    const char* why;
  };
  const std::string head = "vexa restore journal 2\n";
  const std::vector<damage> table = {
      {"cut after its head", head, "it is cut short"},
      {"cut before its end", head + "point " + point + "\nbefore " + point + "\n", "it is cut short"},
      {"a foreign line", head + "point " + point + "\nwhat is this\n", "its line 3 is no entry of a restore's list"},
      {"no journal's head", "vexa restore point 2\n", "its first line is no restore's list"},
      {"a name that is no time", head + "point 2026-12-31_999999\nbefore " + point + "\nend\n",
       "its line 2 is no entry of a restore's list"},
  };
  const std::map<std::string, std::string> damaged = folder_now();
  for (const damage& d : table) {
    write_file(journal, d.text);
    std::string out;
    EXPECT_EQ(restore(point, &out), 1) << d.what << "\n" << out;
    EXPECT_EQ(out.find("[saves] before-packs/restore.txt, the list of a restore that was cut off, cannot be read (" +
                       std::string(d.why) + "): it is kept, and no restore starts until it can be read or is taken "
                       "away by hand\n"), 0u) << d.what << "\n" << out;
    EXPECT_EQ(out.find(" ()"), std::string::npos) << out;
    EXPECT_EQ(read_file(journal), d.text) << d.what;
    EXPECT_EQ(folder_now(), damaged) << d.what;
    testing::internal::CaptureStderr();
    host_save_lock_boot(save.c_str());
    host_save_lock_boot_release();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read (" + std::string(d.why) + ")"),
              std::string::npos) << d.what;
    EXPECT_EQ(read_file(journal), d.text) << d.what;
  }
  // A whole journal that says a file the folder holds was brought back by the restore: its bytes
  // ("made since") are stored nowhere, so the undo keeps it.
  write_file(journal, head + "point " + point + "\nbefore 2020-01-01_000000\nitem\tabsent\t" + digest("made since") +
                          "\treplay5.sav\nend\n");
  std::string out;
  EXPECT_EQ(restore(point, &out, true), 0) << out;
  EXPECT_NE(out.find("[saves] replay5.sav is left as it is: the bytes it holds are in no kept copy, so the undo neither "
                     "removes nor replaces it\n"), std::string::npos) << out;
  EXPECT_EQ(read_file(save / "replay5.sav"), "made since");
  EXPECT_FALSE(fs::exists(journal));
}

// A point goes by its number or its name, and by nothing else: other words are refused, changing
// nothing; a name stays the same point when a newer one is made, and a point gone is said so.
TEST_F(SaveKeeper, PointsGoByNumberOrNameAndNothingElse) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(unlink_file("replay3.sav"), 0);
  testing::internal::GetCapturedStderr();
  const std::string name = boot_folder().filename();
  const std::map<std::string, std::string> damaged = folder_now();
  std::string out;
  for (const std::string word : {"abc", "0", "1x", "", "01", "-1", "2026-12-30_1941071", "evil\x1b[2J"}) {
    for (bool preview : {false, true}) {
      EXPECT_EQ(restore(word, &out, preview), 1) << word;
      EXPECT_EQ(out, "[saves] " + port_pack_text(word) + " is no restore point: give its number (1 is the newest) or "
                     "its name, as vexa-game --restore-points lists them\n") << word;
    }
  }
  // A name in a point's form that no point has is never read as a time, whether it was one or not.
  for (const std::string word : {"2020-01-01_000000", "2026-12-31_999999", "2026-13-45_999999", "2026-02-29_120000"}) {
    EXPECT_EQ(restore(word, &out), 1);
    EXPECT_EQ(out, "[saves] no restore point is named " + word + ": " + save.string() +
                   " holds no such point now (vexa-game --restore-points lists them)\n");
  }
  EXPECT_EQ(restore("2", &out), 1);
  EXPECT_EQ(folder_now(), damaged);
  // Asked about, then a boot makes a newer point: the name still restores the one asked about.
  EXPECT_EQ(restore(name, &out, true), 0) << out;
  boot_again();
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "a later boot"), 0);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(point_folders().size(), 2u);
  EXPECT_EQ(restore(name, &out), 0) << out;
  EXPECT_EQ(folder_now(), player_files) << out;
}

// A pack without rule code is kept for as one with it. A boot without a pack takes away the mark
// that the last boot had one and writes nothing else.
TEST_F(SaveKeeper, EveryGameplayPackIsKeptFor) {
  Z_envZ_port_host_gameplay_pack(nullptr, text("data-only-pack"));
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name));  // a boot that changes nothing writes nothing
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "patched"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[saves] system.sav written while gameplay pack data-only-pack is loaded: "), std::string::npos) << err;
  EXPECT_EQ(kept(boot_folder(), "system.sav"), player_files.at("system.sav"));
  const fs::path mark = save / host_keep_folder_name / host_pack_mark_name;
  EXPECT_TRUE(fs::exists(mark));
  EXPECT_TRUE(fs::exists(save / host_keep_folder_name / host_player_list_name));

  boot_again();
  std::vector<fs::path> before;
  for (const auto& e : fs::recursive_directory_iterator(save / host_keep_folder_name)) before.push_back(e.path());
  Z_envZ_port_host_gameplay_pack(nullptr, text(""));
  EXPECT_EQ(open_and_write("network.sav", write_only | truncate, "no pack"), 0);
  std::vector<fs::path> after;
  for (const auto& e : fs::recursive_directory_iterator(save / host_keep_folder_name)) after.push_back(e.path());
  before.erase(std::remove(before.begin(), before.end(), mark), before.end());
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(mark));
}

// A restore after a boot without a pack keeps what it replaces as the player's: those bytes may be
// saves the player made without a pack. After a boot with one they are the pack's.
TEST_F(SaveKeeper, ARestoreAfterABootWithoutAPackKeepsThePlayersSaves) {
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);
  testing::internal::GetCapturedStderr();
  const std::string boot = boot_folder().filename();
  auto flag_of_system = [&](const fs::path& point) {
    std::istringstream lines(read_file(point / host_point_manifest_name));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("file\t", 0) == 0 && line.find("\tsystem.sav\t") != std::string::npos)
        return line.substr(line.find("\tsystem.sav\t") + 12, line.find('\t', line.find("\tsystem.sav\t") + 12) -
                                                                  line.find("\tsystem.sav\t") - 12);
    return std::string("none");
  };
  EXPECT_EQ(flag_of_system(boot_folder()), "player");
  // The pack's bytes are replaced by the restore after a boot with the pack: not the player's.
  std::string out;
  ASSERT_EQ(restore(boot, &out), 0) << out;
  fs::path made = point_folders().back();
  EXPECT_EQ(flag_of_system(made), "-");
  // A boot without a pack, in which the player saves: the next restore keeps those bytes as theirs.
  pack.clear();
  boot_again();
  Z_envZ_port_host_gameplay_pack(nullptr, text(""));
  write_file(save / "system.sav", "the player's own, without a pack");
  ASSERT_EQ(restore(made.filename(), &out), 0) << out;
  EXPECT_EQ(flag_of_system(point_folders().back()), "player");
}

// Points of the older manifest layout (copies under the point's files/) are moved into the store
// when the keeper next writes: the bytes first, the manifest then, the old copies last; a copy
// already gone from files/ is found in the store.
TEST_F(SaveKeeper, OlderManifestsAreMovedIntoTheStore) {
  const fs::path keep = save / host_keep_folder_name;
  const std::string older = "older system", gone = "older network";
  write_file(keep / "2020-01-02_030405/files/system.sav", older);
  write_file(keep / "2020-01-02_030405/files/mc0/x~2", "a later version");
  write_file(keep / "store" / digest(gone), gone);
  write_file(keep / "2020-01-02_030405/point.txt",
             "vexa restore point 1\nkind boot\npack old\n"
             "file\t" + digest(older) + "\tsystem.sav\tfiles/system.sav\n"
             "file\t" + digest(gone) + "\tnetwork.sav\tfiles/network.sav\n"
             "file\tabsent\treplay9.sav\t-\n"
             "version\t" + digest("a later version") + "\tmc0/x\tfiles/mc0/x~2\n");
  std::string list = points();
  EXPECT_NE(list.find("[saves] point 1 (2020-01-02_030405): 2020-01-02 03:04:05 UTC, start of a boot with gameplay "
                      "pack old, 2 files differ from the folder now\n"), std::string::npos) << list;
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay"), 0);
  testing::internal::GetCapturedStderr();
  const std::string manifest = read_file(keep / "2020-01-02_030405/point.txt");
  EXPECT_EQ(manifest.rfind("vexa restore point 2\n", 0), 0u) << manifest;
  EXPECT_FALSE(fs::exists(keep / "2020-01-02_030405/files"));
  EXPECT_EQ(read_file(keep / "store" / digest(older)), older);
  EXPECT_EQ(read_file(keep / "store" / digest("a later version")), "a later version");
  std::string out;
  ASSERT_EQ(restore("2020-01-02_030405", &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), older);
  EXPECT_EQ(read_file(save / "network.sav"), gone);
  EXPECT_EQ(read_file(save / "replay3.sav"), player_files.at("replay3.sav"));
}

// The player's bytes kept only as a version within a boot, neither their file's first entry there
// nor its last (the game wrote them back over the pack's, then wrote again), while the one earlier
// point holding them goes for the byte bound in the same prune: the sweep of versions within a boot
// keeps them, listed and stored, and once that point too is pared down they stand for the file.
// (A boot before changes another file: its point, the first boot's, keeps all of the player's.)
TEST_F(SaveKeeper, ThePlayersVersionWithinABootStaysPastTheByteBound) {
  const std::string player = player_files.at("system.sav");
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("network.sav", write_only | truncate, "pack network"), 0);
  const std::string first = boot_folder().filename();
  boot_again();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, contents("boot one", 20000)), 0);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, contents("boot one again", 20000)), 0);
  // By the player's hand: no boot with a pack left it, so it is the player's too.
  write_file(save / "big.sav", contents("made between the boots", 80000));
  boot_again(small_bound);
  const std::string dropped = contents("pack 2", 20000), last = contents("pack 3", 20000);
  for (const std::string& bytes : {player, dropped, last, contents("pack 4", 20000)})
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, bytes), 0);
  // Keeping big.sav passes the bound: a version of this boot goes, then the first point.
  ASSERT_EQ(open_and_write("big.sav", write_only | truncate, "pack big"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(points_by_age().size(), 2u) << err;  // the point of boot one went
  ASSERT_EQ(points_by_age()[0], first) << err;
  const fs::path second = save / host_keep_folder_name / points_by_age()[1];
  EXPECT_NE(err.find("[saves] dropped 1 version between the first and last of their boot from the restore point of " +
                     host_point_when(second.filename()) + ": "), std::string::npos) << err;
  // Each version by the write it came from (a 20000-byte text prints badly).
  std::vector<std::string> versions;
  for (const std::string& v : kept_all(second, "system.sav", "version"))
    versions.push_back(v == player    ? "the player's"
                       : v == dropped ? "pack 2"
                       : v == last    ? "pack 3"
                                      : "? (" + std::to_string(v.size()) + " bytes)");
  EXPECT_EQ(versions, (std::vector<std::string>{"the player's", "pack 3"})) << err;

  // The next boot past the bound pares this point down to the player's bytes: a restore gives them.
  boot_again(small_bound);
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "boot three"), 0);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[saves] the restore point of " + host_point_when(second.filename()) +
                     " (start of a boot with gameplay pack planting-pack) now keeps only the saves from before any "
                     "pack (2 files): "), std::string::npos) << err;
  std::string out;
  ASSERT_EQ(restore(second.filename(), &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), player) << out;
  EXPECT_EQ(read_file(save / "big.sav"), contents("made between the boots", 80000)) << out;
}

// Two of the player's files holding the same bytes (system.sav and a copy of it), stored once: the
// prune that pares their point down keeps the player's bytes of each, and a restore gives both.
TEST_F(SaveKeeper, TwoPlayersFilesOfTheSameBytesBothStayPastTheBound) {
  const std::string player = player_files.at("system.sav");
  write_file(save / "system-copy.sav", player);
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, contents("pack save", 60000)), 0);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save again"), 0);
  ASSERT_EQ(open_and_write("system-copy.sav", write_only | truncate, "pack copy"), 0);
  const fs::path first = boot_folder();
  // By the player's hand: no boot with a pack left it, so it is the player's too.
  write_file(save / "big.sav", contents("made between the boots", 80000));
  boot_again(small_bound);
  ASSERT_EQ(open_and_write("big.sav", write_only | truncate, "pack big"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[saves] the restore point of " + host_point_when(first.filename()) +
                     " (start of a boot with gameplay pack planting-pack) now keeps only the saves from before any "
                     "pack (2 files): 1 file dropped"), std::string::npos) << err;
  EXPECT_EQ(kept(first, "system.sav"), player);
  EXPECT_EQ(kept(first, "system-copy.sav"), player);
  std::string out;
  ASSERT_EQ(restore(first.filename(), &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), player) << out;
  EXPECT_EQ(read_file(save / "system-copy.sav"), player) << out;
}

// A restore killed at each of its steps, and after it a boot alone (no restore, preview or list
// first): the boot's own undo leaves the folder as the killed restore found it, with its line, and
// no copy of the restore's in the folder.
TEST_F(SaveKeeper, ABootUndoesARestoreKilledAtAnyStep) {
  const std::string point = damage_three_files();
  const std::map<std::string, std::string> damaged = folder_now();
  bool finished = false;
  for (int step = 1; step < 20 && !finished; step++) {
    const int status = restore_killed_at(point, step);
    ASSERT_NE(status, -1);
    finished = !WIFSIGNALED(status);
    if (finished) break;
    const std::map<std::string, std::string> cut = folder_now();
    size_t changed = 0;
    for (const auto& [rel, bytes] : cut)
      changed += rel.find(".vexa-restoring") == std::string::npos && (!damaged.count(rel) || damaged.at(rel) != bytes);
    for (const auto& entry : damaged) changed += !cut.count(entry.first);
    testing::internal::CaptureStderr();
    host_save_lock_boot(save.c_str());
    host_save_lock_boot_release();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder_now(), damaged) << step << "\n" << err;
    if (step >= 3)
      EXPECT_EQ(err, "[saves] a restore of the restore point of " + host_point_when(point) + " (" + point +
                         ") was cut off: the folder is as it was before it, " + host_files_count(changed) +
                         " put back as they were before it\n") << step;
    EXPECT_FALSE(fs::exists(save / host_keep_folder_name / "restore.txt")) << step;
    for (const auto& e : fs::recursive_directory_iterator(save))
      EXPECT_EQ(e.path().filename().string().find(".vexa-restoring"), std::string::npos) << step << " " << e.path();
  }
  EXPECT_TRUE(finished);
}

// A link planted as the last part of a name the save layer opens: a save file, a stored copy, and
// the temporary parts of a copy, a point's list and a restore's put-back. The file outside that it
// names is never read into a kept copy or put back, nor written or truncated (its mode unchanged).
TEST_F(SaveKeeper, ALinkAsTheLastPartIsNeverFollowed) {
  // Each row in a save folder of its own, made afresh: these name it.
  fs::path outside, keep;
  std::string refused;
  const std::string pid = std::to_string(getpid()), player = player_files.at("system.sav");
  struct row {
    const char* what;
    std::string bytes;  // what the file outside holds
    std::function<void()> run;
  };
  const row rows[] = {
      {"the keeper's copy in the making", "outside bytes", [&] {
         fs::create_directories(keep / "store");
         fs::create_symlink(outside, keep / "store" / (".part-" + pid));
         // The part is made new under another name: the change is kept, the link left alone.
         load_pack("planting-pack");
         testing::internal::CaptureStderr();
         EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);
         EXPECT_EQ(testing::internal::GetCapturedStderr().find("was not written"), std::string::npos);
         EXPECT_EQ(kept(boot_folder(), "system.sav"), player);
         EXPECT_TRUE(fs::is_symlink(keep / "store" / (".part-" + pid)));
       }},
      {"a point's list in the making", "outside bytes", [&] {
         load_pack("planting-pack");
         testing::internal::CaptureStderr();
         EXPECT_EQ(unlink_file("replay3.sav"), 0);
         fs::create_symlink(outside, boot_folder() / ("." + std::string(host_point_manifest_name) + ".part-" + pid));
         EXPECT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);
         EXPECT_EQ(testing::internal::GetCapturedStderr().find("was not written"), std::string::npos);
         EXPECT_EQ(kept(boot_folder(), "system.sav"), player);
       }},
      {"a restore's put-back in the making", "outside bytes", [&] {
         const std::string point = damage_three_files();
         fs::create_symlink(outside, save / (".vexa-restoring-" + pid));
         std::string out;
         EXPECT_EQ(restore(point, &out), 0) << out;
         EXPECT_TRUE(fs::is_symlink(save / (".vexa-restoring-" + pid)));
         fs::remove(save / (".vexa-restoring-" + pid));
         EXPECT_EQ(folder_now(), player_files) << out;
       }},
      // The player's own copy outside, of the very bytes: still no kept copy, since it is a link.
      {"a stored copy", player, [&] {
         const std::string point = damage_three_files();
         fs::remove(keep / "store" / digest(player));
         fs::create_symlink(outside, keep / "store" / digest(player));
         std::string out;
         EXPECT_EQ(restore(point, &out), 1) << out;
         EXPECT_NE(out.find("[saves] system.sav could not be put back (its kept copy before-packs/store/" +
                            digest(player) + " is gone, changed or no copy inside its point)\n"),
                   std::string::npos) << out;
         EXPECT_EQ(read_file(save / "system.sav"), "damaged") << out;
       }},
      // A save file the player made a link: the restore's point keeps no copy of what it names,
      // and putting the file back replaces the link, not what it names.
      {"a save file", "outside bytes", [&] {
         const std::string point = damage_three_files();
         fs::remove(save / "system.sav");
         fs::create_symlink(outside, save / "system.sav");
         testing::internal::CaptureStderr();
         EXPECT_LT(open_and_write("system.sav", write_only | truncate, "pack save"), 0);  // outside the save folder
         testing::internal::GetCapturedStderr();
         std::string out;
         EXPECT_EQ(restore(point, &out), 0) << out;
         EXPECT_FALSE(fs::is_symlink(save / "system.sav")) << out;
         EXPECT_EQ(read_file(save / "system.sav"), player) << out;
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    outside = save.parent_path() / "outside.sav";
    keep = save / host_keep_folder_name;
    refused = "[saves] system.sav was not written: gameplay pack planting-pack is loaded, and the bytes the file holds "
              "could not be kept in " + keep.string() + " (" + strerror(ELOOP) + ")\n";
    write_file(outside, r.bytes);
    fs::permissions(outside, fs::perms(0640));
    const auto outside_time = fs::last_write_time(outside);
    r.run();
    EXPECT_EQ(read_file(outside), r.bytes);
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::last_write_time(outside), outside_time);
    // Nothing of it reaches before-packs: no plain file there holds its bytes, no list its digest
    // (but the player's, which the points list by right).
    if (!fs::exists(keep)) continue;
    for (const auto& e : fs::recursive_directory_iterator(keep)) {
      if (!fs::is_regular_file(e.symlink_status())) continue;
      EXPECT_NE(read_file(e.path()), r.bytes) << e.path();
      if (e.path().filename() == host_point_manifest_name && r.bytes != player)
        EXPECT_EQ(read_file(e.path()).find(digest(r.bytes)), std::string::npos) << e.path();
    }
  }
}

// A save file whose name holds a terminal's control bytes or a bidirectional control, changed and
// refused while a pack is loaded: every "[saves]" line shows the name escaped, never raw, so no
// name clears the screen, forges a line or turns the text around it.
TEST_F(SaveKeeper, AFileNameIsEscapedInTheKeepersLines) {
  const std::map<std::string, std::string> shown = {
      {"\x1b[2J.sav", "\\x1b[2J.sav"},
      {"a\u202e.sav", "a\\u{202e}.sav"},
      {"mc0/b\n[saves] forged.sav", "mc0/b\\x0a[saves] forged.sav"},
  };
  for (const auto& [name, escaped] : shown) write_file(save / name, "the player's " + escaped);
  const std::string big = "\x1b]0;title\x07.sav";
  write_file(save / big, contents("the player's big file", 200000));
  boot_again(small_bound);
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  for (const auto& [name, escaped] : shown)
    for (const char* bytes : {"pack 1", "pack 2"})
      ASSERT_EQ(open_and_write(name, write_only | truncate, bytes), 0) << escaped;
  EXPECT_LT(open_and_write(big, write_only | truncate, "pack big"), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string lines = "\n" + err;
  const std::string loaded = " written while gameplay pack planting-pack is loaded: ";
  for (const auto& [name, escaped] : shown) {
    EXPECT_NE(lines.find("\n[saves] " + escaped + loaded + "the boot's copy is kept in "), std::string::npos)
        << escaped << "\n" << err;
    EXPECT_NE(lines.find("\n[saves] " + escaped + loaded + "the version it held is kept in "), std::string::npos)
        << escaped << "\n" << err;
  }
  EXPECT_NE(err.find("[saves] \\x1b]0;title\\x07.sav was not written: "), std::string::npos) << err;
  // Seven lines, each one of the keeper's: no raw newline, escape or bidirectional control among them.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 7) << err;
  std::istringstream each(err);
  for (std::string line; std::getline(each, line);) EXPECT_EQ(line.rfind("[saves] ", 0), 0u) << line;
  for (const char* raw : {"\x1b", "\x07", "\u202e"}) EXPECT_EQ(err.find(raw), std::string::npos) << err;
}

}  // namespace
}  // namespace keeper_test
