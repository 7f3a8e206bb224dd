// Opening a file that must be a plain one, so that nothing else in its place can hold the caller.
#include "host/plain_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/report_text.h"

namespace {
// The descriptor opened without blocking made to block again, unless the caller asked for
// O_NONBLOCK: 0, or why not.
int host_blocking_again(int fd, int flags) {
  // F_SETFL replaces the whole set of status flags, so the present ones are read first and only
  // O_NONBLOCK is cleared; O_APPEND, for one, would otherwise be lost.
  return (flags & O_NONBLOCK) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
}
}  // namespace

int host_open_unwaited_at(int dir, const char* path, int flags) {
  int fd = openat(dir, path, flags | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  if (int cause = host_blocking_again(fd, flags)) {
    close(fd);
    // The cause was kept in a variable because close may set errno itself.
    errno = cause;
    return -1;
  }
  return fd;
}

int host_open_plain_file(const char* path, int flags) { return host_open_plain_at(AT_FDCWD, path, flags); }

int host_open_plain_at(int dir, const char* path, int flags) {
  int fd = host_open_unwaited_at(dir, path, flags);
  if (fd < 0) return -1;
  struct stat st;
  // Judged through the descriptor, the answer is about the very file that was opened, even if the
  // path was renamed meanwhile. A folder reaches this check when opened for reading; opened for
  // writing, it already fails in openat.
  int refused = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  if (refused) {
    close(fd);
    errno = refused;
    return -1;
  }
  return fd;
}

host_file_kind host_file_kind_at(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return host_file_kind::none;
  return S_ISREG(st.st_mode) ? host_file_kind::plain : S_ISDIR(st.st_mode) ? host_file_kind::folder
                                                                           : host_file_kind::not_plain;
}

FILE* host_fopen_plain(const char* path) {
  int fd = host_open_plain_file(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Once fdopen succeeds the stream owns fd and fclose closes it; only on failure is it closed
  // here.
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    int cause = errno;
    close(fd);
    errno = cause;
  }
  return f;
}

FILE* host_fopen_output(const char* path) {
  int fd = host_open_unwaited_at(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    int cause = errno;
    close(fd);
    errno = cause;
  }
  return f;
}

size_t host_not_plain_line(char* out, size_t size, const char* path, bool writing) {
  constexpr size_t tail = sizeof host_not_plain_words - 1 + 4;  // " (", the words, ")\n"
  // With no room for the end and its zero, nothing is written and the length is 0.
  if (size < tail + 1) return 0;
  // The path is cut, never the words after it.
  host_text line(out, size - tail);
  line.add("[host] file access refused: open for ").add(writing ? "writing " : "reading ").add(path);
  host_text end(out + line.len, tail + 1);
  end.add(" (").add(host_not_plain_words).add(")\n");
  return line.len + end.len;
}

void host_say_not_plain(FILE* log, const char* path, bool writing) {
  // With the words as the header quotes them (19 characters), the text around the path takes at
  // most 37 + 8 + 23 = 68 bytes, so 96 spare ones leave the path uncut. The string allocates, so
  // unlike host_not_plain_line this is not for a signal handler.
  std::string line(strlen(path) + 96, '\0');
  line.resize(host_not_plain_line(line.data(), line.size(), path, writing));
  fputs(line.c_str(), log);
}
