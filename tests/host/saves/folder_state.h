// What a folder holds, entry by entry and never through a link: each entry's kind and mode, a
// file's bytes, a link's target. Two states compare equal only when nothing below was written,
// removed, made, or changed in mode. The save layer's tests and its fuzz target take it of the
// folders outside the save folder that a link planted in it leads to.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

inline void folder_state_below(const std::string& path, const std::string& rel, std::map<std::string, std::string>* out) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  char mode[16];
  snprintf(mode, sizeof mode, "%04o ", static_cast<unsigned>(st.st_mode & 07777));
  std::string& at = (*out)[rel];
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    at = "link " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
  } else if (S_ISREG(st.st_mode)) {
    at = std::string("file ") + mode;
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) at.append(buffer, static_cast<size_t>(n));
    if (fd >= 0) close(fd);
  } else if (S_ISDIR(st.st_mode)) {
    at = std::string("folder ") + mode;
    DIR* dir = opendir(path.c_str());
    for (struct dirent* e; dir && (e = readdir(dir));) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") folder_state_below(path + "/" + name, rel.empty() ? name : rel + "/" + name, out);
    }
    if (dir) closedir(dir);
  } else {
    at = std::string("other ") + mode + std::to_string(st.st_mode & S_IFMT);
  }
}

inline std::map<std::string, std::string> folder_state(const std::string& path) {
  std::map<std::string, std::string> out;
  folder_state_below(path, "", &out);
  return out;
}
