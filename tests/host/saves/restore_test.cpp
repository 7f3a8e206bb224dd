// The restore's journal, its numbers and its list: a journal names only what a restore may touch,
// a recovery says the folder is as it was only when it is, a part file is another restore's while
// its maker lives, a number means the point the list showed, the run's own files are no saves, and
// the player's tag marks the one point that gives every pack's change back.
#include "host/saves/journal.h"

#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include "host/saves/files_at.h"
#include "tests/host/saves/keeper_fixture.h"

namespace keeper_test {
namespace {

class SaveRestore : public SaveKeeper {
 protected:
  fs::path keep() const { return save / host_keep_folder_name; }
  fs::path journal() const { return keep() / host_journal_name; }
  // Every file below the save folder, before-packs and all, with its bytes (links as "-> target").
  std::map<std::string, std::string> everything(const fs::path& root) const {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
      const std::string rel = fs::relative(it->path(), root).string();
      if (it->is_symlink())
        out[rel] = "-> " + fs::read_symlink(it->path()).string();
      else if (it->is_regular_file())
        out[rel] = read_file(it->path());
      else
        out[rel + "/"] = "";
    }
    return out;
  }
  // The save folder as a copy holds it, byte for byte (the copy made by keep_as).
  void put_back_from(const fs::path& copy) {
    fs::remove_all(save);
    fs::copy(copy, save, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  void keep_as(const fs::path& copy) {
    fs::remove_all(copy);
    fs::copy(save, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  // A boot of the game without a restore, preview or list first: its standard error.
  std::string boot_alone() {
    testing::internal::CaptureStderr();
    host_save_lock_boot(save.c_str());
    host_save_lock_boot_release();
    return testing::internal::GetCapturedStderr();
  }
  std::string named(const std::string& point) const {
    return "the restore point of " + host_point_when(point) + " (" + point + ")";
  }
};

// A journal naming what no restore touches (a kept copy, to remove or to write over, a name
// outside the folder, one of the run's own files, a folder among the kept copies, a pack's file)
// is refused as it stands by every command that would finish it: kept byte for byte, said with the
// name and why, and nothing it names is touched.
TEST_F(SaveRestore, AJournalNamingWhatNoRestoreTouchesIsKeptAndSaid) {
  const std::string point = damage_three_files();
  const std::string sys = digest(player_files.at("system.sav")), replay = digest(player_files.at("replay3.sav"));
  ASSERT_EQ(read_file(keep() / "store" / sys), player_files.at("system.sav"));
  const fs::path outside = save.parent_path() / "outside.sav";
  write_file(outside, player_files.at("system.sav"));
  write_file(save / "game-running.lock", player_files.at("system.sav"));
  fs::create_directories(keep() / "empty");
  write_file(save / "plugins" / "double-damage" / "plugin.json", "{\"id\": \"double-damage\"}");
  write_file(save / "plugins" / "double-damage" / "rules.wasm", player_files.at("system.sav"));
  write_file(save / "plugins.tmp", player_files.at("system.sav"));
  write_file(save / ".game.ini.part-4242", player_files.at("system.sav"));
  const std::string head = "vexa restore journal 2\npoint " + point + "\nbefore " + point + "\n";
  struct journal_case {
    const char* what;
    std::string line, name, where;
  };
  const std::string store_name = std::string(host_keep_folder_name) + "/store/" + sys;
  const std::vector<journal_case> table = {
      // The undo would take the copy away as a file the restore brought back.
      {"a kept copy removed", "item\tabsent\t" + sys + "\t" + store_name, store_name, "among the game's kept copies"},
      // ... or write another copy's bytes over it.
      {"a kept copy written over", "item\t" + replay + "\t" + sys + "\t" + store_name, store_name,
       "among the game's kept copies"},
      {"a name up and out", "item\tabsent\t" + sys + "\t../outside.sav", "../outside.sav", "outside the save folder"},
      {"a name from the root", "item\tabsent\t" + sys + "\t" + outside.string(), outside.string(),
       "outside the save folder"},
      {"a run file", "item\tabsent\t" + sys + "\tgame-running.lock", "game-running.lock",
       "one of the files the game keeps for itself"},
      {"a folder among the kept copies", "folder\tbefore-packs/empty", "before-packs/empty",
       "among the game's kept copies"},
      // A pack's files are the packs' folder's own: the undo would delete its manifest ...
      {"a pack's manifest removed", "item\tabsent\t" + sys + "\tplugins/double-damage/plugin.json",
       "plugins/double-damage/plugin.json", "among the installed gameplay packs"},
      // ... or write a save's bytes over its rule module.
      {"a pack's rules written over", "item\t" + replay + "\t" + sys + "\tplugins/double-damage/rules.wasm",
       "plugins/double-damage/rules.wasm", "among the installed gameplay packs"},
      {"the launcher's part of plugins.json", "item\tabsent\t" + sys + "\tplugins.tmp", "plugins.tmp",
       "one of the files the game keeps for itself"},
      {"the launcher's part of game.ini", "item\tabsent\t" + sys + "\t.game.ini.part-4242", ".game.ini.part-4242",
       "one of the files the game keeps for itself"},
  };
  for (const journal_case& c : table) {
    const std::string text = head + "item\tabsent\tabsent\tnetwork.sav\n" + c.line + "\nend\n";
    write_file(journal(), text);
    const std::map<std::string, std::string> all = everything(save);
    const std::string said = "[saves] before-packs/restore.txt, the list of a restore that was cut off, cannot be "
                             "finished (its line 5 names " + c.name + ", " + c.where +
                             ", which no restore touches): it is kept, and no restore starts until it is taken away "
                             "by hand\n";
    std::string out;
    for (bool preview : {true, false}) {
      EXPECT_EQ(restore(point, &out, preview), 1) << c.what << "\n" << out;
      EXPECT_EQ(out.find(said), 0u) << c.what << "\n" << out;
      EXPECT_NE(out.find(named(point) + " was not " + (preview ? "looked at" : "restored") +
                         ": a restore cut off before stands in the way"), std::string::npos) << c.what << "\n" << out;
    }
    EXPECT_EQ(points().find(said), 0u) << c.what;
    EXPECT_NE(boot_alone().find(said), std::string::npos) << c.what;
    EXPECT_EQ(everything(save), all) << c.what;
    EXPECT_EQ(read_file(outside), player_files.at("system.sav")) << c.what;
  }
}

// A journal of the first layout (no closing line) cut at a line's end reads as whole: the files
// it names are undone, and each it does not reach is said, from the point made just before; the
// folder is not told as it was, and the journal stays.
TEST_F(SaveRestore, AFirstLayoutJournalCutAtALineEndIsNotTakenForWhole) {
  const std::string point = damage_three_files();
  const std::map<std::string, std::string> damaged = folder_now();
  const int status = restore_killed_at(point, 8);  // every file done, the list not yet taken away
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  ASSERT_EQ(folder_now(), player_files);
  // The list in the first layout's words, cut after its first file (replay3.sav, brought back).
  std::istringstream lines(read_file(journal()));
  std::string text = "vexa restore journal 1\n", line;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.compare(0, 5, "item\t") != 0) text += line + "\n";
  ASSERT_NE(line.find("\treplay3.sav"), std::string::npos) << line;
  text += line + "\n";
  write_file(journal(), text);
  std::string out;
  EXPECT_EQ(restore(point, &out, true), 1) << out;
  EXPECT_FALSE(fs::exists(save / "replay3.sav")) << out;
  for (const char* rel : {"replay5.sav", "system.sav"})
    EXPECT_NE(out.find("[saves] " + std::string(rel) + " is not as it was before the restore: its list, of an older "
                       "kind, ends before naming it (what it held is kept in the restore point of "),
              std::string::npos) << rel << "\n" << out;
  EXPECT_EQ(out.find("the folder is as it was"), std::string::npos) << out;
  EXPECT_EQ(read_file(journal()), text);
  EXPECT_NE(folder_now(), damaged);
}

// A .vexa-restoring part beside a file the undo puts back is taken away when its maker is gone (the
// killed restore's own, one of a process that ended), never while its maker lives.
TEST_F(SaveRestore, APartFileIsTakenAwayOnlyOnceItsMakerIsGone) {
  const std::string point = damage_three_files();
  const int status = restore_killed_at(point, 4);  // replay3.sav's copy made, not yet renamed onto it
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  std::vector<std::string> killed;
  for (const auto& e : fs::directory_iterator(save))
    if (e.path().filename().string().rfind(".vexa-restoring", 0) == 0) killed.push_back(e.path().filename());
  ASSERT_EQ(killed.size(), 1u);
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  pid_t living = fork();
  if (living == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(living, 0);
  const std::string live = ".vexa-restoring-" + std::to_string(living), gone = ".vexa-restoring.3-" + std::to_string(ended);
  write_file(save / live, "another restore's copy");
  write_file(save / gone, "a copy of a restore that ended");
  std::string out;
  EXPECT_EQ(restore(point, &out, true), 0) << out;
  EXPECT_EQ(read_file(save / live), "another restore's copy");
  EXPECT_FALSE(fs::exists(save / gone));
  EXPECT_FALSE(fs::exists(save / killed[0]));
  kill(living, SIGKILL);
  waitpid(living, nullptr, 0);
}

// Three points, and a restore of point 2 cut off at each of its steps. Asked again by each number
// the list showed before the cut, a restore is either refused with the cut-off restore named, or
// gives the folder exactly the bytes that number's point gives; and before the cut-off restore made
// a point of its own, every number is taken. Asked by each number the list shows after the cut, a
// restore gives exactly that point's bytes.
TEST_F(SaveRestore, EveryNumberAfterACutOffRestoreMeansThePointTheListShowed) {
  damage_three_files();
  boot_again();
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "the second boot's save"), 0);
  ASSERT_EQ(open_and_write("network.sav", write_only | truncate, "the second boot's network"), 0);
  boot_again();
  ASSERT_EQ(open_and_write("replay5.sav", write_only | truncate, "the third boot's replay"), 0);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(point_folders().size(), 3u);
  const std::map<std::string, std::string> before_cut = folder_now();
  const fs::path copy = save.parent_path() / "before-cut";
  keep_as(copy);
  // What each point gives, by its name: restored whole, uncut.
  std::map<std::string, std::map<std::string, std::string>> gives;
  std::vector<std::string> listed;  // newest first, as the list shows them
  for (const fs::path& p : point_folders()) listed.insert(listed.begin(), p.filename().string());
  for (const std::string& name : listed) {
    put_back_from(copy);
    std::string out;
    ASSERT_EQ(restore(name, &out), 0) << out;
    gives[name] = folder_now();
  }
  for (size_t a = 0; a < listed.size(); a++)
    for (size_t b = a + 1; b < listed.size(); b++) ASSERT_NE(gives[listed[a]], gives[listed[b]]);
  const std::string cut_point = listed[1];
  bool finished = false;
  for (int step = 1; step < 20 && !finished; step++) {
    for (size_t n = 1; n <= listed.size() && !finished; n++) {
      put_back_from(copy);
      const int status = restore_killed_at("2", step);
      ASSERT_NE(status, -1);
      finished = !WIFSIGNALED(status);
      if (finished) break;
      const bool own_point = point_folders().size() > listed.size();
      std::string out;
      const int r = restore(std::to_string(n), &out);
      if (r == 0) {
        EXPECT_EQ(folder_now(), gives[listed[n - 1]]) << "step " << step << ", point " << n << "\n" << out;
      } else {
        EXPECT_EQ(r, 1);
        // The number named the cut-off restore's own point, or one its point moved.
        EXPECT_TRUE(out.find(" is the point the cut-off restore of " + named(cut_point) + " made just before it") !=
                        std::string::npos ||
                    out.find("[saves] point " + std::to_string(n) + " was not restored: the restore of " +
                             named(cut_point) + " that was cut off had made ") != std::string::npos)
            << "step " << step << ", point " << n << "\n" << out;
        EXPECT_EQ(folder_now(), before_cut) << "step " << step << ", point " << n << "\n" << out;
      }
      EXPECT_TRUE(own_point || r == 0) << "step " << step << ", point " << n << "\n" << out;
    }
    if (finished) break;
    // The list after the cut, and each of its numbers.
    put_back_from(copy);
    const int status = restore_killed_at("2", step);
    ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
    const fs::path cut = save.parent_path() / "cut";
    points();
    keep_as(cut);
    std::string list = points();
    std::vector<std::string> after;
    for (size_t at = list.find("[saves] point "); at != std::string::npos; at = list.find("[saves] point ", at + 1)) {
      const size_t open = list.find(" (", at) + 2;
      after.push_back(list.substr(open, list.find(')', open) - open));
    }
    ASSERT_GE(after.size(), listed.size()) << list;
    for (size_t n = 1; n <= after.size(); n++) {
      put_back_from(cut);
      std::string out;
      EXPECT_EQ(restore(std::to_string(n), &out), 0) << "step " << step << ", point " << n << "\n" << out;
      // The cut-off restore's own point holds the folder as it found it.
      const auto& expected = gives.count(after[n - 1]) ? gives[after[n - 1]] : before_cut;
      EXPECT_EQ(folder_now(), expected) << "step " << step << ", point " << n << " after the cut\n" << list << out;
    }
  }
  EXPECT_TRUE(finished);
}

// The journal's bound counts entries: a journal of 100000 files, with the folders the restore
// made besides, is read whole, and one of 100001 is refused in those words. A restore whose list
// could not be read back (a name too long for a line of it) is refused before it changes anything.
TEST_F(SaveRestore, TheJournalsBoundCountsItsEntries) {
  const std::string point = damage_three_files();
  const std::string head = "vexa restore journal 2\npoint " + point + "\nbefore " + point + "\n";
  std::string items;
  for (size_t n = 0; n < host_point_entries_max; n++) items += "item\tabsent\tabsent\tf/" + std::to_string(n) + "\n";
  std::string folders;
  for (int n = 0; n < 30; n++) folders += "folder\tf" + std::string(n, 'x') + "\n";
  struct bound_case {
    std::string text;
    host_journal_state state;
    std::string why;
  };
  const std::vector<bound_case> table = {
      {head + items + folders + "end\n", host_journal_state::whole, ""},
      {head + items + "item\tabsent\tabsent\tone-more\n" + folders + "end\n", host_journal_state::unreadable,
       "it names more than 100000 files"},
  };
  fs::create_directories(keep());
  for (const bound_case& c : table) {
    write_file(journal(), c.text);
    int dir = open(keep().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    host_journal j;
    std::string why;
    EXPECT_EQ(host_journal_read(dir, &j, &why), c.state) << why;
    close(dir);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(j.items.size(), c.state == host_journal_state::whole ? host_point_entries_max : 0u);
    EXPECT_EQ(j.folders.size(), c.state == host_journal_state::whole ? 30u : 0u);
  }
  fs::remove(journal());

  // A file the point found absent, made since, so deep below folders of long names that its name
  // fits a line of point.txt and not one of the journal.
  int save_fd = open(save.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(save_fd, 0);
  const std::string part(200, 'd');
  std::string rel;
  int dir = dup(save_fd);
  for (int n = 0; n < 162; n++) {
    ASSERT_EQ(mkdirat(dir, part.c_str(), 0777), 0);
    int next = openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY);
    close(dir);
    dir = next;
    rel += part + "/";
  }
  const std::string file(32720 - rel.size(), 'f');
  rel += file;
  const std::string line = "file\tabsent\t" + rel + "\t-\t-";
  ASSERT_LE(line.size(), host_keep_line_max);
  ASSERT_GT(("item\t" + digest("deep") + "\tabsent\t" + rel).size(), host_keep_line_max);
  int fd = openat(dir, file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  ASSERT_EQ(write(fd, "deep", 4), 4);
  close(fd);
  close(dir);
  write_file(keep() / "2030-01-01_000000/point.txt", "vexa restore point 2\nkind boot\n" + line + "\n");
  std::string out;
  EXPECT_EQ(restore("1", &out), 1) << out.substr(0, 2000);
  EXPECT_NE(out.find("[saves] the restore point of 2030-01-01 00:00:00 UTC (2030-01-01_000000) was not restored, "
                     "nothing changed: the list a restore keeps of the files it changes could not be read back (its "
                     "line 4 would be longer than the 32768 bytes a line of it may hold)\n"),
            std::string::npos) << out.substr(0, 2000);
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_EQ(point_folders().size(), 2u);
  std::string leaf;
  int parent = host_at_parent(save_fd, rel, false, &leaf);
  ASSERT_GE(parent, 0);
  std::string bytes;
  EXPECT_EQ(host_at_read(parent, leaf, 16, &bytes), 0);
  EXPECT_EQ(bytes, "deep");
  close(parent);
  // A tree deeper than std::filesystem can name, taken away from the bottom by descriptor.
  std::vector<int> way = {save_fd};
  for (int n = 0; n < 162; n++) way.push_back(openat(way.back(), part.c_str(), O_RDONLY | O_DIRECTORY));
  EXPECT_EQ(unlinkat(way.back(), file.c_str(), 0), 0);
  for (size_t n = way.size() - 1; n > 0; n--) {
    close(way[n]);
    EXPECT_EQ(unlinkat(way[n - 1], part.c_str(), AT_REMOVEDIR), 0);
  }
  close(save_fd);
}

// A restore of an older layout's point cut off once it has put its file back, a list beside a
// running game, the player removing that older point by hand, then a boot without a pack, which
// undoes the cut-off restore and so takes the older point's bytes out of the folder again, and in
// which the player saves the file anew; last a restore of the cut-off restore's own point, which
// sets that save aside or replaces it. Both the older bytes and the new save stay stored, named by
// a point: no prune takes them. For a file the restore made and one it wrote over.
TEST_F(SaveRestore, BytesAnUndoTakesOutOfTheFolderStayKeptWhenTheirPointIsGone) {
  for (const std::string rel : {"new.sav", "system.sav"}) {
    SCOPED_TRACE(rel);
    TearDown();
    SetUp();
    const std::string older = "2020-01-02_030400", older_bytes = contents("the older point's " + rel, 900),
                      anew = contents("saved anew without a pack", 700);
    write_file(keep() / older / rel, older_bytes);
    const int status = restore_killed_at(older, 5);
    ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
    ASSERT_EQ(read_file(save / rel), older_bytes);
    const int held = open(save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_SH), 0);
    points();
    close(held);
    ASSERT_TRUE(fs::exists(journal()));
    fs::remove_all(keep() / older);
    ASSERT_EQ(point_folders().size(), 1u);
    const std::string own = point_folders()[0].filename();
    pack = "";
    testing::internal::CaptureStderr();
    host_save_lock_boot(save.c_str());
    boot_again();
    Z_envZ_port_host_gameplay_pack(nullptr, text(""));
    ASSERT_EQ(open_and_write(rel, write_only | create | truncate, anew), 0);
    host_save_lock_boot_release();
    const std::string boot = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(fs::exists(journal())) << boot;
    std::string out;
    ASSERT_EQ(restore(own, &out), 0) << boot << out;
    for (const std::string* bytes : {&older_bytes, &anew}) {
      const fs::path stored = keep() / host_store_folder_name / digest(*bytes);
      EXPECT_TRUE(read_file(save / rel) == *bytes || (fs::is_regular_file(stored) && read_file(stored) == *bytes))
          << boot << out;
    }
    const std::string list = points();
    EXPECT_EQ(list.find("that no point listed here names"), std::string::npos) << list;
  }
}

// With the restore's own point removed by hand too, no point can name the bytes the cut-off restore
// put back: the undo leaves the file holding them, says so, and finishes.
TEST_F(SaveRestore, AnUndoLeavesInTheFolderBytesNoPointCanName) {
  const std::string older = "2020-01-02_030400", older_bytes = contents("the older point's new.sav", 900);
  write_file(keep() / older / "new.sav", older_bytes);
  const int status = restore_killed_at(older, 5);
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  for (const fs::path& p : point_folders()) fs::remove_all(p);
  const std::string boot = boot_alone();
  EXPECT_EQ(read_file(save / "new.sav"), older_bytes) << boot;
  EXPECT_NE(boot.find("[saves] new.sav is left as it is: no restore point names the bytes it holds"), std::string::npos)
      << boot;
  EXPECT_FALSE(fs::exists(journal())) << boot;
}

// The tag marks the one point whose restore gives every file of the player's list back the
// player's bytes: not the newer point that gives back game.ini and leaves the pack's system.sav.
// The run's own files are no saves: a point or the player's list naming them neither keeps the tag
// from the point nor makes a restore or the list's counts touch them.
TEST_F(SaveRestore, TheTagMarksThePointThatGivesBackEveryFileOfThePlayer) {
  write_file(save / "game.ini", "the player's settings");
  write_file(save / "last-run.log", "the log of the last run");
  std::map<std::string, std::string> players = folder_now();
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "the pack's save"), 0);
  const std::string first = boot_folder().filename();
  boot_again();
  ASSERT_EQ(open_and_write("game.ini", write_only | truncate, "the pack's settings"), 0);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(point_folders().size(), 2u);
  const fs::path second = point_folders()[1];
  // An older game's lists named the run's own files as saves.
  write_file(keep() / "store" / digest("an older log"), "an older log");
  write_file(second / host_point_manifest_name, read_file(second / host_point_manifest_name) + "file\t" +
                                                    digest("an older log") + "\tlast-run.log\tplayer\t-\n");
  write_file(keep() / host_player_list_name, read_file(keep() / host_player_list_name) +
                                                 digest("an older lock") + "\tgame-running.lock\n");
  write_file(save / "game-running.lock", "the launcher's lock now");
  players["game-running.lock"] = "the launcher's lock now";
  const std::string list = points();
  const std::string tag = "; your saves from before any pack\n";
  EXPECT_NE(list.find("[saves] point 1 (" + second.filename().string() + "): " +
                      host_point_when(second.filename()) +
                      ", start of a boot with gameplay pack planting-pack, 1 file differs from the folder now\n"),
            std::string::npos) << list;
  EXPECT_NE(list.find("[saves] point 2 (" + first + "): " + host_point_when(first) +
                      ", start of a boot with gameplay pack planting-pack, 2 files differ from the folder now" + tag),
            std::string::npos) << list;
  EXPECT_EQ(list.find(tag), list.rfind(tag)) << list;
  // With the player's system.sav in no kept copy, no point gives every file back.
  const fs::path copy = keep() / "store" / digest(player_files.at("system.sav"));
  fs::rename(copy, save.parent_path() / "aside");
  EXPECT_EQ(points().find("; your saves"), std::string::npos);
  fs::rename(save.parent_path() / "aside", copy);
  std::string out;
  EXPECT_EQ(restore(first, &out), 0) << out;
  EXPECT_EQ(folder_now(), players) << out;
  EXPECT_EQ(out.find("last-run.log"), std::string::npos) << out;
}

// A before-packs that is a link (to a folder holding points) or a file is named, never told as
// holding no saves, and nothing is listed, looked at or restored through it.
TEST_F(SaveRestore, ABeforePacksThatCannotBeReadIsNamed) {
  const std::string point = damage_three_files();
  const fs::path elsewhere = save.parent_path() / "elsewhere";
  fs::rename(keep(), elsewhere);
  struct keep_case {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  const std::vector<keep_case> table = {
      {"a link", [&] { fs::create_directory_symlink(elsewhere, keep()); }, "it is a link"},
      {"a file", [&] { write_file(keep(), "no folder"); }, "it is no folder"},
  };
  for (const keep_case& c : table) {
    c.make();
    const std::map<std::string, std::string> all = everything(save), outside = everything(elsewhere);
    const std::string said = "[saves] " + keep().string() + " cannot be read (" + c.why +
                             "): the restore points there are neither listed nor restored, and nothing is done "
                             "through it\n";
    EXPECT_EQ(points(), said) << c.what;
    for (const std::string& word : {std::string("1"), point}) {
      for (bool preview : {true, false}) {
        std::string out;
        EXPECT_EQ(restore(word, &out, preview), 1) << c.what;
        EXPECT_EQ(out, said) << c.what;
      }
    }
    EXPECT_EQ(everything(save), all) << c.what;
    EXPECT_EQ(everything(elsewhere), outside) << c.what;
    fs::remove(keep());
  }
}

// A socket bound at path: false when none can be.
bool make_socket(const fs::path& path) {
  sockaddr_un at{};
  at.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof at.sun_path) return false;
  strcpy(at.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
  if (fd >= 0) close(fd);
  return bound;
}

// A point's list or the player's list that is no plain file (a FIFO, a socket, a device no driver
// answers) is said so alike, with the line of what stays kept, by the list of points; a link there
// is said as the link it is, whatever it leads to.
TEST_F(SaveRestore, AListThatIsNoPlainFileIsSaidSoWhateverItIs) {
  const std::string point = damage_three_files();
  const fs::path led_to = save.parent_path() / "led-to.sock";
  ASSERT_TRUE(make_socket(led_to));
  struct kind {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false when it cannot be made here
    const char* why;
  };
  const std::vector<kind> kinds = {
      {"a FIFO", [](const fs::path& at) { return mkfifo(at.c_str(), 0644) == 0; }, "it is no plain file"},
      {"a socket", make_socket, "it is no plain file"},
      // Made only by root; opened, it would fail for want of a driver (or of a mount that allows devices).
      {"a device", [](const fs::path& at) { return mknod(at.c_str(), S_IFCHR | 0644, makedev(240, 7)) == 0; },
       "it is no plain file"},
      {"a link to a socket", [&](const fs::path& at) { return symlink(led_to.c_str(), at.c_str()) == 0; },
       "it is a link"},
  };
  struct list {
    std::string rel;  // below before-packs
    const char* then;
  };
  const std::vector<list> lists = {
      {point + "/" + host_point_manifest_name, "its point is not listed, and the copies it names stay kept"},
      {host_player_list_name, "the copies of the player's saves stay kept"},
  };
  for (const list& l : lists) {
    const fs::path at = keep() / l.rel, whole = save.parent_path() / "whole-list";
    fs::rename(at, whole);
    for (const kind& k : kinds) {
      SCOPED_TRACE(l.rel + " " + k.what);
      if (!k.make(at)) {
        EXPECT_NE(geteuid(), 0u) << strerror(errno);  // root makes every kind
        continue;
      }
      const std::string said = points();
      EXPECT_NE(said.find("[saves] before-packs/" + l.rel + " cannot be read (" + k.why + "): " + l.then + "\n"),
                std::string::npos)
          << said;
      fs::remove(at);
    }
    fs::rename(whole, at);
  }
}

}  // namespace
}  // namespace keeper_test
