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

inline void install(const std::string& save, const std::string& folder, const nlohmann::json& m) {
  write(save + "/plugins/" + folder + "/plugin.json", m.dump());
}

inline void enable(const std::string& save, const std::vector<std::string>& ids) {
  write(save + "/plugins.json", nlohmann::json({{"enabled", ids}, {"format", 1}}).dump());
}

}  // namespace fixture
