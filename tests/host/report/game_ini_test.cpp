// game.ini: reading odd files, lookups, rewrites that keep every kept line, failed writes, and the
// VIDEO and window settings stored in it.
#include <gtest/gtest.h>
#include <errno.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <grp.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/game_ini.h"
#include "host/run_kind.h"
#include "tests/host/report/files.h"

namespace {

using namespace report_test;



class GameIni : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_folder("vexa-ini");
    host_set_settings_folder(dir.c_str());
    host_ini_clear();
    for (const char* v : {"PORT_WIDESCREEN", "PORT_RENDER_SCALE", "VEXA_GS_TEXFILTER"}) unsetenv(v);
    host_set_render_scale_option(nullptr);
    host_set_player_run(true);
  }
  void TearDown() override {
    host_set_player_run(false);
    host_set_settings_folder("");
    host_ini_clear();
    if (!remove_tree(dir)) ADD_FAILURE() << "cleanup";
  }
  std::string ini() const { return dir + "/game.ini"; }
  void load(const std::string& text) {
    write_file(ini(), text);
    host_ini_clear();
    host_ini_read();
  }
  // The boot's read of game.ini, then the window line saved at exit: what both said.
  std::string read_then_save_window() {
    host_ini_clear();
    testing::internal::CaptureStderr();
    host_ini_read();
    host_window_state_note(true, 1280, 960, false);
    host_window_settings_save();
    host_window_state_note(false, 0, 0, false);
    return testing::internal::GetCapturedStderr();
  }
  std::string dir;
};

TEST_F(GameIni, NewFileHasHeaderThenKeysInOrderFirstSet) {
  host_ini_read();  // no file: empty store
  EXPECT_EQ(host_ini_line_count(), 0);
  host_ini_set("disc", "/d/x.iso");
  host_ini_set("window", "960x720");
  host_ini_set("disc", "/d/y.iso");
  host_ini_write();
  EXPECT_EQ(read_file(ini()), "# Vexa Clash game settings\ndisc=/d/y.iso\nwindow=960x720\n");
  EXPECT_EQ(list(dir), std::vector<std::string>{"game.ini"});  // no part left beside it
}

TEST_F(GameIni, WriteCreatesMissingParentFolders) {
  std::string deep = dir + "/a/b/c";
  host_set_settings_folder(deep.c_str());
  host_ini_set("k", "v");
  host_ini_write();
  EXPECT_EQ(read_file(deep + "/game.ini"), "# Vexa Clash game settings\nk=v\n");
}

TEST_F(GameIni, LookupRules) {
  load("# comment=no\n"
       "  render_scale  =  fit \t\r\n"
       "noequals\n"
       "\n"
       "Case=upper\n"
       "case=lower\n"
       "dup=first\n"
       "dup=second\n"
       "empty=\n"
       "a=b=c\n");
  struct {
    const char* key;
    const char* value;  // nullptr: absent
  } rows[] = {{"render_scale", "fit"}, {"# comment", nullptr}, {"noequals", nullptr}, {"Case", "upper"},
              {"case", "lower"},       {"dup", "first"},       {"empty", ""},          {"a", "b=c"},
              {"missing", nullptr}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    const char* v = host_ini_get(r.key);
    if (!r.value) {
      EXPECT_EQ(v, nullptr);
    } else {
      ASSERT_NE(v, nullptr);
      EXPECT_STREQ(v, r.value);
    }
  }
  // Setting replaces the uppermost line of the key in place.
  host_ini_set("dup", "new");
  EXPECT_STREQ(host_ini_line(6), "dup=new");
  EXPECT_STREQ(host_ini_line(7), "dup=second");
}

TEST_F(GameIni, OddFilesAreRewrittenWithEveryKeptLineIntact) {
  std::string long_value(5000, 'x');
  long_value[2100] = '=';  // a split at 2047 would turn the rest into a bogus key
  std::string text = "p1_up=w\r\n"          // CRLF line
                     "name=\xff\xfe\x80 caf\xe9\n"  // not UTF-8
                     "long=" + long_value + "\n" +
                     std::string("nul=a\0b", 7) + "\n" +
                     "last=no line feed";
  load(text);
  EXPECT_EQ(host_ini_line_count(), 5);
  EXPECT_STREQ(host_ini_get("p1_up"), "w");
  EXPECT_STREQ(host_ini_get("name"), "\xff\xfe\x80 caf\xe9");
  EXPECT_STREQ(host_ini_get("nul"), "a");
  EXPECT_EQ(host_ini_get(long_value.substr(2101).c_str()), nullptr);
  // No header is added to a file that has lines; the rewrite keeps bytes and CR as they were.
  host_ini_set("window", "800x600");
  host_ini_write();
  EXPECT_EQ(read_file(ini()), text + "\nwindow=800x600\n");
  // The long value is cut only where a lookup's copy ends.
  const char* v = host_ini_get("long");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(strlen(v), 1023u);
}

TEST_F(GameIni, StoreHoldsTheFirst256LinesAndDropsNewKeysWhenFull) {
  std::string text;
  for (int i = 0; i < 300; i++) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  load(text);
  EXPECT_EQ(host_ini_line_count(), 256);
  EXPECT_STREQ(host_ini_get("k255"), "255");
  EXPECT_EQ(host_ini_get("k256"), nullptr);
  host_ini_set("new", "1");  // dropped: full
  host_ini_set("k3", "x");   // replacing still works
  EXPECT_EQ(host_ini_get("new"), nullptr);
  host_ini_write();
  std::string expect;
  for (int i = 0; i < 256; i++) expect += "k" + std::to_string(i) + "=" + (i == 3 ? "x" : std::to_string(i)) + "\n";
  EXPECT_EQ(read_file(ini()), expect);
}

TEST_F(GameIni, AFailedWriteLeavesTheOldFileIntact) {
  const std::string old = "# Vexa Clash game settings\nwindow=960x720\n";
  load(old);
  host_ini_set("window", "1280x960");
  host_ini_set("long", std::string(3000, 'v').c_str());
  // Every file is bounded below the text (and above the lines the test captures): the part cannot
  // be written whole.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {2048, RLIM_INFINITY}, unbounded = {RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  host_ini_write();
  std::string err = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &unbounded);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(err, "[host] cannot save " + ini() + ": File too large\n");
  EXPECT_EQ(read_file(ini()), old);
  EXPECT_EQ(list(dir), std::vector<std::string>{"game.ini"});  // the part is gone
}

TEST_F(GameIni, RenameFailureRemovesThePart) {
  // game.ini is a non-empty folder: the rename cannot replace it.
  mkdir(ini().c_str(), 0755);
  write_file(ini() + "/keep", "x");
  host_ini_set("k", "v");
  testing::internal::CaptureStderr();
  host_ini_write();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[host] cannot save " + ini() + ": Is a directory\n");
  EXPECT_EQ(list(dir), std::vector<std::string>{"game.ini"});
  EXPECT_EQ(read_file(ini() + "/keep"), "x");
}

// A FIFO, a socket or a device at game.ini: the boot refuses to read it, and the write at the end refuses to
// replace it, in its own line; it still stands there, and no part of the write is left. A read
// that waits on the FIFO fails the test by its time limit.
TEST_F(GameIni, WhatIsNoPlainFileAtItIsNeverWrittenOver) {
  struct {
    const char* label;
    int (*plant)(const std::string& path);
    bool (*kind)(mode_t mode);
  } rows[] = {
      {"a FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0644); },
       [](mode_t mode) { return S_ISFIFO(mode); }},
      {"a socket",
       [](const std::string& path) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address = {};
         address.sun_family = AF_UNIX;
         if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
         memcpy(address.sun_path, path.c_str(), path.size() + 1);
         int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
         close(fd);
         return bound;
       },
       [](mode_t mode) { return S_ISSOCK(mode); }},
      // The null device's numbers: only where devices may be made (root in a container that allows it).
      {"a device", [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)); },
       [](mode_t mode) { return S_ISCHR(mode); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    ASSERT_TRUE(remove_tree(dir));
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    int planted = r.plant(ini());
    if (planted != 0 && errno == EPERM && std::string(r.label) == "a device") continue;
    ASSERT_EQ(planted, 0);
    struct stat before, after;
    ASSERT_EQ(lstat(ini().c_str(), &before), 0);
    std::string err = read_then_save_window();
    EXPECT_EQ(err, "[host] file access refused: open for reading " + ini() + " (it is no plain file)\n[host] cannot save " +
                       ini() + ": it is no plain file\n");
    ASSERT_EQ(lstat(ini().c_str(), &after), 0);
    EXPECT_TRUE(r.kind(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(list(dir), std::vector<std::string>{"game.ini"});
  }
}

namespace {

// The boot's read and the window line's save at exit, run by another user than root when the
// tests run as root, who reads every file: what both said, through a pipe.
std::string read_then_save_as_another_user(const std::function<std::string()>& read_then_save) {
  if (geteuid() != 0) return read_then_save();
  int out[2];
  if (pipe(out) != 0) return "<no pipe>";
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    std::string said = read_then_save();
    bool whole = write(out[1], said.data(), said.size()) == ssize_t(said.size());
    _exit(whole ? 0 : 3);
  }
  close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    said.append(buffer, size_t(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "<the other user's run failed: " + std::to_string(status) + ">";
  return said;
}

}  // namespace

// A game.ini that stands but could not be read at start holds the player's lines, which the run
// never had: the defaults it played with are not written over them. A link to a FIFO (read through
// the link, refused without waiting), a link that leads to itself, and a file the run may not read
// (read by another user when the tests run as root, who may read it). The folder is the other
// user's to write, so only the guard keeps the file.
TEST_F(GameIni, WhatCouldNotBeReadAtStartIsNeverWrittenOver) {
  struct row {
    const char* label;
    bool (*plant)(const std::string& dir, const std::string& ini);
    const char* why;
  };
  const row rows[] = {
      {"a link to a FIFO",
       [](const std::string& dir, const std::string& ini) {
         return mkfifo((dir + "/pipe").c_str(), 0644) == 0 && symlink("pipe", ini.c_str()) == 0;
       },
       "it is no plain file"},
      {"a link loop", [](const std::string&, const std::string& ini) { return symlink("game.ini", ini.c_str()) == 0; },
       "it could not be read at start (Too many levels of symbolic links), and what it holds is left as it is"},
      {"a file the run may not read",
       [](const std::string&, const std::string& ini) {
         write_file(ini, "disc=/games/mine.iso\np1_a=key:j\n");
         return chmod(ini.c_str(), 0) == 0;
       },
       "it could not be read at start (Permission denied), and what it holds is left as it is"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    ASSERT_TRUE(remove_tree(dir));
    ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    ASSERT_TRUE(r.plant(dir, ini()));
    struct stat before, after;
    ASSERT_EQ(lstat(ini().c_str(), &before), 0);
    std::string err = read_then_save_as_another_user([this] { return read_then_save_window(); });
    EXPECT_NE(err.find("[host] cannot save " + ini() + ": " + r.why + "\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("saved"), std::string::npos) << err;
    ASSERT_EQ(lstat(ini().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    chmod(ini().c_str(), 0644);
  }
}

// A FIFO put at game.ini after a good read at start: the save at exit neither waits on it nor
// writes through it nor replaces it, in its own line, and leaves no part beside it.
TEST_F(GameIni, AFifoPutThereAfterTheReadIsNeverWrittenOver) {
  load("window=960x720\nfullscreen=off\n");
  ASSERT_EQ(host_ini_line_count(), 2);
  ASSERT_EQ(unlink(ini().c_str()), 0);
  ASSERT_EQ(mkfifo(ini().c_str(), 0644), 0);
  struct stat before, after;
  ASSERT_EQ(lstat(ini().c_str(), &before), 0);
  testing::internal::CaptureStderr();
  host_window_state_note(true, 1280, 960, false);
  host_window_settings_save();
  host_window_state_note(false, 0, 0, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[host] cannot save " + ini() + ": it is no plain file\n");
  ASSERT_EQ(lstat(ini().c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(list(dir), std::vector<std::string>{"game.ini"});
}

// A link, symbolic or hard, to a file elsewhere at game.ini itself, at a game.ini.tmp an older game
// left or at the very name of the part the write would take first, and game.ini written by the
// window line at exit or by the VIDEO save: the file the link leads to keeps its bytes and its
// inode, game.ini is a file of its own holding the new settings, and no part of the write is left.
TEST_F(GameIni, NothingPlantedAtItOrBesideItIsWrittenThrough) {
  const std::string before = "window=960x720\nfullscreen=off\n";
  struct writer {
    const char* label;
    void (*save)();
    const char* after;
  };
  const writer writers[] = {
      {"the window line",
       [] {
         host_window_state_note(true, 1280, 960, true);
         host_window_settings_save();
         host_window_state_note(false, 0, 0, false);
       },
       "window=1280x960\nfullscreen=on\n"},
      {"the VIDEO save",
       [] {
         host_video_options o{6, 4, 2, 0, "Options", "Options", true};
         host_video_settings_save(&o);
       },
       "window=960x720\nfullscreen=off\nrender_scale=fit\ntexture_filter=sprite=scale4x,poly=bilinear\n"},
  };
  const std::string names[] = {"game.ini", "game.ini.tmp", ".game.ini.part-" + std::to_string(getpid())};
  const std::string outside = make_temp_folder("vexa-ini-outside"), victim = outside + "/victim";
  for (const writer& w : writers)
    for (const std::string& name : names)
      for (bool hard : {false, true}) {
        SCOPED_TRACE(std::string(w.label) + ", " + (hard ? "a hard" : "a symbolic") + " link at " + name);
        ASSERT_TRUE(remove_tree(dir) && remove_tree(victim));
        mkdir(dir.c_str(), 0755);
        // A link at game.ini is what the game reads its settings from.
        const std::string victim_bytes = name == "game.ini" ? before : "the player's other file\n";
        write_file(victim, victim_bytes);
        if (name != "game.ini") write_file(ini(), before);
        const std::string at = dir + "/" + name;
        ASSERT_EQ((hard ? link : symlink)(victim.c_str(), at.c_str()), 0);
        struct stat st, own;
        ASSERT_EQ(stat(victim.c_str(), &st), 0);
        host_ini_clear();
        host_ini_read();
        testing::internal::CaptureStderr();
        w.save();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(read_file(victim), victim_bytes);
        ASSERT_EQ(lstat(ini().c_str(), &own), 0);
        EXPECT_TRUE(S_ISREG(own.st_mode));
        EXPECT_EQ(own.st_nlink, 1u);
        EXPECT_NE(own.st_ino, st.st_ino);
        EXPECT_EQ(read_file(ini()), w.after);
        std::vector<std::string> left = {"game.ini"};
        if (name != "game.ini") left.push_back(name);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(list(dir), left);
      }
  EXPECT_TRUE(remove_tree(outside));
}

// ---- VIDEO options ---------------------------------------------------------------------------

TEST_F(GameIni, TextureFilterValues) {
  struct {
    const char* value;
    uint32_t sprite, poly;
    const char* source;
    bool rejected;
  } rows[] = {
      {"poly=bilinear", 0, 2, "game.ini", false},
      {"sprite=scale4x,poly=scale2x", 4, 3, "game.ini", false},
      {" poly = nearest , sprite = bilinear ", 2, 1, "game.ini", false},
      {"sprite=nearest,sprite=scale2x", 3, 0, "game.ini", false},
      {"sprite=linear", 0, 0, "default", true},
      {"sprite=nearest,poly", 0, 0, "default", true},
      {"sprite=nearest,", 0, 0, "default", true},
      {"model=nearest", 0, 0, "default", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    load(std::string("texture_filter=") + r.value + "\n");
    host_video_options o{};
    testing::internal::CaptureStderr();
    host_video_settings_load(&o);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.sprite_filter, r.sprite);
    EXPECT_EQ(o.poly_filter, r.poly);
    EXPECT_STREQ(o.filter_source, r.source);
    std::string trimmed = host_ini_get("texture_filter");
    EXPECT_EQ(err, r.rejected ? "[host] game.ini texture_filter=" + trimmed +
                                    " ignored (sprite=MODE,poly=MODE: native, nearest, bilinear, scale2x or scale4x)\n"
                              : "");
  }
  // The environment wins over game.ini.
  load("texture_filter=poly=bilinear\n");
  setenv("VEXA_GS_TEXFILTER", "sprite=nearest", 1);
  host_video_options o{};
  host_video_settings_load(&o);
  unsetenv("VEXA_GS_TEXFILTER");
  EXPECT_EQ(o.sprite_filter, 1u);
  EXPECT_EQ(o.poly_filter, 0u);
  EXPECT_STREQ(o.filter_source, "VEXA_GS_TEXFILTER");
}

TEST_F(GameIni, RenderScaleTakesTheFirstPlaceWithAValue) {
  struct {
    const char* option;
    const char* env;
    const char* ini;
    uint32_t scale;
    const char* source;
    const char* message;
  } rows[] = {
      {nullptr, nullptr, nullptr, 1, "default", ""},
      {nullptr, nullptr, "fit", 6, "game.ini", ""},
      {nullptr, nullptr, "", 1, "default", ""},
      {nullptr, "3", "fit", 3, "PORT_RENDER_SCALE", ""},
      {"auto", "3", "fit", 1, "--render-scale", ""},
      {nullptr, "", "5", 5, "game.ini", ""},
      // A bad value is reported and game.ini is not consulted.
      {nullptr, "7", "fit", 1, "default", "[host] PORT_RENDER_SCALE render_scale=7 ignored (auto, 1 to 5 or fit)\n"},
      {nullptr, nullptr, "12", 1, "default", "[host] game.ini render_scale=12 ignored (auto, 1 to 5 or fit)\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.option ? r.option : "-") << " " << (r.env ? r.env : "-") << " "
                                    << (r.ini ? r.ini : "-"));
    load(r.ini ? std::string("render_scale=") + r.ini + "\n" : "");
    host_set_render_scale_option(r.option);
    if (r.env) setenv("PORT_RENDER_SCALE", r.env, 1); else unsetenv("PORT_RENDER_SCALE");
    host_video_options o{};
    testing::internal::CaptureStderr();
    host_video_settings_load(&o);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), r.message);
    EXPECT_EQ(o.render_scale, r.scale);
    EXPECT_STREQ(o.render_scale_source, r.source);
    EXPECT_TRUE(o.loaded);
  }
  unsetenv("PORT_RENDER_SCALE");
  host_set_render_scale_option(nullptr);
}

TEST_F(GameIni, WidescreenValues) {
  struct {
    const char* env;
    const char* ini;
    uint32_t on;
    const char* message;
  } rows[] = {
      {nullptr, "on", 1, ""},      {nullptr, "1", 1, ""},  {nullptr, "off", 0, ""}, {nullptr, "", 0, ""},
      {"0", "on", 0, ""},          {"", "on", 1, ""},      {"on", nullptr, 1, ""},
      {nullptr, "yes", 0, "[host] game.ini widescreen=yes ignored (on or off)\n"},
      {"wide", "on", 0, "[host] PORT_WIDESCREEN widescreen=wide ignored (on or off)\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.env ? r.env : "-") << " " << (r.ini ? r.ini : "-"));
    load(r.ini ? std::string("widescreen=") + r.ini + "\n" : "");
    if (r.env) setenv("PORT_WIDESCREEN", r.env, 1); else unsetenv("PORT_WIDESCREEN");
    host_video_options o{};
    testing::internal::CaptureStderr();
    host_video_settings_load(&o);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), r.message);
    EXPECT_EQ(o.widescreen, r.on);
  }
  unsetenv("PORT_WIDESCREEN");
}

TEST_F(GameIni, VideoSettingsSave) {
  host_video_options o{6, 4, 2, 0, "Options", "Options", true};
  // Widescreen off and no widescreen key: no widescreen line is added.
  load("# Vexa Clash game settings\nwindow=960x720\n");
  testing::internal::CaptureStderr();
  host_video_settings_save(&o);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[host] saved render_scale=fit texture_filter=sprite=scale4x,poly=bilinear widescreen=off\n");
  EXPECT_EQ(read_file(ini()),
            "# Vexa Clash game settings\nwindow=960x720\nrender_scale=fit\ntexture_filter=sprite=scale4x,poly=bilinear\n");
  // Saving the same options again writes nothing.
  testing::internal::CaptureStderr();
  host_video_settings_save(&o);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // "1" reads as on when loading but not when comparing: the save rewrites it as "on".
  load("widescreen=1\nrender_scale=2\ntexture_filter=sprite=native,poly=native\n");
  host_video_options wide{2, 0, 0, 1, "Options", "Options", true};
  testing::internal::CaptureStderr();
  host_video_settings_save(&wide);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[host] saved render_scale=2 texture_filter=sprite=native,poly=native widescreen=on\n");
  EXPECT_EQ(read_file(ini()), "widescreen=on\nrender_scale=2\ntexture_filter=sprite=native,poly=native\n");
  // Turned off with a widescreen key present: the key says off.
  wide.widescreen = 0;
  host_video_settings_save(&wide);
  EXPECT_STREQ(host_ini_get("widescreen"), "off");
  // Not a player run: nothing is written.
  host_set_player_run(false);
  o.render_scale = 3;
  testing::internal::CaptureStderr();
  host_video_settings_save(&o);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[host] VIDEO settings not saved (not a player run)\n");
  EXPECT_STREQ(host_ini_get("render_scale"), "2");
}

TEST_F(GameIni, WindowSettingsSavedOnlyWhenKnownAndChanged) {
  load("window=960x720\nfullscreen=off\n");
  host_window_state_note(false, 0, 0, false);
  host_window_settings_save();  // no window: nothing
  host_window_state_note(true, 960, 720, false);
  testing::internal::CaptureStderr();
  host_window_settings_save();  // unchanged: nothing
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_file(ini()), "window=960x720\nfullscreen=off\n");
  host_window_state_note(true, 1280, 960, true);
  testing::internal::CaptureStderr();
  host_window_settings_save();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[host] saved window=1280x960 fullscreen=on\n");
  EXPECT_EQ(read_file(ini()), "window=1280x960\nfullscreen=on\n");
  host_window_state_note(false, 0, 0, false);
}

}  // namespace
