/*
 * Declares the calls that open and control file descriptors, with their flag and command values.
 */
#pragma once
#include <sys/types.h>
// Open flags as the host's openat import reads them.
#define O_RDONLY 0
#define O_WRONLY 1
#define O_RDWR 2
// The access mode is a two-bit field: mask with O_ACCMODE and compare, since O_RDONLY has no bit
// to test.
#define O_ACCMODE 3
#define O_CREAT 0x40
#define O_EXCL 0x80
#define O_TRUNC 0x200
#define O_APPEND 0x400
#define O_DIRECTORY 0x10000
#define O_CLOEXEC 0x80000
#define AT_FDCWD (-100)
#define AT_SYMLINK_NOFOLLOW 0x100
#define AT_REMOVEDIR 0x200
#define AT_EMPTY_PATH 0x1000
#define F_DUPFD 0
#define F_GETFD 1
#define F_SETFD 2
#define F_GETFL 3
#define F_SETFL 4
#ifdef __cplusplus
extern "C" {
#endif
int open(const char* path, int flags, ...);
int openat(int dirfd, const char* path, int flags, ...);
int fcntl(int fd, int cmd, ...);
#ifdef __cplusplus
}
#endif
