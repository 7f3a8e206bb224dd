// The operations behind the page's commands. Each returns its result or one message worded for
// the player; the command passes the message to the page unchanged.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>

#include "launcher/command_args.h"
#include "launcher/shell.h"

using op_error = std::optional<std::string>;  // none: success

// Synchronous commands, on the window's thread.
command_answer state();  // the LauncherState object
op_error play(launcher_shell& app);
op_error reveal(const std::string& which);
op_error watch_pads(launcher_shell& app, bool on);
op_error test_rumble(uint64_t player, uint32_t percent);
op_error set_binding(Device device, uint64_t player, const std::string& action, const std::optional<std::string>& input);
op_error reset_bindings(Device device);
op_error set_rumble(uint64_t player, uint32_t percent);
op_error set_enabled(const std::string& id, bool on);

// Bodies of the task commands, on a worker thread.
// Where the disc and plugin pickers open.
std::string picker_start_folder();
command_answer pick_disc_task(launcher_shell& app, bool folder);
command_answer pick_plugin_task(launcher_shell& app, bool folder);
command_answer stage_plugin_task(launcher_shell& app, const std::string& path);
command_answer install_plugin_task(const std::string& staging, bool enable);
command_answer discard_plugin_task(const std::string& staging);
command_answer remove_plugin_task(launcher_shell& app, const std::string& id, const std::string& name);
// The game's restore commands on the launcher's save folder, their lines read into records
// (RestorePoints, RestoreFiles), or the game's refusal in its words. A preview or restore is
// refused while the launcher's own game runs; the game refuses it while any game holds the folder.
command_answer restore_points_task();
command_answer restore_preview_task(const std::string& point);
command_answer restore_saves_task(const std::string& point);
