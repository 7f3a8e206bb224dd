// Switching an installed plugin on or off: the whole of plugins.json is written anew each time,
// which also drops the ids of folders that are gone and every key but "enabled" and "format".
#include <string.h>

#include <algorithm>

#include "launcher/installed_plugins.h"
#include "launcher/path_text.h"
#include "launcher/plugins_json.h"
#include "launcher/settings_store.h"

// Keeps the ids that were enabled before and are still installed, then adds the new one. With b,
// gone and a enabled and a, b and c installed, switching c on writes a, b, c.
op_error set_plugin_enabled(const std::string& save_folder, const std::string& id, bool on) {
  std::vector<PluginInfo> plugins;
  if (op_error e = list_plugins(save_folder, &plugins)) return e;
  auto installed = [&](const std::string& name) {
    return std::any_of(plugins.begin(), plugins.end(), [&](const PluginInfo& p) { return p.folder == name; });
  };
  if (on && !installed(id)) return id + " is not installed";
  std::vector<std::string> current, ids;
  // A list that cannot be read counts as empty, and whatever the failed read left in it is
  // dropped.
  if (read_plugins_json(save_folder, &current)) current.clear();
  // The id itself is left out either way, so switching it on again adds no duplicate, and
  // switching off one that is not installed is no error.
  for (const std::string& c : current)
    if (c != id && installed(c)) ids.push_back(c);
  if (on) ids.push_back(id);
  std::stable_sort(ids.begin(), ids.end());
  if (int e = make_folder_tree(save_folder)) return "cannot make " + path_text(save_folder) + ": " + strerror(e);
  return write_file_atomic(plugins_json_path(save_folder), plugins_json_text(ids));
}

op_error turn_plugin_on(const std::string& save_folder, const std::string& id) {
  // Done before the others are switched off, so a failure here leaves them as they were.
  if (op_error e = set_plugin_enabled(save_folder, id, true)) return e;
  std::vector<PluginInfo> plugins;
  list_plugins(save_folder, &plugins);
  bool gameplay = std::any_of(plugins.begin(), plugins.end(),
                              [&](const PluginInfo& p) { return p.folder == id && p.kind == "gameplay"; });
  if (!gameplay) return std::nullopt;
  // Gameplay plugins exclude one another; each switch-off rewrites the list, and the first failure
  // ends the loop.
  for (const PluginInfo& p : other_gameplay_on(save_folder, id))
    if (op_error e = set_plugin_enabled(save_folder, p.folder, false)) return e;
  return std::nullopt;
}

op_error set_enabled(const std::string& id, bool on) {
  std::string save = save_dir(ini_dir());
  return on ? turn_plugin_on(save, id) : set_plugin_enabled(save, id, false);
}
