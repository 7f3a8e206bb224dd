// Starting the game to play, watching it end, and the folder rules it shares with the rest of the
// launcher.
#pragma once
#include <optional>
#include <string>

#include "launcher/child_process.h"
#include "launcher/operations.h"
#include "launcher/settings_store.h"

std::optional<std::string> find_game_exe();
std::optional<std::string> game_exe_path(const std::string& folder);
child_command game_command(const std::string& program, const std::string& ini_folder, const std::string& first_arg);
// The "--play" child with its output in the log; the log's descriptor goes to *log_fd (the caller
// closes it after the start).
std::optional<std::string> spawn_game(const std::string& program, const std::string& ini_folder,
                                      const std::string& log_path, child_command* out, int* log_fd);
std::optional<std::string> newest_report(const std::string& save_folder);
// When the save folder's plugin-status.json was last written, as text; "" when there is none.
std::string plugin_status_stamp(const std::string& save_folder);
std::string last_log_lines(const std::string& log_path);

struct game_watch {
  pid_t pid;
  launcher_shell* app;
  std::string save_folder;
  std::string log_path;
  std::optional<std::string> report_before;
  int lock_fd = -1;  // the held game lock, closed (released) when the game has ended
  // The save folder's plugin-status.json as the start found it: the run's own word on a pack is
  // one written since.
  std::string status_before;
};
void game_exit_watcher(game_watch watch);

// One game at a time for every launcher on one per-user folder: the lock file there, held by the
// launcher that started the game until the game ends (or that launcher dies). The held descriptor,
// -EWOULDBLOCK when another launcher holds it, or -errno when the file cannot be opened.
int claim_game_lock(const std::string& ini_folder);
constexpr const char* game_lock_name = "game-running.lock";

// The payload of "game-exit".
struct GameExitEvent {
  std::optional<int> code;  // none when waiting for the child failed
  std::string message;
  std::optional<std::string> report;
};
void to_json(nlohmann::json& j, const GameExitEvent& e);
// What an ended child left: code (none when the wait failed), new report, message; `signal` when a
// signal ended it.
GameExitEvent game_exit_event(std::optional<int> code, const game_watch& watch, std::optional<int> signal = std::nullopt);
// After the game was ended by a signal: every pack this run's plugin-status.json still calls
// "loaded" (no closing word of the game's came) becomes "ended by signal", its reason "the game was
// ended from outside by signal 9 (SIGKILL) while NAME was on" (or "the game stopped by signal 11
// (SIGSEGV)", a fault of its own), then what the game had said of it, its slow figures worded as
// lasting until the end. Verdicts the game wrote itself stand; an older run's file is left alone.
void record_signal_end(const game_watch& watch, int signal);

constexpr size_t last_log_limit = 1 << 20;  // the exit-2 message reads at most the log's last 1 MiB
