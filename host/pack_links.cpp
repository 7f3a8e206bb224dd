#include "host/pack_links.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/plain_file.h"
#include "port/plugins/pack_text.h"

namespace {

constexpr int host_pack_dir_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct host_pack_walk {
  // The first link or thing that is no plain file (a FIFO, a socket, a device), by its path below
  // the pack, and which of the two it is.
  std::optional<std::string> odd;
  bool odd_is_link = false;
  std::optional<std::string> failed;  // why the walk could not go on
};

std::string host_pack_unreadable(const std::string& rel, int error) {
  return "its folder " + (rel.empty() ? std::string() : port_pack_text(rel) + " ") + "cannot be read (" +
         strerror(error) + "), so it cannot be looked through for symbolic links";
}

// The folder dir (taken: closed here), rel below the pack, level folders deep: its links noted,
// its folders walked in byte order of their names, until the first that cannot be.
void host_pack_walk_folder(int dir, const std::string& rel, int level, host_pack_walk* walk) {
  DIR* d = fdopendir(dir);
  if (!d) {
    walk->failed = host_pack_unreadable(rel, errno);
    close(dir);
    return;
  }
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* e = readdir(d);
    if (!e) break;
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  }
  if (errno) {
    walk->failed = host_pack_unreadable(rel, errno);
    closedir(d);
    return;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string below = rel.empty() ? name : rel + "/" + name;
    struct stat st;
    if (fstatat(dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone since it was listed: nothing of it is read
      walk->failed = host_pack_unreadable(rel, errno);
      break;
    }
    // A FIFO would hold a reader of it waiting, and a device or a socket is no file of the pack.
    if (S_ISLNK(st.st_mode) || (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))) {
      if (!walk->odd || below < *walk->odd) {
        walk->odd = below;
        walk->odd_is_link = S_ISLNK(st.st_mode);
      }
      continue;
    }
    if (!S_ISDIR(st.st_mode)) continue;
    if (level + 1 > host_pack_depth_max) {
      walk->failed = "its " + port_pack_text(below) + " is nested more than " + std::to_string(host_pack_depth_max) +
                     " folders deep";
      break;
    }
    int next = openat(dirfd(d), name.c_str(), host_pack_dir_flags);
    if (next < 0) {
      walk->failed = host_pack_unreadable(below, errno);
      break;
    }
    host_pack_walk_folder(next, below, level + 1, walk);
    if (walk->failed) break;
  }
  closedir(d);
}

}  // namespace

std::string host_pack_link_refusal(const std::string& shown) {
  return shown + " is a symbolic link: a plugin holds its own files and folders, not links to them";
}

std::optional<std::string> host_pack_refusal(const std::string& folder) {
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return host_pack_link_refusal("its folder");
  if (!S_ISDIR(st.st_mode)) return std::nullopt;
  int dir = open(folder.c_str(), host_pack_dir_flags);
  if (dir < 0) return host_pack_unreadable("", errno);
  host_pack_walk walk;
  host_pack_walk_folder(dir, "", 0, &walk);
  if (walk.failed) return walk.failed;
  if (walk.odd && walk.odd_is_link) return host_pack_link_refusal("its " + port_pack_text(*walk.odd));
  if (walk.odd) return "its " + port_pack_text(*walk.odd) + " is refused: " + host_not_plain_words;
  return std::nullopt;
}
