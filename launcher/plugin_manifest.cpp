#include "launcher/plugin_manifest.h"

#include <math.h>
#include <stdint.h>

#include <cmath>

#include <algorithm>

#include "launcher/json_text.h"
#include "launcher/settings_store.h"
#include "port/plugins/json_reader.h"  // the game's nesting limit

// How deep the value nests: 0 for a scalar or an empty container.
static int value_depth(const nlohmann::json& v) {
  int deepest = 0;
  if (v.is_structured())
    for (const nlohmann::json& child : v) deepest = std::max(deepest, 1 + value_depth(child));
  return deepest;
}

op_error read_plugin_json(const std::string& folder, nlohmann::json* manifest) {
  std::string bytes;
  file_read r = read_file_bounded(join_path(folder, "plugin.json"), json_file_limit, &bytes);
  if (r == file_read::unreadable) return "no plugin.json";
  std::optional<nlohmann::json> v;
  std::string why;
  if (r == file_read::ok) v = parse_json_text(bytes, &why);
  if (!v) return "plugin.json is not valid JSON" + (why.empty() ? "" : ": " + why);
  // The game's reader refuses deeper text as not JSON at all.
  if (value_depth(*v) > port_json_depth_max)
    return "plugin.json is not valid JSON for the game: it nests more than " + std::to_string(port_json_depth_max) +
           " levels deep";
  *manifest = std::move(*v);
  return std::nullopt;
}

std::string manifest_string(const nlohmann::json& manifest, const char* key) {
  if (!manifest.is_object()) return "";
  auto it = manifest.find(key);
  return it != manifest.end() && it->is_string() ? it->get<std::string>() : "";
}

// Windows refuses these as file names whatever follows the first dot.
static bool reserved_device_name(const std::string& stem) {
  for (const char* name : {"con", "prn", "aux", "nul"})
    if (stem == name) return true;
  return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) && stem[3] >= '0' &&
         stem[3] <= '9';
}

bool valid_plugin_id(const std::string& id) {
  if (id.empty() || id.size() > 63 || id.front() == '.' || id.back() == '.') return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.')) return false;
  return !reserved_device_name(id.substr(0, id.find('.')));
}

static bool whole_scale(const nlohmann::json& pack) {
  if (!pack.is_object()) return false;
  auto it = pack.find("scale");
  if (it == pack.end()) return false;
  if (it->is_number_unsigned()) return it->get<uint64_t>() >= 2 && it->get<uint64_t>() <= 8;
  if (it->is_number_integer()) return it->get<int64_t>() >= 2 && it->get<int64_t>() <= 8;
  if (it->is_number_float()) {
    double s = it->get<double>();
    return s >= 2 && s <= 8 && floor(s) == s;
  }
  return false;
}

// A number as the game reads one: any JSON number, as a double.
static std::optional<double> number_of(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

static bool whole_number(double d) { return !std::isnan(d) && (std::isinf(d) || floor(d) == d); }

// A member read as a 32-bit integer the game's way: a whole number, clamped; else the fallback.
static int64_t member_int(const nlohmann::json& object, const char* key, int64_t fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  std::optional<double> d = it == object.end() ? std::nullopt : number_of(*it);
  if (!d || !whole_number(*d)) return fallback;
  return *d >= 2147483648.0 ? INT32_MAX : *d <= -2147483649.0 ? INT32_MIN : static_cast<int64_t>(*d);
}

bool pack_name_ok(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}

bool rule_module_name_ok(const std::string& name) {
  return name.size() >= 6 && name.size() <= 63 && pack_name_ok(name) && name.compare(name.size() - 5, 5, ".wasm") == 0;
}

// The members of "gameplay" the game reads, in the game's order and with its reasons.
static op_error check_gameplay_object(const nlohmann::json& gameplay) {
  auto afs = gameplay.find("afs");
  if (afs != gameplay.end()) {
    if (!afs->is_array()) return "gameplay.afs must be a list";
    size_t taken = 0;
    for (const nlohmann::json& record : *afs) {
      if (taken++ == 4) return "too many gameplay.afs entries";
      int64_t archive = member_int(record, "archive", -1);
      if (archive < 0 || archive > 3 || !pack_name_ok(manifest_string(record, "dir")))
        return "gameplay.afs: archive 0-3 and a dir in the pack";
      auto entries = record.find("entries");
      if (entries == record.end() || !entries->is_array()) return "gameplay.afs: entries must be a list";
      for (const nlohmann::json& e : *entries) {
        std::optional<double> d = number_of(e);
        if (!d || !whole_number(*d) || *d < 0 || *d > 2147483647.0) return "gameplay.afs: entries must be ids";
      }
    }
  }
  std::string patches = manifest_string(gameplay, "data_patches");
  if (!patches.empty() && !pack_name_ok(patches)) return "gameplay.data_patches must be a file name in the pack";
  std::string rules = manifest_string(gameplay, "rules");
  if (!rules.empty() && !rule_module_name_ok(rules)) return "gameplay.rules must name a .wasm rule module in the pack";
  return std::nullopt;
}

op_error validate_plugin_json(const nlohmann::json& manifest, const std::optional<std::string>& folder_name) {
  if (!manifest.is_object()) return "plugin.json is not an object";
  int64_t format = 0;
  auto f = manifest.find("format");
  if (f == manifest.end() || !json_int64(*f, &format) || format < 1) return "missing format";
  if (format != 1) return "format is newer than this game: update the game";
  auto g = manifest.find("game");
  if (g == manifest.end() || !g->is_string() || g->get<std::string>() != game_serial)
    return std::string("not a plugin for ") + game_serial;
  std::string id = manifest_string(manifest, "id");
  if (!valid_plugin_id(id)) return "bad id (lower-case letters, digits, - _ . only)";
  if (folder_name && id != *folder_name) return "id does not match its folder";
  if (manifest_string(manifest, "name").empty() || manifest_string(manifest, "version").empty())
    return "missing name or version";
  int64_t min_engine = 0;
  auto m = manifest.find("min_engine");
  if (m != manifest.end() && json_int64(*m, &min_engine) && min_engine > engine_level)
    return "needs a newer engine: update the game";
  std::string kind = manifest_string(manifest, "kind");
  if (kind == "render") return "render plugins are retired: set VIDEO in the game's Options";
  if (kind == "gameplay") {
    auto it = manifest.find("gameplay");
    if (it == manifest.end() || !it->is_object()) return "gameplay plugin without a gameplay object";
    return check_gameplay_object(*it);
  }
  if (kind == "texture-pack") {
    auto it = manifest.find("texture_pack");
    if (it == manifest.end() || !whole_scale(*it)) return "texture pack without a texture_pack object with scale 2-8";
    return std::nullopt;
  }
  return "unknown kind '" + kind + "'";
}
