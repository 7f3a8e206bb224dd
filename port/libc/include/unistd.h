/*
 * Declares the descriptor-level file calls, sleeping and immediate process exit.
 */
#pragma once
#include <stddef.h>
#include <sys/types.h>
#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2
/* F_OK has no bits and asks only for existence; the other three can be or-ed together. */
#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4
#ifndef SEEK_SET
/* These equal stdio.h's values, so the two headers can be included in either order. */
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif
#ifdef __cplusplus
extern "C" {
#endif
ssize_t read(int fd, void* buffer, size_t n);
ssize_t write(int fd, const void* buffer, size_t n);
off_t lseek(int fd, off_t offset, int whence);
int close(int fd);
int fsync(int fd);
int unlink(const char* path);
int rmdir(const char* path);
int access(const char* path, int mode);
int isatty(int fd);
int dup(int fd);
int usleep(unsigned microseconds);
unsigned sleep(unsigned seconds);
__attribute__((noreturn)) void _exit(int code);
#ifdef __cplusplus
}
#endif
