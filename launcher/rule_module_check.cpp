#include "launcher/rule_module_check.h"

#include <string.h>

#include <vector>

#include "launcher/json_text.h"
#include "launcher/plugin_manifest.h"
#include "launcher/rule_module_host.h"  // the game's reader, natively
#include "launcher/settings_store.h"
#include "port/plugins/afs_entry_files.h"      // the game's look at a pack's archive entries
#include "port/plugins/data_patches_format.h"  // the game's reader of data patches
#include "port/plugins/json_reader.h"          // the game's limit on the files a pack names
#include "port/plugins/manifest_rules.h"       // the game's path lengths
#include "port/plugins/pack_text.h"            // the game's way of printing a pack's texts
#include "port/plugins/rule_export_hooks.h"    // the binding's look at the exports
#include "port/plugins/rule_hook_list.h"
#include "port/plugins/rule_reader_steps.h"    // the reader

op_error check_rule_module_bytes(const uint8_t* bytes, size_t size) {
  char message[256];
  pw_module* module = read_rule_module(bytes, static_cast<uint32_t>(size), message, sizeof message);
  if (!module) return std::string(message);
  int32_t hook_export[port_rule_hook_count];
  char refusal[256];
  bool bound = port_rules_bind_exports(module, hook_export, refusal, sizeof refusal);
  pw_free(module);
  if (bound) return std::nullopt;
  // Export names are the module's bytes: printed as the game prints them.
  char escaped[256];
  port_pack_text(refusal, escaped, sizeof escaped);
  return std::string(escaped);
}

// The "afs" records' folders as the game names them ("INSTALLED/DIR", within its length) and the
// files it will read there instead of the disc's entries, by the game's own rule.
static op_error check_afs_folders(const port_json_node* gameplay, const std::string& folder, const std::string& installed) {
  const port_json_node* afs = port_json_member(gameplay, "afs");
  for (const port_json_node* record = afs ? afs->first : nullptr; record; record = record->next) {
    std::string dir = manifest_string(record, "dir");
    if (installed.size() + 1 + dir.size() > port_afs_folder_max)
      return "path too long: its folder " + port_pack_text(dir) + " would be named in more than the " +
             std::to_string(port_afs_folder_max) + " bytes the game reads an archive folder by, once installed";
    char reason[port_afs_reason_size];
    // The game's words name the folder as it is in the manifest; shown as the game prints them.
    if (const char* refused = port_afs_record_files(record, folder.c_str(), reason, sizeof reason))
      return port_pack_text(refused);
  }
  return std::nullopt;
}

// The data patches file as the game's loader reads it, and its patches inside the game data the
// boot writes them over; `name` as the refusal shows it.
static op_error check_data_patches(const std::string& name, const std::string& bytes) {
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  uint32_t size = static_cast<uint32_t>(bytes.size()), count = 0;
  const char* reason = port_data_patches_count(data, size, &count);
  std::vector<gameplay_patch> table(reason ? 0 : count);
  if (!reason) reason = port_data_patches_records(data, size, count, table.data());
  if (reason) return "its " + name + " is not a data patches file the game reads (" + reason + ")";
  if (!port_data_patches_fit(table.data(), count, port_data_patches_base, port_data_patches_size))
    return "its " + name + " patches bytes outside the game data: the game would stop at its boot";
  return std::nullopt;
}

// A named file the read could not take, in the game's words: missing (or a folder), or a FIFO, a
// device or a socket in its place; the name as the game prints a pack's texts.
static std::string file_refusal(const std::string& name, const char* role, file_read how) {
  char reason[port_afs_reason_size];
  port_pack_file_refusal(name.c_str(), role, how == file_read::not_plain, reason, sizeof reason);
  return port_pack_text(reason);
}

op_error check_gameplay_files(const json_tree& manifest, const std::string& folder, const std::string& installed) {
  if (manifest_string(manifest, "kind") != "gameplay") return std::nullopt;
  // The names themselves first, by the game's rules.
  if (op_error e = validate_plugin_json(manifest, std::nullopt)) return e;
  const port_json_node* gameplay = port_json_member(manifest.root(), "gameplay");
  if (!gameplay) return std::nullopt;
  // The loader's own paths: the manifest, then each file, in at most 1023 bytes.
  auto too_long = [&](const std::string& name) -> op_error {
    if (installed.size() + 1 + name.size() < port_pack_path_size) return std::nullopt;
    return "path too long: once installed, its " + port_pack_text(name) + " would be named in more than the " +
           std::to_string(port_pack_path_size - 1) + " bytes the game reads a pack's files by";
  };
  if (op_error e = too_long("plugin.json")) return e;
  if (op_error e = check_afs_folders(gameplay, folder, installed)) return e;
  std::string bytes;
  // The game reads the data patches before it binds the rule module.
  // The names as the game prints a pack's texts: the rules let C1 and bidirectional controls through.
  std::string patches = manifest_string(gameplay, "data_patches"), shown = port_pack_text(patches);
  if (!patches.empty()) {
    if (op_error e = too_long(patches)) return e;
    file_read r = read_file_bounded(join_path(folder, patches), port_plugin_file_max, &bytes);
    if (r == file_read::unreadable || r == file_read::not_plain)
      return file_refusal(patches, "the data patches file its plugin.json names", r);
    if (r == file_read::too_large) return "its " + shown + " is larger than the 16 MiB a data patches file may have";
    if (op_error e = check_data_patches(shown, bytes)) return e;
  }
  std::string rules = manifest_string(gameplay, "rules");
  if (rules.empty()) return std::nullopt;
  if (op_error e = too_long(rules)) return e;
  shown = port_pack_text(rules);
  file_read r = read_file_bounded(join_path(folder, rules), rule_module_file_max, &bytes);
  if (r == file_read::unreadable || r == file_read::not_plain)
    return file_refusal(rules, "the rule module its plugin.json names", r);
  // The game reads neither a larger file nor an empty one, and says only that.
  const std::string unreadable = "its " + shown + " is not a rule module: " + port_rules_unreadable;
  if (r == file_read::too_large) return unreadable + " (it is larger than the 16 MiB a rule module may have)";
  if (bytes.empty()) return unreadable + " (it is empty)";
  if (op_error e = check_rule_module_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
    // An import the game does not offer: the module is whole, the game refuses what it asks for.
    if (e->compare(0, strlen("unknown import "), "unknown import ") == 0)
      return "its " + shown + " is refused by the game: " + *e + " (the game offers nothing of that name to rule modules)";
    if (e->compare(0, strlen("rules module imports "), "rules module imports ") == 0)
      return "its " + shown + " is refused by the game: " + *e;
    // The launcher's own want of memory says nothing of the module.
    if (*e == rule_module_no_memory || *e == "out of memory" || e->find(": out of memory") != std::string::npos)
      return "cannot read its " + shown + ": the launcher ran out of memory (" + *e + ")";
    // The reason as the game's refusal line gives it, word for word: the player can match the two.
    return "its " + shown + " is not a rule module: " + *e;
  }
  return std::nullopt;
}
