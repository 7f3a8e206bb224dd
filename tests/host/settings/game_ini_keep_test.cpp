// game.ini in the save folder, rewritten by the host itself during a boot with a gameplay pack (the
// window's fullscreen state at exit): its old bytes are kept in before-packs like any save's, and
// when they cannot be, the settings are not written and the file stays as it was.
#include <limits.h>
#include <string.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/file_sandbox.h"
#include "host/game_ini.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/rules_record.h"
#include "host/run_kind.h"
#include "host/saves/keeper.h"
#include "host/saves/lock.h"
#include "host/sha256.h"

HOST_IMPORT(port_host_gameplay_pack)(Z_env_instance_t*, uint32_t pack) -> void;
HOST_IMPORT(port_host_rules_refused)(Z_env_instance_t*) -> void;

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The player's game.ini: settings lines and bytes a text rewrite would change (a CR, 0xFF).
const std::string old_ini = "# Vexa Clash game settings\nwindow=1280x960\r\nfullscreen=off\nname=\xff\xfe\n";

class GameIniKeep : public ::testing::Test {
 protected:
  fs::path save;

  // A boot with the pack named, as the module names it before its rule code runs, under a bound of
  // bytes_max for the kept copies; its game.ini the player's.
  void pack_boot(uint64_t bytes_max) {
    char pattern[] = "/tmp/vexa-ini-keep-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    ASSERT_NE(realpath(pattern, real), nullptr);
    save = fs::path(real) / "save";
    fs::create_directories(save / "plugins/pack");
    std::ofstream(save / "game.ini", std::ios::binary) << old_ini;
    host_set_settings_folder(save.c_str());
    host_ini_read();
    host_sandbox_reset();
    ASSERT_TRUE(host_save_keeper_setup(save.c_str(), (save / "plugins").c_str(), bytes_max));
    host_rules_reset();
    host_instantiate_module();
    const char id[] = "ini-pack";
    uint32_t at = static_cast<uint32_t>(host_guest_size() - 4096);
    memcpy(host_guest_ptr(at, sizeof id), id, sizeof id);
    Z_envZ_port_host_gameplay_pack(nullptr, at);
  }
  void TearDown() override {
    host_save_lock_boot_release();
    Z_envZ_port_host_rules_refused(nullptr);
    host_sandbox_reset();
    host_ini_clear();
    host_set_settings_folder("");
    if (!save.empty()) fs::remove_all(save.parent_path());
  }
  // The player leaves the game fullscreen (F11) in a 1024x768 window: the exit writes game.ini.
  std::string exit_fullscreen() {
    host_window_state_note(true, 1024, 768, true);
    testing::internal::CaptureStderr();
    host_window_settings_save();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(GameIniKeep, TheHostsRewriteKeepsTheOldFileFirst) {
  pack_boot(host_points_bytes_max);
  std::string lines = exit_fullscreen();
  std::string now = read_file(save / "game.ini");
  EXPECT_NE(now.find("window=1024x768\n"), std::string::npos) << now;
  EXPECT_NE(now.find("fullscreen=on\n"), std::string::npos) << now;
  char digest[65];
  host_sha256_buffer(old_ini.data(), old_ini.size(), digest);
  EXPECT_EQ(read_file(save / host_keep_folder_name / "store" / digest), old_ini) << lines;
  EXPECT_NE(lines.find("[saves] game.ini written while gameplay pack ini-pack is loaded"), std::string::npos) << lines;
}

TEST_F(GameIniKeep, ARewriteWhoseCopyCannotBeKeptIsSkipped) {
  // A bound below the file's size: no copy of it can be kept.
  pack_boot(old_ini.size() - 1);
  std::string lines = exit_fullscreen();
  EXPECT_EQ(read_file(save / "game.ini"), old_ini);
  for (const auto& e : fs::directory_iterator(save))  // no part of game.ini made
    EXPECT_EQ(e.path().filename().string().find(".game.ini.part"), std::string::npos) << e.path();
  EXPECT_NE(lines.find("[saves] game.ini was not written: gameplay pack ini-pack is loaded"), std::string::npos)
      << lines;
  EXPECT_EQ(lines.find("[host] cannot"), std::string::npos) << lines;
}

// A pack the boot refused before its rule code ran leaves a boot without a pack: the host's rewrite
// goes through as in any such boot, keeping nothing and naming no pack.
TEST_F(GameIniKeep, ARefusedPacksBootKeepsNothingOfTheRewrite) {
  pack_boot(host_points_bytes_max);
  uint32_t none = static_cast<uint32_t>(host_guest_size() - 2048);
  *host_guest_ptr(none, 1) = 0;
  Z_envZ_port_host_gameplay_pack(nullptr, none);
  std::string lines = exit_fullscreen();
  EXPECT_NE(read_file(save / "game.ini").find("fullscreen=on\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(save / host_keep_folder_name)) << lines;
  EXPECT_EQ(lines.find("[saves]"), std::string::npos) << lines;
}

}  // namespace
