#include "launcher/plugin_import.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "host/pack_links.h"
#include "host/plain_file.h"
#include "launcher/installed_plugins.h"
#include "launcher/path_text.h"
#include "launcher/plugin_install.h"
#include "launcher/plugin_manifest.h"
#include "launcher/rule_module_check.h"
#include "launcher/settings_store.h"
#include "launcher/zip_archive.h"
#include "port/plugins/pack_text.h"

std::atomic<bool> plugin_importing{false};

// Raised each time the page is lost; an import started under an older value stops.
static std::atomic<uint64_t> page_generation{0};
static std::mutex held_mutex;
static std::set<std::string> held_staging;

void page_holds_staging(const std::string& staging) {
  std::lock_guard<std::mutex> lock(held_mutex);
  held_staging.insert(staging);
}

void page_released_staging(const std::string& staging) {
  std::lock_guard<std::mutex> lock(held_mutex);
  held_staging.erase(staging);
}

void page_lost(const std::string& save_folder) {
  page_generation++;
  std::set<std::string> held;
  {
    std::lock_guard<std::mutex> lock(held_mutex);
    held.swap(held_staging);
  }
  for (const std::string& staging : held) discard_staged(save_folder, staging);
}

void to_json(nlohmann::ordered_json& j, const StagedPlugin& p) {
  j = nlohmann::ordered_json::object();
  j["id"] = p.id;
  j["name"] = p.name;
  j["version"] = p.version;
  j["kind"] = p.kind;
  j["replaces"] = p.replaces ? nlohmann::ordered_json(*p.replaces) : nlohmann::ordered_json(nullptr);
  j["staging"] = p.staging;
  j["gameplay_on"] = nlohmann::ordered_json::array();
  for (const auto& [id, name] : p.gameplay_on) j["gameplay_on"].push_back({{"id", id}, {"name", name}});
}

void to_json(nlohmann::ordered_json& j, const ImportProgressEvent& e) {
  j = nlohmann::ordered_json::object();
  j["name"] = e.name;
  j["percent"] = e.percent ? nlohmann::ordered_json(*e.percent) : nlohmann::ordered_json(nullptr);
}

void import_progress::operator()(uint64_t done, uint64_t total) {
  if (total == 0) {
    if (!last_sent_) return;
    last_sent_.reset();
    send_({name_, std::nullopt});
    return;
  }
  uint64_t scaled = done > UINT64_MAX / 100 ? UINT64_MAX : done * 100;
  uint64_t percent = std::min<uint64_t>(scaled / total, 100);
  if (last_sent_ == percent) return;
  last_sent_ = percent;
  send_({name_, percent});
}

static std::string system_error(int e) { return strerror(e); }
// A path as an import's message shows it: the pack's maker chose the names inside the pack and,
// for a downloaded zip, the zip's own name, so they are shown by the pack-text rule.
static std::string shown_path(const std::string& path) { return port_pack_text(path_text(path)); }
// "cannot make PATH: No space left on device": what failed, on which file, and the system's words.
static std::string cannot(const char* what, const std::string& path, int e) {
  return std::string("cannot ") + what + " " + shown_path(path) + ": " + system_error(e);
}

static const char* const too_large = " is too large to import (more than 65536 entries or 4 GiB)";

std::string import_event_name(const std::string& source) {
  std::string p = source;
  for (;;) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, "/.") == 0) p.resize(p.size() - 2);
    else break;
  }
  size_t slash = p.find_last_of('/');
  std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
  if (last.empty() || last == ".." || last == "." || last == "/") return path_text(source);
  return path_text(last);
}

std::optional<std::string> safe_zip_path(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  if (name[0] == '/' || name[0] == '\\') return std::nullopt;  // a root, or a UNC prefix
  std::vector<std::string> parts;
  size_t start = 0;
  bool first = true;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    std::string c = name.substr(start, end - start);
    start = end + 1;
    if (c.empty()) continue;
    if (first) {
      // "C:", "C:x" and any first component ending in ":" name a drive on Windows.
      bool drive = c.back() == ':' || (c.size() >= 2 && c[1] == ':' && isalpha(static_cast<unsigned char>(c[0])));
      if (drive || c == ".") return std::nullopt;
    }
    first = false;
    if (c == "..") return std::nullopt;
    if (c == ".") continue;
    parts.push_back(c);
  }
  std::string out;
  for (const std::string& c : parts) out += (out.empty() ? "" : "/") + c;
  return out;
}

void remove_tree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);  // removes links, never what they point to
}

uint64_t tree_size(const std::string& folder, int depth) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  uint64_t sum = 0;
  while (dirent* e = readdir(dir)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    std::string path = join_path(folder, e->d_name);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth < import_limits{}.depth) sum += tree_size(path, depth + 1);
    } else if (S_ISREG(st.st_mode)) {
      sum += static_cast<uint64_t>(st.st_size);
    }
  }
  closedir(dir);
  return sum;
}

int ProgressWriter::write(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    data += n;
    size -= static_cast<size_t>(n);
    state_.done += static_cast<uint64_t>(n);
    if (state_.progress) state_.progress(state_.done, state_.total);
  }
  return 0;
}

// "cannot copy PATH: it is no plain file": a FIFO, a device or a socket in a pack is refused, in
// the game's words, since the game would refuse the pack for it or wait on it.
static std::string not_plain_copy(const std::string& from) {
  return "cannot copy " + shown_path(from) + ": " + not_plain_words;
}

// Copies one regular file by a read/write loop; the bytes go into the import's count. The open
// judges what it meets, so that nothing put in the file's place since it was looked at holds it.
static op_error copy_file(const std::string& from, const std::string& to, import_state& state) {
  auto fail = [&](int e) -> op_error { return "cannot copy " + shown_path(from) + ": " + system_error(e); };
  int in = host_open_plain_file(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return errno == ENXIO ? not_plain_copy(from) : fail(errno);
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (out < 0) {
    int e = errno;
    close(in);
    return fail(e);
  }
  char buffer[65536];
  uint64_t copied = 0;
  int error = 0;
  for (;;) {
    if (state.stopped()) {
      close(in);
      close(out);
      return import_cancelled;
    }
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n && !error;) {
      ssize_t w = write(out, buffer + at, static_cast<size_t>(n - at));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = w < 0 ? errno : EIO;
      else at += w;
    }
    if (error) break;
    copied += static_cast<uint64_t>(n);
  }
  close(in);
  if (close(out) != 0 && !error) error = errno;
  if (error) return fail(error);
  state.done += copied;
  if (state.progress) state.progress(state.done, state.total);
  return std::nullopt;
}

op_error copy_tree(const std::string& from, const std::string& to, import_state& state, int depth) {
  if (depth > state.limits.depth) return shown_path(from) + " is nested too deep to import";
  if (int e = make_folder_tree(to)) return cannot("make", to, e);
  DIR* dir = opendir(from.c_str());
  if (!dir) return cannot("read", from, errno);
  std::vector<std::string> names;
  while (dirent* e = readdir(dir))
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  closedir(dir);
  for (const std::string& name : names) {
    std::string source = join_path(from, name);
    struct stat st;
    if (lstat(source.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) return host_pack_link_refusal(shown_path(source));
    if (S_ISDIR(st.st_mode)) {
      if (op_error e = copy_tree(source, join_path(to, name), state, depth + 1)) return e;
      continue;
    }
    // Never opened: a read of a FIFO could wait for ever, and a device's open can act.
    if (!S_ISREG(st.st_mode)) return not_plain_copy(source);
    if (op_error e = copy_file(source, join_path(to, name), state)) return e;
  }
  return std::nullopt;
}

// Makes the parents of a file inside the staging folder; 0 or an errno.
static int make_parent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : make_folder_tree(path.substr(0, slash));
}

// An entry's name as a message shows it: its own bytes when they are UTF-8, else the reader's
// reading of them; shown as a pack's text (a NUL among them escaped).
static std::string shown_name(const zip_archive& archive, uint64_t i) {
  const std::string& raw = archive.raw_name(i);
  return port_pack_text(is_utf8(raw) ? raw : archive.name_text(i));
}


// Folder levels of a relative path: its separators, plus one for a folder's own entry.
static int folder_levels(const std::string& relative, bool folder) {
  if (relative.empty()) return 0;
  return static_cast<int>(std::count(relative.begin(), relative.end(), '/')) + (folder ? 1 : 0);
}

op_error copy_bounded(const bounded_reader& read, uint64_t declared, ProgressWriter& writer, import_state& state) {
  uint64_t written = 0;
  char buffer[8192];
  for (;;) {
    std::string error;
    size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, declared - written + 1));
    ssize_t n = read(buffer, want, &error);
    if (n < 0) return error;
    if (n == 0) return std::nullopt;
    if (state.stopped()) return import_cancelled;
    if (static_cast<uint64_t>(n) > declared - written)
      return "holds more than the " + size_text(declared) + " the zip declares for it";
    if (int e = writer.write(buffer, static_cast<size_t>(n))) return "cannot be written: " + system_error(e);
    written += static_cast<uint64_t>(n);
  }
}

// Each entry written stays within its declared size, so the declared total checked here also
// bounds the bytes written.
static op_error unpack_zip(const zip_archive& archive, const std::string& source, const std::string& staging,
                           import_state& state) {
  if (archive.count() > state.limits.entries || archive.declared_size() > state.limits.bytes)
    return shown_path(source) + too_large;
  auto refused = [&](const std::string& what) { return "cannot unpack " + shown_path(source) + ": " + what; };
  // Two entries of one path would leave only the last of them, whichever a reader took.
  std::set<std::string> files;
  for (uint64_t i = 0; i < archive.count(); i++) {
    if (state.stopped()) return import_cancelled;
    // The name's own bytes are judged, before any reading of them can hide a NUL or a "..".
    const std::string& raw = archive.raw_name(i);
    if (raw.empty()) return refused("it holds an entry with no name");
    std::optional<std::string> relative = safe_zip_path(archive.name_text(i));
    if (!relative || !safe_zip_path(raw)) return refused("its entry " + shown_name(archive, i) + " has an unsafe path");
    if (!archive.headers_agree(i))
      return refused("its " + shown_name(archive, i) + " is damaged: its two records in the zip differ in name or size");
    bool folder = !raw.empty() && (raw.back() == '/' || raw.back() == '\\');
    if (folder_levels(*relative, folder) > state.limits.depth)
      return refused("its " + shown_name(archive, i) + " is nested more than " + std::to_string(state.limits.depth) +
                     " folders deep");
    std::string out_path = relative->empty() ? staging : join_path(staging, *relative);
    if (folder) {
      if (int e = make_folder_tree(out_path)) return cannot("make", out_path, e);
      continue;
    }
    if (!files.insert(*relative).second) return refused("the zip holds " + shown_path(*relative) + " twice");
    if (archive.is_link(i)) return refused(host_pack_link_refusal("its " + shown_path(*relative)));
    std::string error;
    std::optional<zip_archive::entry> entry = archive.open_entry(i, &error);
    if (!entry) return refused("its " + shown_path(*relative) + " " + error);
    if (int e = make_parent(out_path)) return cannot("make the folder of", out_path, e);
    int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return cannot("write", out_path, errno);
    ProgressWriter writer(fd, state);
    auto read = [&](void* buffer, size_t size, std::string* e) { return entry->read(buffer, size, e); };
    op_error failed = copy_bounded(read, archive.declared_size(i), writer, state);
    if (failed && *failed != import_cancelled) failed = refused("its " + shown_path(*relative) + " " + *failed);
    if (close(fd) != 0 && !failed) failed = refused("its " + shown_path(*relative) + " cannot be written: " + system_error(errno));
    if (failed) return failed;
  }
  return std::nullopt;
}

static bool regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder that holds plugin.json: the staging folder, or its one sub-folder besides "__MACOSX";
// left empty when there is none.
static op_error find_top(const std::string& staging, std::string* top) {
  top->clear();
  if (regular_file(join_path(staging, "plugin.json"))) {
    *top = staging;
    return std::nullopt;
  }
  DIR* dir = opendir(staging.c_str());
  if (!dir) return cannot("read", staging, errno);
  std::vector<std::string> folders;
  while (dirent* e = readdir(dir)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0 || strcmp(e->d_name, "__MACOSX") == 0) continue;
    struct stat st;
    if (lstat(join_path(staging, e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folders.push_back(e->d_name);
  }
  closedir(dir);
  if (folders.size() == 1 && regular_file(join_path(join_path(staging, folders[0]), "plugin.json"))) {
    *top = join_path(staging, folders[0]);
  }
  return std::nullopt;
}

// The absolute, normalised form of a path whose tail may not exist yet.
static std::filesystem::path normal_path(const std::string& path) {
  std::error_code e;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, e), e);
  return e ? std::filesystem::path(path).lexically_normal() : p;
}

// The copy would walk into its own staging folder when the source holds the plugins folder.
static bool holds(const std::filesystem::path& outer, const std::filesystem::path& inner) {
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *o != *i) return false;
  }
  return true;
}

// "SOURCE is not ...: WHY"; a source whose own name is long is quoted after the reason, which would
// otherwise be pushed out of the launcher's banner by the name.
static std::string source_refusal(const std::string& source, const std::string& is, const std::string& why) {
  std::string name = import_event_name(source);
  size_t characters = 0;
  for (unsigned char c : name) characters += (c & 0xc0) != 0x80;
  if (characters <= 64) return shown_path(source) + " " + is + (why.empty() ? "" : ": " + why);
  return "This " + is + (why.empty() ? "" : " (" + why + ")") + ": " + shown_path(source);
}

static std::string zip_refusal(const std::string& source, zip_open_failure why, const std::string& error) {
  std::string shown = shown_path(source);
  switch (why) {
    case zip_open_failure::not_zip: return source_refusal(source, "is not a plugin folder or zip", "");
    case zip_open_failure::cut_short:
      return shown + " is cut short: " + error + " (copy or download it again)";
    case zip_open_failure::damaged: return shown + " is a damaged zip: " + error;
    case zip_open_failure::too_many: return shown + too_large;
    case zip_open_failure::unreadable: break;
  }
  return "cannot read " + shown + ": " + error;
}

op_error import_plugin(const std::string& save_folder, const std::string& source, const progress_fn& progress,
                       StagedPlugin* staged, const import_limits& limits, const std::function<bool()>& cancelled) {
  std::string plugins = plugins_dir(save_folder);
  if (op_error e = plugins_list_unusable(save_folder)) return e;
  struct stat source_stat;
  bool folder = stat(source.c_str(), &source_stat) == 0 && S_ISDIR(source_stat.st_mode);
  if (folder && holds(normal_path(source), normal_path(plugins)))
    return shown_path(source) + " holds the plugins folder: choose the plugin's own folder";

  if (int e = make_folder_tree(plugins)) return "cannot make " + path_text(plugins) + ": " + system_error(e);
  std::string staging;
  for (int n = 0; n < 1000 && staging.empty(); n++) {
    std::string candidate = join_path(plugins, ".staging-" + std::to_string(n));
    struct stat st;
    if (lstat(candidate.c_str(), &st) != 0) staging = candidate;
  }
  if (staging.empty()) return "too many staging folders";

  import_state state;
  state.progress = progress;
  state.limits = limits;
  state.cancelled = cancelled;
  bool made = false;
  std::string parking = staging + ".lift";
  bool parked = false;
  auto failed = [&](op_error e) {
    if (made) remove_tree(staging);
    if (parked) remove_tree(parking);
    return e;
  };
  if (folder) {
    made = true;
    state.total = tree_size(source);
    if (op_error e = copy_tree(source, staging, state)) return failed(e);
  } else {
    int fd = host_open_plain_file(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) return source_refusal(source, "is not a plugin folder or zip", not_plain_words);
    if (fd < 0) return "cannot open " + shown_path(source) + ": " + system_error(errno);
    zip_open_failure why;
    std::string reader_error;
    std::optional<zip_archive> archive = zip_archive::open(fd, &why, &reader_error, state.limits.entries);
    if (!archive) return zip_refusal(source, why, reader_error);
    if (int e = make_folder_tree(staging)) return cannot("make", staging, e);
    made = true;
    state.total = archive->total_size().value_or(0);
    if (op_error e = unpack_zip(*archive, source, staging, state)) return failed(e);
  }

  if (state.stopped()) return failed(import_cancelled);
  // The manifest's refusals are the checks' own words, after the plugin they refuse.
  auto not_usable = [&](const std::string& why) { return failed(source_refusal(source, "is not a plugin the game can use", why)); };
  std::string top;
  if (op_error e = find_top(staging, &top)) return failed(e);
  if (top.empty()) return not_usable("no plugin.json at the top of the plugin");
  json_tree manifest;
  if (op_error e = read_plugin_json(top, &manifest)) return not_usable(*e);
  if (op_error e = validate_plugin_json(manifest, std::nullopt)) return not_usable(*e);
  if (op_error e = check_gameplay_files(manifest, top, join_path(plugins, manifest_string(manifest, "id"))))
    return not_usable(*e);
  if (manifest_string(manifest, "kind") == "texture-pack")
    if (op_error e = texture_pack_refusal(top, manifest_string(manifest, "id"))) return not_usable(*e);
  if (top != staging) {
    if (rename(top.c_str(), parking.c_str()) != 0) return failed(cannot("move", top, errno));
    parked = true;
    std::error_code e;
    std::filesystem::remove_all(staging, e);
    if (e) return failed("cannot remove " + path_text(staging) + ": " + e.message());
    if (rename(parking.c_str(), staging.c_str()) != 0) return failed(cannot("move", parking, errno));
    parked = false;
  }

  staged->id = manifest_string(manifest, "id");
  staged->name = manifest_text(manifest, "name");
  staged->version = manifest_text(manifest, "version");
  staged->kind = manifest_text(manifest, "kind");
  json_tree installed;
  staged->replaces = std::nullopt;
  if (!read_plugin_json(join_path(plugins, staged->id), &installed)) staged->replaces = manifest_text(installed, "version");
  staged->staging = path_text(staging);
  staged->gameplay_on.clear();
  if (staged->kind == "gameplay")
    for (const PluginInfo& p : other_gameplay_on(save_folder, staged->id)) staged->gameplay_on.emplace_back(p.folder, p.name);
  return std::nullopt;
}

std::string size_text(uint64_t bytes) {
  static const char* const units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  double value = static_cast<double>(bytes) / 1000;
  size_t unit = 0;
  while (value >= 999.95 && unit + 1 < std::size(units)) {
    value /= 1000;
    unit++;
  }
  char text[32];
  snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  return text;
}

// What a zip says it unpacks to, from its central directory; none for a folder or a file that is
// not a readable zip (the import itself reports those).
static std::optional<uint64_t> declared_unpacked_size(const std::string& source, uint64_t entry_limit) {
  struct stat st;
  if (stat(source.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  int fd = host_open_plain_file(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  zip_open_failure why;
  std::string error;
  std::optional<zip_archive> archive = zip_archive::open(fd, &why, &error, entry_limit);
  if (!archive) return std::nullopt;
  return archive->declared_size();
}

op_error import_guarded(launcher_shell& app, const std::string& source, StagedPlugin* staged,
                        const import_limits& limits) {
  if (plugin_importing.exchange(true)) return "Another plugin is still being imported.";
  struct release {
    ~release() { plugin_importing = false; }
  } released;
  staged->staging.clear();
  // Asked on the declared total, which is also the most the unpacking can write: an entry that
  // holds more than it declares is refused before its excess is written. One that the limits
  // refuse is not asked about: the import says why.
  std::optional<uint64_t> size = declared_unpacked_size(source, limits.entries);
  if (size && *size > limits.ask_above && *size <= limits.bytes) {
    message_dialog ask;
    ask.title = "Import plugin";
    ask.message = "This plugin unpacks to " + size_text(*size) + ". Import it?";
    ask.confirm = "Import";
    ask.cancel = "Cancel";
    if (!app.ask_warning(ask)) return std::nullopt;
  }
  auto send = [&app](const ImportProgressEvent& e) {
    nlohmann::ordered_json j = e;
    app.emit("import-progress", nlohmann::json::parse(j.dump()));
  };
  std::string name = import_event_name(source);
  send({name, std::nullopt});
  import_progress progress(name, send);
  uint64_t generation = page_generation;
  auto cancelled = [generation] { return page_generation != generation; };
  std::string save = save_dir(ini_dir());
  if (op_error e = import_plugin(save, source, std::ref(progress), staged, limits, cancelled)) return e;
  // Held before the last look, so a page lost from here on discards it either way.
  page_holds_staging(staged->staging);
  if (cancelled()) {
    page_released_staging(staged->staging);
    discard_staged(save, staged->staging);
    return import_cancelled;
  }
  return std::nullopt;
}
