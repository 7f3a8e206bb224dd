/*
 * Checks how command line, environment, game.ini and working folder combine into a run's settings.
 * Two tests call the host's option helpers in-process; the others go through run_settings, which
 * forks a child, gives it a bare environment and a working folder, and calls host_settings_load
 * there. The child writes what it ended up with to a text file, one prefixed line per fact, and
 * the parent parses that into a settings_run for the assertions. Folders come from fresh_dir,
 * which empties them first, so a test has to create its input files after that call and before the
 * run.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/run_kind.h"
#include "host/settings.h"

// The loader's work shows up as environment variables, so the child walks the whole table instead
// of asking for known names; that way an unexpected variable is seen too.
extern char** environ;

namespace {

std::string synth(const char* name) { return std::string(VEXA_SYNTH_DISC_ROOT) + "/" + name; }

// A second call with the same name in one process wipes the folder of the first. run_settings
// relies on this for child_out, so no result of an earlier run can be read as the next one's.
std::string fresh_dir(const std::string& name) {
  // Tests run in parallel processes, from more than one build folder.
  std::string path = ::testing::TempDir() + "settings_" + std::to_string(getpid()) + "_" + name;
  // The path is put between single quotes for the shell, so a name must not contain a single quote
  // itself.
  std::string command = "rm -rf '" + path + "' && mkdir -p '" + path + "'";
  EXPECT_EQ(system(command.c_str()), 0);
  return path;
}

// ASSERT_NE returns from this helper only: the calling test is marked failed but carries on
// without the file.
void write_file(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

std::string read_file(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  // A file that cannot be opened gives this marker, so a test can tell an absent file from an
  // empty one, which gives an empty string.
  if (!f) return "<missing>";
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  fclose(f);
  return out;
}

// One settings step, run in a child process with exactly the given environment and folder.
struct settings_run {
  // Stays -1 until the child has been waited for. The fields below errors are filled only when
  // this is 0, so tests assert on the exit code before they look at them.
  int exit_code = -1;
  std::string errors;                       // standard error
  std::map<std::string, std::string> env;   // every variable afterwards
  std::vector<std::string> args;            // the module's arguments
  std::string folder;                       // the settings folder
  bool player = false;
  std::vector<std::string> snapshot;        // "name size" per entry
};

// The load changes the process's environment, arguments and host globals, and may exit on a bad
// option. The fork confines all of that to the child, so runs can follow each other in one test
// without seeing each other's settings.
settings_run run_settings(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& cwd) {
  std::string out = fresh_dir("child_out");
  pid_t pid = fork();
  if (pid == 0) {
    int err = open((out + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Done before the load so that its messages land in the file, where tests compare them; the
    // errors are thus available even when the child exits early.
    dup2(err, 2);
    clearenv();
    // putenv keeps the pointer it is given and does not copy, so each entry needs a string of its
    // own that outlives the loop.
    for (const std::string& kv : env) putenv(strdup(kv.c_str()));
    // 99 here and 98 below mark failures of the harness itself, apart from the 2 that the tests
    // expect for a bad command line.
    if (chdir(cwd.c_str()) != 0) _exit(99);
    std::vector<char*> argv;
    argv.push_back(strdup("vexa-game"));
    for (const std::string& a : args) argv.push_back(strdup(a.c_str()));
    // Mirrors what main receives: argv[argc] is null. The null is not counted in argc, hence the
    // minus one below.
    argv.push_back(nullptr);
    int argc = int(argv.size()) - 1;
    // argc goes by address because the load takes the options it knows out of the list; what is
    // left is what the module gets, and the loop below reports it.
    host_settings_load(&argc, argv.data());
    FILE* f = fopen((out + "/result").c_str(), "w");
    if (!f) _exit(98);
    fprintf(f, "player %d\nfolder %s\n", host_is_player_run() ? 1 : 0, host_settings_folder());
    for (int i = 1; i < argc; i++) fprintf(f, "arg %s\n", argv[i]);
    // Removing options has to keep the closing null in place. If it does not, this extra line
    // turns up in args and breaks the comparison there.
    if (argv[argc] != nullptr) fprintf(f, "arg <no null entry>\n");
    for (char** e = environ; *e; e++) fprintf(f, "env %s\n", *e);
    for (int i = 0; i < host_save_snapshot.count; i++)
      fprintf(f, "save %s %zu\n", host_save_snapshot.entries[i].name, host_save_snapshot.entries[i].size);
    // _exit does not flush stdio buffers, so without this close the result could be lost or cut
    // short.
    fclose(f);
    fflush(stderr);
    _exit(0);  // no exit handlers: the window-settings save is not under test here
  }
  int status = 0;
  waitpid(pid, &status, 0);
  settings_run r;
  // A child killed by a signal gets 128 plus the signal number, as shells report it: an abort,
  // signal 6, reads as 134 and cannot be taken for a normal 0 or 2.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.errors = read_file(out + "/stderr");
  std::string result = read_file(out + "/result");
  size_t at = 0;
  // Each line is one fact, so a value containing a newline would be cut at it. The end of the text
  // also ends a last line that has no newline.
  while (r.exit_code == 0 && at < result.size()) {
    size_t end = result.find('\n', at);
    if (end == std::string::npos) end = result.size();
    std::string line = result.substr(at, end - at);
    at = end + 1;
    if (line.rfind("player ", 0) == 0) r.player = line[7] == '1';
    if (line.rfind("folder ", 0) == 0) r.folder = line.substr(7);
    if (line.rfind("arg ", 0) == 0) r.args.push_back(line.substr(4));
    if (line.rfind("save ", 0) == 0) r.snapshot.push_back(line.substr(5));
    if (line.rfind("env ", 0) == 0) {
      // Splits at the first equals sign; later ones belong to the value. For "env HOME=/h" eq is
      // 8, so the name is the 4 characters from position 4 and the value is "/h".
      size_t eq = line.find('=');
      r.env[line.substr(4, eq - 4)] = line.substr(eq + 1);
    }
  }
  return r;
}

// The pointer leads into r's map and is valid only as long as r is. An unset variable gives a
// marker, so it differs from one set to the empty string.
const char* value_of(const settings_run& r, const char* name) {
  auto it = r.env.find(name);
  return it == r.env.end() ? "<unset>" : it->second.c_str();
}

}  // namespace

// The entries are picked by index, so reordering host_option breaks these expectations. Between
// them they cover a two-word list joined by "or" and a longer one with commas before it.
TEST(Settings, OptionWordsForMessages) {
  char words[128];
  host_option_words(host_option[0], words, sizeof words);
  EXPECT_STREQ(words, "on or off");
  host_option_words(host_option[6], words, sizeof words);
  EXPECT_STREQ(words, "both, keyboard, gamepad or split");
  host_option_words(host_option[1], words, sizeof words);
  EXPECT_STREQ(words, "4:3 or stretch");
}

// Both bounds are inclusive, and one step past either fails. The parse is lenient in front of a
// number (a space or a plus sign) but not behind it, and a number too long for an integer type is
// refused rather than wrapped into range.
TEST(Settings, WindowValues) {
  const struct { const char* value; bool valid; } rows[] = {
      {"320x240", true}, {"7680x4320", true}, {"960x720", true}, {" 960x720", true}, {"+960x+720", true},
      {"319x240", false}, {"320x239", false}, {"7681x4320", false}, {"7680x4321", false},
      {"320x240x", false}, {"960x720 ", false}, {"960X720", false}, {"960x", false}, {"x720", false},
      {"", false}, {"-960x720", false}, {"99999999999999999999x720", false}, {"960x720p", false},
  };
  for (const auto& r : rows) EXPECT_EQ(host_window_value_valid(r.value), r.valid) << "'" << r.value << "'";
}

TEST(Settings, HarnessRunTouchesNothing) {
  std::string home = fresh_dir("harness_home");
  settings_run r = run_settings({"-x", "capture"}, {"PORT_HEADLESS=1", "HOME=" + home}, home);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_FALSE(r.player);
  EXPECT_EQ(r.folder, "");
  // The two variables passed in are the only ones left, so the load added none of its own.
  EXPECT_EQ(r.env.size(), 2u);
  EXPECT_EQ(r.args, (std::vector<std::string>{"-x", "capture"}));
  EXPECT_EQ(read_file(home + "/.local/share/vexa/game.ini"), "<missing>");
}

// The per-user folder rule, first match wins.
TEST(Settings, SettingsFolderRule) {
  std::string base = fresh_dir("folders");
  std::string with_save = base + "/with_save", with_portable = base + "/with_portable", plain = base + "/plain",
              save_is_file = base + "/save_is_file";
  for (const std::string& d : {with_save, with_save + "/save", with_portable, plain, save_is_file})
    ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
  // An empty file is enough: its presence makes the copy portable, not its content.
  write_file(with_portable + "/portable.txt", "");
  // A plain file called save must not count as the save folder, so this case falls through to the
  // per-user path.
  write_file(save_is_file + "/save", "");
  const std::string disc = "PORT_DISC_DIR=";  // a chosen disc: selection is skipped
  // The rows follow the order of the rule, and each sets lower-ranking variables too, where there
  // are any, to show they lose. An empty variable counts as not set and passes the choice on. The
  // APPDATA row also shows backslashes turned into slashes.
  const struct {
    const char* label;
    std::string cwd;
    std::vector<std::string> env;
    std::string folder;
  } rows[] = {
      {"PORT_SAVE_DIR", with_save, {disc, "PORT_SAVE_DIR=/tmp/x", "HOME=/h"}, "/tmp/x"},
      {"empty PORT_SAVE_DIR, ./save", with_save, {disc, "PORT_SAVE_DIR=", "HOME=/h"}, "save"},
      {"portable.txt", with_portable, {disc, "HOME=/h"}, "save"},
      {"save is a file", save_is_file, {disc, "HOME=/h"}, "/h/.local/share/vexa"},
      {"APPDATA", plain, {disc, "APPDATA=C:\\Users\\p\\AppData\\Roaming", "XDG_DATA_HOME=/x", "HOME=/h"},
       "C:/Users/p/AppData/Roaming/vexa"},
      {"empty APPDATA, XDG_DATA_HOME", plain, {disc, "APPDATA=", "XDG_DATA_HOME=/x", "HOME=/h"}, "/x/vexa"},
      {"HOME", plain, {disc, "XDG_DATA_HOME=", "HOME=/h"}, "/h/.local/share/vexa"},
      {"no HOME", plain, {disc}, "./.local/share/vexa"},
  };
  for (const auto& r : rows) {
    settings_run run = run_settings({"--play"}, r.env, r.cwd);
    ASSERT_EQ(run.exit_code, 0) << r.label << ": " << run.errors;
    EXPECT_TRUE(run.player) << r.label;
    EXPECT_EQ(run.folder, r.folder) << r.label;
  }
}

TEST(Settings, PlayerRunMergesGameIni) {
  std::string dir = fresh_dir("merge");
  // One line per case: a valid value with spaces around the equals sign, a word the option does
  // not know, a size below the minimum, a duplicate key and an empty value.
  write_file(dir + "/game.ini",
             "# Vexa Clash game settings\n"
             "aspect = stretch\n"
             "vsync=maybe\n"
             "window=100x100\n"
             "scale=integer\n"
             "scale=fit\n"
             "filter=\n");
  settings_run r = run_settings({"--disc", "synth.iso", "--fullscreen", "on", "--hidpi", "off", "cap"},
                                {"PORT_SAVE_DIR=" + dir, "PORT_FULLSCREEN=0", "PORT_NO_DIALOG=1"},
                                VEXA_SYNTH_DISC_ROOT);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(r.player);
  // The disc was given as a bare file name; it is resolved against the working folder, here the
  // synthetic disc root, and handed on as a full path.
  EXPECT_STREQ(value_of(r, "PORT_DISC_IMAGE"), synth("synth.iso").c_str());
  // An existing variable wins over the command line; the command line still reaches game.ini.
  EXPECT_STREQ(value_of(r, "PORT_FULLSCREEN"), "0");
  EXPECT_STREQ(value_of(r, "PORT_HIDPI"), "0");
  EXPECT_STREQ(value_of(r, "PORT_ASPECT"), "stretch");
  EXPECT_STREQ(value_of(r, "PORT_SCALE"), "integer");  // the upper line counts
  // A refused or empty value leaves the variable unset instead of passing the bad text to the
  // module.
  EXPECT_STREQ(value_of(r, "PORT_VSYNC"), "<unset>");
  EXPECT_STREQ(value_of(r, "PORT_FILTER"), "<unset>");
  EXPECT_STREQ(value_of(r, "PORT_WINDOW_SIZE"), "<unset>");
  EXPECT_STREQ(value_of(r, "PORT_BOOT_PAST_TITLE"), "1");
  EXPECT_STREQ(value_of(r, "PORT_BOOT_FRAMES"), "4294967295");
  EXPECT_STREQ(value_of(r, "PORT_GPU"), "1");
  // Only the word that belongs to no option is left for the module.
  EXPECT_EQ(r.args, std::vector<std::string>{"cap"});
  EXPECT_NE(r.errors.find("[host] game.ini vsync=maybe ignored (on or off)\n"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("[host] game.ini window=100x100 ignored (WxH, 320x240 to 7680x4320)\n"), std::string::npos);
  EXPECT_NE(r.errors.find("[host] player: settings " + dir + "/game.ini, saves " + dir + ", disc " + synth("synth.iso") + "\n"),
            std::string::npos) << r.errors;
  std::string ini = read_file(dir + "/game.ini");
  EXPECT_NE(ini.find("\ndisc=" + synth("synth.iso") + "\n"), std::string::npos) << ini;
  // Written as on although the run itself used the environment's 0: the variable overrides this
  // run, while the option is what gets stored.
  EXPECT_NE(ini.find("\nfullscreen=on\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nhidpi=off\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\naspect = stretch\n"), std::string::npos) << "lines nobody changed stay as they were";
}

TEST(Settings, SaveOptionAndIniSaveChooseTheSavesFolder) {
  std::string dir = fresh_dir("saves_choice");
  write_file(dir + "/game.ini", "save=/from/ini\n");
  // PORT_SAVE_DIR is present but empty, which does not block the save= line from filling it.
  // XDG_DATA_HOME then puts the settings folder at dir/vexa.
  std::vector<std::string> env = {"PORT_SAVE_DIR=", "XDG_DATA_HOME=" + dir, "PORT_DISC_IMAGE="};
  ASSERT_EQ(mkdir((dir + "/vexa").c_str(), 0755), 0);
  write_file(dir + "/vexa/game.ini", "save=/from/ini\n");
  settings_run from_ini = run_settings({"--play"}, env, dir);
  ASSERT_EQ(from_ini.exit_code, 0) << from_ini.errors;
  EXPECT_STREQ(value_of(from_ini, "PORT_SAVE_DIR"), "/from/ini");
  settings_run from_option = run_settings({"--save", "rel\\saves"}, env, dir);
  ASSERT_EQ(from_option.exit_code, 0) << from_option.errors;
  // The option beats the save= line. Its backslash becomes a slash and the relative path is joined
  // to the working folder, so the stored line below means the same folder from wherever the next
  // run starts.
  EXPECT_EQ(std::string(value_of(from_option, "PORT_SAVE_DIR")), dir + "/rel/saves");
  EXPECT_NE(read_file(dir + "/vexa/game.ini").find("save=" + dir + "/rel/saves\n"), std::string::npos);
}

// --settings names the per-user folder outright: what the working folder holds (a save folder, a
// portable.txt, with a game.ini of their own) makes no portable copy of it, and a relative save= in
// its game.ini is taken against it. Without it a relative save= stays the working folder's.
TEST(Settings, SettingsOptionNamesTheFolderWhateverTheWorkingFolderHolds) {
  std::string base = fresh_dir("named");
  // user holds everything that would make it a portable copy, so using it as the working folder is
  // the hard case; other and vexa serve the absolute and the unnamed rows.
  std::string user = base + "/user", other = base + "/other";
  for (const std::string& d : {user, user + "/save", other, base + "/vexa"}) ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
  write_file(user + "/portable.txt", "");
  // Names a different disc than the other files do, so reading this file by mistake would show up
  // in PORT_DISC_IMAGE.
  const std::string portable_ini = "disc=/nowhere/else.iso\n";
  write_file(user + "/save/game.ini", portable_ini);
  write_file(user + "/game.ini", "disc=" + synth("synth.iso") + "\nsave=saves\n");
  write_file(other + "/game.ini", "disc=" + synth("synth.iso") + "\nsave=/kept/as/written\n");
  write_file(base + "/vexa/game.ini", "disc=" + synth("synth.iso") + "\nsave=saves\n");
  const std::vector<std::string> env = {"HOME=/h", "XDG_DATA_HOME=" + base};
  struct row {
    const char* label;
    std::vector<std::string> args, env;
    std::string cwd, folder, saves;
  };
  // In the PORT_SAVE_DIR row the two folders part: the variable still decides the saves, but
  // --settings takes over the choice of the settings folder that the variable would otherwise
  // make.
  const row rows[] = {
      {"inside the folder", {"--play", "--settings", user}, env, user, user, user + "/saves"},
      {"relative, from its parent", {"--settings", "user", "--play"}, env, base, user, user + "/saves"},
      {"an absolute save=", {"--play", "--settings", other}, env, user, other, "/kept/as/written"},
      {"with PORT_SAVE_DIR", {"--play", "--settings", user}, {"HOME=/h", "PORT_SAVE_DIR=/chosen"}, user, user, "/chosen"},
      {"not named", {"--play"}, env, base, base + "/vexa", "saves"},
  };
  for (const row& r : rows) {
    settings_run run = run_settings(r.args, r.env, r.cwd);
    ASSERT_EQ(run.exit_code, 0) << r.label << ": " << run.errors;
    EXPECT_EQ(run.folder, r.folder) << r.label;
    EXPECT_EQ(value_of(run, "PORT_SAVE_DIR"), r.saves) << r.label;
    EXPECT_EQ(value_of(run, "PORT_DISC_IMAGE"), synth("synth.iso")) << r.label;
    EXPECT_NE(run.errors.find("[host] player: settings " + r.folder + "/game.ini, saves " + r.saves + ", disc "),
              std::string::npos) << r.label << ": " << run.errors;
  }
  // The game.ini in the save folder must be left unwritten as well as unread.
  EXPECT_EQ(read_file(user + "/save/game.ini"), portable_ini);
}

// Files are taken by name, kind and size: plugins.json and names ending in .sav with something
// before the suffix. The 60-letter name is 64 characters with its suffix and is left out, the
// 59-letter one is 63 and fits. A folder with a matching name does not count.
TEST(Settings, SavesSnapshot) {
  std::string dir = fresh_dir("snapshot");
  write_file(dir + "/a.sav", "12345");
  write_file(dir + "/plugins.json", "[]");
  write_file(dir + "/.sav", "short name");
  write_file(dir + "/notes.txt", "not a save");
  write_file(dir + "/" + std::string(60, 'n') + ".sav", "name of 64");
  write_file(dir + "/" + std::string(59, 'n') + ".sav", "name of 63");
  ASSERT_EQ(mkdir((dir + "/dir.sav").c_str(), 0755), 0);
  // 17 MiB is over the limit and left out; the file below is exactly 16 MiB, 16777216 bytes, and
  // still taken.
  write_file(dir + "/big.sav", std::string(17 << 20, 'b'));
  write_file(dir + "/limit.sav", std::string(16 << 20, 'l'));
  std::vector<std::string> env = {"PORT_SAVE_DIR=" + dir, "PORT_DISC_DIR="};
  settings_run r = run_settings({"--play"}, env, dir);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // A folder listing has no fixed order, so the entries are sorted before the comparison.
  std::sort(r.snapshot.begin(), r.snapshot.end());
  EXPECT_EQ(r.snapshot, (std::vector<std::string>{"a.sav 5", "limit.sav 16777216", std::string(59, 'n') + ".sav 10",
                                                 "plugins.json 2"}));
  env.push_back("PORT_NO_REPORTS=1");
  EXPECT_TRUE(run_settings({"--play"}, env, dir).snapshot.empty());
  // Replaces the entry pushed above. A value of 0 means reports are on, so the same four files are
  // back.
  env.back() = "PORT_NO_REPORTS=0";
  EXPECT_EQ(run_settings({"--play"}, env, dir).snapshot.size(), 4u);
}

// Only the number is checked: which 64 of the 70 are kept depends on the order of the folder
// listing.
TEST(Settings, SnapshotStopsAtSixtyFour) {
  std::string dir = fresh_dir("snapshot70");
  for (int i = 0; i < 70; i++) write_file(dir + "/" + std::to_string(i) + ".sav", "x");
  settings_run r = run_settings({"--play"}, {"PORT_SAVE_DIR=" + dir, "PORT_DISC_DIR="}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.snapshot.size(), 64u);
}

TEST(Settings, CommandLineErrorsExitTwo) {
  std::string dir = fresh_dir("errors");
  // The messages are compared whole, so nothing else may be printed before the exit. In the fourth
  // row split is accepted for --input and the error comes from the next option. The last path is a
  // slash plus 1023 letters, 1024 bytes, one over the limit.
  const struct { std::vector<std::string> args; std::string message; } rows[] = {
      {{"--window"}, "[host] --window needs a value\n"},
      {{"--window", "320x240x"}, "[host] --window 320x240x: expected WxH, 320x240 to 7680x4320\n"},
      {{"--vsync", "split"}, "[host] --vsync split: expected on or off\n"},
      {{"--input", "split", "--scale", "1"}, "[host] --scale 1: expected fit or integer\n"},
      {{"--render-scale", "0"}, "[host] --render-scale: expected auto, 1 to 5 or fit\n"},
      {{"--render-scale", "55"}, "[host] --render-scale: expected auto, 1 to 5 or fit\n"},
      {{"--help2"}, "[host] unknown option --help2 (--help)\n"},
      {{"--"}, "[host] unknown option -- (--help)\n"},
      {{"--settings"}, "[host] --settings needs a value\n"},
      {{"--settings", "", "--play"}, "[host] --settings needs a folder\n"},
      {{"--settings", "/" + std::string(1023, 'd')},
       "[host] --settings /" + std::string(1023, 'd') + ": the folder's path is over 1023 bytes\n"},
  };
  for (const auto& r : rows) {
    settings_run run = run_settings(r.args, {"HOME=" + dir}, dir);
    EXPECT_EQ(run.exit_code, 2) << r.message;
    EXPECT_EQ(run.errors, r.message);
  }
  // Accepted forms of the same options.
  for (std::vector<std::string> ok : {std::vector<std::string>{"--render-scale", "fit"}, {"--render-scale", "5"},
                                      {"--render-scale", "auto"}, {"--input", "split"}, {"--window", "7680x4320"}}) {
    // The empty PORT_DISC_DIR keeps disc selection out of these runs, which, unlike the rows
    // above, get past the option parsing.
    settings_run run = run_settings(ok, {"HOME=" + dir, "PORT_DISC_DIR="}, dir);
    EXPECT_EQ(run.exit_code, 0) << ok[0] << " " << ok[1] << ": " << run.errors;
  }
}

TEST(Settings, GamepadMappingFileInTheSettingsFolder) {
  std::string dir = fresh_dir("gamepad_db");
  std::vector<std::string> env = {"PORT_SAVE_DIR=" + dir, "PORT_DISC_DIR="};
  // The temporary settings_run lives until the comparison is done, so the pointer into it is still
  // valid here.
  EXPECT_STREQ(value_of(run_settings({"--play"}, env, dir), "PORT_GAMEPAD_DB"), "<unset>");
  // Empty on purpose: the file's presence alone sets the variable.
  write_file(dir + "/gamecontrollerdb.txt", "");
  EXPECT_EQ(std::string(value_of(run_settings({"--play"}, env, dir), "PORT_GAMEPAD_DB")), dir + "/gamecontrollerdb.txt");
}

// The player's plugin folder reaches the module as PORT_PLUGIN_DIR unless that is already set
// (even empty); an empty VEXA_PLUGIN_DIR hands nothing. Harness and player runs alike.
TEST(Settings, PluginFolderHandedToTheModule) {
  std::string home = fresh_dir("plugin_home");
  struct row {
    std::vector<std::string> env;
    const char* expected;
  };
  const row rows[] = {
      {{"PORT_HEADLESS=1", "VEXA_PLUGIN_DIR=/packs"}, "/packs"},
      {{"PORT_HEADLESS=1", "VEXA_PLUGIN_DIR=/packs", "PORT_PLUGIN_DIR=/own"}, "/own"},
      {{"PORT_HEADLESS=1", "VEXA_PLUGIN_DIR=/packs", "PORT_PLUGIN_DIR="}, ""},
      {{"PORT_HEADLESS=1", "VEXA_PLUGIN_DIR="}, "<unset>"},
      {{"PORT_HEADLESS=1"}, "<unset>"},
  };
  for (const row& r : rows) {
    // A copy, so that r.env.back() in the failure message still names the row's own last variable
    // and not HOME.
    std::vector<std::string> env = r.env;
    env.push_back("HOME=" + home);
    settings_run run = run_settings({}, env, home);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_FALSE(run.player);
    // The third row expects an empty string and the last two "<unset>"; value_of keeps these
    // apart.
    EXPECT_STREQ(value_of(run, "PORT_PLUGIN_DIR"), r.expected) << r.env.back();
  }
  // A player run gets the folder too.
  settings_run run =
      run_settings({"--play"}, {"HOME=" + home, "VEXA_PLUGIN_DIR=/packs", "PORT_DISC_IMAGE=/disc.iso"}, home);
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_TRUE(run.player);
  EXPECT_STREQ(value_of(run, "PORT_PLUGIN_DIR"), "/packs");
}
