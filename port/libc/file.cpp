// File streams over descriptors: opening, buffered reading, positioning and closing.
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "port/host_imports.h"
#include "port/libc/stdio_impl.h"
#include "port/plugins/rule_calls.h"

// Implements buffered streams on top of raw descriptors, with every open stream kept in a doubly
// linked list. Opening turns a mode string into open flags and stream flags, then sets up and
// links the stream. Reads take a pushed-back character first, then buffered bytes, then ask the
// stream's read callback for more. Pending output is flushed before reading, seeking or closing,
// and failures are left in errno or the stream's flags.
int32_t port_libc_fd_read(port_libc_file* f, unsigned char* data, uint32_t n) {
  port_iovec v{data, n};
  uint32_t total = 0;
  int32_t e = port_host_fd_read(f->fd, &v, 1, &total);
  if (e) {
    errno = e;
    return -1;
  }
  return static_cast<int32_t>(total);
}

int64_t port_libc_fd_seek(port_libc_file* f, int64_t offset, int whence) {
  uint64_t position = 0;
  int32_t e = port_host_fd_seek(f->fd, offset, whence, &position);
  if (e) {
    errno = e;
    return -1;
  }
  return static_cast<int64_t>(position);
}

namespace {

// open() flags for a mode string, or -1 for a mode that is not one.
int mode_flags(const char* mode, uint32_t* stream_flags) {
  // The first letter picks the base mode and the rest may come in any order. A '+' replaces only
  // the access bits, so "w+" still creates and truncates while "r+" does neither.
  int flags;
  switch (*mode) {
    case 'r': flags = O_RDONLY; *stream_flags = port_file_read; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; *stream_flags = port_file_write; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; *stream_flags = port_file_write | port_file_append; break;
    default: return -1;
  }
  for (const char* m = mode + 1; *m; m++) {
    if (*m == '+') {
      flags = (flags & ~O_ACCMODE) | O_RDWR;
      *stream_flags |= port_file_read | port_file_write;
    } else if (*m == 'x') {
      flags |= O_EXCL;
    } else if (*m == 'e') {
      flags |= O_CLOEXEC;
    } else if (*m != 'b' && *m != 't') {
      return -1;
    }
  }
  return flags;
}

// A stream not opened for reading gets its error flag set as well as EBADF, so ferror reports the
// attempt too.
bool readable(port_libc_file* f) {
  if (f->flags & port_file_read) return true;
  f->flags |= port_file_error;
  errno = EBADF;
  return false;
}

// Switches a stream to reading: pending output goes out first.
bool begin_read(port_libc_file* f) {
  if (!readable(f)) return false;
  if (f->write_used && port_libc_stream_flush(f) < 0) return false;
  return true;
}

// Refills the buffer; false at the end of the file or on an error (the flags tell which).
bool fill(port_libc_file* f) {
  // Both indexes are cleared first, so a failed refill leaves an empty buffer rather than bytes
  // already consumed.
  f->read_pos = f->read_end = 0;
  if (!port_libc_stream_buffer(f)) return false;
  int32_t n = f->read(f, f->buffer, f->buffer_size);
  if (n < 0) {
    f->flags |= port_file_error;
    return false;
  }
  if (n == 0) {
    f->flags |= port_file_eof;
    return false;
  }
  f->read_end = static_cast<uint32_t>(n);
  return true;
}

void link_stream(port_libc_file* f) {
  f->prev = nullptr;
  f->next = port_libc_open_files;
  if (port_libc_open_files) port_libc_open_files->prev = f;
  port_libc_open_files = f;
}

// Without a predecessor, the list head moves only if it is this stream, so unlinking a stream that
// is not in the list changes nothing.
void unlink_stream(port_libc_file* f) {
  if (f->prev) f->prev->next = f->next;
  else if (port_libc_open_files == f) port_libc_open_files = f->next;
  if (f->next) f->next->prev = f->prev;
  f->next = f->prev = nullptr;
}

void init_stream(port_libc_file* f, int fd, uint32_t flags) {
  f->fd = fd;
  f->flags = flags;
  f->buffer = nullptr;
  f->buffer_size = 0;
  f->write_used = f->read_pos = f->read_end = 0;
  // -1 means no character is pushed back; 0 would not do, because it is a valid byte.
  f->pushed = -1;
  f->write = port_libc_fd_write;
  f->read = port_libc_fd_read;
  f->seek = port_libc_fd_seek;
}

}  // namespace

extern "C" {

FILE* fdopen(int fd, const char* mode) {
  uint32_t sflags;
  if (mode_flags(mode, &sflags) < 0) {
    errno = EINVAL;
    return nullptr;
  }
  port_libc_file* f = static_cast<port_libc_file*>(calloc(1, sizeof(port_libc_file)));
  if (!f) return nullptr;
  init_stream(f, fd, sflags);
  link_stream(f);
  return f;
}

FILE* fopen(const char* path, const char* mode) {
  uint32_t sflags;
  int flags = mode_flags(mode, &sflags);
  // Checked before open, so a bad mode string never creates or truncates a file.
  if (flags < 0) {
    errno = EINVAL;
    return nullptr;
  }
  int fd = open(path, flags, 0666);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, mode);
  // The descriptor has no owner yet if the stream could not be made, so it is closed here.
  if (!f) close(fd);
  return f;
}

int fclose(FILE* f) {
  // A failed flush does not stop the close: the descriptor is given up either way, and either
  // failure yields EOF.
  int result = port_libc_stream_flush(f);
  if (close(f->fd) < 0) result = EOF;
  unlink_stream(f);
  if (f->flags & port_file_own_buffer) free(f->buffer);
  // Static stream objects were not allocated, so they are reset instead of freed. Dropping the
  // read and write flags makes later reads fail with EBADF.
  if (f->flags & port_file_static) {
    f->buffer = nullptr;
    f->buffer_size = 0;
    f->flags = port_file_static | port_file_error;
  } else {
    free(f);
  }
  return result < 0 ? EOF : 0;
}

FILE* freopen(const char* path, const char* mode, FILE* f) {
  uint32_t sflags;
  int flags = mode_flags(mode, &sflags);
  // The old file is flushed and closed before the new one is tried, so a failure below ends the
  // stream; a non-static one is freed and its pointer must not be used again.
  port_libc_stream_flush(f);
  close(f->fd);
  // Changing the mode of the open file (no path) is not something the host can do.
  int fd = -1;
  if (!path || flags < 0) errno = EINVAL;
  else fd = open(path, flags, 0666);
  if (fd < 0) {
    unlink_stream(f);
    if (f->flags & port_file_own_buffer) free(f->buffer);
    if (f->flags & port_file_static) {
      f->buffer = nullptr;
      f->buffer_size = 0;
      f->flags = port_file_static | port_file_error;
    } else {
      free(f);
    }
    return nullptr;
  }
  // init_stream overwrites flags and buffer, so the buffering choice, the ownership bit and the
  // buffer itself are saved here and put back after it.
  uint32_t keep = f->flags & (port_file_static | port_file_line | port_file_unbuffered | port_file_own_buffer);
  unsigned char* buffer = f->buffer;
  uint32_t size = f->buffer_size;
  init_stream(f, fd, sflags | keep);
  f->buffer = buffer;
  f->buffer_size = size;
  return f;
}

size_t fread(void* data, size_t size, size_t count, FILE* f) {
  if (!size || !count) return 0;
  // Rejects a size * count product that would wrap to a small number.
  if (count > SIZE_MAX / size) {
    errno = EINVAL;
    return 0;
  }
  if (!begin_read(f)) return 0;
  unsigned char* out = static_cast<unsigned char*>(data);
  size_t want = size * count, done = 0;
  // The pushed-back character precedes everything in the buffer, so it is delivered first and
  // counts toward the total.
  if (f->pushed >= 0) {
    out[done++] = static_cast<unsigned char>(f->pushed);
    f->pushed = -1;
  }
  while (done < want) {
    uint32_t have = f->read_end - f->read_pos;
    if (have) {
      size_t k = want - done < have ? want - done : have;
      memcpy(out + done, f->buffer + f->read_pos, k);
      f->read_pos += static_cast<uint32_t>(k);
      done += k;
      continue;
    }
    // This point is reached only with an empty buffer, so bypassing it cannot skip or reorder
    // bytes. A short read just goes round the loop again.
    if (want - done >= BUFSIZ || !port_libc_stream_buffer(f)) {
      // Large reads go straight into the caller's memory.
      int32_t n = f->read(f, out + done, static_cast<uint32_t>(want - done));
      if (n < 0) {
        f->flags |= port_file_error;
        break;
      }
      if (n == 0) {
        f->flags |= port_file_eof;
        break;
      }
      done += static_cast<size_t>(n);
      continue;
    }
    if (!fill(f)) break;
  }
  // Only whole elements count: 10 bytes read with size 4 return 2, although the last 2 bytes were
  // also stored and consumed.
  return done / size;
}

int fgetc(FILE* f) {
  if (f->pushed >= 0) {
    int c = f->pushed;
    f->pushed = -1;
    return c;
  }
  if (f->read_pos < f->read_end) return f->buffer[f->read_pos++];
  if (!begin_read(f)) return EOF;
  // With no buffer, one byte goes through fread, which then reads directly into c.
  if (!port_libc_stream_buffer(f)) {
    unsigned char c;
    return fread(&c, 1, 1, f) == 1 ? c : EOF;
  }
  if (!fill(f)) return EOF;
  return f->buffer[f->read_pos++];
}

int getc(FILE* f) { return fgetc(f); }

int getchar(void) { return fgetc(stdin); }

char* fgets(char* s, int size, FILE* f) {
  if (size <= 0) {
    errno = EINVAL;
    return nullptr;
  }
  int n = 0;
  while (n < size - 1) {
    int c = fgetc(f);
    if (c == EOF) break;
    s[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // End of file before any character gives null. A size of 1 reads nothing and yields an empty
  // string, unless the error flag is set.
  if (!n && size > 1) return nullptr;
  if (n == 0 && (f->flags & port_file_error)) return nullptr;
  s[n] = 0;
  return s;
}

int ungetc(int c, FILE* f) {
  if (c == EOF || !readable(f)) return EOF;
  if (f->write_used && port_libc_stream_flush(f) < 0) return EOF;
  unsigned char ch = static_cast<unsigned char>(c);
  // The newest character always sits in pushed. After reading "ab", pushing 'b' and then 'a' moves
  // 'b' into the buffer and keeps 'a' in pushed, so the next reads give 'a', 'b'. With no consumed
  // space in front of read_pos, a second push fails.
  if (f->pushed < 0) f->pushed = ch;
  else if (f->read_pos > 0) {
    // A second character goes back into the buffer in front of the first one.
    f->buffer[--f->read_pos] = static_cast<unsigned char>(f->pushed);
    f->pushed = ch;
  } else {
    return EOF;
  }
  f->flags &= ~port_file_eof;
  return ch;
}

int fseeko(FILE* f, long long offset, int whence) {
  if (whence < SEEK_SET || whence > SEEK_END) {
    errno = EINVAL;
    return -1;
  }
  // Output must leave before the descriptor moves, or it would land at the new position.
  if (port_libc_stream_flush(f) < 0) return -1;
  if (!f->seek) {
    errno = ESPIPE;
    return -1;
  }
  if (f->seek(f, offset, whence) < 0) return -1;
  f->flags &= ~port_file_eof;
  return 0;
}

int fseek(FILE* f, long offset, int whence) { return fseeko(f, offset, whence); }

long long ftello(FILE* f) {
  if (!f->seek) {
    errno = ESPIPE;
    return -1;
  }
  // Pending output of an append stream lands at the end, not where the descriptor stands now.
  bool appending = (f->flags & port_file_append) && f->write_used;
  int64_t position = f->seek(f, 0, appending ? SEEK_END : SEEK_CUR);
  if (position < 0) return -1;
  // The descriptor is ahead of the reader by the unread bytes. With it at 4096 and 100 of 4096
  // buffered bytes consumed, the result is 4096 - 3996 = 100, or 99 with a character pushed back.
  // Unflushed output is added, since the descriptor has yet to pass it.
  position -= f->read_end - f->read_pos;
  if (f->pushed >= 0) position--;
  position += f->write_used;
  return position;
}

long ftell(FILE* f) {
  long long p = ftello(f);
  // Positions beyond 2147483647 are reported as EOVERFLOW instead of being cut off; -1 from ftello
  // passes through with its errno.
  if (p > 0x7FFFFFFF) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<long>(p);
}

void rewind(FILE* f) {
  fseeko(f, 0, SEEK_SET);
  // fseeko clears only the end-of-file flag, so the error flag is dropped here, even if the seek
  // failed.
  f->flags &= ~port_file_error;
}

int fgetpos(FILE* f, fpos_t* pos) {
  long long p = ftello(f);
  if (p < 0) return -1;
  *pos = p;
  return 0;
}

int fsetpos(FILE* f, const fpos_t* pos) { return fseeko(f, *pos, SEEK_SET); }

int feof(FILE* f) { return (f->flags & port_file_eof) != 0; }

int ferror(FILE* f) { return (f->flags & port_file_error) != 0; }

void clearerr(FILE* f) { f->flags &= ~(port_file_eof | port_file_error); }

int fileno(FILE* f) { return f->fd; }

int remove(const char* path) {
  // Rule code may not reach host files (the refusal traps).
  if (port_rules_path_refused(path)) {
    errno = EACCES;
    return -1;
  }
  int r = port_host_unlinkat(AT_FDCWD, path, 0);
  if (r == -EISDIR || r == -EPERM || r == -EACCES) {
    // Directories go with rmdir; if that fails too, the first answer stands.
    if (port_host_unlinkat(AT_FDCWD, path, AT_REMOVEDIR) == 0) return 0;
  }
  if (r < 0) {
    errno = -r;
    return -1;
  }
  return 0;
}

int rename(const char* old_path, const char* new_path) {
  if (port_rules_path_refused(old_path) || port_rules_path_refused(new_path)) {
    errno = EACCES;
    return -1;
  }
  int r = port_host_renameat(AT_FDCWD, old_path, AT_FDCWD, new_path);
  if (r < 0) {
    errno = -r;
    return -1;
  }
  return 0;
}

void perror(const char* s) {
  // The message is fetched before printing, because the output calls may change errno.
  const char* text = strerror(errno);
  if (s && *s) fprintf(stderr, "%s: %s\n", s, text);
  else fprintf(stderr, "%s\n", text);
}

}  // extern "C"
