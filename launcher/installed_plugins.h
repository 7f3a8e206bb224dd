// The installed plugins of the save folder's "plugins" folder, as the page lists them: what each
// is, whether it is enabled, why the game would refuse it, and why it would still not take effect.
// Where the game's last start reported on an enabled pack (its "plugin-status.json" in the save
// folder), its report stands in place of the launcher's guess.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/operations.h"

struct PluginInfo {
  std::string folder;  // as text: bytes that are not UTF-8 become U+FFFD
  std::string id;
  std::string name;
  std::string version;
  std::string kind;
  std::string author;
  std::string description;
  std::string url;
  bool enabled = false;
  std::string refused;
  std::string note;
  // The game's last start on this pack: "loaded", "refused" or "not used", with the game's reason,
  // or how that start ended for it: "stopped" (its rule code stopped the game), "ran before
  // stop" or "on at stop" (its rule code ran, or not, before the game stopped), with what stopped,
  // or "ended by signal" (the launcher's word: the game was killed from outside while it was on);
  // empty when it has not reported on the pack as it is installed and enabled now, or when the
  // next start passes the pack over for another of its kind (its note then says so).
  std::string last_run;
  std::string last_run_reason;
};
void to_json(nlohmann::ordered_json& j, const PluginInfo& p);

constexpr const char* plugin_status_file = "plugin-status.json";

// Sorted by folder in byte order. The only error is a plugins.json the game does not read (not
// JSON to it, or of a newer format): the packs are then listed all off, each with a note that it
// is not used and why.
op_error list_plugins(const std::string& save_folder, std::vector<PluginInfo>* plugins);

// Why the game would drop the texture pack in folder as the pack of that id, by the game's own
// check of its plugin.json, manifest and index; none when the game takes it. The list and the
// import judge a texture pack by it.
op_error texture_pack_refusal(const std::string& folder, const std::string& id);

// An enabled record's id and the ids its manifest names under "conflicts".
using ConflictList = std::pair<std::string, std::vector<std::string>>;
// Symmetric: either side naming the other is enough; the same id never conflicts with itself.
bool plugins_conflict(const std::string& p_id, const ConflictList& q, const std::vector<ConflictList>& lists);
std::vector<std::string> conflicting_ids(const std::string& p_id, const std::vector<ConflictList>& lists);

// The gameplay packs turned on in the save folder other than `id`: the game uses only one of them,
// so a pack about to be turned on asks about these first.
std::vector<PluginInfo> other_gameplay_on(const std::string& save_folder, const std::string& id);
