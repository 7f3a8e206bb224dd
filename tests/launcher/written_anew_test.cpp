// Names someone else placed in the save folder: a link, symbolic or hard, at a file the launcher
// writes or at the name of a part it writes through, at reports. What the launcher writes is made
// new beside them, so the file a link leads to keeps its bytes and the real file holds what was
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/game_process.h"
#include "launcher/plugins_json.h"
#include "launcher/settings_store.h"
#include "tests/launcher/child_fixture.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

using namespace fixture;

constexpr const char* sentinel_bytes = "the player's own file\n";

// The names in a folder, sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// name with "{pid}" replaced by this process's id, as the launcher names its parts.
std::string with_pid(std::string name) {
  if (size_t at = name.find("{pid}"); at != std::string::npos) name.replace(at, 5, std::to_string(getpid()));
  return name;
}

// An id of a process that has ended.
pid_t gone_pid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

TEST(LauncherWrittenAnew, WritesGoPastALinkAtTheirNames) {
  struct row {
    const char* planted;  // where the link is put, below the save folder
    const char* file;     // the file the write is for
    // Writes it; returns the bytes the file then holds.
    std::function<std::string(game_folder& g)> write;
  };
  auto enable_pack = [](game_folder& g) {
    install(g.user, "a-pack", manifest("a-pack"));
    EXPECT_EQ(turn_plugin_on(g.user, "a-pack"), std::nullopt);
    return plugins_json_text({"a-pack"});
  };
  auto change_ini = [](game_folder& g) {
    IniFile ini = ini_read(g.user);
    ini_set(ini, "window", "960x720");
    EXPECT_EQ(ini_write(ini), std::nullopt);
    return "disc=" + g.root + "/disc\nwindow=960x720\n";
  };
  auto play_once = [](game_folder& g) {
    fake_shell shell;
    setenv("STUB_OUTPUT", "[host] a line of the game\n", 1);
    EXPECT_EQ(play(shell), std::nullopt);
    EXPECT_TRUE(wait_event(shell, "game-exit"));
    return std::string("[host] a line of the game\n");
  };
  const row rows[] = {
      {"plugins.json", "plugins.json", enable_pack},
      {"plugins.tmp", "plugins.json", enable_pack},
      {".plugins.json.part-{pid}", "plugins.json", enable_pack},
      {"game.ini", "game.ini", change_ini},
      {"game.tmp", "game.ini", change_ini},
      {".game.ini.part-{pid}", "game.ini", change_ini},
      {"last-run.log", "last-run.log", play_once},
      {".last-run.log.part-{pid}", "last-run.log", play_once},
  };
  for (const row& r : rows)
    for (bool hard : {false, true}) {
      const std::string planted = with_pid(r.planted), at = std::string("/") + planted;
      SCOPED_TRACE(std::string(hard ? "a hard" : "a symbolic") + " link at " + planted);
      game_folder g;
      const std::string sentinel = g.root + "/elsewhere/file";
      // A link at the file itself is what the launcher reads it from.
      std::string bytes = sentinel_bytes;
      if (planted == r.file) {
        if (exists(g.user + at)) bytes = read(g.user + at);
        else if (planted == "plugins.json") bytes = plugins_json_text({});
        std::filesystem::remove(g.user + at);
      }
      write(sentinel, bytes);
      ASSERT_EQ((hard ? link : symlink)(sentinel.c_str(), (g.user + at).c_str()), 0);
      struct stat outside, own;
      ASSERT_EQ(stat(sentinel.c_str(), &outside), 0);
      const std::string written = r.write(g);
      EXPECT_EQ(read(sentinel), bytes);
      struct stat now;
      ASSERT_EQ(stat(sentinel.c_str(), &now), 0);
      EXPECT_EQ(now.st_ino, outside.st_ino);
      ASSERT_EQ(lstat((g.user + "/" + r.file).c_str(), &own), 0);
      EXPECT_TRUE(S_ISREG(own.st_mode));
      EXPECT_EQ(own.st_nlink, 1u);
      EXPECT_NE(own.st_ino, outside.st_ino);
      EXPECT_EQ(read(g.user + "/" + r.file), written);
    }
}

// A folder at last-run.log is no file to replace: Play says so, and the folder keeps what it holds.
TEST(LauncherWrittenAnew, AFolderAtTheLogIsLeftAndSaid) {
  game_folder g;
  write(g.user + "/last-run.log/kept", "kept");
  fake_shell shell;
  EXPECT_EQ(play(shell), "cannot write " + g.user + "/last-run.log: Is a directory");
  EXPECT_EQ(read(g.user + "/last-run.log/kept"), "kept");
  EXPECT_EQ(names_in(g.user), (std::vector<std::string>{"game-running.lock", "game.ini", "last-run.log"}));
}

// reports as a link leads to no report of the game's: the newest report is none.
TEST(LauncherWrittenAnew, ReportsThroughALinkAreNoneOfTheGames) {
  std::string root = temp_folder(), save = root + "/save";
  write(root + "/elsewhere/20990101-000000-trap/report.txt", "not this game's\n");
  std::filesystem::create_directories(save);
  ASSERT_EQ(symlink((root + "/elsewhere").c_str(), (save + "/reports").c_str()), 0);
  EXPECT_EQ(newest_report(save), std::nullopt);
}

// A part of a writer gone is litter taken away at the next write of its file; one whose writer
// lives (process 1) is its writer's to finish.
TEST(LauncherWrittenAnew, PartsOfAGoneWriterAreTakenAway) {
  std::string save = temp_folder();
  const std::string gone = ".plugins.json.part-" + std::to_string(gone_pid());
  const std::string gone_numbered = ".plugins.json.part.2-" + std::to_string(gone_pid());
  write(save + "/" + gone, "cut off");
  write(save + "/" + gone_numbered, "cut off");
  write(save + "/.plugins.json.part-1", "at work");
  write(save + "/.game.ini.part-" + std::to_string(gone_pid()), "another file's");
  ASSERT_EQ(write_file_atomic(save + "/plugins.json", "{}"), std::nullopt);
  EXPECT_EQ(read(save + "/plugins.json"), "{}");
  EXPECT_EQ(names_in(save).size(), 3u);
  EXPECT_FALSE(exists(save + "/" + gone));
  EXPECT_FALSE(exists(save + "/" + gone_numbered));
  EXPECT_TRUE(exists(save + "/.plugins.json.part-1"));
}
