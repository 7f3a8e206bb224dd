// Start-up: exit statuses, the dropped event and auto-play's switch.
#include <gtest/gtest.h>
#include <dirent.h>
#include <stdlib.h>

#include <regex>

#include "launcher/disc_check.h"
#include "launcher/path_text.h"
#include "launcher/startup.h"
#include "launcher/uri_list.h"
#include "tests/launcher/fake_shell.h"
#include "tests/launcher/fixture.h"

namespace {

std::optional<std::string> shell_that_fails(const app_context&, const shell_hooks&) { return std::string("no display"); }

const app_context* seen_context;
bool hooks_complete;
std::optional<std::string> shell_that_runs(const app_context& context, const shell_hooks& hooks) {
  seen_context = &context;
  hooks_complete = hooks.on_start && hooks.on_window_event && hooks.on_command;
  return std::nullopt;
}

TEST(LauncherStartup, ExitStatusFollowsTheShell) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(launcher_main(shell_that_fails), 101);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "launcher failed to start: no display\n");
  EXPECT_EQ(launcher_main(shell_that_runs), 0);
  EXPECT_TRUE(hooks_complete);
}

// A disc image still hashing as the process ends (the window closed during the check) gets its
// digest: the launcher's start keeps libcrypto's own clean-up, which the first hash would register
// after the exit handlers before it and so run first, out of the end. An exit handler registered
// before that first hash stands for the late worker.
TEST(LauncherStartup, HashingOutlastsTheEndOfTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where libcrypto is still unused
  static std::string folder;
  folder = fixture::temp_folder();
  fixture::write(folder + "/first.iso", "first");
  fixture::write(folder + "/late.iso", "abc");
  EXPECT_EXIT(
      {
        int status = launcher_main([](const app_context&, const shell_hooks&) -> std::optional<std::string> {
          atexit([] { fprintf(stderr, "at exit %s\n", unrecognised_image_digest(folder + "/late.iso").c_str()); });
          if (unrecognised_image_digest(folder + "/first.iso").size() != 64) return std::string("no digest");
          return std::nullopt;
        });
        exit(status);
      },
      ::testing::ExitedWithCode(0), "^at exit ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n$");
}

// The window shows its background colour until the page paints: it must be the page's own, or
// every start flashes. And the policy the page is served under is the context's, not a copy.
TEST(LauncherStartup, WindowBackgroundIsThePagesAndThePolicyServedIsTheContexts) {
  app_context c = launcher_context_call(launcher_page_assets());
  served_asset page = launcher_serve(c, "/index.html");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(page.body, m, std::regex("--bg: *#([0-9a-fA-F]{6})")));
  unsigned long rgb = std::stoul(m[1].str(), nullptr, 16);
  EXPECT_EQ(c.window.background[0], (rgb >> 16) & 0xFF);
  EXPECT_EQ(c.window.background[1], (rgb >> 8) & 0xFF);
  EXPECT_EQ(c.window.background[2], rgb & 0xFF);
  EXPECT_EQ(c.window.background[3], 255);
  EXPECT_TRUE(c.window.dark_theme);
  c.csp = "default-src 'none'";
  EXPECT_EQ(launcher_serve(c, "/index.html").csp.rfind("default-src 'none'", 0), 0u);
}

TEST(LauncherStartup, DropBecomesDroppedWithPathsAsTextInOrder) {
  fake_shell shell;
  window_event other;
  on_window_event(shell, other);
  EXPECT_TRUE(shell.events.empty());

  window_event drop;
  drop.kind = window_event::drop;
  drop.paths = uri_list_paths(
      "# comment\r\nfile:///tmp/b%20c.zip\r\nfile:///tmp/caf%C3%A9\r\nfile://localhost/tmp/bad%FFname\r\n");
  on_window_event(shell, drop);
  ASSERT_EQ(shell.events.size(), 1u);
  EXPECT_EQ(shell.events[0].first, "dropped");
  EXPECT_EQ(shell.events[0].second,
            nlohmann::json::array({"/tmp/b c.zip", "/tmp/caf\xC3\xA9", "/tmp/bad\xEF\xBF\xBDname"}));
}

TEST(LauncherStartup, PathTextReplacesEachBadSequence) {
  struct row {
    std::string in, out;
  };
  const row rows[] = {
      {"plain/é/日本/😀", "plain/é/日本/😀"},
      {"a\xC3", "a\xEF\xBF\xBD"},                               // cut short at the end
      {"\xE6\x97x", "\xEF\xBF\xBDx"},                            // one U+FFFD for a broken 3-byte start
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const row& r : rows) EXPECT_EQ(path_text(r.in), r.out) << r.in;
}

// The process's thread count, read from /proc: a started auto-play thread shows at once.
int thread_count() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

TEST(LauncherStartup, AutoPlayOnlyWhenTheVariableIsPresent) {
  // Absent, or not text: no thread. (Present, the thread plays 2 s later: the window test.)
  fake_shell shell;
  for (const char* value : {static_cast<const char*>(nullptr), "\xff\xfe"}) {
    if (value) setenv("VEXA_LAUNCHER_PLAY", value, 1);
    else unsetenv("VEXA_LAUNCHER_PLAY");
    int before = thread_count();
    ASSERT_GT(before, 0);
    testing::internal::CaptureStderr();
    auto_play_hook(shell);
    EXPECT_EQ(thread_count(), before) << (value ? "not text" : "absent");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  unsetenv("VEXA_LAUNCHER_PLAY");
}

}  // namespace
