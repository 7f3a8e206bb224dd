/*
 * Defines the file status record, the tests on its type bits, and the calls that fill it or create
 * a directory.
 */
#pragma once
#include <sys/types.h>
#include <time.h>
// The record the host's stat imports fill (96 bytes).
struct stat {
  // The host writes this layout directly, so field order and widths must not change.
  dev_t st_dev;
  mode_t st_mode;
  nlink_t st_nlink;
  uid_t st_uid;
  gid_t st_gid;
  dev_t st_rdev;
  off_t st_size;
  blksize_t st_blksize;
  long st_blocks;
  struct timespec st_atim;
  struct timespec st_mtim;
  struct timespec st_ctim;
  ino_t st_ino;
};
#define st_atime st_atim.tv_sec
#define st_mtime st_mtim.tv_sec
#define st_ctime st_ctim.tv_sec
#define S_IFMT 0xF000
#define S_IFDIR 0x4000
#define S_IFREG 0x8000
#define S_IFCHR 0x2000
// The type is one value within S_IFMT, so mask and then compare: 0x81A4 masks to 0x8000, a regular
// file.
#define S_ISDIR(m) (((m) & S_IFMT) == S_IFDIR)
#define S_ISREG(m) (((m) & S_IFMT) == S_IFREG)
#define S_ISCHR(m) (((m) & S_IFMT) == S_IFCHR)
#ifdef __cplusplus
extern "C" {
#endif
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
int fstat(int fd, struct stat* st);
int fstatat(int dirfd, const char* path, struct stat* st, int flags);
int mkdir(const char* path, mode_t mode);
#ifdef __cplusplus
}
#endif
