// "Restore saves": the game's --restore-saves on the launcher's save folder, its lines as the answer
// and its failure as the message; never while the game runs.
#include <gtest/gtest.h>

#include "launcher/game_running.h"
#include "launcher/operations.h"
#include "tests/launcher/child_fixture.h"

namespace {

using fixture::game_folder;

TEST(LauncherRestoreSaves, RunsTheGamesStepOnTheSaveFolderAndAnswersItsLines) {
  game_folder g;
  setenv("STUB_OUTPUT", "[saves] restored system.sav\\n[saves] 1 files put back\\n", 1);
  command_answer done = restore_saves_task();
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.value, "[saves] restored system.sav\n[saves] 1 files put back");
  std::string record = fixture::read(g.record);
  EXPECT_NE(record.find("argv: [--restore-saves] [--save] [" + g.user + "]\n"), std::string::npos) << record;

  setenv("STUB_OUTPUT", "[saves] restore: system.sav could not be put back (Permission denied)\\n", 1);
  setenv("STUB_EXIT", "1", 1);
  command_answer failed = restore_saves_task();
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.value, "[saves] restore: system.sav could not be put back (Permission denied)");
  EXPECT_FALSE(game_running);

  game_running = true;
  std::filesystem::remove(g.record);
  command_answer running = restore_saves_task();
  game_running = false;
  EXPECT_FALSE(running.ok);
  EXPECT_EQ(running.value, "The game is running: restore the saves after it ends.");
  EXPECT_FALSE(std::filesystem::exists(g.record));
}

}  // namespace
