// Report folders: report.txt line by line, the files of player runs (and the copies left out of
// them, said), once per process, the numbered folder of a second report in the same second,
// reports off, and the time formatting that a signal handler uses. Each report is written in a
// child process (a death test), since a process writes only one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports_frame.h"
#include "host/input/input.h"
#include "host/input/pad_script.h"
#include "host/plain_file.h"
#include "host/report.h"
#include "host/report_text.h"
#include "host/run_kind.h"
#include "host/watchdog.h"
#include "tests/host/report/files.h"

extern char** environ;

namespace {

using namespace report_test;




// The PORT_ lines of report.txt as this process's environment gives them.
std::string port_lines() {
  std::string s;
  for (char** e = environ; *e; e++)
    if (strncmp(*e, "PORT_", 5) == 0) s += std::string("  ") + *e + "\n";
  return s;
}

class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_folder("vexa-report");
    saves = dir + "/saves dir";
    setenv("PORT_SAVE_DIR", saves.c_str(), 1);
    setenv("PORT_STALL_SECONDS", "0", 1);
    unsetenv("PORT_NO_REPORTS");
  }
  void TearDown() override {
    unsetenv("PORT_SAVE_DIR");
    unsetenv("PORT_STALL_SECONDS");
    unsetenv("PORT_NO_REPORTS");
    if (!remove_tree(dir)) ADD_FAILURE() << "cleanup";
  }
  std::vector<std::string> reports() const { return list(saves + "/reports"); }
  std::string dir, saves;
};

TEST_F(Report, ReportTextLinesInOrderAndOnePerProcess) {
  setenv("PORT_ZZ_EXTRA", "a b=c", 1);
  // Longer than the writer's buffer.
  setenv("PORT_ZZ_LONG", std::string(10000, 'q').c_str(), 1);
  time_t before = time(nullptr);
  EXPECT_EXIT(
      {
        host_frame_heartbeat(41);
        host_frame_heartbeat(42);
        // The message may quote a pack's text: it stays one line, shown as the lines show it.
        const char* first = host_write_report("trap", "Integer divide by zero\n[host] forged\x1b[2J\xe2\x80\xae");
        const char* again = host_write_report("crash", "later");
        _exit(*first && strcmp(first, again) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "\\[host\\] trap report written to .*/saves dir/reports/[0-9]{8}-[0-9]{6}-trap\n");
  time_t after = time(nullptr);
  std::string lines = port_lines();
  unsetenv("PORT_ZZ_EXTRA");
  unsetenv("PORT_ZZ_LONG");

  std::vector<std::string> folders = reports();
  ASSERT_EQ(folders.size(), 1u);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(folders[0], m, std::regex("(\\d{4})(\\d\\d)(\\d\\d)-(\\d\\d)(\\d\\d)(\\d\\d)-trap")));
  std::string when = m[1].str() + "-" + m[2].str() + "-" + m[3].str() + " " + m[4].str() + ":" + m[5].str() + ":" +
                     m[6].str();
  char lo[32], hi[32];
  strftime(lo, sizeof lo, "%Y-%m-%d %H:%M:%S", localtime(&before));
  strftime(hi, sizeof hi, "%Y-%m-%d %H:%M:%S", localtime(&after));
  EXPECT_GE(when, std::string(lo));
  EXPECT_LE(when, std::string(hi));

  std::string folder = saves + "/reports/" + folders[0];
  EXPECT_EQ(read_file(folder + "/report.txt"), "Vexa Clash native report\n"
                                               "kind: trap\n"
                                               "message: Integer divide by zero\\x0a[host] forged\\x1b[2J\\u{202e}\n"
                                               "frame: 42\n"
                                               "build: " + std::string(host_build_revision) + "\n"
                                               "translator: wasm2c\n"
                                               "time: " + when + "\n"
                                               "player: no (harness run)\n"
                                               "packs enabled: none\n"
                                               "settings:\n" + lines);
  EXPECT_TRUE(lines.find("  PORT_ZZ_EXTRA=a b=c\n") != std::string::npos);
  EXPECT_TRUE(std::regex_match(std::string(host_build_revision), std::regex("[0-9a-f]{7}|unknown")));
  // A harness run has neither game.ini, saves, pad files nor a picture.
  for (const char* name : {"game.ini", "saves", "pad.txt", "last_frame.png"}) EXPECT_FALSE(exists(folder + "/" + name)) << name;
}

const char* thread_paths[8];

void* report_from_thread(void* index) {
  static const char* const kinds[] = {"trap", "crash", "freeze", "abort"};
  intptr_t i = reinterpret_cast<intptr_t>(index);
  thread_paths[i] = host_write_report(kinds[i % 4], "concurrent");
  return nullptr;
}

[[noreturn]] void concurrent_reports() {
  pthread_t threads[8];
  for (intptr_t i = 0; i < 8; i++) pthread_create(&threads[i], nullptr, report_from_thread, reinterpret_cast<void*>(i));
  for (pthread_t t : threads) pthread_join(t, nullptr);
  for (const char* p : thread_paths)
    if (!*p || strcmp(p, thread_paths[0]) != 0) _exit(1);
  _exit(0);
}

TEST_F(Report, ConcurrentCallersShareTheFirstReport) {
  EXPECT_EXIT(concurrent_reports(), ::testing::ExitedWithCode(0), "");
  std::vector<std::string> folders = reports();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_NE(read_file(saves + "/reports/" + folders[0] + "/report.txt").find("\nmessage: concurrent\n"), std::string::npos);
}

// Hooks standing in for the pad recording and the picture writer.
void test_put(int folder, const char* name, const std::string& bytes) {
  int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
}
void test_pad_recording(int folder, bool) { test_put(folder, "pad.txt", "1:10:5"); }
void test_png_writer(int folder, const char*) {
  test_put(folder, "last_frame.png", "png");
  close(folder);
  host_report_picture_done();
}
void test_png_never(int, const char*) {}

[[noreturn]] void player_run_report(const std::string& settings) {
  host_set_player_run(true);
  host_set_settings_folder(settings.c_str());
  static uint8_t a[] = {0, 1, 2, 255}, b[] = {'{', '}'};
  host_save_snapshot.entries[0] = {"slot1.sav", a, sizeof a};
  host_save_snapshot.entries[1] = {"plugins.json", b, sizeof b};
  host_save_snapshot.count = 2;
  host_report_extras.pad_recording = test_pad_recording;
  host_report_extras.png_writer = test_png_writer;
  _exit(*host_write_report("abort", "guest called abort()") ? 0 : 1);
}

TEST_F(Report, PlayerRunCopiesGameIniSavesAndTheAddedFiles) {
  std::string settings = dir + "/settings";
  mkdir(settings.c_str(), 0755);
  std::string ini = "# Vexa Clash game settings\nwindow=960x720\n" + std::string(20000, 'x') + "\n";
  std::ofstream(settings + "/game.ini", std::ios::binary) << ini;
  EXPECT_EXIT(player_run_report(settings), ::testing::ExitedWithCode(0), "abort report written");
  std::vector<std::string> folders = reports();
  ASSERT_EQ(folders.size(), 1u);
  std::string folder = saves + "/reports/" + folders[0];
  std::string text = read_file(folder + "/report.txt");
  EXPECT_NE(text.find("\nframe: none (before the first frame)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nplayer: yes\n"), std::string::npos) << text;
  EXPECT_EQ(read_file(folder + "/game.ini"), ini);
  EXPECT_EQ(read_file(folder + "/saves/slot1.sav"), std::string("\0\1\2\xff", 4));
  EXPECT_EQ(read_file(folder + "/saves/plugins.json"), "{}");
  EXPECT_EQ(read_file(folder + "/pad.txt"), "1:10:5");
  EXPECT_EQ(read_file(folder + "/last_frame.png"), "png");
}

TEST_F(Report, PictureThatNeverArrivesIsGivenUpAfterFiveSeconds) {
  EXPECT_EXIT(
      {
        host_set_player_run(true);
        host_report_extras.png_writer = test_png_never;
        _exit(*host_write_report("trap", "x") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "\\[host\\] no last frame: the readback did not finish\n\\[host\\] trap report written to ");
}

TEST_F(Report, NoReportsSwitch) {
  struct {
    const char* value;
    bool written;
  } rows[] = {{"1", false}, {"yes", false}, {"0", true}, {"", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    ASSERT_TRUE(remove_tree(saves));
    setenv("PORT_NO_REPORTS", r.value, 1);
    EXPECT_EXIT(
        {
          const char* first = host_write_report("trap", "x");
          // Nothing is attempted later either.
          const char* later = host_write_report("crash", "y");
          _exit((*first ? 1 : 0) + (*later ? 2 : 0));
        },
        ::testing::ExitedWithCode(r.written ? 3 : 0), "");
    EXPECT_EQ(exists(saves + "/reports"), r.written);
    EXPECT_EQ(exists(saves), r.written);
  }
}

TEST_F(Report, SecondReportInTheSameSecondGetsANumberedFolder) {
  // Folders of this kind for the next few seconds already exist, as left by other runs.
  mkdir(saves.c_str(), 0755);
  mkdir((saves + "/reports").c_str(), 0755);
  time_t now = time(nullptr);
  std::vector<std::string> taken;
  for (int i = 0; i < 4; i++) {
    char folder_time[16], text_time[20];
    host_report_format_time(now + i, false, folder_time, text_time);
    taken.push_back(std::string(folder_time));
    std::string stem = saves + "/reports/" + folder_time;
    mkdir((stem + "-freeze").c_str(), 0755);
    mkdir((stem + ".02-freeze").c_str(), 0755);
  }
  EXPECT_EXIT(_exit(*host_write_report("freeze", "no frame for 1 s") ? 0 : 1), ::testing::ExitedWithCode(0),
              "freeze report written to .*/reports/[0-9]{8}-[0-9]{6}\\.03-freeze\n");
  int numbered = 0;
  for (const std::string& name : reports()) {
    std::string path = saves + "/reports/" + name;
    if (std::regex_match(name, std::regex("\\d{8}-\\d{6}\\.03-freeze"))) {
      numbered++;
      EXPECT_NE(read_file(path + "/report.txt").find("kind: freeze\n"), std::string::npos);
      // It sorts after the folders of its second and keeps its kind after the last "-".
      EXPECT_GT(name, name.substr(0, 15) + "-freeze");
      EXPECT_GT(name, name.substr(0, 15) + ".02-freeze");
    } else {
      EXPECT_TRUE(list(path).empty()) << name << " was written into";
    }
  }
  EXPECT_EQ(numbered, 1);
}

// The trap folders of the next minute in reports all taken, as other runs leave them (a minute, so
// that a busy machine's report still falls in one): the plain one and .02 to .98 made, .99 (the
// last a report tries) by last.
void take_every_trap_folder(const std::string& reports, const std::function<void(const std::string&)>& last) {
  time_t now = time(nullptr);
  for (int i = 0; i < 60; i++) {
    char folder_time[16], text_time[20];
    host_report_format_time(now + i, false, folder_time, text_time);
    std::string stem = reports + "/" + folder_time;
    mkdir((stem + "-trap").c_str(), 0755);
    for (int n = 2; n <= 98; n++) {
      char suffix[8];
      snprintf(suffix, sizeof suffix, ".%02d", n);
      mkdir((stem + suffix + "-trap").c_str(), 0755);
    }
    last(stem + ".99-trap");
  }
}

TEST_F(Report, EveryNumberedFolderTakenLeavesTheOthersReportsAlone) {
  mkdir(saves.c_str(), 0755);
  mkdir((saves + "/reports").c_str(), 0755);
  std::vector<std::string> last;
  take_every_trap_folder(saves + "/reports", [&last](const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    last.push_back(folder + "/report.txt");
    std::ofstream(last.back()) << "another run\n";
  });
  EXPECT_EXIT(_exit(*host_write_report("trap", "x") ? 1 : 0), ::testing::ExitedWithCode(0),
              "^\\[host\\] cannot write report .*/reports/[0-9]{8}-[0-9]{6}\\.99-trap/report\\.txt: File exists\n$");
  for (const std::string& path : last) EXPECT_EQ(read_file(path), "another run\n") << path;
}

TEST_F(Report, UnwritableFolderGivesAnEmptyPathAndAMessage) {
  // The saves folder is a file: no folder under it can be made.
  std::ofstream(saves) << "file";
  EXPECT_EXIT(
      {
        const char* first = host_write_report("trap", "x");
        const char* later = host_write_report("crash", "y");
        _exit(*first || *later ? 1 : 0);
      },
      ::testing::ExitedWithCode(0),
      "^\\[host\\] cannot write report .*/saves dir/reports/[0-9]{8}-[0-9]{6}-trap/report\\.txt: Not a directory\n$");
}

// A link standing where reports or the report's own folder would be is not written through: the
// line says which link, and the folder it leads to stays empty.
TEST_F(Report, ALinkInTheFoldersPlaceIsNotWrittenThrough) {
  struct row {
    const char* label;
    bool own_folder;  // the link stands at the last numbered folder of each second, not at reports
    const char* line;
  };
  const row rows[] = {
      {"reports", false,
       "^\\[host\\] cannot write report .*/saves dir/reports/[0-9]{8}-[0-9]{6}-trap/report\\.txt: "
       ".*/saves dir/reports is a link, which a report is not written through\n$"},
      {"the report's folder", true,
       "^\\[host\\] cannot write report .*/reports/[0-9]{8}-[0-9]{6}\\.99-trap/report\\.txt: "
       ".*/saves dir/reports/[0-9]{8}-[0-9]{6}\\.99-trap is a link, which a report is not written through\n$"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    ASSERT_TRUE(remove_tree(saves));
    const std::string elsewhere = dir + "/elsewhere";
    ASSERT_TRUE(remove_tree(elsewhere));
    mkdir(elsewhere.c_str(), 0755);
    mkdir(saves.c_str(), 0755);
    if (r.own_folder) {
      mkdir((saves + "/reports").c_str(), 0755);
      take_every_trap_folder(saves + "/reports", [&elsewhere](const std::string& folder) {
        ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
      });
    } else {
      ASSERT_EQ(symlink(elsewhere.c_str(), (saves + "/reports").c_str()), 0);
    }
    EXPECT_EXIT(_exit(*host_write_report("trap", "x") ? 1 : 0), ::testing::ExitedWithCode(0), r.line);
    EXPECT_TRUE(list(elsewhere).empty());
  }
}

// A frame's pad 1 buttons and its left stick's x.
using pad_samples = std::vector<std::pair<uint32_t, uint8_t>>;

// Sample i as the pad import hands it over: both pads' buttons and their sticks.
void sample_at(const pad_samples& samples, size_t i, uint32_t buttons[2], uint8_t sticks[8]) {
  buttons[0] = samples[i].first;
  buttons[1] = 0;
  memset(sticks, 0x80, 8);
  sticks[0] = samples[i].second;
}

// What the real recording writer gives for the samples, as pad.txt (sticks false) or sticks.txt.
std::string recorded(const pad_samples& samples, bool sticks) {
  host_pad_recording_lists r;
  for (size_t i = 0; i < samples.size(); i++) {
    uint32_t buttons[2];
    uint8_t sticks[8];
    sample_at(samples, i, buttons, sticks);
    host_recording_add(&r, static_cast<uint32_t>(i + 1), buttons, sticks);
  }
  FILE* f = tmpfile();
  if (sticks)
    host_recording_write_sticks(r, fileno(f));
  else
    host_recording_write_script(r, fileno(f));
  std::string out(static_cast<size_t>(lseek(fileno(f), 0, SEEK_END)), 0);
  out.resize(static_cast<size_t>(pread(fileno(f), out.data(), out.size(), 0)));
  fclose(f);
  host_recording_free(&r);
  return out;
}

// A player run's report with the real pad recording and picture writer: a 2 x 2 frame presented at
// the end of module memory, and the samples recorded as the pad import records them.
[[noreturn]] void player_report_with(const std::string& settings, const pad_samples& samples) {
  alarm(300);  // a hang guard only
  host_instantiate_module();
  host_set_player_run(true);
  host_set_settings_folder(settings.c_str());
  const uint32_t at = static_cast<uint32_t>(host_guest_size() - 16);
  memset(host_guest_base() + at, 0x5A, 16);
  host_present(at, 2, 2);
  host_pad_start();
  for (size_t i = 0; i < samples.size(); i++) {
    uint32_t buttons[2];
    uint8_t sticks[8];
    sample_at(samples, i, buttons, sticks);
    host_pad_record_sample(static_cast<uint32_t>(i + 1), buttons, sticks);
  }
  _exit(*host_write_report("trap", "x") ? 0 : 1);
}

// A player run's report into a folder another left with a link, symbolic or hard, at the name of
// each file the report writes beside report.txt: every file the link leads to keeps its bytes and
// its inode, and the report's file is one of its own holding what was written.
TEST_F(Report, LinksAtTheReportsFilesLeadNowhere) {
  const pad_samples samples = {{0x10, 0x80}, {0x10, 0xF0}, {0x4000, 0xF0}, {0, 0x20}};
  const std::string settings = dir + "/settings", ini = "# Vexa Clash game settings\nwindow=1280x960\n";
  mkdir(settings.c_str(), 0755);
  write_file(settings + "/game.ini", ini);
  const std::string expected_pad = recorded(samples, false), expected_sticks = recorded(samples, true);
  ASSERT_FALSE(expected_pad.empty());
  ASSERT_FALSE(expected_sticks.empty());
  const char* const names[] = {"pad.txt", "sticks.txt", "last_frame.png", "game.ini"};
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard links" : "symbolic links");
    ASSERT_TRUE(remove_tree(saves));
    const std::string elsewhere = dir + "/elsewhere";
    ASSERT_TRUE(remove_tree(elsewhere));
    mkdir(elsewhere.c_str(), 0755);
    mkdir(saves.c_str(), 0755);
    mkdir((saves + "/reports").c_str(), 0755);
    std::vector<ino_t> inodes;
    for (const char* name : names) {
      write_file(elsewhere + "/" + name, std::string("the player's own ") + name + "\n");
      struct stat st;
      ASSERT_EQ(stat((elsewhere + "/" + name).c_str(), &st), 0);
      inodes.push_back(st.st_ino);
    }
    // The report lands in the last numbered folder of its second, which holds the links.
    std::vector<std::string> planted;
    take_every_trap_folder(saves + "/reports", [&](const std::string& folder) {
      mkdir(folder.c_str(), 0755);
      for (const char* name : names) {
        const std::string to = elsewhere + "/" + name, at = folder + "/" + name;
        ASSERT_EQ((hard ? link : symlink)(to.c_str(), at.c_str()), 0) << at;
      }
      planted.push_back(folder);
    });
    EXPECT_EXIT(player_report_with(settings, samples), ::testing::ExitedWithCode(0),
                "trap report written to .*\\.99-trap\n");
    for (size_t i = 0; i < std::size(names); i++) {
      const std::string outside = elsewhere + "/" + names[i];
      EXPECT_EQ(read_file(outside), std::string("the player's own ") + names[i] + "\n") << names[i];
      struct stat st;
      ASSERT_EQ(stat(outside.c_str(), &st), 0);
      EXPECT_EQ(st.st_ino, inodes[i]) << names[i];
    }
    int written = 0;
    for (const std::string& folder : planted) {
      if (!exists(folder + "/report.txt")) continue;
      written++;
      for (size_t i = 0; i < std::size(names); i++) {
        struct stat st;
        ASSERT_EQ(lstat((folder + "/" + names[i]).c_str(), &st), 0) << names[i];
        EXPECT_TRUE(S_ISREG(st.st_mode)) << names[i];
        EXPECT_NE(st.st_ino, inodes[i]) << names[i];
        EXPECT_EQ(st.st_nlink, 1u) << names[i];
      }
      EXPECT_EQ(read_file(folder + "/pad.txt"), expected_pad);
      EXPECT_EQ(read_file(folder + "/sticks.txt"), expected_sticks);
      EXPECT_EQ(read_file(folder + "/last_frame.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
      EXPECT_EQ(read_file(folder + "/game.ini"), ini);
    }
    EXPECT_EQ(written, 1);
  }
}

TEST(ReportTime, SignalSafeConversionAgreesWithLocaltime) {
  const char* old_tz = getenv("TZ");
  std::string saved = old_tz ? old_tz : "";
  for (const char* tz : {"UTC0", "XYZ-5:30", "ABC+9", "NPT-5:45"}) {
    SCOPED_TRACE(tz);
    setenv("TZ", tz, 1);
    host_report_prepare();
    for (int64_t t = -2000000000; t < 4200000000; t += 7654321) {
      char f1[16], s1[20], f2[16], s2[20];
      host_report_format_time(t, false, f1, s1);
      host_report_format_time(t, true, f2, s2);
      time_t tt = static_cast<time_t>(t);
      char want_f[32], want_s[32];
      strftime(want_f, sizeof want_f, "%Y%m%d-%H%M%S", localtime(&tt));
      strftime(want_s, sizeof want_s, "%Y-%m-%d %H:%M:%S", localtime(&tt));
      ASSERT_STREQ(f1, want_f) << t;
      ASSERT_STREQ(s1, want_s) << t;
      ASSERT_STREQ(f2, want_f) << t;
      ASSERT_STREQ(s2, want_s) << t;
    }
  }
  setenv("TZ", "XYZ-5:30", 1);
  host_report_prepare();
  char f[16], s[20];
  host_report_format_time(951827696, true, f, s);  // 2000-02-29 12:34:56 UTC
  EXPECT_STREQ(f, "20000229-180456");
  EXPECT_STREQ(s, "2000-02-29 18:04:56");
  if (old_tz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace

namespace {

// A player run's crash report, from the signal-handler path, whose game.ini or standard error's
// log is no plain file by the time the report copies it: the copy is left out and said, in
// report.txt and on standard error in the boot's words, and the report is written all the same.
// A copy that waited on the FIFO would hold the child until the test's time limit.
TEST_F(Report, CopiesOfWhatIsNoPlainFileAreSaidAndNeverWaitedOn) {
  const std::string settings = dir + "/settings", ini = settings + "/game.ini", log = dir + "/game.log";
  struct row {
    const char* label;
    std::function<void()> plant;  // before the child starts
    bool log_gone;                // standard error's file is replaced by a FIFO at the name its link gives
    const char* missing;          // the copy left out
    std::string said;             // the end of report.txt
    std::string line;             // a line on standard error, or empty
  };
  const row rows[] = {
      {"a FIFO at game.ini", [&] { ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0); }, false, "game.ini",
       "game.ini: not copied (it is no plain file)\n",
       "[host] file access refused: open for reading " + ini + " (it is no plain file)\n"},
      {"a folder at game.ini", [&] { ASSERT_EQ(mkdir(ini.c_str(), 0755), 0); }, false, "game.ini",
       "game.ini: not copied (it is a folder)\n", ""},
      // Once its file is removed, the descriptor's link names it "PATH (deleted)", where anyone may
      // put something else.
      {"a FIFO where the log was", [&] { write_file(ini, "window=960x720\n"); }, true, "game.log.tail",
       "game.log.tail: not copied (it is no plain file)\n",
       "[host] file access refused: open for reading " + log + " (deleted) (it is no plain file)\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    ASSERT_TRUE(remove_tree(saves));
    ASSERT_TRUE(remove_tree(settings));
    ASSERT_EQ(mkdir(settings.c_str(), 0755), 0);
    r.plant();
    std::string line_re;
    for (char c : r.line) line_re += std::string(strchr("[]().*+?^$\\|{}", c) ? "\\" : "") + c;
    EXPECT_EXIT(
        {
          prctl(PR_SET_PDEATHSIG, SIGKILL);  // a child that waits goes with the test when its time limit ends it
          host_set_player_run(true);
          host_set_settings_folder(settings.c_str());
          int kept = dup(2);
          if (r.log_gone) {
            int fd = open(log.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            dup2(fd, 2);
            unlink(log.c_str());
            mkfifo((log + " (deleted)").c_str(), 0644);
          }
          const char* folder = host_write_report_in_signal("crash", "host exception 0x0000000b at 0x0");
          // What went to the removed log, shown where the test reads it.
          for (off_t at = 0; r.log_gone;) {
            char buffer[4096];
            ssize_t n = pread(2, buffer, sizeof buffer, at);
            if (n <= 0) break;
            host_write_all(kept, buffer, static_cast<size_t>(n));
            at += n;
          }
          _exit(*folder ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), line_re + "\\[host\\] crash report written to ");
    std::vector<std::string> folders = reports();
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = saves + "/reports/" + folders[0], text = read_file(folder + "/report.txt");
    EXPECT_TRUE(text.size() > r.said.size() && text.compare(text.size() - r.said.size(), r.said.size(), r.said) == 0)
        << text;
    EXPECT_NE(text.find("\nplayer: yes\n"), std::string::npos) << text;
    EXPECT_FALSE(exists(folder + "/" + r.missing));
    if (r.log_gone) EXPECT_EQ(read_file(folder + "/game.ini"), "window=960x720\n");
    remove((log + " (deleted)").c_str());
  }
}

// The refusal line made in a fixed buffer, as the report makes it in a signal handler: a path too
// long for the buffer is cut, and the words that say why still end the line.
TEST(NotPlainLine, APathTooLongIsCutNeverTheWordsAfterIt) {
  const std::string words = " (it is no plain file)\n", head = "[host] file access refused: open for writing ";
  for (size_t size : {size_t(200), size_t(80), head.size() + words.size() + 1}) {
    SCOPED_TRACE(size);
    std::vector<char> out(size, '#');
    const std::string path = "/saves/" + std::string(300, 'p');
    size_t n = host_not_plain_line(out.data(), out.size(), path.c_str(), true);
    ASSERT_LT(n, size);
    EXPECT_EQ(out[n], 0);
    const std::string line(out.data(), n);
    EXPECT_EQ(line, head + path.substr(0, size - 1 - head.size() - words.size()) + words);
  }
  char fits[256];
  size_t n = host_not_plain_line(fits, sizeof fits, "/s/game.ini");
  EXPECT_EQ(std::string(fits, n), "[host] file access refused: open for reading /s/game.ini (it is no plain file)\n");
}

}  // namespace
