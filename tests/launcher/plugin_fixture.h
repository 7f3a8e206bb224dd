// Installed plugins made by the tests: a folder in the save folder's "plugins" with a manifest.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "tests/launcher/fixture.h"

namespace fixture {

// A valid manifest of the given id and kind, with extra members merged over it.
inline nlohmann::json manifest(const std::string& id, const std::string& kind = "gameplay",
                               const nlohmann::json& extra = nlohmann::json::object()) {
  nlohmann::json m = {{"format", 1}, {"game", "QXPT-90417"}, {"id", id},       {"name", id + " name"},
                      {"version", "1"}, {"kind", kind},       {"gameplay", nlohmann::json::object()},
                      {"texture_pack", {{"scale", 2}}}};
  m.update(extra);
  return m;
}

// A texture pack gets the empty manifest and index that the game accepts.
inline void install(const std::string& save, const std::string& folder, const nlohmann::json& m) {
  std::string at = save + "/plugins/" + folder;
  write(at + "/plugin.json", m.dump());
  if (m.is_object() && m.value("kind", "") == "texture-pack") {
    write(at + "/manifest.json", R"({"schema": 1, "entries": {}})");
    write(at + "/index.json", R"({"schema": 1, "hash": "fnv1a64", "entries": {}})");
  }
}

inline void enable(const std::string& save, const std::vector<std::string>& ids) {
  write(save + "/plugins.json", nlohmann::json({{"enabled", ids}, {"format", 1}}).dump());
}

}  // namespace fixture
