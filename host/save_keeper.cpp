#include "host/save_keeper.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/file_sandbox.h"
#include "host/rules_record.h"
#include "host/save_lock.h"

namespace {

// A folder the module moves or removes deeper or fuller than this is the player's own business:
// what lies past it is not kept.
constexpr int host_keep_depth_max = 16;
constexpr size_t host_keep_files_max = 65536;

// The game's verdicts on the packs, which it writes anew at every boot for the launcher (through
// NAME.tmp): no save, and an old one put back would show the launcher verdicts of another start.
constexpr const char host_status_file_name[] = "plugin-status.json";

struct host_keeper_state {
  std::string save;     // resolved
  std::string plugins;  // resolved
  std::string keep;     // save + "/before-packs"
  time_t boot = 0;      // names the boot's point
  bool made = false;    // the point exists
  uint64_t bytes = 0;   // copied into it
  int hold = -1;        // on the point's folder, against another game's prune
  host_point point;
  std::set<std::pair<std::string, std::string>> listed;  // (file, digest or "") the point lists
};
host_keeper_state host_keeper;

bool host_not_kept(const std::string& real) {
  if (host_path_within(real, host_keeper.keep)) return true;
  if (!host_keeper.plugins.empty() && host_path_within(real, host_keeper.plugins)) return true;
  const std::string status = host_keeper.save + "/" + host_status_file_name;
  return real == status || real == status + ".tmp";
}

void host_list_files(const std::string& folder, int depth, std::vector<std::string>* out) {
  if (depth > host_keep_depth_max) return;
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    if (out->size() >= host_keep_files_max) break;
    std::string path = folder + "/" + e->d_name;
    if (host_not_kept(path)) continue;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) out->push_back(path);
    else if (S_ISDIR(st.st_mode)) host_list_files(path, depth + 1, out);
  }
  closedir(d);
}

const char* host_change_words(host_save_change change) {
  switch (change) {
    case host_save_change::write: return "written";
    case host_save_change::remove: return "removed";
    case host_save_change::rename_from: return "renamed";
    case host_save_change::rename_onto: return "replaced";
  }
  return "changed";
}

// The content already kept under the point for these bytes, "" when none is.
std::string host_kept_content(const std::string& digest) {
  for (const auto* list : {&host_keeper.point.files, &host_keeper.point.versions})
    for (const host_point_entry& e : *list)
      if (e.digest == digest) return e.content;
  return "";
}

// Keeps what file (rel below the save folder) holds now, unless the point lists exactly that: 0 or
// the errno, after the line saying so.
int host_keep_one(const std::string& file, const std::string& rel, host_save_change change, const char* pack) {
  struct stat st;
  bool present = lstat(file.c_str(), &st) == 0;
  if (present && !S_ISREG(st.st_mode)) return 0;
  std::string digest = present ? host_file_digest(file) : "";
  int error = present && digest.empty() ? EIO : 0;
  if (!error && host_keeper.listed.count({rel, digest})) return 0;
  bool first = true;
  for (const host_point_entry& e : host_keeper.point.files) first = first && e.rel != rel;
  // A file that changes for the first time states what the point found; its later bytes are
  // versions. A file that is absent once it has been seen leaves nothing to keep.
  if (!error && !present && !first) return 0;
  if (!error && !host_keeper.made) {
    error = host_point_create(host_keeper.keep, host_keeper.boot, host_point_kind::boot, pack, &host_keeper.point);
    host_keeper.made = !error;
    // A save folder made during the boot is held from its first point on.
    if (!error) host_save_lock_boot_late();
    if (!error) host_keeper.hold = host_point_hold(host_keeper.point.folder, false);
  }
  host_point_entry entry{rel, digest, ""};
  bool copied = false;
  if (!error && present) {
    entry.content = host_kept_content(digest);
    // A pack that writes a file every frame fills no disk: past the bound its changes are refused.
    if (entry.content.empty() && host_keeper.bytes + static_cast<uint64_t>(st.st_size) > host_points_bytes_max)
      error = EFBIG;
    if (!error && entry.content.empty()) {
      error = host_point_keep_bytes(host_keeper.point, file, rel, &entry.content);
      copied = !error;
      if (copied) host_keeper.bytes += static_cast<uint64_t>(st.st_size);
    }
  }
  auto& list = first ? host_keeper.point.files : host_keeper.point.versions;
  if (!error) {
    list.push_back(entry);
    error = host_point_write(host_keeper.point);
    if (error) {
      list.pop_back();
      if (copied) unlink((host_keeper.point.folder + "/" + entry.content).c_str());
    }
  }
  if (error) {
    fprintf(stderr,
            "[saves] %s was not %s: gameplay pack %s is loaded, and the bytes the file holds could not be kept in %s "
            "(%s)\n",
            host_saves_printable(rel).c_str(), host_change_words(change), host_saves_printable(pack).c_str(),
            host_saves_printable(host_keeper.keep).c_str(),
            error == EFBIG ? "this boot's point holds the most it may" : strerror(error));
    return error;
  }
  host_keeper.listed.insert({rel, digest});
  // Once the new point lists a file it counts among the points, and the oldest may go.
  if (host_keeper.point.files.size() + host_keeper.point.versions.size() == 1)
    host_points_prune(host_keeper.keep, host_keeper.point.name, stderr);
  if (!present) return 0;
  const std::string where = std::string(host_keep_folder_name) + "/" + host_keeper.point.name + "/" + entry.content;
  if (first)
    fprintf(stderr,
            "[saves] %s %s while gameplay pack %s is loaded: the boot's copy is kept in %s (vexa-game --restore-saves "
            "puts it back)\n",
            host_saves_printable(rel).c_str(), host_change_words(change), host_saves_printable(pack).c_str(),
            host_saves_printable(where).c_str());
  else
    fprintf(stderr,
            "[saves] %s %s while gameplay pack %s is loaded: the version it held is kept in %s (copy it back to have "
            "it again)\n",
            host_saves_printable(rel).c_str(), host_change_words(change), host_saves_printable(pack).c_str(),
            host_saves_printable(where).c_str());
  return 0;
}

}  // namespace

bool host_save_keeper_setup(const char* save, const char* plugins) {
  host_save_keeper_reset();
  char cwd[PATH_MAX], real[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return false;
  if (!save || host_resolve_path(save, cwd, real, sizeof real) != 0) return false;
  host_keeper.save = real;
  host_keeper.keep = host_keeper.save + "/" + host_keep_folder_name;
  if (plugins && host_resolve_path(plugins, cwd, real, sizeof real) == 0) host_keeper.plugins = real;
  host_keeper.boot = time(nullptr);
  return true;
}

void host_save_keeper_reset() {
  if (host_keeper.hold >= 0) close(host_keeper.hold);
  host_keeper = {};
}

const char* host_save_keeper_folder() { return host_keeper.keep.c_str(); }

int host_save_keep(const char* path, host_save_change change) {
  const char* pack = host_rules_loaded_pack();
  if (!pack[0] || host_keeper.save.empty()) return 0;
  char cwd[PATH_MAX], buffer[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd) || host_resolve_path(path, cwd, buffer, sizeof buffer) != 0) return 0;
  const std::string real = buffer;
  if (!host_path_within(real, host_keeper.save) || real == host_keeper.save || host_not_kept(real)) return 0;
  // The file, or every file below a folder (a folder renamed or removed takes them along); a file
  // that does not exist yet is made by a write or a rename onto it.
  std::vector<std::string> due;
  struct stat st;
  if (lstat(real.c_str(), &st) != 0) {
    if (change == host_save_change::write || change == host_save_change::rename_onto) due.push_back(real);
  } else if (S_ISDIR(st.st_mode)) {
    host_list_files(real, 0, &due);
  } else {
    due.push_back(real);
  }
  for (const std::string& file : due)
    if (int e = host_keep_one(file, file.substr(host_keeper.save.size() + 1), change, pack)) return e;
  return 0;
}
