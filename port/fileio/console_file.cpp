// The console's file calls and the graphics library's debug writers, answered with host files
// through the module's C library.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "data_symbols.h"
#include "port/disc/disc.h"
#include "port/fileio/console_file.h"
#include "port/plugins/plugin_dispatch.h"

namespace {

// Console open-mode bits.
constexpr int32_t sce_access_mask = 0x0003;
constexpr int32_t sce_append = 0x0100;
constexpr int32_t sce_create = 0x0200;
constexpr int32_t sce_truncate = 0x0400;

// The host path a console path names, after plugins and overlays had their say.
const char* port_console_host_path(const char* console_path, char* buffer) {
  port_disc_path(console_path, buffer);
  return port_plugin_dispatch_file_open(buffer);
}

int32_t port_console_result(long long r) { return r < 0 ? -errno : static_cast<int32_t>(r); }

}  // namespace

extern "C" {

int32_t sceOpen(const char* path, int32_t mode) {
  char buffer[port_disc_path_size];
  const char* host = port_console_host_path(path, buffer);
  int flags;
  switch (mode & sce_access_mask) {
    case 2: flags = O_WRONLY; break;
    case 3: flags = O_RDWR; break;
    default: flags = O_RDONLY; break;
  }
  if (mode & sce_append) flags |= O_APPEND;
  if (mode & sce_create) flags |= O_CREAT;
  if (mode & sce_truncate) flags |= O_TRUNC;
  return port_console_result(open(host, flags, 0644));
}

int32_t sceClose(int32_t fd) { return port_console_result(close(fd)); }

int32_t sceLseek(int32_t fd, int32_t offset, int32_t origin) {
  long long r = lseek(fd, static_cast<off_t>(offset), origin);
  // The console's position is 32 bits wide.
  return r < 0 ? -errno : static_cast<int32_t>(static_cast<uint32_t>(r));
}

int32_t sceWrite(int32_t fd, const void* buffer, uint32_t count) {
  return port_console_result(write(fd, buffer, count));
}

// The graphics library's debug writers: the file lands in the disc directory under its
// upper-case console name.
int32_t flFileWriteMode(const char* name, const void* buffer, uint32_t count, int32_t append) {
  char console_path[2048];
  snprintf(console_path, sizeof console_path, "cdrom0:%s", name);
  for (char* p = console_path + 7; *p; p++) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  }
  strncat(console_path, ";1", sizeof console_path - 1 - strlen(console_path));
  char buffer_path[port_disc_path_size];
  const char* host = port_console_host_path(console_path, buffer_path);
  int fd = append ? open(host, O_WRONLY | O_APPEND, 0644) : open(host, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 0;
  if (append) lseek(fd, 0, SEEK_END);
  // A short or failed write still counts as written: the file could be opened.
  (void)write(fd, buffer, count);
  close(fd);
  return 1;
}

int32_t flFileWrite(const char* name, const void* buffer, uint32_t count) {
  return flFileWriteMode(name, buffer, count, 0);
}

int32_t flFileAppend(const char* name, const void* buffer, uint32_t count) {
  return flFileWriteMode(name, buffer, count, 1);
}

}  // extern "C"
