// The gamepad helper: one at a time, its lines as "pad" events, and the rumble line written to it.
#include <gtest/gtest.h>
#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "launcher/game_running.h"
#include "launcher/pad_helper.h"
#include "tests/launcher/child_fixture.h"

namespace {

using fixture::game_folder;
using fixture::wait_event;

// Taken under the mutex that guards the shared record. -1 means no helper is recorded; a pid says
// only that one is recorded, not that it still runs.
pid_t helper_pid() {
  std::lock_guard<std::mutex> lock(pad_helper_mutex);
  return pad_helper ? pad_helper->pid : -1;
}

// Reaped: the launcher waited for it, so it is no longer its child.
bool reaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(LauncherPads, OneHelperAtATimeAndItsRumble) {
  game_folder g;
  static fake_shell shell;  // outlives the reader threads
  const nlohmann::json pads = {"pads", "Pad", "?Joy"};
  ASSERT_EQ(watch_pads(shell, true), std::nullopt);
  EXPECT_EQ(wait_event(shell, "pad"), pads);
  pid_t first = helper_pid();
  ASSERT_GT(first, 0);

  // Asking again while a helper runs replaces it, and the old one is already waited for when the
  // call returns: a child still running, or dead but not collected, would make waitpid return 0 or
  // its pid instead of ECHILD.
  ASSERT_EQ(watch_pads(shell, true), std::nullopt);
  EXPECT_TRUE(reaped(first));
  EXPECT_EQ(wait_event(shell, "pad", 1), pads);  // the second helper's first line
  pid_t second = helper_pid();
  EXPECT_NE(second, first);

  // Players count from 0 in the call and from 1 in the line, and the strength is capped: (0, 150)
  // is sent as "rumble 1 100". The event index is 2 because both helpers' first lines are already
  // in the same shell.
  EXPECT_EQ(test_rumble(0, 150), std::nullopt);
  EXPECT_EQ(wait_event(shell, "pad", 2), nlohmann::json({"rumbled", "1", "100", ""}));
  EXPECT_TRUE(fixture::wait_text(g.record, "in: rumble 1 100\n"));
  EXPECT_EQ(test_rumble(1, 7), std::nullopt);
  EXPECT_TRUE(fixture::wait_text(g.record, "in: rumble 2 7\n"));
  EXPECT_EQ(test_rumble(2, 50), "no such player");

  ASSERT_EQ(watch_pads(shell, false), std::nullopt);
  EXPECT_TRUE(reaped(second));
  EXPECT_EQ(test_rumble(0, 50), "The gamepads are not being read: open the Gamepad page");
  // The player number is checked before the helper, so a bad one gets the same answer with nothing
  // running.
  EXPECT_EQ(test_rumble(2, 50), "no such player");
  EXPECT_EQ(watch_pads(shell, false), std::nullopt);  // nothing to stop
}

TEST(LauncherPads, HelperKilledFromOutsideCannotBeReached) {
  game_folder g;
  static fake_shell shell;
  setenv("STUB_PAD_LINES", "", 1);
  ASSERT_EQ(watch_pads(shell, true), std::nullopt);
  pid_t pid = helper_pid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGKILL);
  // Its end of the pipe closes when it dies; the record stays until the next stop.
  std::optional<std::string> answer;
  // A write can still succeed until the pipe's other end has closed, so this retries for up to
  // about 5 seconds and stops at the first error.
  for (int i = 0; i < 500 && !(answer = test_rumble(0, 10)); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(answer, "cannot reach the gamepads: " + std::string(strerror(EPIPE)));
  EXPECT_EQ(helper_pid(), pid);
  ASSERT_EQ(watch_pads(shell, false), std::nullopt);
  EXPECT_TRUE(reaped(pid));
  EXPECT_TRUE(shell.events.empty());
}

TEST(LauncherPads, NoHelperWhileTheGameRunsOrIsMissing) {
  game_folder g;
  static fake_shell shell;
  game_running = true;
  // A running game is no error: the answer is empty, yet no helper is started.
  EXPECT_EQ(watch_pads(shell, true), std::nullopt);
  game_running = false;
  EXPECT_EQ(helper_pid(), -1);
  EXPECT_EQ(test_rumble(0, 50), "The gamepads are not being read: open the Gamepad page");
  setenv("VEXA_GAME_BIN", (g.root + "/none").c_str(), 1);
  EXPECT_EQ(watch_pads(shell, true), "The game is missing: vexa-game must be next to the launcher");
  EXPECT_EQ(helper_pid(), -1);
  EXPECT_FALSE(fixture::exists(g.record));
}

TEST(LauncherPads, ReaderSplitsLinesAndStopsAtBadInput) {
  // Writing after the reader has closed its end would otherwise kill the whole test process;
  // ignored, the write fails and the writer's loop ends.
  signal(SIGPIPE, SIG_IGN);
  std::string long_line(10000, 'x');  // longer than one read
  struct row {
    std::string bytes;
    std::vector<nlohmann::json> events;
  };
  // A carriage return before the newline is dropped, an empty line gives one empty field, a lone
  // tab gives two, and text with no final newline is not reported. Invalid UTF-8 or a line over
  // the limit ends the reading, so "after" never arrives.
  const row rows[] = {
      {"pads\tPad\t?Joy\r\n\na\t\tb\n\t\n" + long_line + "\nno end",
       {{"pads", "Pad", "?Joy"}, {""}, {"a", "", "b"}, {"", ""}, {long_line}}},
      {"first\nbad \xff\nafter\n", {{"first"}}},
      {"first\n" + std::string(pad_line_limit + 1, 'y') + "\nafter\n", {{"first"}}},
  };
  for (const row& r : rows) {
    fake_shell shell;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::thread writer([&] {
      // The reader may stop and close its end early: the rest is dropped.
      for (size_t done = 0; done < r.bytes.size();) {
        ssize_t n = write(fds[1], r.bytes.data() + done, r.bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      // Gives the reader its end of file; without it the first row would wait forever.
      close(fds[1]);
    });
    pad_reader_thread(fds[0], &shell);
    writer.join();
    std::vector<nlohmann::json> seen;
    for (const auto& [event, payload] : shell.events) {
      EXPECT_EQ(event, "pad");
      seen.push_back(payload);
    }
    EXPECT_EQ(seen, r.events) << r.bytes.substr(0, 20);
  }
}

}  // namespace
