// The words the list puts beside a point follow the point's own history: "your saves from before
// any pack" only where the point's restore gives every file the bytes it held before the first
// boot with a pack, "your saves as you last played without a pack" only where it gives the saves
// of the last run without one. Packs switched with a run without packs between, plugins.json
// rewritten by the launcher between runs, a restore and its undo: at each step every tag shown is
// held against what restoring its point gives.
#include "tests/host/saves/keeper_fixture.h"

namespace keeper_test {
namespace {

const std::string before_any = "your saves from before any pack";
const std::string last_without = "your saves as you last played without a pack";

class PointTags : public SaveKeeper {
 protected:
  // The saves as the player knows them: every file but plugins.json, which the launcher writes.
  static std::map<std::string, std::string> saves_of(std::map<std::string, std::string> files) {
    files.erase("plugins.json");
    return files;
  }
  std::map<std::string, std::string> saves_now() const { return saves_of(folder_now()); }
  // The launcher turns packs on and off between runs: plugins.json written anew, no boot sees it.
  void launcher_enables(const std::string& ids) { write_file(save / "plugins.json", "{\"enabled\":[" + ids + "]}"); }
  // A boot of the game with the pack id ("" for none) that writes each file.
  void boot(const std::string& id, const std::map<std::string, std::string>& writes) {
    pack = id;
    boot_again();
    if (id.empty()) Z_envZ_port_host_gameplay_pack(nullptr, text(""));
    testing::internal::CaptureStderr();
    for (const auto& [rel, bytes] : writes) ASSERT_EQ(open_and_write(rel, write_only | create | truncate, bytes), 0);
    testing::internal::GetCapturedStderr();
    if (id.empty()) last_played_without = saves_now();
  }
  std::string newest_point() const { return points_by_age().back(); }
  // The words after the counts on each point's line, by the point's name.
  std::map<std::string, std::string> tags_shown() {
    std::map<std::string, std::string> out;
    std::istringstream lines(points());
    for (std::string line; std::getline(lines, line);) {
      const size_t open = line.find(" ("), close = line.find("): "), counts = line.find(" from the folder now");
      if (line.rfind("[saves] point ", 0) != 0 || close == std::string::npos || counts == std::string::npos) continue;
      const size_t tag = line.find("; ", counts);
      out[line.substr(open + 2, close - open - 2)] = tag == std::string::npos ? "" : line.substr(tag + 2);
    }
    return out;
  }
  // The list shows exactly the tags want (by point name), and each holds: restoring its point
  // gives the saves from before the first pack, or those of the last run without one.
  void expect_tags(const std::map<std::string, std::string>& want, const std::string& step) {
    const std::map<std::string, std::string> shown = tags_shown();
    for (const auto& [name, tag] : want) EXPECT_TRUE(shown.count(name)) << step << ": point " << name << " is listed";
    for (const auto& [name, tag] : shown) {
      EXPECT_EQ(tag, want.count(name) ? want.at(name) : "") << step << ": point " << name;
      if (tag == before_any) EXPECT_EQ(saves_of(restored_in_copy(name)), before_first) << step << ": point " << name;
      if (tag == last_without)
        EXPECT_EQ(saves_of(restored_in_copy(name)), last_played_without) << step << ": point " << name;
    }
  }
  // Each point's history line taken out, as a build before histories wrote point.txt.
  void forget_histories() {
    for (const fs::path& point : point_folders()) {
      std::istringstream lines(read_file(point / host_point_manifest_name));
      std::string text;
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("history ", 0) != 0) text += line + "\n";
      write_file(point / host_point_manifest_name, text);
    }
  }
  // The player's play: double-damage changes game.ini and system.sav, a run without packs changes
  // both again, slow-motion changes both, and the launcher turns another pack on. The points of
  // the two packs, oldest first.
  std::pair<std::string, std::string> two_packs_with_a_run_between() {
    write_file(save / "game.ini", "the player's settings");
    launcher_enables("\"double-damage\"");
    before_first = saves_now();
    boot("double-damage", {{"game.ini", "double-damage's settings"}, {"system.sav", "double-damage's save"}});
    const std::string first = newest_point();
    launcher_enables("");
    boot("", {{"game.ini", "settings played without a pack"}, {"system.sav", "saved without a pack"}});
    launcher_enables("\"slow-motion\"");
    boot("slow-motion", {{"game.ini", "slow-motion's settings"}, {"system.sav", "slow-motion's save"}});
    launcher_enables("\"slow-motion\",\"big-heads\"");
    return {first, newest_point()};
  }

  std::map<std::string, std::string> before_first, last_played_without;
};

// The oldest point holds the saves from before any pack, the second pack's point the saves as the
// run without a pack left them; a restore of the oldest and its undo move neither tag. After
// another run without a pack the folder itself is as last played without one: no point says so.
TEST_F(PointTags, EachTagFollowsItsPointsHistoryThroughARestoreAndItsUndo) {
  const auto [first, second] = two_packs_with_a_run_between();
  const std::map<std::string, std::string> want = {{first, before_any}, {second, last_without}};
  expect_tags(want, "after the second pack");
  std::string out;
  ASSERT_EQ(restore(first, &out), 0) << out;
  EXPECT_EQ(saves_now(), before_first) << out;
  const std::string made = newest_point();
  ASSERT_NE(made, second);
  expect_tags(want, "after the restore of the oldest point");
  ASSERT_EQ(restore(made, &out), 0) << out;
  EXPECT_EQ(read_file(save / "system.sav"), "slow-motion's save") << out;
  expect_tags(want, "after its undo");
  boot("", {{"system.sav", "saved without a pack again"}});
  expect_tags({{first, before_any}}, "after another run without a pack");
}

// When the first pack left a file alone that a later pack changed after a run without packs, no
// point gives back the saves from before any pack: the oldest point's restore gives the game.ini
// of that run, so it is not tagged; the later pack's point gives the saves as that run left them.
TEST_F(PointTags, NoPointIsTaggedFromBeforeAnyPackWhenNoneGivesThatBack) {
  write_file(save / "game.ini", "the player's settings");
  before_first = saves_now();
  boot("double-damage", {{"system.sav", "double-damage's save"}});
  const std::string first = newest_point();
  boot("", {{"game.ini", "settings played without a pack"}, {"system.sav", "saved without a pack"}});
  boot("slow-motion", {{"game.ini", "slow-motion's settings"}});
  expect_tags({{newest_point(), last_without}}, "after the second pack");
  EXPECT_NE(saves_of(restored_in_copy(first)), before_first);
}

// Points of earlier builds know no history: the oldest point whose restore gives every file some
// boot with a pack changed a player's version is tagged, and a file no point lists (plugins.json,
// rewritten since) hides nothing.
TEST_F(PointTags, PointsOfUnknownHistoryAreMatchedOverTheFilesAPackChanged) {
  const std::string first = two_packs_with_a_run_between().first;
  forget_histories();
  expect_tags({{first, before_any}}, "histories taken out");
}

// A point made after a boot without a pack for sure breaks an older point's match: the bytes it
// found are a run's without a pack, though they are the player's.
TEST_F(PointTags, APointAfterARunWithoutAPackBreaksAnOlderLayoutsMatch) {
  write_file(save / "game.ini", "the player's settings");
  before_first = saves_now();
  const std::string older = "2020-01-02_030405";
  write_file(save / host_keep_folder_name / older / "system.sav", player_files.at("system.sav"));
  write_file(save / "system.sav", "what the older pack left");
  boot("double-damage", {{"system.sav", "double-damage's save"}});
  boot("", {{"game.ini", "settings played without a pack"}});
  boot("slow-motion", {{"game.ini", "slow-motion's settings"}});
  expect_tags({{newest_point(), last_without}}, "after the second pack");
  std::map<std::string, std::string> from_older = saves_of(restored_in_copy(older));
  EXPECT_EQ(from_older["system.sav"], player_files.at("system.sav"));
  EXPECT_EQ(from_older["game.ini"], "settings played without a pack");
}

// Where a point's history says it is the first boot with a pack, no match of another point of
// unknown history adds a second tag.
TEST_F(PointTags, AKnownFirstBootLeavesNoRoomForAMatch) {
  before_first = saves_now();
  boot("double-damage", {{"system.sav", "double-damage's save"}});
  const std::string first = newest_point();
  write_file(save / host_keep_folder_name / "2099-01-02_030405" / "system.sav", player_files.at("system.sav"));
  expect_tags({{first, before_any}}, "a newer older-layout point");
}

// A boot is the first with a pack only where before-packs holds no point and no player's version
// of an earlier one: after the first boot's point is removed by hand (its versions still listed),
// or beside a point that cannot be read once the player's list is gone, the boot after a run
// without a pack holds the saves of that run, never those from before any pack.
TEST_F(PointTags, ABootIsTheFirstWithAPackOnlyWhereNothingCameBefore) {
  struct first_case {
    const char* what;
    std::function<void(const fs::path& point)> hide;
  };
  const fs::path keep = save / host_keep_folder_name;
  const std::vector<first_case> table = {
      {"its point removed by hand", [](const fs::path& point) { fs::remove_all(point); }},
      {"its point cut short and the player's list gone",
       [&](const fs::path& point) {
         write_file(point / host_point_manifest_name, "vexa restore point 2\nkind boot\n");
         fs::remove(keep / host_player_list_name);
       }},
  };
  for (const first_case& c : table) {
    SCOPED_TRACE(c.what);
    fs::remove_all(save);
    for (const auto& [name, bytes] : player_files) write_file(save / name, bytes);
    before_first = saves_now();
    boot("double-damage", {{"system.sav", "double-damage's save"}});
    c.hide(keep / newest_point());
    boot("", {{"system.sav", "saved without a pack"}});
    boot("slow-motion", {{"system.sav", "slow-motion's save"}});
    expect_tags({{newest_point(), last_without}}, c.what);
  }
}

// A history word this build does not know is a later build's: its point is said and not read.
TEST_F(PointTags, AHistoryOfALaterBuildIsNotReadAsOne) {
  boot("double-damage", {{"system.sav", "double-damage's save"}});
  const std::string point = newest_point();
  const fs::path manifest = save / host_keep_folder_name / point / host_point_manifest_name;
  std::string text = read_file(manifest);
  const size_t at = text.find("history first\n");
  ASSERT_NE(at, std::string::npos) << text;
  write_file(manifest, text.replace(at, 13, "history since the dawn of time"));
  const std::string list = points();
  EXPECT_NE(list.find("[saves] before-packs/" + point + "/point.txt cannot be read (its line 4 is no entry of a "
                      "restore point): its point is not listed"), std::string::npos) << list;
  EXPECT_TRUE(listed_points().empty()) << list;
}

// A point that cannot be read may list what a later pack changed, or follow a run without a pack:
// a tag older than it stands on nothing, and the list says which point is why. The first pack
// saves, a run without a pack saves, a second pack's point follows it, and a third pack makes
// notes.txt and replay0.sav, which only its own point lists (as absent): read, that point makes
// the first pack's restore other than whole and sets both files aside in the second's. Made
// unreadable in each way the reader refuses, it leaves neither tag standing. Once the player has
// taken it away with what its pack made, both tags stand, and an unreadable point older than both
// crosses neither.
TEST_F(PointTags, APointThatCannotBeReadWithholdsTheTagsItCrosses) {
  before_first = saves_now();
  boot("double-damage", {{"system.sav", "double-damage's save"}});
  const std::string first = newest_point();
  boot("", {{"system.sav", "saved without a pack"}});
  boot("slow-motion", {{"system.sav", "slow-motion's save"}});
  const std::string after_run = newest_point();
  boot("big-heads", {{"notes.txt", "big-heads' notes"}, {"replay0.sav", "big-heads' replay"}});
  const std::string third = newest_point();
  ASSERT_NE(third, after_run);
  expect_tags({{after_run, last_without}}, "every point read");
  // Older than every point a tag depends on: what it lists is no file a tagged restore reads.
  const fs::path older = save / host_keep_folder_name / "2020-01-02_030405";
  auto older_unread = [&](const std::map<std::string, std::string>& want, const std::string& step) {
    write_file(older / host_point_manifest_name, "vexa restore point 7\nkind boot\n");
    const std::string list = points();
    EXPECT_NE(list.find("before-packs/2020-01-02_030405/point.txt cannot be read"), std::string::npos) << list;
    EXPECT_EQ(list.find("no point is marked"), std::string::npos) << list;
    expect_tags(want, step);
    fs::remove_all(older);
  };
  older_unread({{after_run, last_without}}, "an unreadable point older than the tagged one");
  const fs::path keep = save / host_keep_folder_name, point = keep / third, kept = save.parent_path() / "third-as-made";
  fs::copy(point, kept, fs::copy_options::recursive);
  auto manifest_edited = [&](const std::string& from, const std::string& to) {
    std::string text = read_file(point / host_point_manifest_name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text;
    write_file(point / host_point_manifest_name, text.replace(at, from.size(), to));
  };
  struct unreadable {
    const char* what;
    std::function<void()> make;
    bool root_reads;  // a bar that root passes
  };
  const std::vector<unreadable> table = {
      {"a later build's head", [&] { manifest_edited("vexa restore point 2\n", "vexa restore point 7\n"); }, false},
      {"an unknown history word", [&] { manifest_edited("history after pack\n", "history after a pack of 2031\n"); }, false},
      {"a broken line", [&] { manifest_edited("\tnotes.txt\t", " notes.txt "); }, false},
      {"a FIFO point.txt",
       [&] {
         fs::remove(point / host_point_manifest_name);
         ASSERT_EQ(mkfifo((point / host_point_manifest_name).c_str(), 0644), 0);
       },
       false},
      {"a folder no one may open", [&] { ASSERT_EQ(chmod(point.c_str(), 0), 0); }, true},
      {"a link in the point's place",
       [&] {
         fs::rename(point, save.parent_path() / "third-moved");
         fs::create_directory_symlink(save.parent_path() / "third-moved", point);
       },
       false},
  };
  for (const unreadable& u : table) {
    SCOPED_TRACE(u.what);
    // Root opens a folder of mode 0, so as root that row shows nothing.
    if (u.root_reads && geteuid() == 0) continue;
    u.make();
    const std::string list = points();
    EXPECT_EQ(listed_points(), (std::vector<std::string>{after_run, first})) << list;
    expect_tags({}, u.what);
    const std::string unread = "would be, but before-packs/" + third;
    EXPECT_NE(list.find("[saves] no point is marked as " + before_any + ": point 2 (" + first + ") " + unread),
              std::string::npos) << list;
    EXPECT_NE(list.find("[saves] no point is marked as " + last_without + ": point 1 (" + after_run + ") " + unread),
              std::string::npos) << list;
    chmod(point.c_str(), 0755);
    fs::remove_all(point);
    fs::remove_all(save.parent_path() / "third-moved");
    fs::copy(kept, point, fs::copy_options::recursive);
  }
  // The third point and its files taken away by hand: the folder is no longer as a boot with a
  // pack left it, so no point holds the saves as last played without one.
  fs::remove_all(point);
  fs::remove(save / "notes.txt");
  fs::remove(save / "replay0.sav");
  expect_tags({{first, before_any}}, "the third point taken away");
  older_unread({{first, before_any}}, "an unreadable point older than both");
}

// A point of the bound, its pack and its history named, is read back whole.
TEST_F(PointTags, APointOfTheBoundIsReadWholeWithItsHistory) {
  int save_fd = open(save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(save_fd, 0);
  host_keep_dirs dirs;
  ASSERT_EQ(host_keep_open(save_fd, true, &dirs), 0);
  host_point p;
  p.pack = "double-damage";
  p.history = host_point_history::after_none;
  for (size_t n = 0; n < host_point_entries_max; n++) {
    char hex[65];
    snprintf(hex, sizeof hex, "%064zx", n * 2654435761u);
    p.files.push_back({"mc0/" + std::to_string(n), hex, "", false});
  }
  ASSERT_EQ(host_point_make(dirs, 1798761600, &p), 0);
  std::vector<host_keep_unread> unread;
  const std::vector<host_point> read = host_points_read(dirs.keep, &unread);
  EXPECT_TRUE(unread.empty()) << host_unread_text(unread);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].files.size(), host_point_entries_max);
  EXPECT_EQ(read[0].history, host_point_history::after_none);
  host_keep_close(&dirs);
  close(save_fd);
}

}  // namespace
}  // namespace keeper_test
