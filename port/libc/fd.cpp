// Descriptor-level calls over the host's file imports. The system-call style imports answer a
// negated error number, the WASI style ones a positive one; both become errno and -1 here.
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include "port/host_imports.h"
#include "port/plugins/rule_calls.h"

static_assert(sizeof(struct stat) == 96, "stat record is 96 bytes");
static_assert(offsetof(struct stat, st_mode) == 4);
static_assert(offsetof(struct stat, st_size) == 24);
static_assert(offsetof(struct stat, st_blksize) == 32);
static_assert(offsetof(struct stat, st_blocks) == 36);
static_assert(offsetof(struct stat, st_atim) == 40);
static_assert(offsetof(struct stat, st_mtim) == 56);
static_assert(offsetof(struct stat, st_ctim) == 72);
static_assert(offsetof(struct stat, st_ino) == 88);

namespace {

int sys_result(int32_t r) {
  if (r < 0) {
    errno = -r;
    return -1;
  }
  return r;
}

// Rule code may not reach host files: while it runs, every call that hands the host a path fails
// (and traps, ending the run or refusing the module whose start code made it).
bool refused(const char* path) {
  if (!port_rules_path_refused(path)) return false;
  errno = EACCES;
  return true;
}

int wasi_result(int32_t e) {
  if (e) {
    errno = e;
    return -1;
  }
  return 0;
}

}  // namespace

extern "C" {

int openat(int dirfd, const char* path, int flags, ...) {
  uint32_t mode = 0;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, unsigned);
    va_end(args);
  }
  if (refused(path)) return -1;
  return sys_result(port_host_openat(dirfd, path, flags, &mode));
}

int open(const char* path, int flags, ...) {
  uint32_t mode = 0;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, unsigned);
    va_end(args);
  }
  if (refused(path)) return -1;
  return sys_result(port_host_openat(AT_FDCWD, path, flags, &mode));
}

int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  int arg = va_arg(args, int);
  va_end(args);
  return sys_result(port_host_fcntl(fd, cmd, &arg));
}

int dup(int fd) { return fcntl(fd, F_DUPFD, 0); }

int close(int fd) { return wasi_result(port_host_fd_close(fd)); }

int fsync(int fd) { return wasi_result(port_host_fd_sync(fd)); }

ssize_t read(int fd, void* buffer, size_t n) {
  port_iovec v{buffer, static_cast<uint32_t>(n)};
  uint32_t total = 0;
  if (wasi_result(port_host_fd_read(fd, &v, 1, &total)) < 0) return -1;
  return static_cast<ssize_t>(total);
}

ssize_t write(int fd, const void* buffer, size_t n) {
  port_iovec v{const_cast<void*>(buffer), static_cast<uint32_t>(n)};
  uint32_t total = 0;
  if (wasi_result(port_host_fd_write(fd, &v, 1, &total)) < 0) return -1;
  return static_cast<ssize_t>(total);
}

off_t lseek(int fd, off_t offset, int whence) {
  uint64_t position = 0;
  if (wasi_result(port_host_fd_seek(fd, offset, whence, &position)) < 0) return -1;
  return static_cast<off_t>(position);
}

int unlink(const char* path) { return refused(path) ? -1 : sys_result(port_host_unlinkat(AT_FDCWD, path, 0)); }

int rmdir(const char* path) { return refused(path) ? -1 : sys_result(port_host_rmdir(path)); }

int mkdir(const char* path, mode_t mode) {
  if (refused(path)) return -1;
  return sys_result(port_host_mkdirat(AT_FDCWD, path, static_cast<int32_t>(mode)));
}

int stat(const char* path, struct stat* st) { return refused(path) ? -1 : sys_result(port_host_stat(path, st)); }

int lstat(const char* path, struct stat* st) { return refused(path) ? -1 : sys_result(port_host_lstat(path, st)); }

int fstat(int fd, struct stat* st) { return sys_result(port_host_fstat(fd, st)); }

int fstatat(int dirfd, const char* path, struct stat* st, int flags) {
  if (refused(path)) return -1;
  return sys_result(port_host_fstatat(dirfd, path, st, flags));
}

// The host keeps no permission model the module could ask; a file that exists is accessible.
int access(const char* path, int mode) {
  (void)mode;
  struct stat st;
  return stat(path, &st);
}

int isatty(int fd) {
  int r = port_host_ioctl(fd, 0x5401, nullptr);  // TCGETS
  if (r < 0) {
    errno = -r;
    return 0;
  }
  return 1;
}

void _exit(int code) { port_host_proc_exit(code); }

}  // extern "C"
