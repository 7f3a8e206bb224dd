// Directory streams over the host's listing import: entries come in 280-byte records, "." and
// ".." first, then the names in byte order.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "port/host_imports.h"

static_assert(offsetof(dirent, d_off) == 8);
static_assert(offsetof(dirent, d_reclen) == 16);
static_assert(offsetof(dirent, d_type) == 18);
static_assert(offsetof(dirent, d_name) == 19);
static_assert(sizeof(dirent) == 280, "one listing record");

struct port_libc_dir {
  int fd;
  uint32_t pos;  // next record in buffer
  uint32_t end;  // bytes of records in buffer
  dirent entry;
  unsigned char buffer[16 * sizeof(dirent)];
};

extern "C" {

DIR* fdopendir(int fd) {
  DIR* d = static_cast<DIR*>(malloc(sizeof(DIR)));
  if (!d) return nullptr;
  d->fd = fd;
  d->pos = d->end = 0;
  return d;
}

DIR* opendir(const char* path) {
  int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = fdopendir(fd);
  if (!d) close(fd);
  return d;
}

dirent* readdir(DIR* d) {
  if (d->pos >= d->end) {
    int32_t n = port_host_getdents(d->fd, d->buffer, sizeof d->buffer);
    if (n < 0) {
      errno = -n;
      return nullptr;
    }
    if (n == 0) return nullptr;  // the end: errno untouched
    d->pos = 0;
    d->end = static_cast<uint32_t>(n);
  }
  uint32_t left = d->end - d->pos;
  uint32_t size = left < sizeof(dirent) ? left : static_cast<uint32_t>(sizeof(dirent));
  memset(&d->entry, 0, sizeof d->entry);
  memcpy(&d->entry, d->buffer + d->pos, size);
  d->entry.d_name[sizeof d->entry.d_name - 1] = 0;
  uint32_t step = d->entry.d_reclen;
  if (step < offsetof(dirent, d_name) + 1 || step > left) step = left < sizeof(dirent) ? left : sizeof(dirent);
  d->pos += step;
  return &d->entry;
}

void rewinddir(DIR* d) {
  // A seek to the start makes the host list the directory afresh.
  lseek(d->fd, 0, SEEK_SET);
  d->pos = d->end = 0;
}

int closedir(DIR* d) {
  int r = close(d->fd);
  free(d);
  return r;
}

int dirfd(DIR* d) { return d->fd; }

}  // extern "C"
