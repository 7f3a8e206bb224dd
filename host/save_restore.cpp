#include "host/save_restore.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/file_sandbox.h"
#include "host/save_lock.h"
#include "host/save_points.h"

namespace {

constexpr int host_restore_depth_max = 16;

enum class host_restore_action : uint8_t { put_back, set_aside, left };

struct host_restore_item {
  std::string rel;
  std::string digest;   // what the point held, "" absent
  std::string content;  // its kept bytes, "" absent
  host_restore_action action;
};

struct host_restore_plan {
  std::vector<host_restore_item> items;  // by name
  std::vector<std::string> folders;      // made since the point, emptied by setting their files aside
  size_t put_back = 0, set_aside = 0;
};

// A name the keeper could have written: below the folder, and not in the keep folder.
bool host_rel_safe(const std::string& rel) {
  if (rel.empty() || rel[0] == '/' || host_path_within(rel, host_keep_folder_name)) return false;
  for (size_t at = 0; at <= rel.size();) {
    size_t slash = rel.find('/', at);
    if (slash == std::string::npos) slash = rel.size();
    std::string part = rel.substr(at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = slash + 1;
  }
  return true;
}

void host_files_below(const std::string& folder, const std::string& rel, int depth, std::vector<std::string>* out,
                      std::vector<std::string>* folders) {
  if (depth > host_restore_depth_max) return;
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    std::string path = folder + "/" + e->d_name, below = rel + "/" + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) out->push_back(below);
    else if (S_ISDIR(st.st_mode)) host_files_below(path, below, depth + 1, out, folders);
  }
  closedir(d);
  folders->push_back(folder);
}

// What restoring points[number - 1] does to folder.
host_restore_plan host_plan(const std::vector<host_point>& points, size_t number, const std::string& folder) {
  std::map<std::string, host_restore_item> targets;
  // Newest first up to the point: the oldest entry at or after the point is what it found.
  for (size_t k = 0; k < number; k++)
    for (const host_point_entry& e : points[k].files)
      if (host_rel_safe(e.rel))
        targets[e.rel] = {e.rel, e.digest, e.content.empty() ? "" : points[k].folder + "/" + e.content,
                          host_restore_action::left};
  host_restore_plan plan;
  // A folder made since (a rename onto a new name) goes aside file by file.
  std::vector<std::string> made;
  for (const auto& [rel, item] : targets) {
    struct stat st;
    if (item.digest.empty() && lstat((folder + "/" + rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) made.push_back(rel);
  }
  for (const std::string& rel : made) {
    targets.erase(rel);
    std::vector<std::string> below;
    host_files_below(folder + "/" + rel, rel, 0, &below, &plan.folders);
    for (const std::string& b : below)
      if (!targets.count(b)) targets[b] = {b, "", "", host_restore_action::left};
  }
  for (auto& [rel, item] : targets) {
    std::string path = folder + "/" + rel;
    struct stat st;
    bool exists = lstat(path.c_str(), &st) == 0;
    std::string now = exists ? host_file_digest(path) : "";
    if (item.digest.empty()) {
      if (!exists) continue;
      item.action = host_restore_action::set_aside;
      plan.set_aside++;
    } else if (now != item.digest) {
      item.action = host_restore_action::put_back;
      plan.put_back++;
    }
    plan.items.push_back(item);
  }
  return plan;
}

std::string host_folder_of(const char* save, bool* ok) {
  char cwd[PATH_MAX], real[PATH_MAX];
  *ok = getcwd(cwd, sizeof cwd) && host_resolve_path(save, cwd, real, sizeof real) == 0;
  return *ok ? std::string(real) : std::string(save);
}

int host_no_point(size_t number, const std::string& folder, size_t count) {
  printf("[saves] no point %zu: %s has %zu restore point%s (vexa-game --restore-points lists them)\n", number,
         host_saves_printable(folder).c_str(), count, count == 1 ? "" : "s");
  return 1;
}

// The files the restore replaces or sets aside, kept as a point of their own: 0 or the errno.
int host_keep_before_restore(const std::string& keep, const std::string& folder, const host_restore_plan& plan,
                             host_point* point) {
  if (int e = host_point_create(keep, time(nullptr), host_point_kind::restore, "", point)) return e;
  std::map<std::string, std::string> kept;  // digest -> content
  for (const host_restore_item& item : plan.items) {
    if (item.action == host_restore_action::left) continue;
    std::string path = folder + "/" + item.rel;
    host_point_entry e{item.rel, host_file_digest(path), ""};
    struct stat st;
    if (e.digest.empty() && lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return EIO;
    if (!e.digest.empty()) {
      auto found = kept.find(e.digest);
      if (found != kept.end()) e.content = found->second;
      else if (int error = host_point_keep_bytes(*point, path, item.rel, &e.content)) return error;
      kept[e.digest] = e.content;
    }
    point->files.push_back(e);
  }
  return host_point_write(*point);
}

int host_restore_run(const char* save, int number, bool preview) {
  bool resolved;
  const std::string folder = host_folder_of(save, &resolved);
  if (!resolved) {
    printf("[saves] the save folder %s cannot be resolved\n", host_saves_printable(save).c_str());
    return 1;
  }
  const std::string keep = folder + "/" + host_keep_folder_name;
  int lock = host_save_lock_restore(folder);
  if (lock == -2) return 1;
  std::vector<host_point> points = host_points_read(keep);
  if (number < 1 || static_cast<size_t>(number) > points.size()) {
    host_save_lock_release(lock);
    return host_no_point(static_cast<size_t>(number < 0 ? 0 : number), folder, points.size());
  }
  const host_point& chosen = points[number - 1];
  const std::string when = host_point_when(chosen.name);
  host_restore_plan plan = host_plan(points, static_cast<size_t>(number), folder);
  if (preview) {
    for (const host_restore_item& item : plan.items) {
      if (item.action == host_restore_action::put_back) printf("[saves] would put back %s\n", host_saves_printable(item.rel).c_str());
      if (item.action == host_restore_action::set_aside)
        printf("[saves] would set aside %s (made since the point)\n", host_saves_printable(item.rel).c_str());
    }
    printf("[saves] point %d (%s): %zu %s be put back, %zu set aside; the files there now are kept as a point\n",
           number, when.c_str(), plan.put_back, plan.put_back == 1 ? "file would" : "files would", plan.set_aside);
    host_save_lock_release(lock);
    return 0;
  }
  host_point before;
  if (plan.put_back + plan.set_aside > 0) {
    if (int e = host_keep_before_restore(keep, folder, plan, &before)) {
      std::error_code ignored;
      if (!before.folder.empty()) std::filesystem::remove_all(before.folder, ignored);
      printf("[saves] point %d was not restored, nothing changed: the files in %s now could not be kept in %s (%s)\n",
             number, host_saves_printable(folder).c_str(), host_saves_printable(keep).c_str(), strerror(e));
      host_save_lock_release(lock);
      return 1;
    }
    printf("[saves] the folder as it stands now is point 1 (%s, just before a restore)\n",
           host_point_when(before.name).c_str());
  }
  size_t failed = 0;
  for (const host_restore_item& item : plan.items) {
    const std::string name = host_saves_printable(item.rel), path = folder + "/" + item.rel;
    if (item.action == host_restore_action::left) {
      printf("[saves] left %s (as the point found it)\n", name.c_str());
      continue;
    }
    int error = 0;
    bool copy_lost = false;
    if (item.action == host_restore_action::set_aside) {
      if (unlink(path.c_str()) != 0) error = errno;
    } else if (host_file_digest(item.content) != item.digest) {
      error = EIO;
      copy_lost = true;
    } else {
      std::string parent = path.substr(0, path.rfind('/'));
      error = host_make_folders(parent);
      if (!error) error = host_copy_whole(item.content, parent + "/.vexa-restoring", path);
    }
    if (error) {
      printf("[saves] %s could not be %s (%s)\n", name.c_str(),
             item.action == host_restore_action::set_aside ? "set aside" : "put back",
             copy_lost ? ("its kept copy " + host_saves_printable(item.content) + " is gone or changed").c_str()
                       : strerror(error));
      failed++;
    } else if (item.action == host_restore_action::set_aside) {
      printf("[saves] set aside %s (made since the point)\n", name.c_str());
    } else {
      printf("[saves] put back %s\n", name.c_str());
    }
  }
  // Deepest first: a folder was listed after what it holds.
  for (const std::string& f : plan.folders) rmdir(f.c_str());
  host_sync_folder(folder);
  if (!before.name.empty()) host_points_prune(keep, before.name, stdout);
  host_save_lock_release(lock);
  if (failed) {
    printf("[saves] point %d (%s): %zu of %zu files could not be put back in %s; vexa-game --restore-saves 1 undoes "
           "what was done\n",
           number, when.c_str(), failed, plan.put_back + plan.set_aside, host_saves_printable(folder).c_str());
    return 1;
  }
  printf("[saves] point %d (%s) restored in %s: %zu %s put back, %zu set aside; vexa-game --restore-saves 1 undoes "
         "it\n",
         number, when.c_str(), host_saves_printable(folder).c_str(), plan.put_back,
         plan.put_back == 1 ? "file" : "files", plan.set_aside);
  return 0;
}

}  // namespace

int host_restore_points_list(const char* save) {
  bool resolved;
  const std::string folder = host_folder_of(save, &resolved);
  std::vector<host_point> points = host_points_read(folder + "/" + host_keep_folder_name);
  if (points.empty()) {
    printf("[saves] no restore points: %s holds no saves kept while a gameplay pack was loaded\n",
           host_saves_printable(folder).c_str());
    return 0;
  }
  for (size_t n = 1; n <= points.size(); n++) {
    host_restore_plan plan = host_plan(points, n, folder);
    const size_t differ = plan.put_back + plan.set_aside;
    printf("[saves] point %zu: %s, %s, %zu %s from the folder now\n", n, host_point_when(points[n - 1].name).c_str(),
           host_point_what(points[n - 1]).c_str(), differ, differ == 1 ? "file differs" : "files differ");
  }
  return 0;
}

int host_saves_restore(const char* save, int number) { return host_restore_run(save, number, false); }
int host_saves_preview(const char* save, int number) { return host_restore_run(save, number, true); }
