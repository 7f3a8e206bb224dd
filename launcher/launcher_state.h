// The one answer the page draws from: folders, disc verdict, installed plugins, the game and its
// controls, gathered afresh at every call.
#pragma once
#include <stdint.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/bindings.h"
#include "launcher/installed_plugins.h"

struct LauncherState {
  std::string ini_dir;
  std::string save_dir;
  std::optional<std::string> disc;
  std::string disc_error;
  // A disc that plays but is not the retail image: its whole-image digest, and the game's own
  // line about it. Both empty otherwise.
  std::string disc_digest;
  std::string disc_warning;
  std::vector<PluginInfo> plugins;
  std::string plugins_error;
  // A list made by hand in the plugins folder, which the game does not read: said so, else "".
  std::string plugins_stray;
  std::optional<std::string> game;
  bool running = false;
  std::vector<BindingRow> keys;
  std::vector<BindingRow> pads;
  std::string input;
  std::array<uint32_t, 2> rumble{};
};
void to_json(nlohmann::ordered_json& j, const LauncherState& s);

LauncherState launcher_state();

constexpr const char* no_disc_chosen = "No disc chosen yet.";
