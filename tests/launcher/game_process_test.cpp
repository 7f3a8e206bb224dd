// Starting the game with play, what the watcher tells the page when it ends, and reveal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "launcher/child_process.h"
#include "launcher/disc_check.h"
#include "launcher/game_process.h"
#include "launcher/game_running.h"
#include "launcher/installed_plugins.h"
#include "launcher/settings_store.h"
#include "tests/launcher/child_fixture.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

using fixture::game_folder;
using fixture::wait_event;

// Every slow figure in a status reason, the game's or the launcher's after a kill, divides as it
// reads: its frames (the first to the last, or "at least" the last) over its seconds ("at least"
// too), rounded as its rate is printed, give that rate ("less than X": under X). The figures
// checked, or -1 with the first that does not divide, or that names no last frame.
int figures_divide(const std::string& reason) {
  static const std::regex figure(
      R"(((?:less than )?[0-9.]+) (?:frames a second with this pack on \(over|at its slowest) (?:at least )?)"
      R"(([0-9.]+) s[^;)]*?, (?:frames ([0-9]+)(?: to (?:at least )?([0-9]+))?|frame ([0-9]+)))");
  int checked = 0;
  for (std::sregex_iterator m(reason.begin(), reason.end(), figure), end; m != end; ++m, ++checked) {
    const std::string rate = (*m)[1];
    if (!(*m)[4].matched && !(*m)[5].matched) return -1;
    const double frames = (*m)[5].matched ? 1 : std::stod((*m)[4]) - std::stod((*m)[3]) + 1;
    const double read = frames / std::stod((*m)[2]);
    char text[32];
    const size_t dot = rate.find('.');
    snprintf(text, sizeof text, "%.*f", dot == std::string::npos ? 0 : static_cast<int>(rate.size() - dot - 1), read);
    if (rate.rfind("less than ", 0) == 0 ? !(read < std::stod(rate.substr(10))) : rate != text) return -1;
  }
  return checked;
}

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl - pos);
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    pos = nl == std::string::npos ? text.size() : nl + 1;
  }
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(LauncherPlay, ChildGetsItsArgumentFolderAndEnvironmentOnce) {
  game_folder g;
  fake_shell shell;
  setenv("PORT_WINDOW_SIZE", "640x480", 1);
  setenv("Port_Test", "kept", 1);
  setenv("STUB_SLEEP", "1", 1);
  // A descriptor the launcher holds open must not reach the game.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  setenv("STUB_CHECK_FD", std::to_string(fds[1]).c_str(), 1);

  ASSERT_EQ(play(shell), std::nullopt);
  EXPECT_TRUE(game_running);
  EXPECT_EQ(play(shell), "The game is already running.");
  std::optional<nlohmann::json> exit = wait_event(shell, "game-exit");
  close(fds[0]);
  close(fds[1]);
  unsetenv("PORT_WINDOW_SIZE");
  unsetenv("Port_Test");
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->dump(), R"({"code":0,"message":"","report":null})");
  EXPECT_FALSE(game_running);
  EXPECT_EQ(shell.window_ops, (std::vector<std::string>{"hide main", "show main", "focus main"}));

  std::string record = fixture::read(g.record);
  EXPECT_EQ(lines_starting(record, "argv: "), std::vector<std::string>{"[--play] [--settings] [" + g.user + "]"});
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(g.user.c_str(), real));
  EXPECT_EQ(lines_starting(record, "cwd: "), std::vector<std::string>{real});
  EXPECT_EQ(lines_starting(record, "fd: "), std::vector<std::string>{"closed"});
  std::vector<std::string> env = lines_starting(record, "env: ");
  EXPECT_TRUE(has(env, "PORT_SAVE_DIR=" + g.user));
  EXPECT_TRUE(has(env, "Port_Test=kept"));
  EXPECT_TRUE(has(env, "PORT_NO_DIALOG=1"));
  EXPECT_FALSE(std::any_of(env.begin(), env.end(), [](const std::string& e) { return e.rfind("PORT_WINDOW", 0) == 0; }));
  EXPECT_TRUE(fixture::exists(g.user + "/last-run.log"));
}

TEST(LauncherPlay, ExitTable) {
  struct row {
    const char* output;
    const char* report;  // made by the game
    const char* signal;
    int exit;
    int code;
    const char* message;  // "{log}" and "{report}" stand for the paths
    bool reported;
  };
  const char* stack = "20240315-101500-stack-overflow";
  const row rows[] = {
      {"", nullptr, nullptr, 0, 0, "", false},
      {"[host] player: settings a/game.ini, saves a, disc d\n[host] one\n[host] two\nnoise\n"
       "[host] [host] three\r\n[host] four\n",
       nullptr, nullptr, 2, 2, "two\nthree\nfour", false},
      {"[host] bad \\xff byte\n", nullptr, nullptr, 2, 2, "", false},
      // A pack's text the game printed raw (printf %b makes the bytes): shown as the game shows it.
      {"[host] cannot open a\\x1b[2Jb\\x07c\\xc2\\x9bd\\x7f\n", nullptr, nullptr, 2, 2,
       "cannot open a\\x1b[2Jb\\x07c\\u{9b}d\\x7f", false},
      {"no host line\n", nullptr, nullptr, 2, 2, "", false},
      {"", stack, nullptr, 134, 134, "The game stopped (overflow). A report was written to {report}.", true},
      {"", "20240315-101500-crash", nullptr, 0, 0, "The game stopped (crash). A report was written to {report}.", true},
      {"[host] x\n", "20240315-101500-freeze", nullptr, 2, 2,
       "The game stopped (freeze). A report was written to {report}.", true},
      {"", nullptr, "KILL", 0, 137, "The game was ended from outside by signal 9 (SIGKILL). Its output is in {log}.", false},
      // The game's handler said its frame as it ended: the end is told with it.
      {"[host] the game was ended from outside by signal 15 (SIGTERM) at frame 812\n", nullptr, "TERM", 0, 143,
       "The game was ended from outside by signal 15 (SIGTERM) at frame 812. Its output is in {log}.", false},
      {"", nullptr, nullptr, 1, 1, "The game stopped unexpectedly (exit 1). Its output is in {log}.", false},
  };
  for (const row& r : rows) {
    game_folder g;
    fake_shell shell;
    setenv("STUB_OUTPUT", r.output, 1);
    if (r.report) setenv("STUB_REPORT", r.report, 1);
    if (r.signal) setenv("STUB_SIGNAL", r.signal, 1);
    setenv("STUB_EXIT", std::to_string(r.exit).c_str(), 1);
    ASSERT_EQ(play(shell), std::nullopt);
    std::optional<nlohmann::json> exit = wait_event(shell, "game-exit");
    ASSERT_TRUE(exit) << r.output;
    std::string report = g.user + "/reports/" + (r.report ? r.report : "");
    std::string message = r.message;
    for (auto [key, value] : {std::pair<std::string, std::string>{"{log}", g.user + "/last-run.log"}, {"{report}", report}})
      if (size_t at = message.find(key); at != std::string::npos) message.replace(at, key.size(), value);
    EXPECT_EQ((*exit)["code"], r.code) << r.output;
    EXPECT_EQ((*exit)["message"], message) << r.output;
    EXPECT_EQ((*exit)["report"], r.reported ? nlohmann::json(report) : nlohmann::json(nullptr)) << r.output;
  }
}

TEST(LauncherPlay, OnlyANewRealFolderIsThisRunsReport) {
  game_folder g;
  fake_shell shell;
  // Left by an earlier run, and entries that are not report folders.
  std::filesystem::create_directories(g.user + "/reports/20240101-000000-crash");
  fixture::write(g.user + "/reports/99999999-999999-file", "");
  std::filesystem::create_directories(g.root + "/elsewhere");
  std::filesystem::create_directory_symlink(g.root + "/elsewhere", g.user + "/reports/99999999-999999-link");
  setenv("STUB_EXIT", "1", 1);
  ASSERT_EQ(play(shell), std::nullopt);
  std::optional<nlohmann::json> exit = wait_event(shell, "game-exit");
  ASSERT_TRUE(exit);
  EXPECT_EQ((*exit)["report"], nullptr);
  EXPECT_EQ((*exit)["message"], "The game stopped unexpectedly (exit 1). Its output is in " + g.user + "/last-run.log.");

  // A wait that failed: no code, and the word in place of the number.
  game_watch watch{0, &shell, g.user, g.user + "/last-run.log", newest_report(g.user)};
  EXPECT_EQ(watch.report_before, g.user + "/reports/20240101-000000-crash");
  nlohmann::json failed = game_exit_event(std::nullopt, watch);
  EXPECT_EQ(failed.dump(), R"({"code":null,"message":"The game stopped unexpectedly (exit signal). Its output is in )" +
                               g.user + R"(/last-run.log.","report":null})");
  // A name that is not text: kind "error", the path with a replacement character.
  std::filesystem::create_directories(g.user + "/reports/99999999-999999-\xff");
  GameExitEvent odd = game_exit_event(0, watch);
  EXPECT_EQ(odd.report, g.user + "/reports/99999999-999999-\xEF\xBF\xBD");
  EXPECT_EQ(odd.message, "The game stopped (error). A report was written to " + *odd.report + ".");
}

// The pack whose rule code or bytes stopped the run (or whose rule code ran before the stop) is
// named after the report's sentence or the run's last lines, with the way out; a status the run
// did not write names nothing.
TEST(LauncherPlay, TheBannerNamesThePackThatStoppedTheGame) {
  const std::string stopped =
      R"({"format":1,"packs":[{"id":"a-skin","state":"loaded","reason":""},)"
      R"j({"id":"hook-loop","state":"stopped","reason":"rule call ran too long (hook atck_calc)"}]})j";
  const std::string before = R"({"format":1,"packs":[{"id":"hook-loop","state":"ran before stop","reason":"abort"}]})";
  const std::string sentence = " Gameplay pack Hook loop (hook-loop) stopped it: rule call ran too long (hook atck_calc); "
                               "turn it off in Plugins to play without it.";
  const std::string suspect =
      " Gameplay pack Hook loop (hook-loop) was on; turn it off in Plugins to tell whether it stopped the game.";
  const std::string entry_reason =
      "its afs02/3.bin, entry 3 of AFS02, is a font entry of 1148566 bytes, more than the 972800 the game reads";
  const std::string entry =
      R"({"format":1,"packs":[{"id":"hook-loop","state":"stopped","reason":")" + entry_reason + R"("}]})";
  const std::string patches =
      R"({"format":1,"packs":[{"id":"a-skin","state":"loaded","reason":""},{"id":"hook-loop","state":"refused",)"
      R"("reason":"its data patches reach outside the game data: the boot stopped"}]})";
  const std::string figures =
      "230.0 ms a frame over 2.0 s, 97.0 % of the frames' time, against the bounds of 40 % and 8 ms a frame (hook "
      "atck_calc)";
  const std::string rule_time = R"({"format":1,"packs":[{"id":"hook-loop","state":"stopped","reason":"rule code took )" +
                                figures + R"("}]})";
  const std::string rule_time_sentence =
      "The game was stopped by gameplay pack Hook loop (hook-loop): its rule code ran too long, taking " + figures + ".";
  const std::string slow_reason =
      "the game ran at 6.2 frames a second with this pack on (over 12.5 s so far, frames 2513 to 2590; 2.5 at its "
      "slowest 2.8 s, frames 2530 to 2536)";
  const std::string slow = R"({"format":1,"packs":[{"id":"hook-loop","state":"loaded","reason":")" + slow_reason + R"("}]})";
  const std::string loaded = R"({"format":1,"packs":[{"id":"hook-loop","state":"loaded","reason":""}]})";
  const std::string other_refusal =
      R"({"format":1,"packs":[{"id":"hook-loop","state":"refused","reason":"plugin.json is not valid JSON"}]})";
  struct row {
    const char* label;
    const char* report;
    int exit;
    std::string status;
    bool status_of_an_earlier_run;
    std::string message;  // "{log}" and "{report}" stand for the paths
  } rows[] = {
      {"stopped, with a report", "20261230-131500-trap", 134, stopped, false,
       "The game stopped (trap). A report was written to {report}." + sentence},
      {"stopped, reports off", nullptr, 134, stopped, false,
       "The game stopped unexpectedly (exit 134). Its output is in {log}." + sentence},
      {"ran before the stop", "20261230-131500-abort", 134, before, false,
       "The game stopped (abort). A report was written to {report}." + suspect},
      {"an earlier run's word", "20261230-131500-trap", 134, stopped, true,
       "The game stopped (trap). A report was written to {report}."},
      // The game's stops on a pack's own bytes, reports off: an archive entry of it (exit 2, no
      // "[host]" line to show) and its data patches refused as the boot stops on them (exit 3).
      {"an entry stop, exit 2", nullptr, 2, entry, false,
       "Gameplay pack Hook loop (hook-loop) stopped it: " + entry_reason + "; turn it off in Plugins to play without it."},
      {"a data-patch stop, exit 3", nullptr, 3, patches, false,
       "The game stopped unexpectedly (exit 3). Its output is in {log}. Gameplay pack Hook loop (hook-loop) stopped it: "
       "its data patches reach outside the game data: the boot stopped; turn it off in Plugins to play without it."},
      // Its rule code over its share of the frames: the pack's stop first, whatever the host's kind.
      {"a rule-time stop, with a report", "20261230-131500-abort", 134, rule_time, false,
       rule_time_sentence + " A report was written to {report}. Turn it off in Plugins to play without it."},
      {"a rule-time stop, reports off", nullptr, 134, rule_time, false,
       rule_time_sentence + " Its output is in {log}. Turn it off in Plugins to play without it."},
      // A clean end: only a pack that held the frames back is named.
      {"a slow pack", nullptr, 0, slow, false,
       "Gameplay pack Hook loop (hook-loop) held the game back: " + slow_reason +
           "; turn it off in Plugins to play at full speed."},
      {"a slow pack, an earlier run's word", nullptr, 0, slow, true, ""},
      {"a pack loaded, nothing said", nullptr, 0, loaded, false, ""},
      // Another pack refused at its load left the game running without it: not the stop's.
      {"a pack refused at its load", nullptr, 3, other_refusal, false,
       "The game stopped unexpectedly (exit 3). Its output is in {log}."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    game_folder g;
    fake_shell shell;
    fixture::install(g.user, "a-skin", fixture::manifest("a-skin", "texture-pack"));
    fixture::install(g.user, "hook-loop", fixture::manifest("hook-loop", "gameplay", {{"name", "Hook loop"}}));
    fixture::enable(g.user, {"a-skin", "hook-loop"});
    if (r.status_of_an_earlier_run) {
      fixture::write(g.user + "/plugin-status.json", r.status);
    } else {
      setenv("STUB_STATUS", r.status.c_str(), 1);
    }
    if (r.report) setenv("STUB_REPORT", r.report, 1);
    setenv("STUB_EXIT", std::to_string(r.exit).c_str(), 1);
    ASSERT_EQ(play(shell), std::nullopt);
    std::optional<nlohmann::json> exit = wait_event(shell, "game-exit");
    ASSERT_TRUE(exit);
    std::string message = r.message;
    for (auto [key, value] : {std::pair<std::string, std::string>{"{log}", g.user + "/last-run.log"},
                              {"{report}", g.user + "/reports/" + (r.report ? r.report : "")}})
      if (size_t at = message.find(key); at != std::string::npos) message.replace(at, key.size(), value);
    EXPECT_EQ((*exit)["message"], message);
  }
}

// A game ended by a signal is told as it ended: from outside (a kill, the terminal's keys, a closed
// session) with the frame its handler said, or by a fault of its own. A signal it cannot answer
// left no closing word: the launcher tells the end in the pack's status and the banner, never
// "loaded", keeping what the game had said of the pack, its figures "so far" worded as lasting
// until the end. The entry the game's handler wrote, a verdict the game wrote itself, and an older
// run's file stand as they are; only a fault of the game's own asks anything of the pack.
TEST(LauncherPlay, AKilledRunIsToldInThePacksStatus) {
  const std::string slow_reason =
      "it brought the game to set up its graphics again: the game refused and went on; the game ran at 0.91 frames a "
      "second with this pack on (over 35.0 s so far, frames 2513 to 2544; 0.71 at its slowest 2.8 s, frames 2530 to "
      "2531)";
  const std::string slow_at_end =
      "it brought the game to set up its graphics again: the game refused and went on; the game ran at 0.91 frames a "
      "second with this pack on (over at least 35.0 s, until the game was ended, frames 2513 to at least 2544; 0.71 at "
      "its slowest 2.8 s, frames 2530 to 2531)";
  const std::string one_frame = "the game ran at less than 0.1 frames a second with this pack on (over 12.5 s so far, "
                                "frame 2513)";
  const std::string one_frame_at_end = "the game ran at less than 0.1 frames a second with this pack on (over at least "
                                       "12.5 s, until the game was ended, frames 2513 to at least 2513)";
  const std::string closed =
      "the game ran at 0.91 frames a second with this pack on (over 35.0 s, since ended, frames 2513 to 2544)";
  const std::string term_line = "[host] the game was ended from outside by signal 15 (SIGTERM) at frame 812 while "
                                "Hook loop (hook-loop) was on\n";
  const std::string term_reason = "the game was ended from outside by signal 15 (SIGTERM) at frame 812 while Hook loop "
                                  "(hook-loop) was on; the game ran at 0.80 frames a second with this pack on (over "
                                  "12.5 s until the run ended, frames 2513 to 2522; 0.71 at its slowest 2.8 s, frames 2514 to 2515)";
  auto status = [](const std::string& state, const std::string& reason) {
    return R"({"format":1,"packs":[{"id":"hook-loop","state":")" + state + R"(","reason":")" + reason + R"("}]})";
  };
  const std::string loaded = status("loaded", "");
  struct row {
    const char* label;
    std::string status;
    bool status_of_an_earlier_run;
    std::string state;    // the hook-loop entry after the end
    std::string reason;
    std::string message;  // "{log}" stands for the path (the report's, with a report)
    const char* report = nullptr;
    int signal = SIGKILL;
    std::string output = "";  // what the game printed
  } rows[] = {
      {"loaded", loaded, false, "ended by signal",
       "the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on",
       "The game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on. Its output is in "
       "{log}."},
      {"loaded, slow so far", status("loaded", slow_reason), false, "ended by signal",
       "the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, " +
           slow_at_end,
       "The game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, " +
           slow_at_end + ". Its output is in {log}."},
      {"loaded, slow so far in one frame", status("loaded", one_frame), false, "ended by signal",
       "the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, " +
           one_frame_at_end,
       "The game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, " +
           one_frame_at_end + ". Its output is in {log}."},
      // Figures the game closed itself are true as they stand.
      {"loaded, slow and since ended", status("loaded", closed), false, "ended by signal",
       "the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, " + closed,
       "The game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, " + closed +
           ". Its output is in {log}."},
      {"the game's own verdict", status("stopped", "abort"), false, "stopped", "abort",
       "The game was ended from outside by signal 9 (SIGKILL). Its output is in {log}. Gameplay pack Hook loop "
       "(hook-loop) stopped it: abort; turn it off in Plugins to play without it."},
      {"an earlier run's file", loaded, true, "loaded", "",
       "The game was ended from outside by signal 9 (SIGKILL). Its output is in {log}."},
      // A crash the game reported but whose verdict it did not get to write: its report, then the end.
      {"a report of the game's", loaded, false, "ended by signal",
       "the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on",
       "The game stopped (crash). A report was written to {log}. The game was ended from outside by signal 9 (SIGKILL) "
       "while Hook loop (hook-loop) was on.",
       "20261231-120000-crash"},
      // A signal the game catches: its handler's line and entry, with the closing figures, are the end.
      {"SIGTERM, the game's entry", status("ended by signal", term_reason), false, "ended by signal", term_reason,
       "T" + term_reason.substr(1) + ". Its output is in {log}.", nullptr, SIGTERM, term_line},
      // Its handler said the frame but could not write the entry.
      {"SIGTERM, the game's line alone", status("loaded", slow_reason), false, "ended by signal",
       "the game was ended from outside by signal 15 (SIGTERM) at frame 812 while Hook loop (hook-loop) was on; before "
       "it, " + slow_at_end,
       "The game was ended from outside by signal 15 (SIGTERM) at frame 812 while Hook loop (hook-loop) was on; before "
       "it, " + slow_at_end + ". Its output is in {log}.",
       nullptr, SIGTERM, term_line},
      // Another signal's line is no word on this end.
      {"SIGKILL after a SIGTERM line", loaded, false, "ended by signal",
       "the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on",
       "The game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on. Its output is in "
       "{log}.",
       nullptr, SIGKILL, term_line},
      {"SIGINT", loaded, false, "ended by signal",
       "the game was ended from outside by signal 2 (SIGINT) while Hook loop (hook-loop) was on",
       "The game was ended from outside by signal 2 (SIGINT) while Hook loop (hook-loop) was on. Its output is in {log}.",
       nullptr, SIGINT},
      {"SIGHUP", loaded, false, "ended by signal",
       "the game was ended from outside by signal 1 (SIGHUP) while Hook loop (hook-loop) was on",
       "The game was ended from outside by signal 1 (SIGHUP) while Hook loop (hook-loop) was on. Its output is in {log}.",
       nullptr, SIGHUP},
      {"SIGQUIT", loaded, false, "ended by signal",
       "the game was ended from outside by signal 3 (SIGQUIT) while Hook loop (hook-loop) was on",
       "The game was ended from outside by signal 3 (SIGQUIT) while Hook loop (hook-loop) was on. Its output is in "
       "{log}.",
       nullptr, SIGQUIT},
      // A fault of the game's own is no end from outside; a pack whose rule code ran is asked about.
      {"SIGSEGV", loaded, false, "ended by signal",
       "the game stopped by signal 11 (SIGSEGV) while Hook loop (hook-loop) was on",
       "The game stopped by signal 11 (SIGSEGV) while Hook loop (hook-loop) was on. Its output is in {log}.", nullptr,
       SIGSEGV},
      {"SIGSEGV, rule code ran", status("ran before stop", "abort"), false, "ran before stop", "abort",
       "The game stopped by signal 11 (SIGSEGV). Its output is in {log}. Gameplay pack Hook loop (hook-loop) was on; "
       "turn it off in Plugins to tell whether it stopped the game.",
       nullptr, SIGSEGV},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    game_folder g;
    fake_shell shell;
    fixture::install(g.user, "hook-loop", fixture::manifest("hook-loop", "gameplay", {{"name", "Hook loop"}}));
    fixture::enable(g.user, {"hook-loop"});
    if (r.status_of_an_earlier_run) fixture::write(g.user + "/plugin-status.json", r.status);
    else setenv("STUB_STATUS", r.status.c_str(), 1);
    setenv("STUB_SIGNAL", std::to_string(r.signal).c_str(), 1);
    setenv("STUB_OUTPUT", r.output.c_str(), 1);
    if (r.report) setenv("STUB_REPORT", r.report, 1);
    ASSERT_EQ(play(shell), std::nullopt);
    std::optional<nlohmann::json> exit = wait_event(shell, "game-exit");
    ASSERT_TRUE(exit);
    std::string message = r.message;
    std::string where = r.report ? g.user + "/reports/" + r.report : g.user + "/last-run.log";
    if (size_t at = message.find("{log}"); at != std::string::npos) message.replace(at, 5, where);
    EXPECT_EQ((*exit)["code"], 128 + r.signal);
    EXPECT_EQ((*exit)["message"], message);
    nlohmann::json status = nlohmann::json::parse(fixture::read(g.user + "/plugin-status.json"));
    EXPECT_EQ(status["packs"][0]["state"], r.state);
    EXPECT_EQ(status["packs"][0]["reason"], r.reason);
    // Its figures divide as they read, as the game's did.
    EXPECT_NE(figures_divide(r.reason), -1) << r.reason;
    EXPECT_EQ(figures_divide(r.reason), figures_divide(r.status)) << r.reason;
    // The Plugins row reads the same words.
    std::vector<PluginInfo> plugins;
    ASSERT_EQ(list_plugins(g.user, &plugins), std::nullopt);
    ASSERT_EQ(plugins.size(), 1u);
    if (!r.status_of_an_earlier_run) {
      EXPECT_EQ(plugins[0].last_run, r.state);
      EXPECT_EQ(plugins[0].last_run_reason, r.reason);
    }
  }
}

// A pack's name and id are its maker's text, and a status file may be damaged: the banner shows
// their controls escaped. (An id the rules refuse is listed as it stands, with the refusal.)
TEST(LauncherPlay, TheBannerShowsAPacksNameAsText) {
  struct row {
    const char* label;
    nlohmann::json manifest;
    std::string pack;  // as the sentence names it
  };
  const row rows[] = {
      {"its name", fixture::manifest("hook-loop", "gameplay", {{"name", "Hook\x1b[2J\nloop\xc2\x85"}}),
       "Hook\\x1b[2J\\x0aloop\\u{85} (hook-loop)"},
      {"its id", fixture::manifest("hook\x1b[2J\xe2\x80\xae", "gameplay", {{"name", "Hook loop"}}),
       "Hook loop (hook\\x1b[2J\\u{202e})"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    game_folder g;
    fake_shell shell;
    fixture::install(g.user, "hook-loop", r.manifest);
    fixture::enable(g.user, {"hook-loop"});
    setenv("STUB_STATUS", R"({"format":1,"packs":[{"id":"hook-loop","state":"stopped","reason":"abort\u001b[2J"}]})", 1);
    setenv("STUB_EXIT", "134", 1);
    ASSERT_EQ(play(shell), std::nullopt);
    std::optional<nlohmann::json> exit = wait_event(shell, "game-exit");
    ASSERT_TRUE(exit);
    EXPECT_EQ((*exit)["message"], "The game stopped unexpectedly (exit 134). Its output is in " + g.user +
                                      "/last-run.log. Gameplay pack " + r.pack +
                                      " stopped it: abort\\x1b[2J; turn it off in Plugins to play without it.");
  }
}

TEST(LauncherPlay, FailuresStartNothingAndKeepTheWindow) {
  struct row {
    const char* name;
    std::function<std::string(game_folder&)> prepare;  // returns the expected message
  };
  const row rows[] = {
      {"game missing",
       [](game_folder& g) {
         setenv("VEXA_GAME_BIN", (g.root + "/none").c_str(), 1);
         return std::string("The game is missing: keep the files of the Vexa folder together");
       }},
      {"game is a folder",
       [](game_folder& g) {
         setenv("VEXA_GAME_BIN", g.root.c_str(), 1);
         return std::string("The game is missing: keep the files of the Vexa folder together");
       }},
      {"no disc",
       [](game_folder& g) {
         fixture::write(g.user + "/game.ini", "save=x\n");
         return std::string("Choose your disc first.");
       }},
      {"bad disc",
       [](game_folder& g) {
         std::filesystem::remove(g.root + "/disc/QXPT_904.17");
         return *check_disc(g.root + "/disc");
       }},
      {"save folder blocked",
       [](game_folder& g) {
         // Without PORT_SAVE_DIR the game.ini "save" value counts.
         unsetenv("PORT_SAVE_DIR");
         unsetenv("APPDATA");
         setenv("XDG_DATA_HOME", g.root.c_str(), 1);
         fixture::write(g.root + "/vexa/game.ini", "disc=" + g.root + "/disc\nsave=blocker/saves\n");
         fixture::write(g.root + "/vexa/blocker", "a file");
         return std::string(strerror(ENOTDIR));
       }},
      {"log blocked",
       [](game_folder& g) {
         std::filesystem::create_directories(g.user + "/last-run.log");
         return "cannot write " + g.user + "/last-run.log: " + strerror(EISDIR);
       }},
      {"not a program",
       [](game_folder& g) {
         fixture::write(g.root + "/vexa-game", "plain text");
         setenv("VEXA_GAME_BIN", (g.root + "/vexa-game").c_str(), 1);
         return "cannot start the game " + g.root + "/vexa-game: " + strerror(EACCES);
       }},
  };
  for (const row& r : rows) {
    game_folder g;
    fake_shell shell;
    std::string expected = r.prepare(g);
    EXPECT_EQ(play(shell), expected) << r.name;
    EXPECT_FALSE(game_running) << r.name;
    EXPECT_TRUE(shell.window_ops.empty()) << r.name;
    EXPECT_FALSE(fixture::exists(g.record)) << r.name;
    unsetenv("XDG_DATA_HOME");
  }
}

// The program and the working folder fail alike inside posix_spawn: the message names the one at fault.
TEST(LauncherPlay, AFailedStartNamesWhatItTried) {
  game_folder g;
  fixture::write(g.root + "/a-file", "");
  struct row {
    std::string program, folder, wanted;
  };
  const row rows[] = {
      {g.root + "/none", g.root, g.root + "/none: " + strerror(ENOENT)},
      {g.root + "/a-file", g.root, g.root + "/a-file: " + strerror(EACCES)},
      {"/bin/true", g.root + "/a-file", "in " + g.root + "/a-file: " + strerror(ENOTDIR)},
      {"/bin/true", g.root + "/gone", "in " + g.root + "/gone: " + strerror(ENOENT)},
  };
  for (const row& r : rows) {
    child_command c;
    c.program = r.program;
    c.working_folder = r.folder;
    pid_t pid;
    int err = start_child(c, &pid);
    ASSERT_NE(err, 0) << r.wanted;
    EXPECT_EQ(start_failure(c, err), r.wanted);
  }
}

TEST(LauncherPlay, FindsTheGame) {
  game_folder g;
  std::string beside = g.root + "/vexa-game", inside = g.root + "/game/vexa-game";
  EXPECT_EQ(game_exe_path(g.root), std::nullopt);
  fixture::write(beside, "");
  EXPECT_EQ(game_exe_path(g.root), beside);
  fixture::write(inside, "");
  EXPECT_EQ(game_exe_path(g.root), inside);
  EXPECT_EQ(find_game_exe(), fixture::stub_game());
  setenv("VEXA_GAME_BIN", (g.root + "/game").c_str(), 1);  // a folder: no other place is tried
  EXPECT_EQ(find_game_exe(), std::nullopt);
}

TEST(LauncherPlay, ChildEnvironmentRule) {
  setenv("PORT_SAVE_DIR", "rel/save", 1);
  setenv("PORT_DISC_IMAGE", "/d.iso", 1);
  setenv("VEXA_PLUGIN_DIR", "/p", 1);
  setenv("PORT_\xff", "odd", 1);
  setenv("port_lower", "1", 1);
  child_command c = game_command("bin/vexa-game", "/u", "--pads");
  char cwd[PATH_MAX];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  EXPECT_EQ(c.program, join_path(cwd, "bin/vexa-game"));
  // The game is told its settings folder, never left to find it from what the folder holds; a
  // relative one is the launcher's, made absolute before the child starts inside it.
  EXPECT_EQ(c.args, (std::vector<std::string>{"--pads", "--settings", "/u"}));
  EXPECT_EQ(c.working_folder, "/u");
  EXPECT_EQ(game_command("/g", "rel/u", "--play").args,
            (std::vector<std::string>{"--play", "--settings", join_path(cwd, "rel/u")}));
  EXPECT_TRUE(has(c.environment, "PORT_SAVE_DIR=" + join_path(cwd, "rel/save")));
  EXPECT_TRUE(has(c.environment, "PORT_\xff=odd"));
  EXPECT_TRUE(has(c.environment, "port_lower=1"));
  for (const std::string& e : c.environment) {
    EXPECT_NE(e.rfind("PORT_DISC", 0), 0u) << e;
    EXPECT_NE(e.rfind("VEXA_PLUGIN_DIR=", 0), 0u) << e;
    EXPECT_NE(e, "PORT_NO_DIALOG=1");
  }
  setenv("PORT_SAVE_DIR", "", 1);  // empty means unset to the game: it stays empty
  EXPECT_TRUE(has(game_command("/g", "/u", "--play").environment, "PORT_SAVE_DIR="));
  for (const char* n : {"PORT_SAVE_DIR", "PORT_DISC_IMAGE", "VEXA_PLUGIN_DIR", "PORT_\xff", "port_lower"}) unsetenv(n);
}

TEST(LauncherPlay, LastLogLinesReadOnlyTheEndOfALongLog) {
  game_folder g;
  std::string log = g.user + "/last-run.log";
  EXPECT_EQ(last_log_lines(log), "");  // missing
  // An early line out of reach, and the cut falling inside a two-byte character.
  std::string text = "[host] early\n";
  for (int i = 0; i < 700000; i++) text += "\xC3\xA9";
  text += "\n[host] late\r\n";
  fixture::write(log, text);
  EXPECT_EQ(last_log_lines(log), "late");
}

TEST(LauncherReveal, OpensTheChosenFolder) {
  game_folder g;
  std::string record = g.root + "/opened";
  std::string path = std::string(VEXA_LAUNCHER_FIXTURES) + "/fake_bin:" + getenv("PATH");
  std::string old_path = getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  setenv("FAKE_OPEN_RECORD", record.c_str(), 1);
  setenv("PORT_SAVE_DIR", (g.root + "/./user/").c_str(), 1);

  EXPECT_EQ(reveal("report"), "no reports");
  EXPECT_EQ(reveal("plugins"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(g.user + "/plugins"));
  EXPECT_TRUE(fixture::wait_text(record, g.user + "/plugins\n"));
  EXPECT_EQ(reveal("Report"), std::nullopt);  // any other word: the save folder
  EXPECT_TRUE(fixture::wait_text(record, g.user + "\n"));
  std::filesystem::create_directories(g.user + "/reports/20240315-101500-crash");
  EXPECT_EQ(reveal("report"), std::nullopt);
  EXPECT_TRUE(fixture::wait_text(record, g.user + "/reports/20240315-101500-crash\n"));
  EXPECT_EQ(fixture::read(record), g.user + "/plugins\n" + g.user + "\n" + g.user + "/reports/20240315-101500-crash\n");

  // xdg-open is there, but nothing can open a folder (its exit status 3), or it fails otherwise.
  std::string bin = g.root + "/bin";
  std::filesystem::create_directories(bin);
  setenv("PATH", bin.c_str(), 1);
  for (auto [code, why] : {std::pair<int, std::string>{3, "no file manager is installed"},
                           {4, "xdg-open failed (exit status 4)"}}) {
    fixture::write(bin + "/xdg-open", "#!/bin/sh\nexit " + std::to_string(code) + "\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    EXPECT_EQ(reveal(""), "Cannot open the folder: " + why);
    EXPECT_EQ(reveal("report"), "Cannot open the folder: " + why + ". The report is in " + g.user +
                                    "/reports/20240315-101500-crash.");
  }

  setenv("PATH", g.root.c_str(), 1);  // no file manager to be found
  EXPECT_EQ(reveal(""), "Cannot open the folder: xdg-open is not installed");
  EXPECT_EQ(reveal("report"), "Cannot open the folder: xdg-open is not installed. The report is in " + g.user +
                                  "/reports/20240315-101500-crash.");
  setenv("PATH", old_path.c_str(), 1);
  unsetenv("FAKE_OPEN_RECORD");
}

// Another launcher on the same per-user folder holds the lock while its game runs.
TEST(LauncherPlay, AnotherLaunchersGameIsNeitherDoubledNorEmptied) {
  game_folder g;
  fake_shell shell;
  std::string log = g.user + "/last-run.log";
  fixture::write(log, "[host] player: the other launcher's game\n");
  int other = open((g.user + "/" + game_lock_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

  EXPECT_EQ(play(shell), "The game is already running.");
  EXPECT_FALSE(game_running);
  EXPECT_TRUE(shell.window_ops.empty());
  EXPECT_EQ(fixture::read(log), "[host] player: the other launcher's game\n");
  EXPECT_FALSE(fixture::exists(g.record));

  // Once that game has ended, this launcher plays, and holds the lock until its own game ends.
  close(other);
  setenv("STUB_SLEEP", "1", 1);
  ASSERT_EQ(play(shell), std::nullopt);
  int probe = open((g.user + "/" + game_lock_name).c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(wait_event(shell, "game-exit"));
  EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0);
  close(probe);
}

}  // namespace
