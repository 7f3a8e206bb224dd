// The plugin manifest "plugin.json" at the top of every plugin folder: reading and checking it.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "launcher/operations.h"

constexpr const char* game_serial = "QXPT-90417";
constexpr int engine_level = 2;

// The manifest of the folder as a JSON value of any type, or "no plugin.json" / "plugin.json is
// not valid JSON".
op_error read_plugin_json(const std::string& folder, nlohmann::json* manifest);
// None when the manifest passes, else the first rule it breaks. With a folder name, the id must
// also equal it.
op_error validate_plugin_json(const nlohmann::json& manifest, const std::optional<std::string>& folder_name);
bool valid_plugin_id(const std::string& id);
// A file or folder directly inside the pack: not empty, not starting with ".", no "/" or "\".
bool pack_name_ok(const std::string& name);
// The name of a rule module in the pack: 6 to 63 characters of a pack name, ending in ".wasm".
bool rule_module_name_ok(const std::string& name);
// A member that is missing or not a string reads as the empty string.
std::string manifest_string(const nlohmann::json& manifest, const char* key);
