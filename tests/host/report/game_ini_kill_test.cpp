// A process killed at any moment of a game.ini rewrite leaves either the old or the complete new
// file: a child rewrites in a loop and is killed with SIGKILL at random moments, 100 times.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

#include "host/game_ini.h"
#include "host/run_kind.h"
#include "tests/host/report/files.h"

namespace {

using namespace report_test;

constexpr int kKeys = 60;

// Two versions of the store that differ in every line but the header.
void fill(int parity) {
  host_ini_clear();
  for (int k = 0; k < kKeys; k++)
    host_ini_set(("key" + std::to_string(k)).c_str(), std::string(2000, static_cast<char>('a' + parity)).c_str());
}

std::string expected(int parity) {
  std::string s = std::string(host_ini_header) + "\n";
  for (int k = 0; k < kKeys; k++) s += "key" + std::to_string(k) + "=" + std::string(2000, static_cast<char>('a' + parity)) + "\n";
  return s;
}


TEST(GameIniKill, KilledRewriteLeavesTheOldOrTheNewFile) {
  std::string dir = make_temp_folder("vexa-ini-kill");
  host_set_settings_folder(dir.c_str());
  fill(0);
  host_ini_write();
  const std::string versions[2] = {expected(0), expected(1)};
  ASSERT_EQ(read_file(dir + "/game.ini"), versions[0]);

  std::mt19937 random(1234);
  std::uniform_int_distribution<int> delay_us(0, 4000);
  int seen[2] = {0, 0};
  for (int round = 0; round < 100; round++) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      for (int i = 1;; i++) {
        fill(i & 1);
        host_ini_write();
        if (i == 1 && write(ready[1], "r", 1) != 1) _exit(1);
      }
    }
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(delay_us(random)));
    kill(child, SIGKILL);
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string now = read_file(dir + "/game.ini");
    ASSERT_TRUE(now == versions[0] || now == versions[1]) << "round " << round << ": " << now.size() << " bytes";
    seen[now == versions[1]]++;
  }
  // Both versions turned up, so the kills did land while rewrites were going on.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  host_set_settings_folder("");
  host_ini_clear();
  EXPECT_TRUE(remove_tree(dir));
}

}  // namespace
