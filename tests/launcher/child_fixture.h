// Children of the launcher under test: the stub game and fake file manager of this folder, a
// per-user folder with a good disc, and waiting for the events the children cause.
#pragma once
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/launcher/disc_fixture.h"
#include "tests/launcher/fake_shell.h"

namespace fixture {

inline std::string stub_game() { return std::string(VEXA_LAUNCHER_FIXTURES) + "/stub_game"; }

// A folder holding "user" (the per-user folder, through PORT_SAVE_DIR) whose game.ini names a good
// disc, with the stub game as VEXA_GAME_BIN and its record in "record". Removed on destruction.
struct game_folder {
  std::string root = temp_folder();
  std::string user = root + "/user";
  std::string record = root + "/record";

  game_folder() {
    good_folder(root + "/disc");
    write(user + "/game.ini", "disc=" + root + "/disc\n");
    setenv("PORT_SAVE_DIR", user.c_str(), 1);
    setenv("VEXA_GAME_BIN", stub_game().c_str(), 1);
    setenv("STUB_RECORD", record.c_str(), 1);
    for (const char* n : {"STUB_OUTPUT", "STUB_REPORT", "STUB_SLEEP", "STUB_SIGNAL", "STUB_EXIT", "STUB_CHECK_FD",
                          "STUB_PAD_LINES", "STUB_STATUS"})
      unsetenv(n);
  }
  ~game_folder() {
    for (const char* n : {"PORT_SAVE_DIR", "VEXA_GAME_BIN", "STUB_RECORD", "STUB_OUTPUT", "STUB_REPORT", "STUB_SLEEP",
                          "STUB_SIGNAL", "STUB_EXIT", "STUB_CHECK_FD", "STUB_PAD_LINES", "STUB_STATUS"})
      unsetenv(n);
    std::filesystem::remove_all(root);
  }
};

// How long a wait for what a child process does may last: far past its milliseconds on a quiet
// machine and its seconds on a loaded one, so that only a child that never does it fails the wait.
inline constexpr std::chrono::seconds child_wait{60};

// The payload of the first event `name` after the first `skip` of them, waiting up to child_wait.
inline std::optional<nlohmann::json> wait_event(fake_shell& shell, const std::string& name, size_t skip = 0) {
  auto deadline = std::chrono::steady_clock::now() + child_wait;
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard<std::mutex> lock(shell.mutex);
      size_t seen = 0;
      for (const auto& [event, payload] : shell.events)
        if (event == name && seen++ == skip) return payload;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// Waits up to child_wait for the file to hold `text`.
inline bool wait_text(const std::string& path, const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + child_wait;
  while (std::chrono::steady_clock::now() < deadline) {
    if (read(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace fixture
