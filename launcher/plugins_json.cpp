#include "launcher/plugins_json.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "launcher/json_text.h"
#include "launcher/path_text.h"
#include "launcher/plugin_manifest.h"
#include "port/plugins/manifest_rules.h"
#include "launcher/settings_store.h"

std::string plugins_json_path(const std::string& save_folder) { return join_path(save_folder, "plugins.json"); }

std::string stray_plugins_json_note(const std::string& save_folder) {
  struct stat st;
  if (stat(join_path(plugins_dir(save_folder), "plugins.json").c_str(), &st) != 0) return "";
  return "The plugins folder's plugins.json is not read: packs are turned on in the save folder's plugins.json, "
         "with the switches here.";
}

op_error read_plugins_json(const std::string& save_folder, std::vector<std::string>* ids) {
  ids->clear();
  std::string path = plugins_json_path(save_folder);
  std::string bytes;
  file_read r = read_file_bounded(path, json_file_limit, &bytes);
  if (r == file_read::unreadable) return std::nullopt;
  // The game reads no list from a FIFO, a device or a socket and enables nothing; the launcher
  // writes none over it.
  if (r == file_read::not_plain) return path_text(path) + " cannot be read: " + not_plain_words;
  std::string why;
  json_tree list = r == file_read::ok ? game_json(bytes, &why) : json_tree();
  if (!list.root()) return path_text(path) + " is not valid JSON" + (why.empty() ? "" : ": " + why);
  // The game leaves such a list unread; rewriting it would lose what a newer launcher wrote.
  if (!port_plugin_list_usable(list.root()))
    return path_text(path) + " is of a newer format than this game reads: update the game";
  const char* taken[port_plugin_list_ids_max];
  int32_t n = port_plugin_list_ids(list.root(), taken, port_plugin_list_ids_max);
  ids->assign(taken, taken + n);
  return std::nullopt;
}

// Two-space indent, "enabled" before "format", an empty list as "[]", one closing line feed:
// the form Python's json.dumps(..., indent=2, ensure_ascii=False) gives.
std::string plugins_json_text(const std::vector<std::string>& ids) {
  std::string text = "{\n  \"enabled\": ";
  if (ids.empty()) {
    text += "[]";
  } else {
    text += "[\n";
    for (size_t i = 0; i < ids.size(); i++) {
      text += "    " + nlohmann::json(ids[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      text += i + 1 < ids.size() ? ",\n" : "\n";
    }
    text += "  ]";
  }
  return text + ",\n  \"format\": 1\n}\n";
}
