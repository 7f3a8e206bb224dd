// The store's promise, shown through boots and restores: each version of the player's files stays
// in the folder or in a point the list shows, whatever a kept list, the mark, an older layout or a
// second game did in between, and nothing outside the save folder is touched. Every check restores
// (in a copy of the folder) and compares bytes.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/saves/files_at.h"
#include "host/saves/journal.h"
#include "host/saves/keeper.h"
#include "tests/host/saves/folder_state.h"
#include "tests/host/saves/keeper_fixture.h"

namespace keeper_test {
namespace {

class StorePromise : public SaveKeeper {
 protected:
  const fs::path keep() const { return save / host_keep_folder_name; }
  // n boots with the pack, each writing system.sav ("pack save <tag> 0", ...), their lines taken.
  void pack_boots(size_t n, const std::string& tag) {
    pack = "planting-pack";
    testing::internal::CaptureStderr();
    for (size_t boot = 0; boot < n; boot++) {
      boot_again();
      ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save " + tag + " " + std::to_string(boot)), 0);
    }
    testing::internal::GetCapturedStderr();
  }
  // A boot that ends its load without a pack: its lines.
  std::string boot_without_pack() {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
    Z_envZ_port_host_gameplay_pack(nullptr, text(""));
    return testing::internal::GetCapturedStderr();
  }
  // Every entry of every point whose list reads whole names a stored copy of its bytes: the names
  // of those that do not.
  std::vector<std::string> points_naming_no_copy() const {
    std::vector<std::string> missing;
    for (const fs::path& p : point_folders()) {
      std::istringstream lines(read_file(p / host_point_manifest_name));
      for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> part;
        std::stringstream parts(line);
        for (std::string s; std::getline(parts, s, '\t');) part.push_back(s);
        if (part.size() != 5 || part[1] == "absent" || part[4] != "-") continue;
        const fs::path copy = keep() / host_store_folder_name / part[1];
        if (!fs::is_regular_file(fs::symlink_status(copy)) || digest(read_file(copy)) != part[1])
          missing.push_back(p.filename().string() + ": " + part[0] + " " + part[2]);
      }
    }
    return missing;
  }
};

// A player.txt the game cannot read for one boot (a later version's kind, a FIFO, a folder, a
// link), then whole again, naming the player's system.sav, or taken away (the player tidied it):
// the boot in between kept those bytes as the player's, and 16 boots with a pack that saves later
// they are still restorable.
TEST_F(StorePromise, APlayersListUnreadForOneBootLosesNoBytes) {
  struct damage {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<damage> table = {
      {"of a later kind", [](const fs::path& list) {
         write_file(list, "vexa player files 2\n" + digest(player_files.at("system.sav")) + "\tsystem.sav\tmain\n");
       }},
      {"a FIFO", [](const fs::path& list) { ASSERT_EQ(mkfifo(list.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& list) { fs::create_directories(list / "inner"); }},
      {"a link", [this](const fs::path& list) {
         write_file(save.parent_path() / "elsewhere.txt", "vexa player files 1\n");
         fs::create_symlink(save.parent_path() / "elsewhere.txt", list);
       }},
  };
  for (const damage& d : table) {
    for (const bool back : {true, false}) {
      SCOPED_TRACE(std::string(d.what) + (back ? ", then whole again" : ", then taken away"));
      TearDown();
      SetUp();
      // A first boot with the pack lists the player's files and marks that it had one.
      load_pack("planting-pack");
      testing::internal::CaptureStderr();
      ASSERT_EQ(open_and_write("network.sav", write_only | truncate, "pack network"), 0);
      testing::internal::GetCapturedStderr();
      const fs::path list = keep() / host_player_list_name;
      const std::string whole = read_file(list);
      ASSERT_NE(whole.find(digest(player_files.at("system.sav")) + "\tsystem.sav\n"), std::string::npos);
      fs::remove(list);
      d.make(list);
      pack_boots(1, "unread");
      fs::remove_all(list);
      if (back) write_file(list, whole);
      pack_boots(host_points_max, "later");
      EXPECT_TRUE(restorable("system.sav").count(player_files.at("system.sav")));
    }
  }
}

// The mark that the last boot had a pack made a folder nothing can remove: a boot without a pack
// says so, the player saves in it, and 16 boots with a pack later that progress is restorable.
TEST_F(StorePromise, AMarkThatCannotBeRemovedCountsAsAbsent) {
  struct mark {
    const char* what;
    const char* inside;  // a file the folder holds, nullptr for none
  };
  for (const mark& m : {mark{"an empty folder", nullptr}, mark{"a folder holding a file", "kept.txt"}}) {
    SCOPED_TRACE(m.what);
    TearDown();
    SetUp();
    pack_boots(1, "first");
    const fs::path at = keep() / host_pack_mark_name;
    ASSERT_TRUE(fs::exists(at));
    fs::remove(at);
    fs::create_directories(at);
    if (m.inside) write_file(at / m.inside, "x");
    const std::string err = boot_without_pack();
    if (m.inside) EXPECT_NE(err.find(host_pack_mark_name), std::string::npos) << err;
    const std::string progress = contents("saved without a pack", 3000);
    write_file(save / "system.sav", progress);
    pack_boots(host_points_max, "later");
    const std::set<std::string> bytes = restorable("system.sav");
    EXPECT_TRUE(bytes.count(progress));
    EXPECT_TRUE(bytes.count(player_files.at("system.sav")));
  }
}

// The mark that the last boot had a pack made a folder, a link or a FIFO: the next boot, with a pack
// or without one, says so and sets it aside as it stood, and only that boot is in doubt of it. With
// a small bound, a dozen boots with a pack that each save 20 KiB later no save is refused, player.txt
// names no more than those boots found, and what was set aside is still there as it was.
TEST_F(StorePromise, AMarkThatIsNoPlainFileIsSetAsideAndDoubtedForOneBoot) {
  constexpr uint64_t bound = 100 << 10;
  const fs::path outside = save.parent_path() / "outside-mark";
  struct kind {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<kind> kinds = {
      {"a folder holding a file", [](const fs::path& at) { write_file(at / "inner" / "kept.txt", "kept"); }},
      {"a link", [&](const fs::path& at) {
         write_file(outside, "what the link leads to");
         fs::create_symlink(outside, at);
       }},
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0640), 0); }},
  };
  const std::string named = std::string(host_keep_folder_name) + "/" + host_pack_mark_name;
  for (const kind& k : kinds) {
    for (const bool with_pack : {true, false}) {
      SCOPED_TRACE(std::string(k.what) + (with_pack ? ", then a boot with a pack" : ", then a boot without one"));
      TearDown();
      SetUp();
      pack_boots(1, "first");
      const fs::path mark = keep() / host_pack_mark_name;
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(mark)));
      fs::remove(mark);
      k.make(mark);
      const std::map<std::string, std::string> stood = folder_state(mark.string()), led_to = folder_state(outside.string());
      std::string said;
      if (with_pack) {
        boot_again(bound);
        testing::internal::CaptureStderr();
        EXPECT_EQ(open_and_write("system.sav", write_only | truncate, contents("the doubtful boot's", 20000)), 0);
        said = testing::internal::GetCapturedStderr();
      } else {
        said = boot_without_pack();
      }
      EXPECT_NE(said.find(named + " cannot be read for sure"), std::string::npos) << said;
      EXPECT_NE(said.find("it is set aside as " + named + ".set-aside-"), std::string::npos) << said;
      // A boot with a pack leaves its own mark; one without leaves none.
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(mark)), with_pack);
      EXPECT_EQ(fs::exists(fs::symlink_status(mark)), with_pack);
      std::vector<fs::path> aside;
      for (const auto& e : fs::directory_iterator(keep()))
        if (e.path().filename().string().rfind(std::string(host_pack_mark_name) + ".set-aside-", 0) == 0)
          aside.push_back(e.path());
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(folder_state(aside[0].string()), stood);
      // The boot after it takes the saves for the player's only when the one before had no pack.
      std::string list_after_next, later;
      for (int boot = 0; boot < 12; boot++) {
        boot_again(bound);
        testing::internal::CaptureStderr();
        EXPECT_EQ(open_and_write("system.sav", write_only | truncate, contents("later " + std::to_string(boot), 20000)), 0)
            << boot;
        later += testing::internal::GetCapturedStderr();
        if (boot == 0) list_after_next = read_file(keep() / host_player_list_name);
      }
      EXPECT_EQ(later.find(host_pack_mark_name), std::string::npos) << later;
      EXPECT_EQ(later.find(" was not written"), std::string::npos) << later;
      EXPECT_EQ(read_file(keep() / host_player_list_name), list_after_next);
      EXPECT_EQ(folder_state(aside[0].string()), stood);
      EXPECT_EQ(folder_state(outside.string()), led_to);
      EXPECT_TRUE(listed_points().size() > 0);
      for (const std::string& p : listed_points()) EXPECT_EQ(p.find(host_pack_mark_name), std::string::npos);
    }
  }
}

// Marks set aside in the same second each keep a name of their own, what stood there as it was,
// and none of them is read as a point or a list.
TEST_F(StorePromise, MarksSetAsideInOneSecondEachKeepTheirOwnName) {
  pack_boots(1, "first");
  const fs::path mark = keep() / host_pack_mark_name;
  const time_t at = 1798761600;
  std::vector<std::string> names;
  for (const char* inside : {"one", "two", "three"}) {
    fs::remove_all(mark);
    write_file(mark / "inner.txt", inside);
    const int keep_fd = open(keep().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string aside;
    EXPECT_EQ(host_kept_set_aside(keep_fd, host_pack_mark_name, at, &aside), 0);
    close(keep_fd);
    names.push_back(aside);
  }
  const std::string stem = std::string(host_pack_mark_name) + ".set-aside-2027-01-01_000000";
  EXPECT_EQ(names, (std::vector<std::string>{stem, stem + "-2", stem + "-3"}));
  EXPECT_EQ(read_file(keep() / names[0] / "inner.txt"), "one");
  EXPECT_EQ(read_file(keep() / names[2] / "inner.txt"), "three");
  EXPECT_FALSE(fs::exists(fs::symlink_status(mark)));
  std::vector<host_keep_unread> unread;
  const int keep_fd = open(keep().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(host_points_read(keep_fd, &unread).size(), 1u);
  close(keep_fd);
  EXPECT_TRUE(unread.empty());
}

// A player.txt of a later kind puts every boot that reads it in doubt, and each says so.
TEST_F(StorePromise, AnUnreadPlayersListIsSaidAtEveryBootItPutsInDoubt) {
  const fs::path list = keep() / host_player_list_name;
  const std::string later = "vexa player files 2\n" + digest(player_files.at("system.sav")) + "\tsystem.sav\tmain\n";
  write_file(list, later);
  pack = "planting-pack";
  for (int boot = 0; boot < 3; boot++) {
    boot_again();
    testing::internal::CaptureStderr();
    ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save " + std::to_string(boot)), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("before-packs/player.txt cannot be read ("), std::string::npos)
        << boot << "\n" << said;
  }
  EXPECT_EQ(read_file(list), later);
}

// player.txt of 99,999 versions, then a boot with a pack after one without: the four files it finds
// would put the list past its reader's bound, so the boot says so and adds none. The list still
// reads whole, the boot's first copy is flagged as the player's in its point, and the next boot's
// prune, which reads every list whole, makes room by dropping a version the pack made.
TEST_F(StorePromise, APlayersListAtItsBoundTakesNoMoreAndStaysReadable) {
  const fs::path list = keep() / host_player_list_name;
  std::string text = "vexa player files 1\n";
  for (int n = 0; n < 99999; n++) text += digest("old " + std::to_string(n)) + "\told/" + std::to_string(n) + ".sav\n";
  write_file(list, text);
  pack = "planting-pack";
  boot_again();
  testing::internal::CaptureStderr();
  const std::vector<std::string> saves = {contents("pack save one", 20000), contents("pack save two", 20000),
                                          contents("pack save three", 20000)};
  for (const std::string& bytes : saves) ASSERT_EQ(open_and_write("system.sav", write_only | truncate, bytes), 0);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("before-packs/player.txt is not added to (it would name 100003 files, more than the 100000"),
            std::string::npos) << said;
  // Compared whole, never told apart line by line: the list is megabytes long.
  EXPECT_TRUE(read_file(list) == text);
  const fs::path first = boot_folder();
  const std::string flagged = "file\t" + digest(player_files.at("system.sav")) + "\tsystem.sav\tplayer\t-\n";
  EXPECT_NE(read_file(first / host_point_manifest_name).find(flagged), std::string::npos);
  // Room for replay3.sav's copy only once the pack's first save is dropped from the last point.
  boot_again(fs::file_size(list) + 100000);
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_and_write("replay3.sav", write_only | truncate, "pack replay"), 0);
  said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("[saves] dropped 1 version between the first and last of their boot"), std::string::npos) << said;
  EXPECT_TRUE(kept_all(first, "system.sav", "version") == std::vector<std::string>(saves.begin() + 1, saves.end() - 1));
  EXPECT_NE(read_file(first / host_point_manifest_name).find(flagged), std::string::npos);
  EXPECT_TRUE(read_file(list) == text);
  const int keep_fd = open(keep().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  host_versions read;
  EXPECT_EQ(host_player_list_read(keep_fd, &read), host_kept_state::whole);
  close(keep_fd);
  EXPECT_TRUE(restorable("system.sav").count(player_files.at("system.sav")));
}

// Whose bytes a version holds is read from player.txt at each removal. A game that runs long read
// the list at its first change; meanwhile a boot without a pack in which the player saves, then one
// with a pack, which lists that save as the player's: the long game keeps it as a version it took
// for a pack's once it saves again. The long game's prune past its bound, once that is no longer
// its last version, drops the pack's version before it and keeps the player's.
TEST_F(StorePromise, ALongGamesPruneReadsThePlayersListAsItStandsThen) {
  std::vector<std::string> saves;
  for (const char* n : {"first", "second", "third", "fourth", "fifth"}) saves.push_back(contents(std::string("long game's ") + n, 20000));
  const std::string theirs = contents("saved without a pack beside the long game", 20000);
  pack = "planting-pack";
  boot_again(80000);
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, saves[0]), 0);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, saves[1]), 0);
  // The other two boots, in a process of their own while this game runs on.
  const pid_t others = fork();
  if (others == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 2);
    host_save_keeper_setup(save.c_str(), (save / "plugins").c_str());
    Z_envZ_port_host_gameplay_pack(nullptr, text(""));
    write_file(save / "system.sav", theirs);
    host_save_keeper_setup(save.c_str(), (save / "plugins").c_str());
    Z_envZ_port_host_gameplay_pack(nullptr, text(pack));
    _exit(open_and_write("network.sav", write_only | truncate, "the third boot's") == 0 ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(others, &status, 0), others);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_NE(read_file(keep() / host_player_list_name).find(digest(theirs) + "\tsystem.sav\n"), std::string::npos);
  for (size_t n = 2; n < saves.size(); n++) ASSERT_EQ(open_and_write("system.sav", write_only | truncate, saves[n]), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("[saves] dropped 1 version between the first and last of their boot"), std::string::npos) << said;
  std::vector<std::string> kept;  // by the save each came from (a 20000-byte text prints badly)
  for (const std::string& v : kept_all(save / host_keep_folder_name / points_by_age()[0], "system.sav", "version"))
    kept.push_back(v == theirs ? "the player's" : std::to_string(std::find(saves.begin(), saves.end(), v) - saves.begin()));
  EXPECT_EQ(kept, (std::vector<std::string>{"the player's", "2", "3"})) << said;
}

// A folder nested as deep as the keeper walks and as long a path as the game may name, each name of
// backslashes, which a point's list escapes four bytes for one: the file at its bottom would give
// the boot's point a line longer than its reader takes. The folder's move is refused with a line
// saying why, and the point stays readable, naming what it kept before.
TEST_F(StorePromise, AChangeThatWouldPutItsPointPastItsBoundIsRefused) {
  pack = "planting-pack";
  boot_again();
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save"), 0);
  testing::internal::GetCapturedStderr();
  // Made and taken away from the save folder's descriptor: the path is longer than a path may be.
  const int save_fd = open(save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(save_fd, 0);
  const std::string part(254, '\\');
  struct removed_after {
    int fd;
    std::string top;
    ~removed_after() {
      host_at_remove_all(fd, top);
      close(fd);
    }
  } deep{save_fd, part};
  // The path the game names: parts of 254 bytes, and one to fill it up to the bound of a path.
  std::string named = save.string() + "/" + part, rel = part;
  while (named.size() + 1 + part.size() < PATH_MAX) {
    named += "/" + part;
    rel += "/" + part;
  }
  const std::string last(PATH_MAX - 3 - named.size(), '\\');
  named += "/" + last;
  rel += "/" + last;
  // Below it, as deep as the keeper walks, and a file at the bottom.
  for (int depth = 0; depth <= host_keep_depth_max; depth++) rel += "/" + part;
  std::string leaf;
  const int bottom = host_at_parent(save_fd, rel, true, &leaf);
  ASSERT_GE(bottom, 0);
  const int fd = openat(bottom, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  close(bottom);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "deep", 4), 4);
  close(fd);
  ASSERT_GT(host_point_escape(rel).size(), host_keep_line_max);
  testing::internal::CaptureStderr();
  EXPECT_EQ(host_save_keep(named.c_str(), host_save_change::rename_from), EOVERFLOW);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(" was not renamed: gameplay pack planting-pack is loaded"), std::string::npos) << said.substr(0, 300);
  const std::string why = "(the list of the boot's restore point would be refused by the game's reader: its line ";
  const size_t at = said.find(why);
  EXPECT_NE(at, std::string::npos) << said.substr(said.size() > 300 ? said.size() - 300 : 0);
  EXPECT_NE(said.find(" would be longer than the 32768 bytes a line of it may hold)", at), std::string::npos);
  std::vector<host_keep_unread> unread;
  const int keep_fd = open(keep().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::vector<host_point> points = host_points_read(keep_fd, &unread);
  close(keep_fd);
  EXPECT_TRUE(unread.empty());
  ASSERT_EQ(points.size(), 1u);
  ASSERT_EQ(points[0].files.size(), 1u);
  EXPECT_EQ(points[0].files[0].rel, "system.sav");
  EXPECT_TRUE(points[0].versions.empty());
}

// An older version's copy of system.sav (a folder of plain copies, or a first-layout manifest with
// its files/ copies), then the player's later save made without a pack: both are the player's
// versions, and 17 boots with a pack later both are restorable.
TEST_F(StorePromise, AnOlderLayoutsCopyAndTheLaterSaveBothStay) {
  const std::string older = contents("older version's system", 2500), later = contents("later, without a pack", 2700);
  struct layout {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<layout> table = {
      {"plain copies", [&](const fs::path& point) { write_file(point / "system.sav", older); }},
      {"a manifest with files/", [&](const fs::path& point) {
         write_file(point / "files/system.sav", older);
         write_file(point / host_point_manifest_name, "vexa restore point 1\nkind boot\npack old\nfile\t" + digest(older) +
                                                          "\tsystem.sav\tfiles/system.sav\n");
       }},
  };
  for (const layout& l : table) {
    SCOPED_TRACE(l.what);
    TearDown();
    SetUp();
    l.make(keep() / "2020-01-02_030405");
    write_file(save / "system.sav", later);
    pack_boots(host_points_max + 1, "later");
    const std::set<std::string> bytes = restorable("system.sav");
    EXPECT_TRUE(bytes.count(older));
    EXPECT_TRUE(bytes.count(later));
  }
}

// before-packs a link to a folder outside that looks like one (a mark, a player's list, a point, a
// store, a journal): a boot without a pack, one with a pack that saves, a list, a preview and a
// restore each say a line naming before-packs, and none writes, removes or changes in mode anything
// outside.
TEST_F(StorePromise, ABeforePacksThatIsALinkIsNeverFollowed) {
  const fs::path outside = save.parent_path() / "outside";
  write_file(outside / host_pack_mark_name, "");
  write_file(outside / host_player_list_name, "vexa player files 1\n" + digest("outside") + "\tsystem.sav\n");
  write_file(outside / host_store_folder_name / digest("outside"), "outside");
  write_file(outside / "2020-01-02_030405" / host_point_manifest_name,
             "vexa restore point 2\nkind boot\nfile\t" + digest("outside") + "\tsystem.sav\t-\t-\n");
  write_file(outside / host_journal_name, "vexa restore journal 2\npoint 2020-01-02_030405\nbefore "
                                          "2020-01-02_030405\nitem\t" + digest("outside") + "\tabsent\tsystem.sav\nend\n");
  fs::permissions(outside / host_player_list_name, fs::perms(0640));
  fs::create_directory_symlink(outside, keep());
  std::string out;
  // A boot as the game starts one: its hold (and a cut-off restore's recovery) first.
  auto a_boot = [&](const char* id, bool saves) {
    testing::internal::CaptureStderr();
    host_save_lock_boot(save.c_str());
    EXPECT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str()));
    Z_envZ_port_host_gameplay_pack(nullptr, text(id));
    if (saves) open_and_write("system.sav", write_only | truncate, "pack save");
    host_save_lock_boot_release();
    return testing::internal::GetCapturedStderr();
  };
  const std::vector<std::pair<const char*, std::function<std::string()>>> commands = {
      {"a boot without a pack", [&] { return a_boot("", false); }},
      {"a boot with a pack", [&] { return a_boot("planting-pack", true); }},
      {"a list", [&] { return points(); }},
      {"a preview", [&] { restore("1", &out, true); return out; }},
      {"a restore", [&] { restore("2020-01-02_030405", &out); return out; }},
  };
  for (const auto& [what, run] : commands) {
    const std::map<std::string, std::string> before = folder_state(outside.string());
    const std::string said = run();
    EXPECT_NE(said.find(host_keep_folder_name), std::string::npos) << what << "\n" << said;
    EXPECT_EQ(folder_state(outside.string()), before) << what;
  }
  EXPECT_EQ(read_file(save / "system.sav"), player_files.at("system.sav"));
}

// A child process run under ptrace, stopped on its way into the system calls a test waits for.
class traced_child {
 public:
  using call = std::function<bool(uint64_t number, const std::string& path)>;
  // body runs in the child, which stops before it starts.
  explicit traced_child(const std::function<void()>& body) {
    pid_ = fork();
    if (pid_ == 0) {
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(99);
      raise(SIGSTOP);
      body();
      _exit(0);
    }
    int status = 0;
    traced_ = pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status) &&
              ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
    refused_ = !traced_ && WIFEXITED(status) && WEXITSTATUS(status) == 99;
  }
  ~traced_child() { finish(); }
  bool traced() const { return traced_; }
  // The system lets no process trace its child (a container without the right): nothing to run.
  bool refused() const { return refused_; }
  // Runs it until it enters a call wanted takes (true: it stands there), or ends (false).
  bool run_until(const call& wanted) {
    int signal = 0, status = 0;
    while (traced_ && !ended_) {
      if (ptrace(PTRACE_SYSCALL, pid_, nullptr, signal) != 0 || waitpid(pid_, &status, 0) != pid_) break;
      signal = 0;
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        ended_ = true;
        status_ = status;
        return false;
      }
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
        continue;
      }
      __ptrace_syscall_info info{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0) break;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY && wanted(info.entry.nr, path_at(info.entry.args[1]))) return true;
    }
    return false;
  }
  // Lets it run to its end untraced: its wait status.
  int finish() {
    if (pid_ > 0 && !ended_) {
      if (traced_) ptrace(PTRACE_DETACH, pid_, nullptr, 0);
      if (waitpid(pid_, &status_, 0) != pid_) status_ = -1;
      ended_ = true;
    }
    return status_;
  }

 private:
  // The text at address in the child (the path an openat names), at most 4096 bytes.
  std::string path_at(uint64_t address) const {
    std::string path;
    for (; path.size() < 4096; address += sizeof(long)) {
      errno = 0;
      long bytes = ptrace(PTRACE_PEEKDATA, pid_, reinterpret_cast<void*>(address), nullptr);
      if (errno) break;
      const char* c = reinterpret_cast<const char*>(&bytes);
      size_t n = 0;
      while (n < sizeof bytes && c[n]) n++;
      path.append(c, n);
      if (n < sizeof bytes) break;
    }
    return path;
  }
  pid_t pid_ = -1;
  bool traced_ = false, ended_ = false, refused_ = false;
  int status_ = -1;
};

// Two games keeping into one store: game B finds the bytes it keeps stored already (an earlier
// point holds them as a version), and stands between storing and listing them while game A makes
// a change past the bound, whose prune would drop that earlier version, until A ends or waits.
// Every point names a copy that exists, its bytes as its name says.
TEST_F(StorePromise, TwoGamesKeepingIntoOneStoreLoseNoCopy) {
  constexpr uint64_t bound = 40000;
  const std::string shared = contents("a pack's save both games meet", 20000);
  load_pack("planting-pack");
  testing::internal::CaptureStderr();
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, shared), 0);
  ASSERT_EQ(open_and_write("system.sav", write_only | truncate, "pack save again"), 0);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(kept_all(boot_folder(), "system.sav", "version") == std::vector<std::string>{shared});
  host_save_keeper_reset();  // that boot has ended: its point is held no longer
  write_file(save / "system.sav", shared);
  write_file(save / "big.sav", contents("a file game A writes", 20000));
  traced_child b([&] {  // its first change stores system.sav's bytes, then lists them in its new point
    boot_again();
    testing::internal::CaptureStderr();
    open_and_write("system.sav", write_only | truncate, "game B's save");
  });
  if (b.refused()) GTEST_SKIP() << "this system lets no process trace its child";
  ASSERT_TRUE(b.traced());
  const std::string listing = "." + std::string(host_point_manifest_name) + ".part";
  ASSERT_TRUE(b.run_until([&](uint64_t number, const std::string& path) {
    return number == SYS_openat && path.find(listing) != std::string::npos;
  }));
  traced_child a([&] {  // its change past the bound prunes the oldest point's pack-made version
    boot_again(bound);
    testing::internal::CaptureStderr();
    open_and_write("big.sav", write_only | truncate, "game A's");
  });
  ASSERT_TRUE(a.traced());
  // A game that waits for the other to finish naming its copy pauses: B goes on then.
  a.run_until([](uint64_t number, const std::string&) { return number == SYS_nanosleep || number == SYS_clock_nanosleep; });
  const int b_status = b.finish(), a_status = a.finish();
  EXPECT_TRUE(WIFEXITED(b_status) && WIFEXITED(a_status)) << b_status << " " << a_status;
  EXPECT_EQ(read_file(save / "system.sav"), "game B's save");
  EXPECT_EQ(points_naming_no_copy(), std::vector<std::string>{});
}

}  // namespace
}  // namespace keeper_test
