// Emptying a folder of a test's own: everything inside it goes, the folder itself stays.
#pragma once
#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace port_test {

inline void clear_folder(const char* path) {
  DIR* d = opendir(path);
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    char p[1200];
    snprintf(p, sizeof p, "%s/%s", path, e->d_name);
    struct stat st;
    if (stat(p, &st) == 0 && S_ISDIR(st.st_mode)) {
      clear_folder(p);
      rmdir(p);
    } else {
      unlink(p);
    }
  }
  closedir(d);
}

}  // namespace port_test
