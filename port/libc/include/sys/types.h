/*
 * Fixes the widths of the POSIX types: offsets, times and inode numbers are 64-bit, while
 * long-based ones are 32-bit.
 */
#pragma once
#include <stddef.h>
#include <stdint.h>
typedef long ssize_t;
typedef long long off_t;
typedef long long time_t;
typedef long suseconds_t;
typedef unsigned mode_t;
typedef unsigned dev_t;
typedef unsigned long long ino_t;
typedef unsigned nlink_t;
typedef unsigned uid_t;
typedef unsigned gid_t;
typedef int pid_t;
typedef long long blkcnt_t;
typedef long blksize_t;
typedef int clockid_t;
