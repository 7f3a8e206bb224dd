/*
 * Declares errno as one plain global int and defines the values it can be compared with.
 */
#pragma once
// Error numbers are WASI's, as the host's imports return them.
#ifdef __cplusplus
extern "C" {
#endif
extern int errno;
#ifdef __cplusplus
}
#endif
// These differ from Linux's numbers (ENOENT is 44 here, 2 there), so compare with the names and
// not with literals.
#define EACCES 2
#define EAGAIN 6
#define EBADF 8
#define EBUSY 10
#define EDOM 18
#define EDQUOT 19
#define EEXIST 20
#define EFAULT 21
#define EFBIG 22
#define EILSEQ 25
#define EINTR 27
#define EINVAL 28
#define EIO 29
#define EISDIR 31
#define ELOOP 32
#define EMFILE 33
#define ENAMETOOLONG 37
#define ENFILE 41
#define ENOENT 44
#define ENOMEM 48
#define ENOSPC 51
#define ENOSYS 52
#define ENOTDIR 54
#define ENOTEMPTY 55
#define ENOTTY 59
#define ENXIO 60
#define EOVERFLOW 61
#define EPERM 63
#define ERANGE 68
#define EROFS 69
#define ESPIPE 70
#define EXDEV 75
