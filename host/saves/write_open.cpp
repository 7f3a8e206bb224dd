#include "host/saves/write_open.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/plain_file.h"
#include "host/resolve_path.h"
#include "host/saves/files_at.h"

namespace {

// The real path of path, "" when it cannot be resolved.
std::string host_real(const char* path) {
  char cwd[PATH_MAX], real[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd) || host_resolve_path(path, cwd, real, sizeof real) != 0) return "";
  return real;
}

// The plain file at leaf in dir opened as it is, for an open that keeps its bytes: the game's own
// file only, one of several names copied first into one of its own.
int host_open_kept(int dir, const char* leaf, int flags) {
  flags = (flags & ~(O_CREAT | O_EXCL)) | O_NOFOLLOW | O_CLOEXEC;
  for (int round = 0; round < 2; round++) {
    // What was put at the name since it was seen may be a FIFO with no reader: never waited on.
    int fd = host_open_plain_at(dir, leaf, flags);
    if (fd < 0) return errno == EMLINK ? -ELOOP : errno == ENXIO || errno == EISDIR ? -EINVAL : -errno;
    struct stat st;
    int e = fstat(fd, &st) != 0 ? errno : 0;
    if (!e && st.st_nlink == 1) return fd;
    close(fd);
    if (e) return -e;
    const std::string name = leaf;
    if (int copied = host_at_copy(dir, name, dir, "." + name + ".part", name, nullptr, st.st_mode & 07777)) return -copied;
  }
  return -EMLINK;
}

}  // namespace

int host_save_write_open(const char* save_folder, const char* path, int flags) {
  const char* slash = strrchr(path, '/');
  const std::string folder = !slash ? "." : slash == path ? "/" : std::string(path, slash);
  const char* leaf = slash ? slash + 1 : path;
  if (!leaf[0] || strcmp(leaf, ".") == 0 || strcmp(leaf, "..") == 0) return host_save_open_elsewhere;
  const std::string real = host_real(folder.c_str()), save = host_real(save_folder);
  if (real.empty() || save.empty() || !host_path_within(real, save)) return host_save_open_elsewhere;
  int dir = open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -errno;
  struct stat st;
  const bool there = host_at_stat(dir, leaf, &st);
  int fd;
  // A folder, or what the run itself put in the folder as no plain file (the pad pipe's FIFOs),
  // is opened as anywhere else: the places' own rules judge it, and nothing there is made new.
  if (there && (S_ISDIR(st.st_mode) || (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))))
    fd = host_save_open_elsewhere;
  else if (there && (flags & O_EXCL) && (flags & O_CREAT))
    fd = -EEXIST;
  else if (!there && !(flags & O_CREAT))
    fd = -ENOENT;
  else if (!there || (flags & O_TRUNC))
    fd = host_at_make_new(dir, leaf, flags & ~(O_CREAT | O_EXCL | O_TRUNC), 0666);
  else if (S_ISLNK(st.st_mode))
    fd = -ELOOP;
  else if (!S_ISREG(st.st_mode))
    fd = -EINVAL;
  else
    fd = host_open_kept(dir, leaf, flags);
  close(dir);
  return fd;
}
