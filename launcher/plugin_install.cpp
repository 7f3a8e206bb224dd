/*
 * Takes a plugin from staged to installed or gone by renaming and deleting folders. Installing and
 * discarding both check first that the path they are given is a staging folder of this save
 * folder. Installing then needs a usable plugins.json and a manifest that passes before the
 * staging folder is renamed to the manifest's id. Removal takes an id instead of a path and, where
 * the list can be read, turns the plugin off before deleting its folder.
 */
#include "launcher/plugin_install.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "launcher/path_text.h"
#include "launcher/plugin_import.h"
#include "launcher/plugin_manifest.h"
#include "launcher/plugins_json.h"
#include "launcher/settings_store.h"
#include "port/plugins/pack_text.h"

// Components as a path names them: separators and "." between names do not count, ".." does.
static std::vector<std::string> components(const std::string& path) {
  // For example, "/s//plugins/./.staging-1/" gives "/", "s", "plugins", ".staging-1". A "." at the
  // very start is kept, so "./s" and "s" stay different.
  std::vector<std::string> parts;
  if (!path.empty() && path[0] == '/') parts.push_back("/");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string c = path.substr(start, end - start);
    if (!c.empty() && !(c == "." && start > 0)) parts.push_back(c);
    start = end + 1;
  }
  return parts;
}

bool is_staging_folder(const std::string& save_folder, const std::string& path) {
  std::vector<std::string> parts = components(path);
  if (parts.size() < 2) return false;
  const std::string& last = parts.back();
  if (last == "." || last == ".." || last == "/" || !is_utf8(last) || last.size() < 9 || last.compare(0, 9, ".staging-") != 0)
    return false;
  // What is left is the parent, compared by spelling alone: another route to the same folder,
  // through a link or "..", is refused.
  parts.pop_back();
  struct stat st;
  std::string parent;
  for (const std::string& c : parts) parent = parent.empty() ? c : join_path(parent, c);
  if (stat(parent.c_str(), &st) != 0) return false;
  return parts == components(plugins_dir(save_folder));
}

op_error plugins_list_unusable(const std::string& save_folder) {
  std::vector<std::string> ids;
  op_error e = read_plugins_json(save_folder, &ids);
  // A missing plugins.json is no error to the reader, so a save folder without one can still take
  // plugins.
  if (!e) return std::nullopt;
  return "No plugin can be installed or turned on: " + *e + ". The game uses no plugin while it cannot read that file; "
         "it is left as it is.";
}

op_error install_staged(const std::string& save_folder, const std::string& staging, std::string* id) {
  if (!is_staging_folder(save_folder, staging)) return "not a staging folder";
  // Nothing is copied in that the game would neither show nor use.
  if (op_error e = plugins_list_unusable(save_folder)) return e;
  json_tree manifest;
  if (op_error e = read_plugin_json(staging, &manifest)) return e;
  // The id is not compared with a folder name here, because the folder still bears its staging
  // name.
  if (op_error e = validate_plugin_json(manifest, std::nullopt)) return e;
  *id = manifest_string(manifest, "id");
  std::string plugins = plugins_dir(save_folder);
  std::string destination = join_path(plugins, *id);
  struct stat st;
  // lstat also finds a link whose target is gone. Whatever holds the name is moved aside first,
  // since rename cannot replace a folder that has files in it.
  if (lstat(destination.c_str(), &st) == 0) {
    std::string old = join_path(plugins, ".old-" + *id);
    remove_tree(old);  // the leftover of an install that did not finish
    if (rename(destination.c_str(), old.c_str()) != 0) return "cannot replace " + *id + ": " + strerror(errno);
    if (rename(staging.c_str(), destination.c_str()) != 0) return "cannot install " + *id + ": " + strerror(errno);
    // The older version is deleted only once the new one stands under the id.
    remove_tree(old);
    return std::nullopt;
  }
  if (rename(staging.c_str(), destination.c_str()) != 0) return "cannot install " + *id + ": " + strerror(errno);
  return std::nullopt;
}

void discard_staged(const std::string& save_folder, const std::string& staging) {
  if (is_staging_folder(save_folder, staging)) remove_tree(staging);
}

op_error remove_installed(const std::string& save_folder, const std::string& id) {
  if (!valid_plugin_id(id)) return "bad id " + port_pack_text(id);
  std::string folder = join_path(plugins_dir(save_folder), id);
  struct stat st;
  // stat follows links, so a link to a folder counts as installed; remove_all below then deletes
  // the link and not its target.
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return id + " is not installed";
  // A list the game does not read is kept as it is: the pack's folder goes, its id stays there.
  if (!plugins_list_unusable(save_folder))
    if (op_error e = set_plugin_enabled(save_folder, id, false)) return e;
  // With an error_code, a failed deletion comes back as a message instead of an exception; by then
  // the plugin may already be turned off.
  std::error_code e;
  std::filesystem::remove_all(folder, e);
  if (e) return "cannot remove " + path_text(folder) + ": " + e.message();
  return std::nullopt;
}
