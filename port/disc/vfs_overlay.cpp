// File overlays: folders whose files stand in for the disc's under a path prefix; plugins add
// them, the newest wins when its file exists.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "port/disc/disc.h"

namespace {

struct port_vfs_overlay {
  char prefix[256];
  char folder[512];
  uint8_t used;
};

constexpr int port_vfs_overlay_count = 32;
port_vfs_overlay port_vfs_overlays[port_vfs_overlay_count];
// The answer of port_vfs_resolve, valid until its next call.
char port_vfs_candidate[1024];

char port_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool port_vfs_prefix_matches(const char* path, const char* prefix) {
  for (; *prefix; prefix++, path++) {
    if (!*path || port_lower(*path) != port_lower(*prefix)) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t port_vfs_add_overlay(const char* prefix, const char* folder) {
  if (!prefix || !folder) return 0;
  for (port_vfs_overlay& o : port_vfs_overlays) {
    if (o.used) continue;
    snprintf(o.prefix, sizeof o.prefix, "%s", prefix);
    snprintf(o.folder, sizeof o.folder, "%s", folder);
    o.used = 1;
    return 1;
  }
  return 0;
}

void port_vfs_clear() { memset(port_vfs_overlays, 0, sizeof port_vfs_overlays); }

const char* port_vfs_resolve(const char* path) {
  if (!path || !path[0]) return path;
  char copy[512];
  snprintf(copy, sizeof copy, "%s", path);
  for (char* p = copy; *p; p++) {
    if (*p == '\\') *p = '/';
  }
  for (int i = port_vfs_overlay_count - 1; i >= 0; i--) {
    const port_vfs_overlay& o = port_vfs_overlays[i];
    if (!o.used || !port_vfs_prefix_matches(copy, o.prefix)) continue;
    const char* rest = copy + strlen(o.prefix);
    while (*rest == '/') rest++;
    snprintf(port_vfs_candidate, sizeof port_vfs_candidate, "%s/%s", o.folder, rest);
    struct stat st;
    if (stat(port_vfs_candidate, &st) == 0) return port_vfs_candidate;
  }
  return path;
}

}  // extern "C"
