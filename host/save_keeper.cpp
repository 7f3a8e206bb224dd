#include "host/save_keeper.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/file_sandbox.h"
#include "host/rules_record.h"

namespace {

// A save folder deeper or fuller than this is the player's own business: what lies past it is
// not listed, so not kept.
constexpr int host_keep_depth_max = 16;
constexpr size_t host_keep_files_max = 65536;

struct host_keeper_state {
  std::string save;     // resolved
  std::string plugins;  // resolved
  std::string keep;     // save + "/before-packs"
  std::string boot;     // the boot's folder name under keep, chosen at setup
  std::string folder;   // keep + "/" + the boot's folder once made (a name taken by an earlier boot gets "-2", ...)
  std::set<std::string> files;  // the boot's files not kept yet
};
host_keeper_state host_keeper;

bool host_within(const std::string& real, const std::string& folder) {
  return real.size() >= folder.size() && real.compare(0, folder.size(), folder) == 0 &&
         (real.size() == folder.size() || real[folder.size()] == '/');
}

// The game's verdicts on the packs, which it writes anew at every boot for the launcher: no save,
// and an old one put back would show the launcher verdicts of another start.
constexpr const char host_status_file_name[] = "plugin-status.json";

void host_list_files(const std::string& folder, int depth, std::set<std::string>* out) {
  if (depth > host_keep_depth_max) return;
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    if (out->size() >= host_keep_files_max) break;
    std::string path = folder + "/" + e->d_name;
    if (path == host_keeper.keep || path == host_keeper.plugins) continue;
    if (depth == 0 && strcmp(e->d_name, host_status_file_name) == 0) continue;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) out->insert(path);
    else if (S_ISDIR(st.st_mode)) host_list_files(path, depth + 1, out);
  }
  closedir(d);
}

// Makes every missing folder of path (itself included): 0 or the errno.
int host_make_folders(const std::string& path) {
  for (size_t at = 1; at <= path.size(); at++) {
    if (at != path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0777) == 0) continue;
    if (errno != EEXIST) return errno;
    struct stat st;
    if (stat(part.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  }
  return 0;
}

int host_sync_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  int r = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return r;
}

std::string host_parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

// from copied to to, whole and synced, with its times, through the keep folder's hidden ".copying"
// (no save's name can meet it there): 0 or the errno. What a failed copy made is removed again.
int host_copy_file(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  if (fstat(in, &st) != 0) {
    int e = errno;
    close(in);
    return e;
  }
  std::string part = host_keeper.keep + "/.copying";
  int out = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    int e = errno;
    close(in);
    return e;
  }
  int error = 0;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && !error;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = w < 0 ? errno : EIO;
      else done += w;
    }
    if (error) break;
  }
  close(in);
  if (!error) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    if (fsync(out) != 0) error = errno;
  }
  if (close(out) != 0 && !error) error = errno;
  if (!error && rename(part.c_str(), to.c_str()) != 0) error = errno;
  if (error) {
    unlink(part.c_str());
    return error;
  }
  return host_sync_folder(host_parent(to));
}

// The boot's folder under the keep folder, made on the first copy: 0 or the errno.
int host_boot_folder() {
  if (!host_keeper.folder.empty()) return 0;
  if (int e = host_make_folders(host_keeper.keep)) return e;
  for (int n = 1; n < 1000; n++) {
    std::string name = host_keeper.keep + "/" + host_keeper.boot + (n == 1 ? "" : "-" + std::to_string(n));
    if (mkdir(name.c_str(), 0777) == 0) {
      host_keeper.folder = name;
      host_sync_folder(host_keeper.keep);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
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

std::string host_relative(const std::string& real, const std::string& folder) {
  return real.size() > folder.size() ? real.substr(folder.size() + 1) : std::string(".");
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
  // The boot's time in UTC names its copies, so the newest boot sorts last.
  time_t now = time(nullptr);
  struct tm utc;
  char name[32] = "boot";
  if (gmtime_r(&now, &utc)) strftime(name, sizeof name, "%Y-%m-%d_%H%M%S", &utc);
  host_keeper.boot = name;
  host_list_files(host_keeper.save, 0, &host_keeper.files);
  return true;
}

void host_save_keeper_reset() { host_keeper = {}; }

const char* host_save_keeper_folder() { return host_keeper.keep.c_str(); }

int host_save_keep(const char* path, host_save_change change) {
  const char* pack = host_rules_loaded_pack();
  if (!pack[0] || host_keeper.files.empty()) return 0;
  char cwd[PATH_MAX], buffer[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd) || host_resolve_path(path, cwd, buffer, sizeof buffer) != 0) return 0;
  const std::string real = buffer;
  if (!host_within(real, host_keeper.save)) return 0;
  // The boot's files at real and below it (a folder renamed or removed takes them along).
  std::vector<std::string> due;
  for (auto it = host_keeper.files.lower_bound(real);
       it != host_keeper.files.end() && it->compare(0, real.size(), real) == 0; ++it) {
    if (host_within(*it, real)) due.push_back(*it);
  }
  for (const std::string& file : due) {
    struct stat st;
    // Gone before the pack could touch it, or no longer a file: nothing of the boot's is there.
    if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      host_keeper.files.erase(file);
      continue;
    }
    const std::string rel = host_relative(file, host_keeper.save);
    int error = host_boot_folder();
    std::string copy = host_keeper.folder + "/" + rel;
    if (!error) error = host_make_folders(host_parent(copy));
    if (!error) error = host_copy_file(file, copy);
    if (error) {
      fprintf(stderr,
              "[saves] %s was not %s: gameplay pack %s is loaded, and the save folder's copy of the file as "
              "the boot found it could not be kept in %s (%s)\n",
              rel.c_str(), host_change_words(change), pack, host_keeper.keep.c_str(), strerror(error));
      return error;
    }
    host_keeper.files.erase(file);
    fprintf(stderr,
            "[saves] %s %s while gameplay pack %s is loaded: the boot's copy is kept in %s/%s "
            "(vexa-game --restore-saves puts it back)\n",
            rel.c_str(), host_change_words(change), pack, host_keep_folder_name,
            host_relative(copy, host_keeper.keep).c_str());
  }
  return 0;
}

namespace {

void host_list_kept(const std::string& folder, int depth, std::vector<std::string>* files,
                    std::vector<std::string>* folders) {
  if (depth > host_keep_depth_max) return;
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    std::string path = folder + "/" + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      files->push_back(path);
    } else if (S_ISDIR(st.st_mode)) {
      host_list_kept(path, depth + 1, files, folders);
      folders->push_back(path);
    }
  }
  closedir(d);
}

}  // namespace

int host_saves_restore(const char* save) {
  char cwd[PATH_MAX], real[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd) || host_resolve_path(save, cwd, real, sizeof real) != 0) {
    fprintf(stderr, "[saves] restore: the save folder %s cannot be resolved\n", save);
    return 1;
  }
  const std::string folder = real, keep = folder + "/" + host_keep_folder_name;
  std::vector<std::string> boots;
  if (DIR* d = opendir(keep.c_str())) {
    while (const dirent* e = readdir(d)) {
      struct stat st;
      std::string path = keep + "/" + e->d_name;
      if (e->d_name[0] != '.' && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) boots.push_back(e->d_name);
    }
    closedir(d);
  }
  if (boots.empty()) {
    printf("[saves] nothing to restore: %s holds no saves kept while a gameplay pack was loaded\n", keep.c_str());
    return 0;
  }
  // Names are the boots' times; a second boot of one second has "-2" after it.
  auto boot_order = [](const std::string& a, const std::string& b) {
    size_t da = a.find('-', 17), db = b.find('-', 17);
    std::string ta = a.substr(0, da), tb = b.substr(0, db);
    if (ta != tb) return ta < tb;
    return (da == std::string::npos ? 1 : atoi(a.c_str() + da + 1)) < (db == std::string::npos ? 1 : atoi(b.c_str() + db + 1));
  };
  std::sort(boots.begin(), boots.end(), boot_order);
  const std::string boot = keep + "/" + boots.back();
  std::vector<std::string> files, folders;
  host_list_kept(boot, 0, &files, &folders);
  std::sort(files.begin(), files.end());
  int failed = 0, restored = 0;
  for (const std::string& file : files) {
    const std::string rel = host_relative(file, boot);
    const std::string to = folder + "/" + rel;
    int error = host_make_folders(host_parent(to));
    if (!error && rename(file.c_str(), to.c_str()) != 0) error = errno;
    if (!error) error = host_sync_folder(host_parent(to));
    if (error) {
      fprintf(stderr, "[saves] restore: %s could not be put back (%s); its copy stays in %s\n", rel.c_str(),
              strerror(error), boot.c_str());
      failed++;
      continue;
    }
    printf("[saves] restored %s\n", rel.c_str());
    restored++;
  }
  // Deepest first: the boot's folders were listed after what they hold.
  for (const std::string& f : folders) rmdir(f.c_str());
  rmdir(boot.c_str());
  unlink((keep + "/.copying").c_str());
  rmdir(keep.c_str());
  if (failed) {
    fprintf(stderr, "[saves] restore: %d of %d files of the boot of %s could not be put back in %s\n", failed,
            failed + restored, boots.back().c_str(), folder.c_str());
    return 1;
  }
  printf("[saves] %d files put back in %s as the boot of %s found them%s\n", restored, folder.c_str(),
         boots.back().c_str(), boots.size() > 1 ? "; run it again to go one boot further back" : "");
  return 0;
}
