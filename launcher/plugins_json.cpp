#include "launcher/plugins_json.h"

#include "launcher/json_text.h"
#include "launcher/path_text.h"
#include "launcher/settings_store.h"

std::string plugins_json_path(const std::string& save_folder) { return join_path(save_folder, "plugins.json"); }

op_error read_plugins_json(const std::string& save_folder, std::vector<std::string>* ids) {
  ids->clear();
  std::string path = plugins_json_path(save_folder);
  std::string bytes;
  file_read r = read_file_bounded(path, json_file_limit, &bytes);
  if (r == file_read::unreadable || (r == file_read::ok && !is_utf8(bytes))) return std::nullopt;
  std::optional<nlohmann::json> v;
  std::string why;
  if (r == file_read::ok) v = parse_json_text(bytes, &why);
  if (!v) return path_text(path) + " is not valid JSON" + (why.empty() ? "" : ": " + why);
  if (v->is_object()) {
    auto enabled = v->find("enabled");
    if (enabled != v->end() && enabled->is_array()) *ids = json_strings(*enabled);
  }
  return std::nullopt;
}

std::vector<std::string> json_strings(const nlohmann::json& array) {
  std::vector<std::string> out;
  if (!array.is_array()) return out;
  for (const nlohmann::json& e : array)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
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
