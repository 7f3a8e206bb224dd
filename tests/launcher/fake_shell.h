// A launcher_shell without a window: records events and window operations, runs tasks at once.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/shell.h"

// Tests set picked and confirm beforehand and read the recorded calls from the public members
// afterwards.
class fake_shell : public launcher_shell {
 public:
  bool emit(const std::string& event, const nlohmann::json& payload) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.emplace_back(event, payload);
    return true;
  }
  bool hide_window(const std::string& label) override { return window_op("hide " + label, label); }
  bool show_window(const std::string& label) override { return window_op("show " + label, label); }
  bool focus_window(const std::string& label) override { return window_op("focus " + label, label); }
  // Runs on the caller's thread and returns when the task is done, without holding the mutex, so a
  // task may itself emit or change windows.
  void run_task(std::function<void()> task) override {
    tasks_run++;
    task();
  }
  // Gives back picked whatever was asked; it is empty until a test sets it.
  std::optional<std::string> pick_path(const file_dialog& request) override {
    dialogs.push_back(request.title);
    file_requests.push_back(request);
    return picked;
  }
  bool ask_warning(const message_dialog& request) override {
    dialogs.push_back(request.title);
    message_requests.push_back(request);
    return confirm;
  }

  // Guards events and window_ops only. The dialog records and tasks_run are written without it.
  std::mutex mutex;
  std::vector<std::pair<std::string, nlohmann::json>> events;
  std::vector<std::string> window_ops;
  std::vector<std::string> dialogs;
  std::vector<file_dialog> file_requests;
  std::vector<message_dialog> message_requests;
  std::optional<std::string> picked;
  bool confirm = false;
  int tasks_run = 0;

 private:
  // Records every operation but reports success only for the window labelled main.
  bool window_op(const std::string& op, const std::string& label) {
    std::lock_guard<std::mutex> lock(mutex);
    window_ops.push_back(op);
    return label == "main";
  }
};
