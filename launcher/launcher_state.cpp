/*
 * Gathers the folders, disc verdict, plugins, controls and game status into one LauncherState and
 * turns it into the JSON object that the state command answers with. Nothing is cached between
 * calls. A disc or plugin problem is stored as text in its own field, so the rest is still
 * gathered.
 */
#include "launcher/launcher_state.h"

#include "launcher/disc_check.h"
#include "launcher/game_process.h"
#include "launcher/game_running.h"
#include "launcher/path_text.h"
#include "launcher/plugins_json.h"
#include "launcher/settings_store.h"

// An absent value becomes JSON null, which keeps it distinct from an empty string.
static nlohmann::ordered_json text_or_null(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

void to_json(nlohmann::ordered_json& j, const LauncherState& s) {
  j = nlohmann::ordered_json::object();
  j["ini_dir"] = s.ini_dir;
  j["save_dir"] = s.save_dir;
  j["disc"] = text_or_null(s.disc);
  j["disc_error"] = s.disc_error;
  j["disc_digest"] = s.disc_digest;
  j["disc_warning"] = s.disc_warning;
  j["plugins"] = s.plugins;
  j["plugins_error"] = s.plugins_error;
  j["plugins_stray"] = s.plugins_stray;
  j["game"] = text_or_null(s.game);
  j["running"] = s.running;
  j["keys"] = nlohmann::json(s.keys);  // a row's keys are already in their order
  j["pads"] = nlohmann::json(s.pads);
  j["input"] = s.input;
  j["rumble"] = s.rumble;
}

LauncherState launcher_state() {
  LauncherState s;
  std::string ini_folder = ini_dir();
  std::string save_folder = save_dir(ini_folder);
  s.disc = disc_setting(ini_folder);
  if (!s.disc)
    s.disc_error = no_disc_chosen;
  else if (std::optional<std::string> bad = check_disc(*s.disc))
    s.disc_error = *bad;
  else {
    // Reached only when check_disc found no fault, so disc_error and disc_warning are never both
    // set.
    s.disc_digest = unrecognised_image_digest(*s.disc);
    if (!s.disc_digest.empty()) s.disc_warning = unrecognised_image_line(s.disc_digest);
  }
  if (op_error e = list_plugins(save_folder, &s.plugins)) s.plugins_error = *e;
  s.plugins_stray = stray_plugins_json_note(save_folder);
  IniFile ini = ini_read(ini_folder);
  s.keys = binding_rows(ini, Device::key);
  s.pads = binding_rows(ini, Device::pad);
  s.input = ini_get(ini, "input").value_or("");
  s.rumble = rumble_percents(ini);
  // Converted only for display: U+FFFD replacement loses bytes, so the file lookups above use the
  // raw folder names.
  s.ini_dir = path_text(ini_folder);
  s.save_dir = path_text(save_folder);
  if (std::optional<std::string> exe = find_game_exe()) s.game = path_text(*exe);
  s.running = game_running.load();
  return s;
}

command_answer state() { return command_answer::success(nlohmann::ordered_json(launcher_state())); }
