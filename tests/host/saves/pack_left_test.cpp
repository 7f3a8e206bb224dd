// What was the player's is known from what the boots with packs left: whatever befell player.txt,
// the mark or before-packs for one boot (a list of a later kind, a FIFO or a folder; a mark a boot
// without a pack cannot remove; every set-aside name taken; a list at its bound), boots with and
// without packs later no version the player saved without a pack is flagged a pack's or pruned, no
// pack's bytes are taken for the player's, each point's history says what is known of the boot
// before it, and each tag shown gives back what it says.
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <array>

#include "host/saves/pack_left.h"
#include "tests/host/saves/folder_state.h"
#include "tests/host/saves/keeper_fixture.h"

namespace keeper_test {
namespace {

const std::string last_without = "your saves as you last played without a pack";
const std::string before_any = "your saves from before any pack";

class PackLeft : public SaveKeeper {
 public:
  // The cases below play it from outside.
  using SaveKeeper::digest;
  using SaveKeeper::save;
  using SaveKeeper::points_by_age;
  using SaveKeeper::restore;
  fs::path keep() const { return save / host_keep_folder_name; }
  // A boot with the pack id ("" for none) that saves system.sav as bytes ("" for no save); its lines.
  std::string boot(const std::string& id, const std::string& bytes) {
    pack = id;
    testing::internal::CaptureStderr();
    boot_again();
    if (id.empty()) Z_envZ_port_host_gameplay_pack(nullptr, text(""));
    if (!bytes.empty()) EXPECT_EQ(open_and_write("system.sav", write_only | create | truncate, bytes), 0);
    std::string said = testing::internal::GetCapturedStderr();
    if (!bytes.empty()) (id.empty() ? players : packs).insert(bytes);
    if (id.empty()) last_played_without = read_file(save / "system.sav");
    return said;
  }
  // The player saves without any game running (the launcher, a copy by hand).
  void player_saves(const std::string& bytes) {
    // What it writes over is gone by the player's own hand unless a point kept it.
    const std::string was = read_file(save / "system.sav");
    if (!point_entries()[0].count({"system.sav", digest(was)})) players.erase(was);
    write_file(save / "system.sav", bytes);
    players.insert(bytes);
    last_played_without = bytes;
  }
  // (file, digest) of every entry of every point: lists[0] all of them, lists[1] those flagged the player's.
  std::array<host_versions, 2> point_entries() const {
    std::array<host_versions, 2> out;
    for (const fs::path& p : point_folders()) {
      std::istringstream lines(read_file(p / host_point_manifest_name));
      for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> part = host_split_tabs(line);
        if (part.size() != 5 || part[1] == "absent") continue;
        out[0].insert({host_point_unescape(part[2]), part[1]});
        if (part[3] == "player") out[1].insert({host_point_unescape(part[2]), part[1]});
      }
    }
    return out;
  }
  // What player.txt names.
  host_versions player_list() const {
    host_versions listed;
    const int keep_fd = open(keep().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    host_player_list_read(keep_fd, &listed);
    if (keep_fd >= 0) close(keep_fd);
    return listed;
  }
  // The versions known as the player's: player.txt's and those a point flags.
  host_versions known_players(const std::array<host_versions, 2>& entries) const {
    host_versions known = entries[1];
    const host_versions listed = player_list();
    known.insert(listed.begin(), listed.end());
    return known;
  }
  // The history line of a point's list.
  std::string history_of(const std::string& point) const {
    std::istringstream lines(read_file(keep() / point / host_point_manifest_name));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("history ", 0) == 0) return line.substr(8);
    return "";
  }
  // The store's promise for system.sav, held after a boot: each version the player saved without a
  // pack is in the folder, or kept by a point and known as the player's (player.txt or a point's
  // flag), so no prune takes it; no version a pack wrote is known as the player's.
  void expect_promise(const std::string& step, bool packs_too = true) {
    const auto entries = point_entries();
    const host_versions known = known_players(entries);
    const std::string now = read_file(save / "system.sav");
    for (const std::string& bytes : players) {
      const std::pair<std::string, std::string> v{"system.sav", digest(bytes)};
      if (bytes == now) continue;
      EXPECT_TRUE(entries[0].count(v) && known.count(v)) << step << ": the player's " << bytes.substr(0, 24);
    }
    for (const std::string& bytes : packs_too ? packs : std::set<std::string>())
      EXPECT_FALSE(known.count({"system.sav", digest(bytes)})) << step << ": the pack's " << bytes.substr(0, 24);
  }
  // The line --restore-points gives a point.
  std::string line_of(const std::string& point) {
    std::istringstream lines(points());
    for (std::string line; std::getline(lines, line);)
      if (line.find(" (" + point + "): ") != std::string::npos) return line;
    return "";
  }
  // Every tag --restore-points shows gives what it says.
  void expect_tags(const std::string& step) {
    std::istringstream lines(points());
    for (std::string line; std::getline(lines, line);) {
      const size_t open = line.find(" ("), close = line.find("): ");
      if (line.rfind("[saves] point ", 0) != 0 || close == std::string::npos) continue;
      const std::string name = line.substr(open + 2, close - open - 2);
      if (line.find(last_without) != std::string::npos)
        EXPECT_EQ(restored_in_copy(name)["system.sav"], last_played_without) << step << ": point " << name;
      if (line.find(before_any) != std::string::npos)
        EXPECT_EQ(restored_in_copy(name)["system.sav"], player_files.at("system.sav")) << step << ": point " << name;
    }
  }
  std::set<std::string> players = {player_files.at("system.sav")}, packs;
  std::string last_played_without = player_files.at("system.sav");
};

// A boot of the game, without a pack, in a child that cannot write before-packs (made read-only,
// and played by a user other than its owner where the tests run as root): its lines.
std::string boot_without_pack_unable_to_write(const fs::path& save) {
  const fs::path keep = save / host_keep_folder_name;
  fs::permissions(save.parent_path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(save, fs::perms::all);
  fs::permissions(keep, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 2);
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    if (!host_save_keeper_setup(save.c_str(), (save / "plugins").c_str())) _exit(3);
    host_save_keeper_pack("");
    _exit(0);
  }
  close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = -1;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::permissions(keep, fs::perms::owner_all);
  return said;
}

// A boot in trouble: the trouble and the boot it befalls (its lines), then what the histories of
// that boot's point and the next boot with a pack's must say.
struct trouble {
  const char* what;
  std::function<std::string(PackLeft&)> befall;  // the boot in trouble, its lines
  const char* said;                              // what it says
  const char* history;                           // its point's, "" for a boot without a pack
  const char* next;                              // the next boot with a pack's point's
};

std::vector<trouble> troubles() {
  auto player_list_for_one_boot = [](std::function<void(const fs::path&)> make) {
    return [make](PackLeft& t) {
      const fs::path list = t.keep() / host_player_list_name;
      const std::string whole = read_file(list);
      fs::remove(list);
      make(list);
      const std::string said = t.boot("double-damage", contents("double-damage's second save", 3000));
      fs::remove_all(list);
      write_file(list, whole);
      return said;
    };
  };
  return {
      {"player.txt of a later kind", player_list_for_one_boot([](const fs::path& list) {
         write_file(list, "vexa player files 2\n");
       }),
       "before-packs/player.txt cannot be read (its first line is no list of the player's files)", "after none",
       "after pack"},
      {"player.txt a FIFO", player_list_for_one_boot([](const fs::path& list) { ASSERT_EQ(mkfifo(list.c_str(), 0644), 0); }),
       "before-packs/player.txt cannot be read (", "after none", "after pack"},
      {"player.txt a folder", player_list_for_one_boot([](const fs::path& list) { fs::create_directories(list / "x"); }),
       "before-packs/player.txt cannot be read (it is a folder)", "after none", "after pack"},
      {"a mark a boot without a pack cannot remove",
       [](PackLeft& t) {
         t.boot("double-damage", contents("double-damage's second save", 3000));
         const std::string said = boot_without_pack_unable_to_write(t.save);
         t.player_saves(contents("saved without a pack while the mark stayed", 2000));
         return said;
       },
       "last-boot-had-a-pack cannot be removed (Permission denied): the next boot with a gameplay pack still takes the "
       "saves you make until then for yours",
       "", "unsure"},
      {"every set-aside name taken",
       [](PackLeft& t) {
         const fs::path mark = t.keep() / host_pack_mark_name;
         write_file(mark / "inner.txt", "what stood at the mark");
         const time_t now = time(nullptr);
         for (time_t at = now; at < now + 5; at++) {
           const std::string stem = std::string(host_pack_mark_name) + ".set-aside-" + host_point_stem(at);
           for (int n = 1; n <= 1000; n++) fs::create_directories(t.keep() / (stem + (n == 1 ? "" : "-" + std::to_string(n))));
         }
         return t.boot("double-damage", contents("double-damage's second save", 3000));
       },
       "-1001, as it stood", "unsure", "after pack"},
      {"player.txt at its bound",
       [](PackLeft& t) {
         std::string text = "vexa player files 1\n";
         const fs::path list = t.keep() / host_player_list_name;
         host_versions listed;
         int keep_fd = open(t.keep().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         host_player_list_read(keep_fd, &listed);
         close(keep_fd);
         for (const auto& [rel, d] : listed) text += d + "\t" + rel + "\n";
         for (size_t n = listed.size(); n < host_point_entries_max; n++)
           text += PackLeft::digest("old " + std::to_string(n)) + "\told/" + std::to_string(n) + ".sav\n";
         write_file(list, text);
         return t.boot("double-damage", contents("double-damage's second save", 3000));
       },
       "before-packs/player.txt is not added to (it would name 100001 files", "after none", "after pack"},
  };
}

class PackLeftTrouble : public PackLeft, public testing::WithParamInterface<size_t> {};

// Each case after a first boot with a pack and a run without one in which the player saved; then a
// run without a pack, a save by the player's hand and seventeen boots with a pack, each saving:
// the prune runs, and the promise and the tags hold after every boot.
TEST_P(PackLeftTrouble, NoVersionOfThePlayersIsTakenForAPacks) {
  const trouble c = troubles()[GetParam()];
  SCOPED_TRACE(c.what);
  boot("slow-motion", contents("slow-motion's save", 3000));
  boot("", contents("saved without a pack", 2500));
  expect_promise("before the trouble");
  const size_t before = points_by_age().size();
  const std::string said = c.befall(*this);
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  expect_promise("the boot in trouble");
  if (c.history[0]) EXPECT_EQ(history_of(points_by_age().back()), c.history);
  expect_tags("the boot in trouble");
  boot("big-heads", contents("big-heads' save", 3000));
  EXPECT_EQ(history_of(points_by_age().back()), c.next);
  EXPECT_GT(points_by_age().size(), before);
  expect_promise("the next boot with a pack");
  expect_tags("the next boot with a pack");
  boot("", contents("saved without a pack at last", 2600));
  player_saves(contents("copied in by hand", 2700));
  for (int n = 0; n < 17; n++) {
    boot("big-heads", contents("big-heads' save " + std::to_string(n), 3000));
    if (n == 0) EXPECT_EQ(history_of(points_by_age().back()), "after none");
    if (n == 1) EXPECT_EQ(history_of(points_by_age().back()), "after pack");
    expect_promise("boot " + std::to_string(n) + " after");
  }
  EXPECT_EQ(points_by_age().size(), host_points_max);
  expect_tags("at the end");
}

INSTANTIATE_TEST_SUITE_P(EachTrouble, PackLeftTrouble, testing::Range<size_t>(0, 6));

// A mark a run without a pack could not remove, then a restore before any boot with a pack: what
// the restore replaces (the player's save of that run) is kept as the player's, no tag says the
// older point gives the saves as last played without a pack, and a restore of the restore's own
// point gives the player's save back; the boots with packs after it prune none of the player's.
TEST_F(PackLeft, ARestoreAfterARunThatLeftTheMarkKeepsWhatThatRunSaved) {
  boot("slow-motion", contents("slow-motion's save", 3000));
  boot("", contents("saved without a pack", 2500));
  boot("double-damage", contents("double-damage's second save", 3000));
  boot_without_pack_unable_to_write(save);
  player_saves(contents("saved without a pack while the mark stayed", 2000));
  expect_tags("the run that left the mark");
  EXPECT_EQ(points().find(last_without), std::string::npos) << points();
  std::string out;
  const std::string oldest = points_by_age().front();
  ASSERT_EQ(restore(oldest, &out), 0) << out;
  expect_promise("the restore");
  const std::string before_restore = points_by_age().back();
  EXPECT_EQ(history_of(before_restore), "unsure");
  EXPECT_EQ(restored_in_copy(before_restore)["system.sav"], last_played_without);
  expect_tags("after the restore");
  for (int n = 0; n < 17; n++) {
    boot("big-heads", contents("big-heads' save " + std::to_string(n), 3000));
    expect_promise("boot " + std::to_string(n) + " after the restore");
  }
  expect_tags("at the end");
}

// A restore after a boot with a pack leaves the folder as the save layer put it: the next boot
// with a pack is after a pack, and the tag of the point after the last run without a pack stays
// with what its restore gives.
TEST_F(PackLeft, ARestoreIsNoRunBetweenTwoBootsWithPacks) {
  boot("slow-motion", contents("slow-motion's save", 3000));
  boot("", contents("saved without a pack", 2500));
  boot("double-damage", contents("double-damage's second save", 3000));
  boot("double-damage", contents("double-damage's third save", 3000));
  std::string out;
  ASSERT_EQ(restore(points_by_age()[1], &out), 0) << out;
  expect_tags("after the restore");
  EXPECT_NE(points().find(last_without), std::string::npos) << points();
  boot("big-heads", contents("big-heads' save", 3000));
  EXPECT_EQ(history_of(points_by_age().back()), "after pack");
  expect_promise("the boot after the restore");
  expect_tags("the boot after the restore");
  EXPECT_NE(points().find(last_without), std::string::npos) << points();
}

// The player restores the point tagged as the saves from before any pack, then plays on with
// packs past the bound on points: the prune takes every other old point, and the first boot's
// point stays, tagged, giving back every file as the player had it before any pack.
TEST_F(PackLeft, TheSavesFromBeforeAnyPackStayTaggedThroughThePrune) {
  boot("slow-motion", contents("slow-motion's save", 3000));
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, contents("slow-motion's replay", 5000)), 0);
  const std::string first = points_by_age().front();
  ASSERT_NE(line_of(first).find(before_any), std::string::npos) << points();
  std::string out;
  ASSERT_EQ(restore(first, &out), 0) << out;
  for (int n = 0; n < 18; n++) {
    boot("big-heads", contents("big-heads' save " + std::to_string(n), 3000));
    expect_promise("boot " + std::to_string(n) + " after the restore");
  }
  EXPECT_EQ(points_by_age().size(), host_points_max);
  EXPECT_EQ(points_by_age().front(), first);
  EXPECT_NE(line_of(first).find(before_any), std::string::npos) << points();
  std::map<std::string, std::string> restored = restored_in_copy(first);
  for (const auto& [rel, bytes] : player_files) EXPECT_TRUE(restored[rel] == bytes) << rel;
  expect_tags("at the end");
}

// A boot in doubt of the boot before it (the mark no plain file, the list of what the last boot
// with a pack left of a later kind, or none beside the mark) records its point "unsure", and no tag
// crosses it: the point made after the run without a pack, whose restore gives the saves of that
// run, is no longer "as you last played without a pack" from the doubt on, since another such run
// may have come after it.
TEST_F(PackLeft, ABootInDoubtIsRecordedUnsureAndNoTagCrossesIt) {
  struct doubt {
    const char* what;
    std::function<void(const fs::path& keep)> make;
    const char* said;
  };
  const std::vector<doubt> table = {
      {"the mark a folder",
       [](const fs::path& keep) {
         fs::remove(keep / host_pack_mark_name);
         write_file(keep / host_pack_mark_name / "x", "x");
       },
       "before-packs/last-boot-had-a-pack cannot be read for sure (it is a folder)"},
      {"pack-left.txt of a later kind",
       [](const fs::path& keep) { write_file(keep / host_pack_left_name, "vexa pack left 2\n"); },
       "before-packs/pack-left.txt cannot be read (its first line is no list of what a boot with a pack left): every "
       "save counts as yours at this boot"},
      {"no pack-left.txt beside the mark",
       [](const fs::path& keep) { fs::remove(keep / host_pack_left_name); },
       "before-packs/last-boot-had-a-pack stands without before-packs/pack-left.txt (a folder of an earlier build, or "
       "a boot that could not write it): every save counts as yours at this boot, and the list is written anew"},
      // With no list to weigh, the mark alone decides: in doubt, it says nothing of the boot before.
      {"the mark a FIFO and no pack-left.txt beside it",
       [](const fs::path& keep) {
         fs::remove(keep / host_pack_left_name);
         fs::remove(keep / host_pack_mark_name);
         ASSERT_EQ(mkfifo((keep / host_pack_mark_name).c_str(), 0644), 0);
       },
       "before-packs/last-boot-had-a-pack cannot be read for sure (it is no plain file)"},
      {"the mark a folder and no pack-left.txt beside it",
       [](const fs::path& keep) {
         fs::remove(keep / host_pack_left_name);
         fs::remove(keep / host_pack_mark_name);
         fs::create_directories(keep / host_pack_mark_name);
       },
       "before-packs/last-boot-had-a-pack cannot be read for sure (it is a folder)"},
  };
  for (const doubt& d : table) {
    SCOPED_TRACE(d.what);
    TearDown();
    SetUp();
    players = {player_files.at("system.sav")};
    last_played_without = player_files.at("system.sav");
    boot("slow-motion", contents("slow-motion's save", 3000));
    boot("", contents("saved without a pack", 2500));
    boot("big-heads", contents("big-heads' save", 3000));
    const std::string after_run = points_by_age().back();
    ASSERT_EQ(history_of(after_run), "after none");
    EXPECT_NE(line_of(after_run).find(last_without), std::string::npos) << points();
    d.make(keep());
    // Nothing tells any more whether the saves are as the last boot with a pack left them.
    EXPECT_EQ(points().find(last_without), std::string::npos) << points();
    const std::string said = boot("big-heads", contents("big-heads' second save", 3000));
    EXPECT_NE(said.find(d.said), std::string::npos) << said;
    EXPECT_EQ(history_of(points_by_age().back()), "unsure");
    EXPECT_EQ(points().find(last_without), std::string::npos) << points();
    // In doubt, what the pack before left counts as the player's: only the player's side is held.
    expect_promise("after the boot in doubt", false);
    // The next boot is sure again.
    boot("big-heads", contents("big-heads' third save", 3000));
    EXPECT_EQ(history_of(points_by_age().back()), "after pack");
  }
}

// A mark that is a folder, in before-packs that a boot without a pack cannot write: that boot says
// the mark can be neither read for sure nor set aside, and leaves it as it stood. The next boot,
// with a pack, sets it aside and says how much it holds and that it counts toward the bound.
TEST_F(PackLeft, AMarkThatCannotBeSetAsideIsSaidAndWhatItHoldsCounted) {
  boot("slow-motion", contents("slow-motion's save", 3000));
  const fs::path mark = keep() / host_pack_mark_name;
  fs::remove(mark);
  write_file(mark / "inner" / "kept.bin", contents("what the mark folder holds", 3000));
  const std::map<std::string, std::string> stood = folder_state(mark.string());
  const std::string said = boot_without_pack_unable_to_write(save);
  EXPECT_NE(said.find("[saves] before-packs/last-boot-had-a-pack cannot be read for sure (it is a folder) nor set "
                      "aside (Permission denied): it counts as no mark"),
            std::string::npos)
      << said;
  EXPECT_EQ(folder_state(mark.string()), stood);
  const std::string next = boot("big-heads", contents("big-heads' save", 3000));
  EXPECT_NE(next.find(", as it stood (it holds 3000 bytes, which count toward the 256 MiB the kept copies may hold "
                      "until you remove it)"),
            std::string::npos)
      << next;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(mark)));
}

// Nothing under the packs' folders is ever kept nor recorded as left by a pack: plugins/ and the
// folder the game reads packs from (PORT_PLUGIN_DIR) where it lies inside the save folder, asked
// for file by file and through a folder that holds one of them.
TEST_F(PackLeft, NothingUnderThePacksFoldersIsKept) {
  const fs::path packs = save / "mods" / "packs";
  write_file(packs / "big-heads" / "rules.bin", "the pack's rule code");
  write_file(save / "mods" / "own.sav", "the player's own save in mods");
  ASSERT_TRUE(host_save_keeper_setup(save.c_str(), packs.c_str()));
  load_pack("big-heads");
  testing::internal::CaptureStderr();
  EXPECT_EQ(host_save_keep((save / "plugins" / "pack" / "plugin.json").c_str(), host_save_change::write), 0);
  EXPECT_EQ(host_save_keep((packs / "big-heads" / "rules.bin").c_str(), host_save_change::write), 0);
  EXPECT_TRUE(point_folders().empty());
  EXPECT_EQ(host_save_keep((save / "plugins").c_str(), host_save_change::remove), 0);
  EXPECT_EQ(host_save_keep((save / "mods").c_str(), host_save_change::rename_from), 0);
  write_file(save / "plugins" / "pack" / "plugin.json", "{\"written\":1}");
  host_save_changed((save / "plugins" / "pack" / "plugin.json").c_str());
  host_save_changed((save / "mods").c_str());
  testing::internal::GetCapturedStderr();
  const fs::path point = boot_folder();
  ASSERT_FALSE(point.empty());
  std::set<std::string> listed;
  std::istringstream lines(read_file(point / host_point_manifest_name));
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> part = host_split_tabs(line);
    if (part.size() == 5) listed.insert(host_point_unescape(part[2]));
  }
  EXPECT_EQ(listed, std::set<std::string>{"mods/own.sav"});
  std::vector<std::string> stored;
  for (const auto& e : fs::directory_iterator(keep() / host_store_folder_name)) stored.push_back(read_file(e.path()));
  EXPECT_EQ(stored, std::vector<std::string>{"the player's own save in mods"});
  const std::string left = read_file(keep() / host_pack_left_name);
  EXPECT_EQ(left.find("plugin"), std::string::npos) << left;
  EXPECT_EQ(left.find("rules.bin"), std::string::npos) << left;
  EXPECT_NE(left.find("mods/own.sav"), std::string::npos) << left;
}

// Between two boots with packs, the launcher switching packs (plugins.json written anew) is no run
// between: the second point is "after pack". A save copied in by hand is the player's, flagged, and
// the point is "unsure": a run without a pack that could not remove the mark would look the same.
TEST_F(PackLeft, BetweenTwoBootsWithPacksOnlyASavesBytesTellOfAHand) {
  struct between {
    const char* what;
    const char* file;
    const char* history;
  };
  for (const between& b : {between{"the launcher switches packs", "plugins.json", "after pack"},
                           between{"a save copied in by hand", "system.sav", "unsure"}}) {
    SCOPED_TRACE(b.what);
    TearDown();
    SetUp();
    players = {player_files.at("system.sav")};
    packs.clear();
    last_played_without = player_files.at("system.sav");
    write_file(save / "plugins.json", "{\"enabled\":[\"slow-motion\"]}");
    boot("slow-motion", contents("slow-motion's save", 3000));
    const std::string by_hand = contents(std::string("written between by ") + b.file, 900);
    write_file(save / b.file, by_hand);
    boot("big-heads", contents("big-heads' save", 3000));
    EXPECT_EQ(history_of(points_by_age().back()), b.history);
    EXPECT_TRUE(player_list().count({b.file, digest(by_hand)}));
    expect_promise("after the second boot");
    expect_tags("after the second boot");
  }
}

// The list gone from beside the mark (removed by hand, or a save folder of an earlier build, which
// wrote the mark and no list), then a run: the saves it finds or replaces are the player's, and
// said so once. Then seventeen boots with a pack: what the player saved is still named by
// player.txt and kept, and the first boot's point still gives the saves from before any pack.
struct absent_list_run {
  const char* what;
  std::function<std::string(PackLeft&)> run;  // what comes after the list is gone: its lines
  const char* said;                           // what it says
};

std::vector<absent_list_run> absent_list_runs() {
  const char* const stands_without =
      "[saves] before-packs/last-boot-had-a-pack stands without before-packs/pack-left.txt (a folder of an earlier "
      "build, or a boot that could not write it): every save counts as yours at this boot";
  return {
      {"a boot with a pack, after a save copied in by hand",
       [](PackLeft& t) {
         t.player_saves(contents("copied in by hand beside the mark", 2100));
         return t.boot("big-heads", contents("big-heads' save", 3000));
       },
       stands_without},
      {"a boot without a pack that cannot remove the mark, a save, then a boot with a pack",
       [](PackLeft& t) {
         std::string said = boot_without_pack_unable_to_write(t.save);
         t.player_saves(contents("saved after the run that left the mark", 2200));
         return said + t.boot("big-heads", contents("big-heads' save", 3000));
       },
       "last-boot-had-a-pack cannot be removed (Permission denied): without a list of what the last boot with a pack "
       "left beside it, the next boot with a gameplay pack takes every save for yours, unsure whether a boot without a "
       "pack came before it"},
      {"a restore of what the player saved by hand, then a boot with a pack",
       [](PackLeft& t) {
         t.player_saves(contents("copied in by hand before the restore", 2300));
         std::string out;
         EXPECT_EQ(t.restore(t.points_by_age().front(), &out), 0) << out;
         // What the restore left is judged by no list either: the boot after it is in doubt too.
         EXPECT_EQ(t.history_of(t.points_by_age().back()), "unsure");
         EXPECT_FALSE(fs::exists(t.keep() / host_pack_left_name));
         return t.boot("big-heads", contents("big-heads' save", 3000));
       },
       stands_without},
  };
}

class PackLeftAbsentList : public PackLeft, public testing::WithParamInterface<size_t> {};

TEST_P(PackLeftAbsentList, EverySaveIsThePlayersAndKept) {
  const absent_list_run c = absent_list_runs()[GetParam()];
  SCOPED_TRACE(c.what);
  boot("slow-motion", contents("slow-motion's save", 3000));
  const std::string first = points_by_age().front();
  ASSERT_EQ(history_of(first), "first");
  fs::remove(keep() / host_pack_left_name);
  const std::string said = c.run(*this);
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  EXPECT_EQ(history_of(points_by_age().back()), "unsure");
  const std::string saved = *std::find_if(players.begin(), players.end(), [](const std::string& bytes) {
    return bytes.rfind("copied in by hand", 0) == 0 || bytes.rfind("saved after", 0) == 0;
  });
  EXPECT_TRUE(player_list().count({"system.sav", digest(saved)})) << read_file(keep() / host_player_list_name);
  expect_promise("the run");
  EXPECT_NE(line_of(first).find(before_any), std::string::npos) << points();
  expect_tags("the run");
  const std::string next = boot("big-heads", contents("big-heads' next save", 3000));
  EXPECT_EQ(next.find("stands without"), std::string::npos) << next;
  EXPECT_EQ(history_of(points_by_age().back()), "after pack");
  for (int n = 0; n < 17; n++) {
    boot("big-heads", contents("big-heads' save " + std::to_string(n), 3000));
    expect_promise("boot " + std::to_string(n) + " after");
  }
  for (const std::string& bytes : {player_files.at("system.sav"), saved})
    EXPECT_TRUE(player_list().count({"system.sav", digest(bytes)})) << bytes.substr(0, 24);
  // The first point stays tagged while it is listed (the restore's own point makes one more, and
  // the oldest then goes, its copies kept in the points after it).
  const std::vector<std::string> listed = listed_points();
  if (std::find(listed.begin(), listed.end(), first) != listed.end() || GetParam() != 2)
    EXPECT_NE(line_of(first).find(before_any), std::string::npos) << points();
  expect_tags("at the end");
}

INSTANTIATE_TEST_SUITE_P(EachRun, PackLeftAbsentList, testing::Range<size_t>(0, 3));

// A path the list gives more than once, in either order of its words, is the player's: the
// hand-edited replay is named by player.txt and written back as the player's.
TEST_F(PackLeft, APathTheListGivesTwiceIsThePlayers) {
  for (const std::array<const char*, 2> words : {std::array<const char*, 2>{"player", "pack"}, {"pack", "player"}}) {
    SCOPED_TRACE(std::string(words[0]) + " then " + words[1]);
    TearDown();
    SetUp();
    boot("slow-motion", contents("slow-motion's save", 3000));
    const std::string edited = contents("replay edited by hand", 5000);
    write_file(save / "replay3.sav", edited);
    const fs::path list = keep() / host_pack_left_name;
    std::string text;
    std::istringstream lines(read_file(list));
    for (std::string line; std::getline(lines, line);) {
      if (line.find("\treplay3.sav\t") == std::string::npos) {
        text += line + "\n";
        continue;
      }
      for (const char* word : words) text += digest(edited) + "\treplay3.sav\t" + word + "\n";
    }
    write_file(list, text);
    boot("big-heads", contents("big-heads' save", 3000));
    EXPECT_TRUE(player_list().count({"replay3.sav", digest(edited)}));
    EXPECT_NE(read_file(list).find(digest(edited) + "\treplay3.sav\tplayer\n"), std::string::npos) << read_file(list);
  }
}

// The list a restore writes anew gives each file it puts back as the player's where the player's
// version is what it puts back, and as a pack's where a pack wrote it.
TEST_F(PackLeft, TheListARestoreWritesGivesThePlayersVersionsAsThePlayers) {
  struct put_back {
    size_t point;  // its age, oldest first
    std::string bytes;
    const char* word;
  };
  for (const put_back& p : {put_back{0, player_files.at("system.sav"), "player"},
                            put_back{1, contents("slow-motion's save", 3000), "pack"}}) {
    SCOPED_TRACE(p.word);
    TearDown();
    SetUp();
    boot("slow-motion", contents("slow-motion's save", 3000));
    boot("slow-motion", contents("slow-motion's second save", 3000));
    std::string out;
    ASSERT_EQ(restore(points_by_age()[p.point], &out), 0) << out;
    ASSERT_EQ(read_file(save / "system.sav"), p.bytes);
    const std::string left = read_file(keep() / host_pack_left_name);
    EXPECT_NE(left.find(digest(p.bytes) + "\tsystem.sav\t" + p.word + "\n"), std::string::npos) << left;
  }
}

// A restore whose list cannot be written (every name its part may take is a folder, or the list
// would pass its reader's bound) leaves none: the list the last boot with a pack wrote no longer
// says what the folder holds, and the next boot with a pack takes every save for the player's, as
// the restore's line says in the words of the list's own writer, the pack's replay the restore
// left alone among them.
TEST_F(PackLeft, ARestoreThatCannotWriteItsListLeavesNoneBehind) {
  const std::string part = "." + std::string(host_pack_left_name) + ".part";
  struct unwritable {
    const char* what;
    std::function<void(PackLeft&)> make, undo;
    const char* why;
  };
  const std::vector<unwritable> table = {
      {"every part name taken", [&](PackLeft& t) { block_parts(t.keep(), part); },
       [&](PackLeft& t) { unblock_parts(t.keep(), part); }, "File exists"},
      // Edited by hand to its bound, without system.sav, which the restore then adds.
      {"the list at its bound",
       [](PackLeft& t) {
         std::string text;
         std::istringstream lines(read_file(t.keep() / host_pack_left_name));
         size_t entries = 0;
         for (std::string line; std::getline(lines, line);) {
           if (line.find("\tsystem.sav\t") != std::string::npos) continue;
           entries += !text.empty();  // the head is no entry
           text += line + "\n";
         }
         for (size_t n = entries; n < host_point_entries_max; n++)
           text += PackLeft::digest("old " + std::to_string(n)) + "\told/" + std::to_string(n) + ".sav\tpack\n";
         write_file(t.keep() / host_pack_left_name, text);
       },
       [](PackLeft&) {}, "it would name 100001 files, more than the 100000 a list may"},
  };
  for (const unwritable& u : table) {
    SCOPED_TRACE(u.what);
    TearDown();
    SetUp();
    const std::string pack_replay = contents("slow-motion's replay", 4000);
    boot("slow-motion", contents("slow-motion's save", 3000));
    ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, pack_replay), 0);
    boot("slow-motion", contents("slow-motion's second save", 3000));
    u.make(*this);
    std::string out;
    ASSERT_EQ(restore(points_by_age()[1], &out), 0) << out;
    EXPECT_NE(out.find("before-packs/pack-left.txt could not be written (" + std::string(u.why) +
                       "): it is removed, and the next boot with a gameplay pack takes every save for yours"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(keep() / host_pack_left_name));
    const std::string restored = read_file(save / "system.sav");
    ASSERT_EQ(restored, contents("slow-motion's save", 3000));
    ASSERT_EQ(read_file(save / "replay3.sav"), pack_replay);
    u.undo(*this);
    const std::string said = boot("double-damage", contents("double-damage's save", 3000));
    const host_versions listed = player_list();
    EXPECT_TRUE(listed.count({"system.sav", digest(restored)})) << said;
    EXPECT_TRUE(listed.count({"replay3.sav", digest(pack_replay)})) << said;
  }
}

// A boot whose list cannot be written (every name its part may take is a folder) and whose
// player.txt cannot be either, after a run without a pack left a pack's bytes in replay3.sav (the
// player's now): once its change is kept, it leaves its mark with no list beside it, never the list
// an earlier boot wrote; so does one killed right after its change, before anything else, and one
// whose list could be written at its first change but not after a later one. The next boot takes
// every save for the player's, unsure.
TEST_F(PackLeft, ABootThatCannotWriteTheListLeavesNoEarlierListBesideItsMark) {
  const std::string pack_replay = contents("slow-motion's replay", 4000);
  const std::string left_part = "." + std::string(host_pack_left_name) + ".part";
  const std::string player_part = "." + std::string(host_player_list_name) + ".part";
  const std::string said_so =
      "before-packs/pack-left.txt cannot be written (File exists): once this boot changes a save, the next boot with a "
      "gameplay pack cannot tell what it left, and takes every save for yours";
  enum class ending { whole, killed, later };
  for (const ending e : {ending::whole, ending::killed, ending::later}) {
    SCOPED_TRACE(e == ending::whole ? "to its end" : e == ending::killed ? "killed after its change" : "a later change");
    TearDown();
    SetUp();
    load_pack("slow-motion");
    testing::internal::CaptureStderr();
    ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, pack_replay), 0);
    testing::internal::GetCapturedStderr();
    boot("", "");
    block_parts(keep(), player_part);
    if (e != ending::later) block_parts(keep(), left_part);
    if (e == ending::whole) {
      const std::string said = boot("double-damage", contents("double-damage's save", 3000));
      EXPECT_NE(said.find(said_so), std::string::npos) << said;
    } else if (e == ending::later) {
      const std::string first = boot("double-damage", contents("double-damage's save", 3000));
      ASSERT_TRUE(fs::is_regular_file(keep() / host_pack_left_name)) << first;
      block_parts(keep(), left_part);
      testing::internal::CaptureStderr();
      EXPECT_EQ(open_and_write("network.sav", write_only | truncate, "double-damage's network save"), 0);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(said_so), std::string::npos) << said;
    } else {
      pack = "double-damage";
      const pid_t child = fork();
      if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // a child that waits goes with the test when its time limit ends it
        freopen("/dev/null", "w", stderr);
        for (const std::string& stem : {left_part, player_part}) block_parts(keep(), stem);
        boot_again();
        if (host_save_keep((save / "system.sav").c_str(), host_save_change::write) != 0) _exit(1);
        write_file(save / "system.sav", contents("double-damage's save", 3000));
        raise(SIGKILL);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      for (const std::string& stem : {left_part, player_part}) unblock_parts(keep(), stem, child);
    }
    for (const std::string& stem : {left_part, player_part}) unblock_parts(keep(), stem);
    EXPECT_TRUE(fs::is_regular_file(keep() / host_pack_mark_name));
    EXPECT_FALSE(fs::exists(keep() / host_pack_left_name));
    const std::string next = boot("big-heads", contents("big-heads' save", 3000));
    EXPECT_NE(next.find("stands without before-packs/pack-left.txt"), std::string::npos) << next;
    EXPECT_EQ(history_of(points_by_age().back()), "unsure");
    EXPECT_TRUE(player_list().count({"replay3.sav", digest(pack_replay)}));
  }
}

// pack-left.txt made immutable after a boot with a pack (one that wrote system.sav and
// replay3.sav): the next boot with a pack can neither write the list nor remove it, and says what
// the boot after it does with that earlier list, which it then does: what this boot changed is the
// player's, and what the list names a pack's stays a pack's.
TEST_F(PackLeft, AnEarlierListThatCannotBeRemovedIsSaidAsTheNextBootJudgesByIt) {
  boot("slow-motion", contents("slow-motion's save", 3000));
  const std::string pack_replay = contents("slow-motion's replay", 4000);
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("replay3.sav", write_only | truncate, pack_replay), 0);
  testing::internal::GetCapturedStderr();
  struct immutable {
    int fd, flags = 0;
    bool set = false;
    explicit immutable(const fs::path& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
      int on = 0;
      if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) on = flags | FS_IMMUTABLE_FL;
      set = on && ioctl(fd, FS_IOC_SETFLAGS, &on) == 0;
    }
    ~immutable() {
      if (set) ioctl(fd, FS_IOC_SETFLAGS, &flags);
      if (fd >= 0) close(fd);
    }
  };
  std::string said;
  {
    const immutable held(keep() / host_pack_left_name);
    if (!held.set) GTEST_SKIP() << "no file can be made immutable here (" << strerror(errno) << ")";
    said = boot("double-damage", contents("double-damage's save", 3000));
  }
  for (const char* line :
       {"before-packs/pack-left.txt cannot be written (Operation not permitted): once this boot changes a save",
        "[saves] before-packs/pack-left.txt, as an earlier boot left it, cannot be removed (Operation not permitted): the "
        "next boot with a gameplay pack takes what this boot changes for yours, and what that list names a pack's for a "
        "pack's"})
    EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
  boot("big-heads", contents("big-heads' save", 3000));
  EXPECT_EQ(history_of(points_by_age().back()), "unsure");
  EXPECT_TRUE(player_list().count({"system.sav", digest(contents("double-damage's save", 3000))}));
  EXPECT_FALSE(player_list().count({"replay3.sav", digest(pack_replay)}));
}

// The save folder on a small file system of its own (a tmpfs mounted in this test's own mount
// namespace), beside a file that fills it and is removed to free it.
class PackLeftFullDisk : public PackLeft {
 protected:
  fs::path small, held;
  void SetUp() override {
    PackLeft::SetUp();
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "no mount namespace of this test's own (" << strerror(errno) << ")";
    held = save;
    small = save.parent_path() / "small";
    fs::create_directory(small);
    ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8m"), 0) << strerror(errno);
    fs::copy(held, small / "save", fs::copy_options::recursive);
    save = small / "save";
    host_sandbox_reset();
    ASSERT_TRUE(host_sandbox_add(save.c_str(), host_place_kind::folder, true));
    ASSERT_TRUE(host_sandbox_add((save / "plugins").c_str(), host_place_kind::folder, false));
  }
  void TearDown() override {
    if (!small.empty()) {
      host_save_keeper_reset();
      umount2(small.c_str(), MNT_DETACH);
      save = held;
    }
    PackLeft::TearDown();
  }
  void fill() {
    const int fd = open((small / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }
  void free_room() { fs::remove(small / "filler"); }
  // The disk filled, then kib of it freed again.
  void fill_leaving(off_t kib) {
    fill();
    const fs::path filler = small / "filler";
    ASSERT_EQ(::truncate(filler.c_str(), fs::file_size(filler) - kib * 1024), 0) << strerror(errno);
  }
};

// A full disk at the first boot with a pack: the copy of the save the pack would write cannot be
// made, so the change is refused, and the boot leaves no point, no mark, no player.txt and no list.
// With the disk freed, the next boot with a pack is the first the folder knows: the player's save
// from before any pack is named by player.txt, its point is tagged so, and seventeen boots with a
// pack later it is still kept.
TEST_F(PackLeftFullDisk, AFullDiskAtTheFirstBootWithAPackKeepsTheSavesFromBeforeAnyPack) {
  fill();
  pack = "slow-motion";
  testing::internal::CaptureStderr();
  boot_again();
  const int32_t written = open_and_write("system.sav", write_only | truncate, contents("slow-motion's save", 3000));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(written, 0);
  EXPECT_NE(said.find("[saves] system.sav was not written: gameplay pack slow-motion is loaded"), std::string::npos)
      << said;
  for (const char* name : {host_pack_mark_name, host_player_list_name, host_pack_left_name})
    EXPECT_FALSE(fs::exists(fs::symlink_status(keep() / name))) << name << "\n" << said;
  EXPECT_TRUE(point_folders().empty());
  EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
  free_room();
  boot("slow-motion", contents("slow-motion's save", 3000));
  const std::string first = points_by_age().back();
  EXPECT_EQ(history_of(first), "first");
  EXPECT_TRUE(player_list().count({"system.sav", digest(player_files.at("system.sav"))}));
  EXPECT_NE(line_of(first).find(before_any), std::string::npos) << points();
  expect_tags("the boot after the disk was freed");
  for (int n = 0; n < 17; n++) {
    boot("big-heads", contents("big-heads' save " + std::to_string(n), 3000));
    expect_promise("boot " + std::to_string(n) + " after");
  }
  EXPECT_TRUE(player_list().count({"system.sav", digest(player_files.at("system.sav"))}));
  expect_tags("at the end");
}

class PackLeftNearlyFullDisk : public PackLeftFullDisk, public testing::WithParamInterface<off_t> {};

// A disk with a few KiB free at the first boot with a pack: room for some of what that boot writes
// but not all. A boot whose change is refused leaves before-packs as it found it (no mark, no
// player.txt, no pack-left.txt), so with the disk freed the next boot with a pack is the first the
// folder knows, and its point is tagged as the saves from before any pack; a boot whose change is
// kept is itself that first. Either way exactly one point is so tagged, and its restore gives back
// every file the player had.
TEST_P(PackLeftNearlyFullDisk, TheFirstPointKeptIsTaggedAsTheSavesFromBeforeAnyPack) {
  fill_leaving(GetParam());
  pack = "slow-motion";
  testing::internal::CaptureStderr();
  boot_again();
  const int32_t written = open_and_write("system.sav", write_only | truncate, contents("slow-motion's save", 3000));
  const std::string said = testing::internal::GetCapturedStderr();
  if (written != 0) {
    EXPECT_NE(said.find("[saves] system.sav was not written: gameplay pack slow-motion is loaded"), std::string::npos)
        << said;
    EXPECT_TRUE(point_folders().empty());
    for (const char* name : {host_pack_mark_name, host_player_list_name, host_pack_left_name})
      EXPECT_FALSE(fs::exists(fs::symlink_status(keep() / name))) << name << "\n" << said;
    EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
  }
  free_room();
  boot("slow-motion", contents("slow-motion's second save", 3000));
  const std::string first = points_by_age().front();
  EXPECT_EQ(history_of(first), "first") << said;
  const std::string list = points();
  EXPECT_EQ(list.find(before_any), list.rfind(before_any)) << list;
  EXPECT_NE(line_of(first).find(before_any), std::string::npos) << list;
  std::map<std::string, std::string> restored = restored_in_copy(first);
  for (const auto& [rel, bytes] : player_files) EXPECT_TRUE(restored[rel] == bytes) << rel;
}

INSTANTIATE_TEST_SUITE_P(KiBFree, PackLeftNearlyFullDisk, testing::Values(4, 8, 12, 16, 24, 32));

}  // namespace
}  // namespace keeper_test
