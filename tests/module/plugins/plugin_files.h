// Files for the plugin tests: a fresh folder of the test's own under /tmp, files written into it,
// and the loader's lines caught in a file and read back.
#pragma once
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "port/host_imports.h"
#include "port/plugins/plugin_list.h"
#include "tests/module/framework/folder_tree.h"

namespace plugin_files {

inline char root[256];

using port_test::clear_folder;

// An empty folder for this test: "/tmp/vexa-plugins-<time>".
inline const char* fresh() {
  if (!root[0]) {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    snprintf(root, sizeof root, "/tmp/vexa-plugins-%lld-%ld", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
    mkdir(root, 0755);
  }
  clear_folder(root);
  return root;
}

inline const char* path(const char* relative) {
  static char p[1200];
  snprintf(p, sizeof p, "%s/%s", root, relative);
  return p;
}

inline void folder(const char* relative) { mkdir(path(relative), 0755); }

inline void write(const char* relative, const void* bytes, size_t size) {
  if (FILE* f = fopen(path(relative), "wb")) {
    fwrite(bytes, 1, size, f);
    fclose(f);
  }
}
inline void write(const char* relative, const char* text) { write(relative, text, strlen(text)); }

// A file of `size` bytes, all zero but the last.
inline void write_sized(const char* relative, long long size) {
  if (FILE* f = fopen(path(relative), "wb")) {
    fseeko(f, size - 1, SEEK_SET);
    fputc('x', f);
    fclose(f);
  }
}

// Runs the loader over base (packs in base/plugins unless `plugins` is given) and returns its lines.
inline const char* load(int32_t* result, const char* plugins = nullptr) {
  static char lines[8192];
  char caught[300];
  snprintf(caught, sizeof caught, "%s.lines", root);
  port_plugin_lines = fopen(caught, "w");
  char base[256];
  snprintf(base, sizeof base, "%s", root);
  // Each load is a boot of its own: the host forgets an earlier test's pack, as a new process would.
  port_host_rules_refused();
  *result = port_gameplay_load(base, plugins);
  fclose(port_plugin_lines);
  port_plugin_lines = nullptr;
  lines[0] = 0;
  if (FILE* f = fopen(caught, "rb")) {
    size_t n = fread(lines, 1, sizeof lines - 1, f);
    lines[n] = 0;
    fclose(f);
  }
  unlink(caught);
  return lines;
}

}  // namespace plugin_files
