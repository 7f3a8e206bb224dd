// Host errno values in the module's (WASI) numbering.
#include <errno.h>

#include "host/imports.h"

int32_t host_wasi_errno(int host_errno) {
  struct entry { int host; int32_t wasi; };
  static const entry table[] = {
      {EPERM, 63},   {ENOENT, 44}, {EINTR, 27},   {EBADF, 8},     {EAGAIN, 6},  {ENOMEM, 48},
      {EACCES, 2},   {EFAULT, 21}, {EBUSY, 10},   {EEXIST, 20},   {EXDEV, 75},  {ENOTDIR, 54},
      {EISDIR, 31},  {EINVAL, 28}, {ENFILE, 41},  {EMFILE, 33},   {ENOTTY, 59}, {EFBIG, 22},
      {ENOSPC, 51},  {ESPIPE, 70}, {EROFS, 69},   {ENAMETOOLONG, 37}, {ENOSYS, 52},
      {ENOTEMPTY, 55}, {ELOOP, 32},  {EDQUOT, 19},  {EIO, 29},     {EMLINK, 34}, {ETXTBSY, 74},
      {EOVERFLOW, 61}, {ENXIO, 60}, {ENODEV, 43},  {EPIPE, 64},
  };
  for (const entry& e : table)
    if (e.host == host_errno) return e.wasi;
  return 29;  // EIO: a cause the module has no number for
}
