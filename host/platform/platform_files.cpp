// Files and directory descriptors over POSIX. A directory the module opens is an open handle on the
// null device plus a remembered path, so that every later call on it goes by path, as it must on
// systems whose directories cannot be opened as files.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/plain_file.h"
#include "host/platform/platform.h"

host_dir_fd host_dir_fds[host_dir_fd_count];

host_dir_fd* host_dir_fd_find(int fd) {
  for (host_dir_fd& e : host_dir_fds)
    if (e.in_use && e.fd == fd) return &e;
  return nullptr;
}

// With a real directory descriptor the path must be absolute; the descriptor is never a base.
static bool host_dirfd_rule(int dirfd, const char* path) {
  if (dirfd == host_at_cwd) return true;
  if (path[0] == '/' || path[0] == '\\' || (path[0] != 0 && path[1] == ':')) return true;
  errno = EBADF;
  return false;
}

static void host_fill_stat(const struct stat& st, host_stat_record* record) {
  *record = {};
  record->device = st.st_dev;
  record->mode = st.st_mode;
  record->links = st.st_nlink;
  record->raw_device = st.st_rdev;
  record->size = st.st_size;
  record->blocks = (st.st_size + 511) / 512;
  record->access_seconds = st.st_atime;
  record->modify_seconds = st.st_mtime;
  record->change_seconds = st.st_ctime;
}

int host_stat(const char* path, host_stat_record* record) {
  size_t n = strlen(path);
  if (n >= static_cast<size_t>(host_path_max)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  char copy[host_path_max];
  memcpy(copy, path, n + 1);
  // "folder/" names the folder; a drive root such as "C:/" keeps its slash.
  while (n > 1 && (copy[n - 1] == '/' || copy[n - 1] == '\\') && copy[n - 2] != ':') copy[--n] = 0;
  struct stat st;
  if (stat(copy, &st) != 0) return -1;
  host_fill_stat(st, record);
  return 0;
}

int host_fstat(int fd, host_stat_record* record) {
  if (host_dir_fd* e = host_dir_fd_find(fd)) return host_stat(e->path, record);
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  host_fill_stat(st, record);
  return 0;
}

int host_fstatat(int dirfd, const char* path, host_stat_record* record) {
  if (!host_dirfd_rule(dirfd, path)) return -1;
  return host_stat(path, record);
}

int host_open(int dirfd, const char* path, int flags) {
  if (!host_dirfd_rule(dirfd, path)) return -1;
  bool must_be_directory = (flags & host_open_must_be_directory) != 0;
  bool no_link = (flags & host_open_no_link) != 0;
  bool plain_only = (flags & host_open_plain_only) != 0;
  bool may_wait = (flags & host_open_may_wait) != 0;
  flags &= ~(host_open_must_be_directory | host_open_no_link | host_open_plain_only | host_open_may_wait);
  struct stat own;
  if (no_link && lstat(path, &own) == 0 && S_ISLNK(own.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (no_link) flags |= O_NOFOLLOW;
  host_stat_record st;
  bool found = host_stat(path, &st) == 0;
  if (!found || !S_ISDIR(st.mode)) {
    if (must_be_directory) {
      errno = found ? ENOTDIR : ENOENT;
      return -1;
    }
    if (plain_only) return host_open_plain_file(path, flags);
    return may_wait ? open(path, flags, 0666) : host_open_unwaited_at(AT_FDCWD, path, flags);
  }
  if ((flags & O_ACCMODE) != O_RDONLY) {
    errno = EISDIR;
    return -1;
  }
  host_dir_fd* slot = nullptr;
  for (host_dir_fd& e : host_dir_fds) {
    if (!e.in_use) {
      slot = &e;
      break;
    }
  }
  if (!slot) {
    errno = EMFILE;
    return -1;
  }
  int fd = open(host_null_device, O_RDONLY | (flags & O_CLOEXEC));
  if (fd < 0) return -1;
  slot->in_use = true;
  slot->fd = fd;
  snprintf(slot->path, sizeof slot->path, "%s", path);
  return fd;
}

int host_close(int fd) {
  for (host_dir_fd& e : host_dir_fds)
    if (e.in_use && e.fd == fd) e.in_use = false;
  return close(fd);
}

int host_fsync(int fd) {
  if (host_dir_fd_find(fd)) return 0;
  return fsync(fd);
}

int host_fd_query(int fd, int command) {
  if (fcntl(fd, F_GETFD) == -1) {
    errno = EBADF;
    return -1;
  }
  if (command == 3) return host_dir_fd_find(fd) ? 0 : 2;
  if (command == 0) return dup(fd);
  return 0;
}

int host_mkdirat(int dirfd, const char* path, int) {
  if (!host_dirfd_rule(dirfd, path)) return -1;
  return mkdir(path, 0777);
}

int host_unlinkat(int dirfd, const char* path, bool remove_directory) {
  if (!host_dirfd_rule(dirfd, path)) return -1;
  return remove_directory ? rmdir(path) : unlink(path);
}

// Commits the folder that holds path, so that a rename into it is on disk.
static void host_sync_parent(const char* path) {
  char folder[PATH_MAX];
  snprintf(folder, sizeof folder, "%s", path);
  char* slash = strrchr(folder, '/');
  if (!slash) snprintf(folder, sizeof folder, ".");
  else if (slash == folder) folder[1] = 0;
  else *slash = 0;
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int host_rename_replace(const char* from, const char* to) {
  // Commit the contents first, so a crash after the rename cannot leave an empty or short file;
  // this is the one commit of a replacing write (callers do not sync the file themselves). A
  // regular file whose contents cannot be committed (a late write error) is not moved over the
  // target. Non-blocking: opening a named pipe must not wait for a writer.
  int fd = open(from, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    struct stat st;
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool committed = fsync(fd) == 0 || !regular;
    int cause = errno;
    close(fd);
    if (!committed) {
      errno = cause;
      return -1;
    }
  }
  // The system's own cause stays: a folder in the target's place is EISDIR, a full disk ENOSPC,
  // a read-only one EROFS, so the caller can say which.
  if (rename(from, to) != 0) return -1;
  host_sync_parent(to);
  return 0;
}

int host_renameat(int old_dirfd, const char* old_path, int new_dirfd, const char* new_path) {
  if (!host_dirfd_rule(old_dirfd, old_path) || !host_dirfd_rule(new_dirfd, new_path)) return -1;
  return host_rename_replace(old_path, new_path);
}

int host_fd_path(int fd, char* buffer, size_t size) {
  if (host_dir_fd* e = host_dir_fd_find(fd)) {
    size_t n = strlen(e->path);
    if (n >= size) {
      errno = EBADF;
      return -1;
    }
    memcpy(buffer, e->path, n + 1);
    return 0;
  }
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  ssize_t n = readlink(link, target, sizeof target);
  // Pipes, sockets and terminals-without-names read as "pipe:[...]" and the like: no path.
  if (n <= 0 || n >= static_cast<ssize_t>(sizeof target) || target[0] != '/' ||
      static_cast<size_t>(n) >= size) {
    errno = EBADF;
    return -1;
  }
  memcpy(buffer, target, n);
  buffer[n] = 0;
  return 0;
}
