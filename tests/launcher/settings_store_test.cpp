// game.ini as the launcher reads and writes it, and the folders it lives in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "launcher/settings_store.h"
#include "tests/launcher/fixture.h"

namespace {

// Puts the four folder variables back when a test ends, so that neither the user's real
// environment nor a later test is affected by what was set here.
struct env_guard {
  env_guard() {
    for (const char* n : {"PORT_SAVE_DIR", "APPDATA", "XDG_DATA_HOME", "HOME"})
      if (const char* v = getenv(n)) saved.emplace_back(n, v);
  }
  ~env_guard() {
    // Cleared first and then refilled from the copies, so a variable that was unset at the start
    // ends up unset again and not empty.
    for (const char* n : {"PORT_SAVE_DIR", "APPDATA", "XDG_DATA_HOME", "HOME"}) unsetenv(n);
    for (auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
  }
  // Copies and not the pointers from getenv, which a later setenv may make invalid.
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST(LauncherSettings, FoldersFollowTheGamesRule) {
  env_guard guard;
  struct row {
    // A null pointer means the variable is unset, an empty string that it is set to nothing. The
    // rule must treat both as absent.
    const char *save, *appdata, *xdg, *home, *expected;
  };
  // The first variable with a value wins, in the order of the columns. PORT_SAVE_DIR is taken as
  // it stands, even if the folder does not exist, while the others get "vexa" added. Backslashes
  // become slashes, and without a home the path starts at ".".
  const row rows[] = {
      {"/s", "/a", "/x", "/h", "/s"},
      {"", "C:\\Users\\p\\AppData", "/x", "/h", "C:/Users/p/AppData/vexa"},
      {nullptr, "", "/x", "/h", "/x/vexa"},  // APPDATA set but empty is skipped, as the game does
      {nullptr, nullptr, "", "/h", "/h/.local/share/vexa"},
      {nullptr, nullptr, nullptr, nullptr, "./.local/share/vexa"},
      {nullptr, nullptr, nullptr, "", "./.local/share/vexa"},
      {"/does/not/exist", nullptr, nullptr, "/h", "/does/not/exist"},
  };
  for (const row& r : rows) {
    const char* names[] = {"PORT_SAVE_DIR", "APPDATA", "XDG_DATA_HOME", "HOME"};
    const char* values[] = {r.save, r.appdata, r.xdg, r.home};
    // All four are set or cleared in each row, so nothing carries over from the row before.
    for (int i = 0; i < 4; i++) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    EXPECT_EQ(ini_dir(), r.expected) << r.expected;
  }
}

TEST(LauncherSettings, SaveFolder) {
  env_guard guard;
  // Without this, a value from the caller's environment would override game.ini in all the checks
  // before the last.
  unsetenv("PORT_SAVE_DIR");
  std::string dir = fixture::temp_folder();
  EXPECT_EQ(save_dir(dir), dir);
  fixture::write(dir + "/game.ini", "save=\nsave=/elsewhere\n");
  EXPECT_EQ(save_dir(dir), dir);  // the first line counts, and it is empty
  fixture::write(dir + "/game.ini", "save = /saves \n");
  EXPECT_EQ(save_dir(dir), "/saves");
  fixture::write(dir + "/game.ini", "save=mine\n");
  EXPECT_EQ(save_dir(dir), dir + "/mine");  // the game runs inside the per-user folder
  setenv("PORT_SAVE_DIR", dir.c_str(), 1);
  EXPECT_EQ(save_dir(dir), dir);  // the game then keeps its saves there, whatever game.ini says
}

TEST(LauncherSettings, ReadingAndLookup) {
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/game.ini",
                 "# Vexa Clash game settings\r\n  disc = /games/vexa.iso  \r\n#disc=/commented\r\ndisc\r\n"
                 "save=first\r\nsave=second\r\nkey=a=b\r\n\xC2\xA0wide=\xE3\x80\x80x\xE2\x80\x83\r\nempty=\r\nlast");
  IniFile ini = ini_read(dir);
  // Ten lines, because the final "last" counts even without a line end. Carriage returns are
  // removed on reading, but blanks inside the lines stay, so untouched lines are written back as
  // they were.
  ASSERT_EQ(ini.lines.size(), 10u);
  EXPECT_EQ(ini.lines[1], "  disc = /games/vexa.iso  ");
  EXPECT_EQ(ini.lines[9], "last");
  EXPECT_EQ(ini_get(ini, "disc"), "/games/vexa.iso");
  EXPECT_EQ(ini_get(ini, "save"), "first");
  // Split at the first equals sign only, so a value may contain others.
  EXPECT_EQ(ini_get(ini, "key"), "a=b");
  EXPECT_EQ(ini_get(ini, "wide"), "x");
  EXPECT_EQ(ini_get(ini, "empty"), "");
  // Keys are matched by exact case, and a line with no equals sign, like "last", is no setting at
  // all.
  EXPECT_EQ(ini_get(ini, "Disc"), std::nullopt);
  EXPECT_EQ(ini_get(ini, "last"), std::nullopt);

  // Changes the first matching line in place, the one that lookup reads. Removing "disc" leaves
  // both the commented line and the bare "disc" alone.
  ini_set(ini, "save", "new");
  ini_remove(ini, "disc");
  ASSERT_FALSE(ini_write(ini));
  // CRLF comes back as bare line feeds; the second save line and the other lines are kept.
  EXPECT_EQ(fixture::read(dir + "/game.ini"),
            "# Vexa Clash game settings\n#disc=/commented\ndisc\nsave=new\nsave=second\nkey=a=b\n"
            "\xC2\xA0wide=\xE3\x80\x80x\xE2\x80\x83\nempty=\nlast\n");
  ini = ini_read(dir);
  // Takes out every line with the key. If only the first went, the old "save=second" would come to
  // life again.
  ini_remove(ini, "save");
  EXPECT_EQ(ini_get(ini, "save"), std::nullopt);
}

TEST(LauncherSettings, NewFilesGetTheHeaderOnce) {
  std::string dir = fixture::temp_folder() + "/a/b";  // missing parents are made
  IniFile ini = ini_read(dir);
  ini_set(ini, "disc", "/d.iso");
  ASSERT_FALSE(ini_write(ini));
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "# Vexa Clash game settings\ndisc=/d.iso\n");

  // A file holding just a line feed has one empty line and counts as existing, so it gets no
  // header. The header is for a file that was not there.
  fixture::write(dir + "/game.ini", "\n");
  ini = ini_read(dir);
  ini_set(ini, "disc", "/d.iso");
  ASSERT_FALSE(ini_write(ini));
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "\ndisc=/d.iso\n");

  fixture::write(dir + "/game.ini", "disc=/d.iso\n");
  ini = ini_read(dir);
  ini_remove(ini, "disc");
  ASSERT_FALSE(ini_write(ini));
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "\n");
}

TEST(LauncherSettings, WriteFailuresLeaveNothingBehind) {
  std::string dir = fixture::temp_folder();
  mkdir((dir + "/game.ini").c_str(), 0777);
  mkdir((dir + "/game.ini/inside").c_str(), 0777);  // a folder that is not empty cannot be replaced
  // A folder in place of game.ini makes the final replacement fail, after the new text has already
  // been written to a temporary file beside it.
  IniFile ini = ini_read(dir);
  ini_set(ini, "disc", "/d.iso");
  op_error e = ini_write(ini);
  ASSERT_TRUE(e);
  // Only the start of the message is compared, since the reason after the colon comes from the
  // system.
  EXPECT_EQ(e->rfind("cannot write " + dir + "/game.ini: ", 0), 0u) << *e;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no part is left

  fixture::write(dir + "/file", "x");
  // The parent of this folder is a plain file, so the failure comes earlier, when the folder is
  // made.
  IniFile nested = ini_read(dir + "/file/sub");
  ini_set(nested, "a", "b");
  e = ini_write(nested);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->rfind("cannot make " + dir + "/file/sub: ", 0), 0u) << *e;

  EXPECT_FALSE(write_file_atomic(dir + "/plugins.json", "{}"));
  EXPECT_FALSE(write_file_atomic(dir + "/noext", "x"));
  EXPECT_EQ(fixture::read(dir + "/plugins.json"), "{}");
  EXPECT_EQ(fixture::read(dir + "/noext"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 4);  // game.ini, file and the two
}

TEST(LauncherSettings, NotUtf8ReadsEmptyAndIsNotOverwritten) {
  std::string dir = fixture::temp_folder();
  // The byte 0xE9 opens a sequence of three bytes in UTF-8, but a dot follows, so the text is
  // invalid. The whole file then reads as empty, including the sound "save" line.
  std::string bytes = "disc=/caf\xE9.iso\nsave=/s\n";
  fixture::write(dir + "/game.ini", bytes);
  IniFile ini = ini_read(dir);
  EXPECT_TRUE(ini.lines.empty());
  EXPECT_EQ(disc_setting(dir), std::nullopt);
  ini_set(ini, "p1_rumble", "5");
  // The change itself succeeds in memory and only the write refuses. Otherwise a file that read as
  // empty would be replaced by the one new line.
  EXPECT_EQ(ini_write(ini), "cannot change " + dir + "/game.ini: it is not UTF-8 text");
  EXPECT_EQ(fixture::read(dir + "/game.ini"), bytes);
}

// A FIFO or a socket at game.ini, which the game refuses, is never waited on nor written over.
TEST(LauncherSettings, AGameIniThatIsNoPlainFileIsLeftAsItIs) {
  for (const char* kind : {"fifo", "socket"}) {
    SCOPED_TRACE(kind);
    std::string dir = fixture::temp_folder(), path = dir + "/game.ini";
    ASSERT_TRUE(fixture::plant_not_plain(path, kind));
    // An ordinary open of a FIFO for reading blocks until a writer appears, so a wrong read would
    // hang here rather than fail.
    IniFile ini = ini_read(dir);
    EXPECT_TRUE(ini.lines.empty());
    EXPECT_EQ(disc_setting(dir), std::nullopt);
    ini_set(ini, "disc", "/d.iso");
    EXPECT_EQ(ini_write(ini), "cannot change " + path + ": it is no plain file");
    struct stat st;
    // Looks at the entry itself without opening it, to show that it still has its old kind and was
    // not replaced by a plain file.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, std::string(kind) == "fifo" ? S_IFIFO : S_IFSOCK);
  }
}

TEST(LauncherSettings, DiscSetting) {
  std::string dir = fixture::temp_folder();
  EXPECT_EQ(disc_setting(dir), std::nullopt);
  fixture::write(dir + "/game.ini", "disc=\n");
  // An empty value counts as no disc, although ini_get tells an empty value from a missing one.
  EXPECT_EQ(disc_setting(dir), std::nullopt);
  fixture::write(dir + "/game.ini", "disc=a=b\n");
  EXPECT_EQ(disc_setting(dir), "a=b");
}

TEST(LauncherSettings, UnicodeTrim) {
  // U+200A and U+0085 are trimmed along with ASCII blanks, while the space inside stays. The
  // literal is split because the "a" would otherwise be read as one more hex digit.
  EXPECT_EQ(trim_unicode(" \t\xE2\x80\x8A" "a b\xC2\x85\r\n"), "a b");
  EXPECT_EQ(trim_unicode("\xE2\x80\x8B" "a"), "\xE2\x80\x8B" "a");  // U+200B is not white space
  EXPECT_EQ(trim_unicode("\xE3\x80\x80"), "");
}

}  // namespace
