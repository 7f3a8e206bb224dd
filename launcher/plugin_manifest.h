// The plugin manifest "plugin.json" at the top of every plugin folder: reading and checking it.
// It is read with the game's own JSON reader and judged by the game's table of rules
// (port/plugins/manifest_rules.h), so that the launcher takes what the game takes.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/operations.h"
#include "port/plugins/json_reader.h"

// A tree of the game's JSON reader, freed with it; no root when the text was not JSON to the game.
class json_tree {
 public:
  json_tree() = default;
  explicit json_tree(port_json_node* root) : root_(root) {}
  json_tree(json_tree&& other) noexcept : root_(std::exchange(other.root_, nullptr)) {}
  json_tree& operator=(json_tree&& other) noexcept {
    std::swap(root_, other.root_);
    return *this;
  }
  json_tree(const json_tree&) = delete;
  json_tree& operator=(const json_tree&) = delete;
  ~json_tree() { port_json_free(root_); }
  const port_json_node* root() const { return root_; }

 private:
  port_json_node* root_ = nullptr;
};

// The bytes as the game reads them: one JSON value with only white space after it, at most 32
// levels deep, no member name twice in an object, non-ASCII escapes read as "?". When the game
// would refuse them, *why (when given) says what was wrong beyond plain bad syntax, else is empty.
json_tree game_json(const std::string& bytes, std::string* why = nullptr);

// The manifest of the folder, a JSON value of any type, or "no plugin.json" / "plugin.json is
// not valid JSON".
op_error read_plugin_json(const std::string& folder, json_tree* manifest);
// None when the manifest passes, else the first rule it breaks. With a folder name, the id must
// also equal it.
op_error validate_plugin_json(const json_tree& manifest, const std::optional<std::string>& folder_name);
bool valid_plugin_id(const std::string& id);
// A file or folder directly inside the pack: not empty, not starting with ".", no "/" or "\".
bool pack_name_ok(const std::string& name);
// The name of a rule module in the pack: 6 to 63 characters of a pack name, ending in ".wasm".
bool rule_module_name_ok(const std::string& name);
// A member that is missing or not a string reads as the empty string, as does any member of a
// value that is not an object.
std::string manifest_string(const port_json_node* object, const char* key);
inline std::string manifest_string(const json_tree& manifest, const char* key) {
  return manifest_string(manifest.root(), key);
}
// A member the page shows (name, version, kind, author, description, url) as the game prints it:
// bytes that are not UTF-8 read as the game's \xNN, not as the U+FFFD the page's JSON would
// make of them, and controls are escaped by the same rule.
std::string manifest_text(const json_tree& manifest, const char* key);
// The string elements of a JSON array, in order; other elements are skipped, duplicates stay.
std::vector<std::string> json_strings(const port_json_node* array);
