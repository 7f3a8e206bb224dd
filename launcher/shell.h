// The one interface between the launcher's headless core and its window shell. The core calls
// these from any thread; the shell owns the window, the web view and the main loop.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct app_context;

struct dialog_filter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct file_dialog {
  std::string title;
  std::vector<dialog_filter> filters;
  bool folder = false;  // pick a folder (filters unused) instead of a file
  std::string start_folder;  // the folder shown first; empty: the toolkit's choice
};

struct message_dialog {
  std::string title;
  std::string message;
  std::string confirm;  // text of the confirming button
  std::string cancel;   // text of the cancelling button
};

// The application handle: what the core may do with the running window program. No operation
// here is reachable from the page; the page only calls commands and listens to events.
class launcher_shell {
 public:
  virtual ~launcher_shell() = default;
  // Sends a named event with its payload to the page; safe from any thread. False when the page
  // cannot be reached (no window, shell ending).
  virtual bool emit(const std::string& event, const nlohmann::json& payload) = 0;
  // Window operations by label; false when no window has that label.
  virtual bool hide_window(const std::string& label) = 0;
  virtual bool show_window(const std::string& label) = 0;
  virtual bool focus_window(const std::string& label) = 0;
  // Runs a task on the shell's worker pool; never waits for it.
  virtual void run_task(std::function<void()> task) = 0;
  // Native dialogs: shown on the window's thread while the calling task waits. Never call them on
  // the window's thread itself.
  virtual std::optional<std::string> pick_path(const file_dialog& request) = 0;  // none: cancelled
  virtual bool ask_warning(const message_dialog& request) = 0;                   // true: confirmed
};

// Events of the window that the shell reports to the core.
struct window_event {
  enum kind_t { other, drop } kind = other;
  std::vector<std::string> paths;  // dropped paths as the system's bytes, in the order given
};

// The answer to one command call: a JSON value, or an error value (a JSON string). Objects keep
// their keys in the order they were set, which is the order the page's records are specified in.
struct command_answer {
  bool ok = true;
  nlohmann::ordered_json value;  // the result, or the error text as a JSON string

  static command_answer success(nlohmann::ordered_json v = nullptr) { return {true, std::move(v)}; }
  static command_answer failure(std::string message) { return {false, nlohmann::ordered_json(std::move(message))}; }
};

// One command call as the shell hands it over. Exactly one call of respond per call.
struct command_call {
  std::string name;
  nlohmann::json args = nlohmann::json::object();
  bool bytes_payload = false;  // the page sent raw bytes instead of an arguments object
  std::function<void(const command_answer&)> respond;
};

struct shell_hooks {
  std::function<void(launcher_shell&)> on_start;                             // once, when the shell runs
  std::function<void(launcher_shell&, const window_event&)> on_window_event;  // window's thread
  // The command handler: false when the name is not a command (the shell answers "not found").
  std::function<bool(launcher_shell&, command_call&)> on_command;
  // The page's web process ended (window's thread): what the page was doing is gone with it.
  std::function<void(launcher_shell&)> on_page_lost;
};

// Creates the window "main" from the context, serves the page and runs until the window is closed.
// Returns nothing on a normal end, else the reason the shell could not run.
using shell_run_fn = std::optional<std::string> (*)(const app_context& context, const shell_hooks& hooks);

// The shell's fixed answer for a name outside the command table.
inline std::string command_not_found(const std::string& name) { return "Command " + name + " not found"; }
