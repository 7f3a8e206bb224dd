#include "launcher/installed_plugins.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "host/json.h"
#include "host/pack_links.h"
#include "host/video/texpack_check.h"
#include "launcher/game_process.h"
#include "launcher/json_text.h"
#include "launcher/path_text.h"
#include "launcher/plugin_manifest.h"
#include "launcher/plugins_json.h"
#include "launcher/rule_module_check.h"
#include "launcher/settings_store.h"
#include "port/plugins/plugin_status.h"

void to_json(nlohmann::ordered_json& j, const PluginInfo& p) {
  j = nlohmann::ordered_json::object();
  j["folder"] = p.folder;
  j["id"] = p.id;
  j["name"] = p.name;
  j["version"] = p.version;
  j["kind"] = p.kind;
  j["author"] = p.author;
  j["description"] = p.description;
  j["url"] = p.url;
  j["enabled"] = p.enabled;
  j["refused"] = p.refused;
  j["note"] = p.note;
  j["last_run"] = p.last_run;
  j["last_run_reason"] = p.last_run_reason;
}

op_error texture_pack_refusal(const std::string& folder, const std::string& id) {
  // The game checks a pack's own files at start and drops it quietly: the same check, here.
  host_json* plugin = host_json_read_file(folder.c_str(), "plugin.json", true);
  host_texpack_checked checked;
  const char* why = plugin ? host_texpack_check(id.c_str(), folder, plugin, &checked) : "plugin.json cannot be read";
  op_error refused = why ? op_error(why) : std::nullopt;
  host_json_free(plugin);
  return refused;
}

namespace {
struct listed_plugin {
  PluginInfo info;
  std::string path;  // the folder's own bytes, for reading its manifest again
  bool unread = false;  // refused, as the game does, before any of its files is read
};
}  // namespace

// Folder names as the system yields them: no hidden entries, only folders (a link to one counts).
static std::vector<std::string> plugin_folder_names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    struct stat st;
    if (stat(join_path(folder, e->d_name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    names.push_back(e->d_name);
  }
  closedir(dir);
  return names;
}

static listed_plugin plugin_record(const std::string& folder, const std::string& name,
                                   const std::vector<std::string>& enabled_ids) {
  listed_plugin p;
  p.path = join_path(folder, name);
  PluginInfo& info = p.info;
  info.folder = path_text(name);
  json_tree manifest;  // no tree reads as every field absent
  // A pack placed by hand was never looked through for links at import: the game's boot refuses
  // one holding a link before reading any of its files, and so does the list, in its words.
  std::optional<std::string> walk = host_pack_refusal(p.path);
  p.unread = walk.has_value();
  if (walk) {
    info.refused = *walk;
  } else if (op_error e = read_plugin_json(p.path, &manifest)) {
    info.refused = *e;
  } else if (op_error bad = validate_plugin_json(manifest, name)) {
    info.refused = *bad;
  } else if (manifest_string(manifest, "kind") == "texture-pack") {
    if (op_error e = texture_pack_refusal(p.path, name)) info.refused = *e;
  } else if (manifest_string(manifest, "kind") == "gameplay") {
    // A pack copied in by hand was never judged at import: the game's verdict on its files, now,
    // so that the pack shown as used is the one the game will take.
    if (op_error e = check_gameplay_files(manifest, p.path, p.path)) info.refused = *e;
  }
  info.id = manifest_string(manifest, "id");
  info.name = manifest_text(manifest, "name");
  if (info.name.empty()) info.name = info.folder;
  info.version = manifest_text(manifest, "version");
  info.kind = manifest_text(manifest, "kind");
  info.author = manifest_text(manifest, "author");
  info.description = manifest_text(manifest, "description");
  info.url = manifest_text(manifest, "url");
  info.enabled = std::find(enabled_ids.begin(), enabled_ids.end(), info.folder) != enabled_ids.end();
  return p;
}

// The game's report that another pack of the kind stood before this one ("texture pack b is
// already active"), in its words: unlike a pack not used on the software path, where none acts,
// whatever stands first.
static bool passed_over_for_another(const PluginInfo& info, const std::string& label) {
  const std::string& why = info.last_run_reason;
  const std::string head = label + " ", tail = " is already active";
  return info.last_run == port_pack_not_used && why.size() > head.size() + tail.size() &&
         why.compare(0, head.size(), head) == 0 && why.compare(why.size() - tail.size(), tail.size(), tail) == 0;
}

// The game takes only the first acceptable plugin of each kind, in this order; a pack it refused
// in its last start is not acceptable, whatever the launcher's own checks say.
static void one_per_kind(std::vector<listed_plugin>& list, const char* kind, const char* label) {
  const PluginInfo* first = nullptr;
  for (listed_plugin& p : list) {
    PluginInfo& info = p.info;
    if (!info.enabled || !info.refused.empty() || info.kind != kind) continue;
    if (!first) {
      first = &info;
      // What stood before it at that start is off or gone now: the next start uses it.
      if (passed_over_for_another(info, label)) info.last_run = info.last_run_reason = "";
    } else if (info.last_run == "not used" && first->last_run == "loaded") {
      // The game's own words, shown with the report, say it already.
    } else {
      // The next start passes it over, whatever the last one did with it: that report is stale.
      info.last_run = info.last_run_reason = "";
      info.note = std::string("not used: only one ") + label + " applies (" + first->id + " is first)";
    }
  }
}

namespace {
struct pack_report {
  std::string state;
  std::string reason;
};
}  // namespace

static bool newer(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The last change to the pack folder or to a file directly in it: an install or a file replaced
// by hand after the game's start makes that start's report about another pack.
static struct timespec last_change(const std::string& folder) {
  struct timespec latest = {};
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) latest = st.st_mtim;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;  // the plugins folder changes with every install
      if (stat(join_path(folder, name).c_str(), &st) == 0 && newer(st.st_mtim, latest)) latest = st.st_mtim;
    }
    closedir(dir);
  }
  return latest;
}

static std::string text_member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// The game's reports of its last start by pack id, and when it wrote them. A missing, unreadable
// or unknown file reports nothing: the launcher's own checks then stand.
static std::map<std::string, pack_report> read_reports(const std::string& save_folder, struct timespec* written) {
  std::map<std::string, pack_report> reports;
  std::string path = join_path(save_folder, plugin_status_file);
  struct stat st;
  std::string bytes;
  if (stat(path.c_str(), &st) != 0 || read_file_bounded(path, json_file_limit, &bytes) != file_read::ok ||
      !is_utf8(bytes))
    return reports;
  *written = st.st_mtim;
  std::optional<nlohmann::json> v = parse_json_text(bytes);
  int64_t format = 0;
  if (!v || !v->is_object() || !json_int64(v->value("format", nlohmann::json()), &format) || format != 1)
    return reports;
  auto packs = v->find("packs");
  if (packs == v->end() || !packs->is_array()) return reports;
  for (const nlohmann::json& e : *packs) {
    if (!e.is_object()) continue;
    std::string id = text_member(e, "id"), state = text_member(e, "state");
    if (state != port_pack_loaded && state != port_pack_refused && state != port_pack_not_used &&
        state != port_pack_stopped && state != port_pack_ran_before_stop && state != port_pack_on_at_stop &&
        state != port_pack_ended_by_signal)
      continue;
    reports.emplace(id, pack_report{state, text_member(e, "reason")});
  }
  return reports;
}

// Puts the game's report on every enabled pack it speaks of, unless the pack changed since.
static void apply_reports(std::vector<listed_plugin>& list, const std::string& save_folder) {
  struct timespec written = {};
  std::map<std::string, pack_report> reports = read_reports(save_folder, &written);
  for (listed_plugin& p : list) {
    PluginInfo& info = p.info;
    auto r = reports.find(info.folder);
    if (!info.enabled || r == reports.end() || newer(last_change(p.path), written)) continue;
    info.last_run = r->second.state;
    info.last_run_reason = r->second.reason;
    // What the game found is the truth about these files; the launcher's check is a guess.
    if (info.last_run == "refused") info.refused = info.last_run_reason.empty() ? "refused" : info.last_run_reason;
  }
}

static std::vector<ConflictList> conflict_lists(const std::vector<listed_plugin>& list) {
  std::vector<ConflictList> lists;
  for (const listed_plugin& p : list) {
    if (!p.info.enabled) continue;
    json_tree manifest;
    std::vector<std::string> conflicts;
    if (!p.unread && !read_plugin_json(p.path, &manifest)) conflicts = json_strings(port_json_member(manifest.root(), "conflicts"));
    lists.emplace_back(p.info.id, std::move(conflicts));
  }
  return lists;
}

static bool names(const std::vector<std::string>& conflicts, const std::string& id) {
  return std::find(conflicts.begin(), conflicts.end(), id) != conflicts.end();
}

bool plugins_conflict(const std::string& p_id, const ConflictList& q, const std::vector<ConflictList>& lists) {
  if (q.first == p_id) return false;
  if (names(q.second, p_id)) return true;
  for (const ConflictList& own : lists)
    if (own.first == p_id && names(own.second, q.first)) return true;
  return false;
}

std::vector<std::string> conflicting_ids(const std::string& p_id, const std::vector<ConflictList>& lists) {
  std::vector<std::string> ids;
  for (const ConflictList& q : lists)
    if (plugins_conflict(p_id, q, lists)) ids.push_back(q.first);
  return ids;
}

op_error list_plugins(const std::string& save_folder, std::vector<PluginInfo>* plugins) {
  plugins->clear();
  std::vector<std::string> enabled_ids;
  op_error unusable = read_plugins_json(save_folder, &enabled_ids);
  std::string folder = plugins_dir(save_folder);
  std::vector<listed_plugin> list;
  for (const std::string& name : plugin_folder_names(folder)) list.push_back(plugin_record(folder, name, enabled_ids));
  std::stable_sort(list.begin(), list.end(),
                   [](const listed_plugin& a, const listed_plugin& b) { return a.info.folder < b.info.folder; });
  if (unusable) {
    // The game then enables nothing, whatever the list says: every pack is shown as not used, why.
    for (listed_plugin& p : list) {
      p.info.note = "not used: " + *unusable;
      plugins->push_back(std::move(p.info));
    }
    return unusable;
  }
  apply_reports(list, save_folder);
  one_per_kind(list, "gameplay", "gameplay plugin");
  one_per_kind(list, "texture-pack", "texture pack");
  std::vector<ConflictList> lists = conflict_lists(list);
  for (listed_plugin& p : list) {
    if (!p.info.enabled) continue;
    std::vector<std::string> ids = conflicting_ids(p.info.id, lists);
    if (ids.empty()) continue;
    std::string text = "conflicts with ";
    for (size_t i = 0; i < ids.size(); i++) text += (i ? ", " : "") + ids[i];
    p.info.note = p.info.note.empty() ? text : p.info.note + "; " + text;
  }
  for (listed_plugin& p : list) plugins->push_back(std::move(p.info));
  return std::nullopt;
}

std::vector<PluginInfo> other_gameplay_on(const std::string& save_folder, const std::string& id) {
  std::vector<PluginInfo> plugins, on;
  if (list_plugins(save_folder, &plugins)) return on;
  for (PluginInfo& p : plugins)
    if (p.enabled && p.kind == "gameplay" && p.folder != id) on.push_back(std::move(p));
  return on;
}
