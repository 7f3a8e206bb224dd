/*
 * Resolves a path name by name: the names wait in a queue, and each one taken from its front is
 * dropped, shortens the finished prefix or extends it. A link puts its target's names back at the
 * front, so they are resolved before whatever followed the link.
 */
#include "host/resolve_path.h"

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <string>

namespace {

// Linux's own limit on links followed while resolving one path.
constexpr int host_link_max = 40;

void host_split_path(const std::string& path, std::deque<std::string>* into, bool front) {
  std::deque<std::string> parts;
  size_t at = 0;
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    // Empty pieces are skipped, so "/a//b/" gives a and b.
    if (slash > at) parts.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  if (front)
    into->insert(into->begin(), parts.begin(), parts.end());
  else
    into->insert(into->end(), parts.begin(), parts.end());
}

}  // namespace

int host_resolve_path(const char* path, const char* cwd, char* out, size_t size) {
  if (!path || !*path) return ENOENT;
  std::deque<std::string> rest;
  if (path[0] != '/') host_split_path(cwd, &rest, false);
  host_split_path(path, &rest, false);
  std::string done;  // "" stands for "/"
  bool missing = false;
  int links = 0;
  while (!rest.empty()) {
    std::string part = std::move(rest.front());
    rest.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // done holds no links, so its parent is where ".." leads.
      size_t slash = done.rfind('/');
      // At the root done is already empty and stays so.
      done.resize(slash == std::string::npos ? 0 : slash);
      continue;
    }
    std::string next = done + "/" + part;
    if (next.size() >= PATH_MAX) return ENAMETOOLONG;
    if (!missing) {
      struct stat st;
      if (lstat(next.c_str(), &st) != 0) {
        // From here on nothing exists yet: the rest is taken as written.
        missing = true;
      } else if (S_ISLNK(st.st_mode)) {
        // The 41st link ends the walk, which a link to itself would otherwise keep going for ever.
        if (++links > host_link_max) return ELOOP;
        char target[PATH_MAX];
        ssize_t n = readlink(next.c_str(), target, sizeof target - 1);
        if (n < 0) return ELOOP;
        target[n] = 0;
        // A relative target goes on from done, which does not hold the link's own name: with /a/l
        // leading to ../b, done is "/a" and the result /b.
        if (target[0] == '/') done.clear();
        host_split_path(target, &rest, true);
        continue;
      }
    }
    done = std::move(next);
  }
  if (done.empty()) done = "/";
  // size counts the closing zero too: "/usr" needs 5.
  if (done.size() >= size) return ENAMETOOLONG;
  memcpy(out, done.c_str(), done.size() + 1);
  return 0;
}
