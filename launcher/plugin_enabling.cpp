// Switching an installed plugin on or off: the whole of plugins.json is written anew each time,
// which also drops the ids of folders that are gone and every key but "enabled" and "format".
#include <string.h>

#include <algorithm>

#include "launcher/installed_plugins.h"
#include "launcher/path_text.h"
#include "launcher/plugins_json.h"
#include "launcher/settings_store.h"

op_error set_plugin_enabled(const std::string& save_folder, const std::string& id, bool on) {
  std::vector<PluginInfo> plugins;
  if (op_error e = list_plugins(save_folder, &plugins)) return e;
  auto installed = [&](const std::string& name) {
    return std::any_of(plugins.begin(), plugins.end(), [&](const PluginInfo& p) { return p.folder == name; });
  };
  if (on && !installed(id)) return id + " is not installed";
  std::vector<std::string> current, ids;
  if (read_plugins_json(save_folder, &current)) current.clear();
  for (const std::string& c : current)
    if (c != id && installed(c)) ids.push_back(c);
  if (on) ids.push_back(id);
  std::stable_sort(ids.begin(), ids.end());
  if (int e = make_folder_tree(save_folder)) return "cannot make " + path_text(save_folder) + ": " + strerror(e);
  return write_file_atomic(plugins_json_path(save_folder), plugins_json_text(ids));
}

op_error set_enabled(const std::string& id, bool on) { return set_plugin_enabled(save_dir(ini_dir()), id, on); }
