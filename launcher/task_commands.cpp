// The page's long commands, run as tasks on the shell's worker pool: native dialogs wait for the
// player there, and plugin copies do not hold up the window.
#include <stdlib.h>
#include <sys/stat.h>

#include "launcher/disc_check.h"
#include "launcher/operations.h"
#include "launcher/plugin_import.h"
#include "launcher/plugin_install.h"
#include "launcher/plugins_json.h"
#include "launcher/settings_store.h"
#include "port/plugins/pack_text.h"

// Pickers open where the disc is (its folder, or the folder holding a copied disc), else in the
// home folder: GTK's own choice is its "Recent" view, where Open stays disabled.
std::string picker_start_folder() {
  auto is_folder = [](const std::string& p) {
    struct stat st;
    return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  if (std::optional<std::string> disc = disc_setting(ini_dir())) {
    std::string path = *disc;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) {
      std::string parent = slash == 0 ? "/" : path.substr(0, slash);
      if (is_folder(parent)) return parent;
    }
  }
  const char* home = getenv("HOME");
  return home && is_folder(home) ? home : "";
}

static command_answer staged_answer(op_error e, const StagedPlugin& staged) {
  if (e) return command_answer::failure(*e);
  if (staged.staging.empty()) return command_answer::success(nullptr);  // the player declined
  return command_answer::success(staged);
}

command_answer pick_disc_task(launcher_shell& app, bool folder) {
  file_dialog request;
  request.title = "Choose your Vexa Clash disc (QXPT-90417)";
  request.folder = folder;
  request.start_folder = picker_start_folder();
  if (!folder) request.filters = {{"Disc image", {"iso", "ISO"}}};
  std::optional<std::string> path = app.pick_path(request);
  if (!path) return command_answer::success(false);
  if (op_error e = set_disc(ini_dir(), *path)) return command_answer::failure(*e);
  return command_answer::success(true);
}

command_answer pick_plugin_task(launcher_shell& app, bool folder) {
  file_dialog request;
  request.title = "Choose a plugin";
  request.folder = folder;
  request.start_folder = picker_start_folder();
  if (!folder) request.filters = {{"Plugin", {"vexaplugin", "zip"}}};
  std::optional<std::string> path = app.pick_path(request);
  if (!path) return command_answer::success(nullptr);
  StagedPlugin staged;
  op_error e = import_guarded(app, *path, &staged);
  return staged_answer(e, staged);
}

command_answer stage_plugin_task(launcher_shell& app, const std::string& path) {
  StagedPlugin staged;
  op_error e = import_guarded(app, path, &staged);
  return staged_answer(e, staged);
}

command_answer install_plugin_task(const std::string& staging, bool enable) {
  std::string save = save_dir(ini_dir());
  std::string id;
  if (op_error e = install_staged(save, staging, &id)) return command_answer::failure(*e);
  page_released_staging(staging);
  // One gameplay pack at a time: turning it on turns the others off, so the one just installed is
  // the one the game uses (the import card named them first).
  if (enable)
    if (op_error e = turn_plugin_on(save, id)) return command_answer::failure(*e);
  return command_answer::success(id);
}

command_answer discard_plugin_task(const std::string& staging) {
  discard_staged(save_dir(ini_dir()), staging);
  page_released_staging(staging);
  return command_answer::success();
}

command_answer remove_plugin_task(launcher_shell& app, const std::string& id, const std::string& name) {
  message_dialog request;
  request.title = "Remove plugin";
  request.message = "Remove " + port_pack_text(name) + "? Its folder is deleted; import it again to get it back.";
  request.confirm = "Remove";
  request.cancel = "Cancel";
  if (!app.ask_warning(request)) return command_answer::success(false);
  if (op_error e = remove_installed(save_dir(ini_dir()), id)) return command_answer::failure(*e);
  return command_answer::success(true);
}
