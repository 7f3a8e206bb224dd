/*
 * Reads a plugin's plugin.json into a tree and judges it. The game's reader and rules give the
 * verdict; the launcher's own parser is used only to word a syntax failure. read_plugin_json hands
 * over a tree only when it has a root, and validate_plugin_json then names the first broken rule.
 * Strings leave as copies, so they outlive the tree.
 */
#include "launcher/plugin_manifest.h"

#include <string.h>

#include "launcher/json_text.h"
#include "launcher/settings_store.h"
#include "port/plugins/manifest_rules.h"
#include "port/plugins/pack_text.h"

json_tree game_json(const std::string& bytes, std::string* why) {
  if (why) why->clear();
  // The size is tested before it is narrowed to 32 bits; text over the limit is not parsed and
  // gives a tree without a root.
  json_tree tree(bytes.size() <= json_file_limit ? port_json_parse_text(bytes.data(), static_cast<uint32_t>(bytes.size()))
                                                 : nullptr);
  if (tree.root() || !why) return tree;
  // The game's reader says nothing of why; the usual reasons, in words.
  if (json_nesting_depth(bytes) > port_json_depth_max)
    *why = "it nests more than " + std::to_string(port_json_depth_max) + " levels deep";
  else
    parse_json_text(bytes, why);
  return tree;
}

op_error read_plugin_json(const std::string& folder, json_tree* manifest) {
  std::string bytes;
  file_read r = read_file_bounded(join_path(folder, "plugin.json"), json_file_limit, &bytes);
  // A FIFO, a device or a socket in its place is no manifest either: the game's words for it.
  if (r == file_read::unreadable || r == file_read::not_plain) return "no plugin.json";
  std::string why;
  json_tree tree = r == file_read::ok ? game_json(bytes, &why) : json_tree();
  // A file that was too large also ends here, with no reason after the colon. The caller's tree
  // changes only past this check, by a swap, so the one it held before is freed with the local.
  if (!tree.root()) return "plugin.json is not valid JSON" + (why.empty() ? "" : ": " + why);
  *manifest = std::move(tree);
  return std::nullopt;
}

std::string manifest_string(const port_json_node* object, const char* key) { return port_json_str(object, key); }

std::string manifest_text(const json_tree& manifest, const char* key) {
  return port_pack_text(manifest_string(manifest, key));
}

std::vector<std::string> json_strings(const port_json_node* array) {
  std::vector<std::string> out;
  // A member that is missing, passed as null, counts as an empty list.
  if (!array || array->type != port_json_array) return out;
  for (const port_json_node* e = array->first; e; e = e->next)
    if (e->type == port_json_text) out.push_back(e->string);
  return out;
}

// Every rule is the game's: a name holding a NUL byte cannot pass for one without it.
bool valid_plugin_id(const std::string& id) { return id.find('\0') == std::string::npos && port_plugin_id_ok(id.c_str()); }

bool pack_name_ok(const std::string& name) {
  return name.find('\0') == std::string::npos && port_pack_name_ok(name.c_str());
}

bool rule_module_name_ok(const std::string& name) {
  // c_str() ends at the first NUL for the game's check: "rules.wasm", a NUL and "x" are 12 bytes
  // but would be judged as the first 10.
  return name.find('\0') == std::string::npos && port_rule_module_name_ok(name.c_str());
}

op_error validate_plugin_json(const json_tree& manifest, const std::optional<std::string>& folder_name) {
  if (folder_name && folder_name->find('\0') != std::string::npos) return "id does not match its folder";
  const char* reason = port_manifest_check(manifest.root(), folder_name ? folder_name->c_str() : nullptr, port_reader_launcher);
  if (!reason) return std::nullopt;
  // The pointers are compared, not the texts: this one reason is recognized by its address so that
  // the kind can be added, escaped for display.
  if (reason == port_reason_unknown_kind) return "unknown kind '" + port_pack_text(manifest_string(manifest, "kind")) + "'";
  return reason;
}
