#include "host/saves/files_at.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/sha256.h"

namespace {

constexpr int host_at_dir_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int host_at_remove_depth_max = 32;

int host_at_errno_of_open() { return errno == ELOOP || errno == EMLINK ? ELOOP : errno; }

int host_write_all(int fd, const char* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t w = write(fd, bytes + done, size - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? errno : EIO;
    done += static_cast<size_t>(w);
  }
  return 0;
}

// name in dir opened for reading as a regular file, never through a link: the descriptor, or
// -errno (ELOOP for a link, EISDIR for a folder, EINVAL for anything else that is not a file).
int host_open_plain(int dir, const std::string& name, struct stat* st) {
  // A device is never opened (its open may act on it), and a socket cannot be (ENXIO): both are
  // no plain file, as a FIFO is.
  if (fstatat(dir, name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode) &&
      !S_ISLNK(st->st_mode))
    return -EINVAL;
  int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -(errno == ENXIO || errno == ENODEV ? EINVAL : host_at_errno_of_open());
  int e = fstat(fd, st) != 0 ? errno : S_ISREG(st->st_mode) ? 0 : S_ISDIR(st->st_mode) ? EISDIR : EINVAL;
  if (e) {
    close(fd);
    return -e;
  }
  return fd;
}

// fd read to its end, each piece given to take(bytes, n); the first error of either ends it.
template <typename Take>
int host_read_each(int fd, Take take) {
  // On the heap: a thread-local buffer this large would make every thread's static TLS too big
  // for the small stacks SDL gives its threads (the audio thread then fails to start).
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int e = take(buffer.data(), static_cast<size_t>(n))) return e;
  }
}

// The temporary part in dir, written through fd (error: the first error so far), made name: synced,
// closed, renamed onto name (left as it is for name ""), dir synced. Nothing of part is left when
// anything failed.
int host_at_finish_part(int dir, int fd, const std::string& part, const std::string& name, int error) {
  if (!error && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && !name.empty() && renameat(dir, part.c_str(), dir, name.c_str()) != 0) error = errno;
  if (error) {
    unlinkat(dir, part.c_str(), 0);
    return error;
  }
  return host_at_sync(dir);
}

}  // namespace

bool host_rel_plain(const std::string& rel) {
  // A NUL (a hand-edited manifest's \x00) would end the name the system is given early, and
  // "before-packs\0/store/..." would pass every check below as a name outside before-packs.
  if (rel.empty() || rel[0] == '/' || rel.find('\0') != std::string::npos) return false;
  for (const std::string& part : host_rel_parts(rel))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

std::vector<std::string> host_rel_parts(const std::string& rel) {
  std::vector<std::string> parts;
  for (size_t at = 0; at <= rel.size();) {
    size_t slash = rel.find('/', at);
    if (slash == std::string::npos) slash = rel.size();
    parts.push_back(rel.substr(at, slash - at));
    at = slash + 1;
  }
  return parts;
}

int host_at_folder(int dir, const std::string& rel, bool make) {
  int fd = openat(dir, ".", host_at_dir_flags);
  if (fd < 0) return -errno;
  if (rel.empty()) return fd;
  if (!host_rel_plain(rel)) {
    close(fd);
    return -EINVAL;
  }
  for (const std::string& part : host_rel_parts(rel)) {
    int next = openat(fd, part.c_str(), host_at_dir_flags);
    if (next < 0 && errno == ENOENT && make) {
      if (mkdirat(fd, part.c_str(), 0777) != 0 && errno != EEXIST) {
        int e = errno;
        close(fd);
        return -e;
      }
      next = openat(fd, part.c_str(), host_at_dir_flags);
    }
    if (next < 0) {
      int e = host_at_errno_of_open();
      // O_DIRECTORY meets a link first: a link to a folder is a link, not "not a directory".
      struct stat st;
      if (e == ENOTDIR && host_at_stat(fd, part, &st) && S_ISLNK(st.st_mode)) e = ELOOP;
      close(fd);
      return -e;
    }
    close(fd);
    fd = next;
  }
  return fd;
}

int host_at_parent(int dir, const std::string& rel, bool make, std::string* leaf) {
  if (!host_rel_plain(rel)) return -EINVAL;
  size_t slash = rel.rfind('/');
  *leaf = slash == std::string::npos ? rel : rel.substr(slash + 1);
  return host_at_folder(dir, slash == std::string::npos ? "" : rel.substr(0, slash), make);
}

bool host_at_stat(int dir, const std::string& name, struct stat* st) {
  return fstatat(dir, name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string host_at_digest(int dir, const std::string& name, uint64_t* size) {
  struct stat st;
  int fd = host_open_plain(dir, name, &st);
  if (fd < 0) return "";
  host_sha256_stream* s = host_sha256_start();
  if (!s) {
    close(fd);
    return "";
  }
  int error = host_read_each(fd, [s](const char* bytes, size_t n) {
    host_sha256_add(s, bytes, n);
    return 0;
  });
  close(fd);
  char hex[65];
  if (host_sha256_finish(s, hex) != 0 || error) return "";
  if (size) *size = static_cast<uint64_t>(st.st_size);
  return hex;
}

int host_at_read(int dir, const std::string& name, uint64_t most, std::string* out) {
  struct stat st;
  int fd = host_open_plain(dir, name, &st);
  if (fd < 0) return -fd;
  out->clear();
  int error = EINVAL;
  // The size is checked as the bytes come too: the file can grow after the fstat.
  if (static_cast<uint64_t>(st.st_size) <= most)
    error = host_read_each(fd, [out, most](const char* bytes, size_t n) {
      out->append(bytes, n);
      return out->size() > most ? EFBIG : 0;
    });
  close(fd);
  return error;
}

int host_at_sync(int dir) { return fsync(dir) == 0 ? 0 : errno; }

int host_at_make_part(int dir, const std::string& stem, mode_t mode, std::string* name) {
  const std::string pid = "-" + std::to_string(getpid());
  for (int n = 1; n <= 100; n++) {
    *name = stem + (n == 1 ? "" : "." + std::to_string(n)) + pid;
    int fd = openat(dir, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -errno;
  }
  return -EEXIST;
}

int host_at_make_new(int dir, const char* name, int flags, mode_t mode) {
  flags |= O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  // A few rounds: what was removed may be put back before the create.
  for (int round = 0; round < 4; round++) {
    int fd = openat(dir, name, flags, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -errno;
    struct stat st;
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) return -EISDIR;
    if (unlinkat(dir, name, 0) != 0 && errno != ENOENT) return -errno;
  }
  return -EEXIST;
}

pid_t host_at_part_maker(const std::string& name) {
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos) return 0;
  const std::string digits = name.substr(dash + 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(atoi(digits.c_str()));
}

bool host_at_part_maker_alive(const std::string& name) {
  const pid_t pid = host_at_part_maker(name);
  // EPERM: a process is there, of another user.
  return pid <= 0 || kill(pid, 0) == 0 || errno == EPERM;
}

int host_at_read_lines(int dir, const std::string& name, size_t lines_max, size_t line_max,
                       const std::function<bool(const std::string& text, size_t number)>& line, size_t* stopped) {
  struct stat st;
  int fd = host_open_plain(dir, name, &st);
  if (fd < 0) return -fd;
  std::string pending;
  size_t count = 0;
  int error = host_read_each(fd, [&](const char* bytes, size_t n) {
    for (size_t at = 0; at < n;) {
      const char* nl = static_cast<const char*>(memchr(bytes + at, '\n', n - at));
      size_t piece = nl ? static_cast<size_t>(nl - (bytes + at)) : n - at;
      // One byte over the bound may yet be the "\r" of a CR LF end.
      if (pending.size() + piece > line_max + 1) return EMSGSIZE;
      pending.append(bytes + at, piece);
      at += piece;
      if (!nl) break;
      at++;
      if (!pending.empty() && pending.back() == '\r') pending.pop_back();
      if (pending.size() > line_max) return EMSGSIZE;
      if (count == lines_max) return EFBIG;
      if (!line(pending, ++count)) return ECANCELED;
      pending.clear();
    }
    return 0;
  });
  close(fd);
  if (!error && !pending.empty()) error = EBADMSG;
  if (error && stopped) *stopped = error == ECANCELED ? count : count + 1;
  return error;
}

int host_at_write_whole(int dir, const std::string& name, const std::string& text, mode_t mode) {
  std::string part;
  int fd = host_at_make_part(dir, "." + name + ".part", mode, &part);
  if (fd < 0) return -fd;
  return host_at_finish_part(dir, fd, part, name, host_write_all(fd, text.data(), text.size()));
}

int host_at_copy(int from_dir, const std::string& from, int to_dir, const std::string& stem, const std::string& to,
                 std::string* digest, mode_t mode, std::string* part) {
  struct stat st;
  int in = host_open_plain(from_dir, from, &st);
  if (in < 0) return -in;
  std::string made;
  int out = host_at_make_part(to_dir, stem, mode, &made);
  if (out < 0) {
    close(in);
    return -out;
  }
  host_sha256_stream* s = digest ? host_sha256_start() : nullptr;
  int error = digest && !s ? ENOMEM : 0;
  if (!error)
    error = host_read_each(in, [s, out](const char* bytes, size_t n) {
      if (s) host_sha256_add(s, bytes, n);
      return host_write_all(out, bytes, n);
    });
  close(in);
  if (s) {
    char hex[65];
    if (host_sha256_finish(s, hex) != 0 && !error) error = EIO;
    if (!error) *digest = hex;
  }
  if (!error) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
  }
  if (part) *part = made;
  return host_at_finish_part(to_dir, out, made, to, error);
}

std::vector<std::string> host_at_names(int dir) {
  std::vector<std::string> names;
  int fd = openat(dir, ".", host_at_dir_flags);
  if (fd < 0) return names;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return names;
  }
  while (const dirent* e = readdir(d))
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

int host_at_remove_below(int dir, const std::string& name, int depth) {
  struct stat st;
  if (!host_at_stat(dir, name, &st)) return errno == ENOENT ? 0 : errno;
  if (!S_ISDIR(st.st_mode)) return unlinkat(dir, name.c_str(), 0) == 0 ? 0 : errno;
  if (depth > host_at_remove_depth_max) return ELOOP;
  int fd = openat(dir, name.c_str(), host_at_dir_flags);
  if (fd < 0) return errno;
  int error = 0;
  for (const std::string& n : host_at_names(fd))
    if (int e = host_at_remove_below(fd, n, depth + 1)) error = e;
  close(fd);
  if (error) return error;
  return unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

void host_at_walk_below(int dir, const std::string& rel, int depth, int depth_max, const host_at_visit& visit) {
  if (depth > depth_max) return;
  for (const std::string& n : host_at_names(dir)) {
    const std::string below = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    if (!host_at_stat(dir, n, &st) || !visit(dir, n, below, st) || !S_ISDIR(st.st_mode)) continue;
    int fd = host_at_folder(dir, n, false);
    if (fd < 0) continue;
    host_at_walk_below(fd, below, depth + 1, depth_max, visit);
    close(fd);
  }
}

}  // namespace

int host_at_remove_all(int dir, const std::string& name) { return host_at_remove_below(dir, name, 0); }

void host_at_walk(int dir, const std::string& rel, int depth_max, const host_at_visit& visit) {
  host_at_walk_below(dir, rel, 0, depth_max, visit);
}

uint64_t host_at_bytes(int dir, int depth_max) {
  uint64_t total = 0;
  host_at_walk(dir, "", depth_max, [&total](int, const std::string&, const std::string&, const struct stat& st) {
    if (S_ISREG(st.st_mode)) total += static_cast<uint64_t>(st.st_size);
    return true;
  });
  return total;
}

bool host_path_within(const std::string& path, const std::string& folder) {
  return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}
