// Standard streams and stream output: standard output is line-buffered, standard error
// unbuffered; every stream with pending output is flushed when the run ends.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/libc/stdio_impl.h"

// Implements the three standard streams and the output side of every stream. The character, string
// and block writers all funnel into one put routine, which either collects bytes in the stream's
// buffer or passes them to its write routine. One buffer serves both directions, so unread input
// is handed back to the descriptor before output uses the space. Flushing empties pending output,
// and a flush of everything also walks this list, which the standard streams are not on.
port_libc_file* port_libc_open_files;

int32_t port_libc_fd_write(port_libc_file* f, const unsigned char* data, uint32_t n) {
  uint32_t done = 0;
  // The host may accept only part of the data, so the rest is offered again. After an error the
  // return value is the number of bytes already written, which callers compare with n to detect
  // failure.
  while (done < n) {
    port_iovec v{const_cast<unsigned char*>(data + done), n - done};
    uint32_t total = 0;
    int32_t e = port_host_fd_write(f->fd, &v, 1, &total);
    if (e) {
      errno = e;
      break;
    }
    if (!total) {
      errno = 29;  // I/O error: the descriptor took nothing
      break;
    }
    done += total;
  }
  return static_cast<int32_t>(done);
}

namespace {

unsigned char stdout_buffer[1024];

port_libc_file std_in{0, port_file_read | port_file_static, nullptr, 0, 0, 0, 0, -1, port_libc_fd_write,
                      port_libc_fd_read, port_libc_fd_seek, nullptr, nullptr};
port_libc_file std_out{1, port_file_write | port_file_line | port_file_static, stdout_buffer,
                       sizeof stdout_buffer, 0, 0, 0, -1, port_libc_fd_write, port_libc_fd_read,
                       port_libc_fd_seek, nullptr, nullptr};
port_libc_file std_err{2, port_file_write | port_file_unbuffered | port_file_static, nullptr, 0, 0, 0, 0, -1,
                       port_libc_fd_write, port_libc_fd_read, port_libc_fd_seek, nullptr, nullptr};

// Gives unread input back to the descriptor so that its position is where the reader stands.
int drop_input(port_libc_file* f) {
  // A pushed-back character counts as one more unread byte: with read_pos 4, read_end 10 and a
  // character pushed, the descriptor moves back by 7.
  uint32_t unread = f->read_end - f->read_pos + (f->pushed >= 0 ? 1 : 0);
  f->read_pos = f->read_end = 0;
  f->pushed = -1;
  if (unread && f->seek && f->seek(f, -static_cast<int64_t>(unread), SEEK_CUR) < 0) return -1;
  return 0;
}

}  // namespace

extern "C" {
FILE* const stdin = &std_in;
FILE* const stdout = &std_out;
FILE* const stderr = &std_err;
}

int port_libc_stream_flush(port_libc_file* f) {
  int result = 0;
  if (f->write_used) {
    uint32_t n = f->write_used;
    // Cleared before the write, so bytes the descriptor refused are dropped and not sent again by
    // the next flush.
    f->write_used = 0;
    if (f->write(f, f->buffer, n) != static_cast<int32_t>(n)) {
      f->flags |= port_file_error;
      result = -1;
    }
  }
  // Unread input goes back to the descriptor; a descriptor that cannot seek (a pipe) keeps its
  // position, and the flush still succeeds.
  if (f->read_end > f->read_pos || f->pushed >= 0) drop_input(f);
  f->read_pos = f->read_end = 0;
  return result;
}

bool port_libc_stream_buffer(port_libc_file* f) {
  // An unbuffered stream writes straight through even when it still has a buffer from before.
  if (f->flags & port_file_unbuffered) return false;
  if (f->buffer) return true;
  f->buffer = static_cast<unsigned char*>(malloc(BUFSIZ));
  if (!f->buffer) return false;
  f->buffer_size = BUFSIZ;
  // Marks the buffer as ours to release, which setvbuf checks before it frees the old one.
  f->flags |= port_file_own_buffer;
  return true;
}

size_t port_libc_stream_put(port_libc_file* f, const char* data, size_t n) {
  if (!(f->flags & port_file_write)) {
    f->flags |= port_file_error;
    errno = EBADF;
    return 0;
  }
  if (!n) return 0;
  // Changing from reading to writing moves the descriptor back to where the reader stood. If it
  // cannot move, the write is refused, since the output would land in the wrong place.
  if (f->read_end > f->read_pos || f->pushed >= 0) {
    if (drop_input(f) < 0) {
      f->flags |= port_file_error;
      return 0;
    }
  }
  f->read_pos = f->read_end = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  if (!port_libc_stream_buffer(f)) {
    int32_t w = f->write(f, p, static_cast<uint32_t>(n));
    if (w != static_cast<int32_t>(n)) f->flags |= port_file_error;
    return w > 0 ? static_cast<size_t>(w) : 0;
  }
  // Pending output must go first to keep the order. With 1000 of 1024 bytes used, 100 more cause a
  // flush and are then buffered, while a block of 1024 or more goes straight to the descriptor.
  if (n > f->buffer_size - f->write_used) {
    if (port_libc_stream_flush(f) < 0) return 0;
    if (n >= f->buffer_size) {
      int32_t w = f->write(f, p, static_cast<uint32_t>(n));
      if (w != static_cast<int32_t>(n)) f->flags |= port_file_error;
      return w > 0 ? static_cast<size_t>(w) : 0;
    }
  }
  // A line-buffered stream writes out through the last newline and holds what follows it.
  const void* newline = (f->flags & port_file_line) ? memrchr(p, '\n', n) : nullptr;
  // For "ab\ncd" head is 3: "ab\n" is flushed and "cd" stays pending with write_used 2. Without a
  // newline the whole text is only buffered.
  size_t head = newline ? static_cast<size_t>(static_cast<const unsigned char*>(newline) - p) + 1 : n;
  memcpy(f->buffer + f->write_used, p, head);
  f->write_used += static_cast<uint32_t>(head);
  if (newline) {
    if (port_libc_stream_flush(f) < 0) return 0;
    memcpy(f->buffer, p + head, n - head);
    f->write_used = static_cast<uint32_t>(n - head);
  }
  return n;
}

extern "C" {

// Flushes one stream, or with 0 the standard streams and every open one.
__attribute__((export_name("guest_fflush"))) int32_t guest_fflush(uint32_t stream) {
  if (stream) return port_libc_stream_flush(reinterpret_cast<port_libc_file*>(static_cast<uintptr_t>(stream)));
  // The bitwise "or" makes sure both flushes run even when the first fails, and any -1 carries
  // through to the result.
  int32_t result = port_libc_stream_flush(&std_out) | port_libc_stream_flush(&std_err);
  // Streams without pending output are passed over, so their unread input and descriptor position
  // stay as they are.
  for (port_libc_file* f = port_libc_open_files; f; f = f->next)
    if (f->write_used) result |= port_libc_stream_flush(f);
  return result;
}

int fflush(FILE* f) { return guest_fflush(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f))); }

size_t fwrite(const void* data, size_t size, size_t count, FILE* f) {
  if (!size || !count) return 0;
  // Dividing tests for overflow without computing the product; size is nonzero here because of the
  // check above.
  if (count > SIZE_MAX / size) {
    errno = EINVAL;
    return 0;
  }
  size_t n = port_libc_stream_put(f, static_cast<const char*>(data), size * count);
  // Only whole items count: if 10 bytes of three 4-byte items were taken, the result is 2.
  return n == size * count ? count : n / size;
}

int fputc(int c, FILE* f) {
  char ch = static_cast<char>(c);
  // Returning the unsigned value keeps the byte 0xFF, reported as 255, distinct from EOF.
  return port_libc_stream_put(f, &ch, 1) == 1 ? static_cast<unsigned char>(ch) : EOF;
}

int putc(int c, FILE* f) { return fputc(c, f); }

int putchar(int c) { return fputc(c, stdout); }

int fputs(const char* s, FILE* f) {
  size_t n = strlen(s);
  return port_libc_stream_put(f, s, n) == n ? 0 : EOF;
}

int puts(const char* s) {
  if (fputs(s, stdout) == EOF) return EOF;
  return fputc('\n', stdout) == EOF ? EOF : 0;
}

int setvbuf(FILE* f, char* buffer, int mode, size_t size) {
  if (mode != _IOFBF && mode != _IOLBF && mode != _IONBF) {
    errno = EINVAL;
    return -1;
  }
  // Must come before the mode and buffer change: pending output still lies in the old buffer, and
  // an unbuffered stream would write past it.
  if (port_libc_stream_flush(f) < 0) return -1;
  f->flags &= ~(port_file_line | port_file_unbuffered);
  if (mode == _IONBF) {
    f->flags |= port_file_unbuffered;
    return 0;
  }
  if (mode == _IOLBF) f->flags |= port_file_line;
  // Without a caller's buffer the size is ignored, and the stream keeps its present buffer or gets
  // one of BUFSIZ bytes at the first write. A buffer passed in stays the caller's and must live as
  // long as the stream uses it.
  if (buffer && size) {
    if (f->flags & port_file_own_buffer) free(f->buffer);
    f->flags &= ~port_file_own_buffer;
    f->buffer = reinterpret_cast<unsigned char*>(buffer);
    f->buffer_size = static_cast<uint32_t>(size);
  }
  return 0;
}

// The caller's buffer must hold at least BUFSIZ bytes, as no size is passed in; null makes the
// stream unbuffered.
void setbuf(FILE* f, char* buffer) { setvbuf(f, buffer, buffer ? _IOFBF : _IONBF, BUFSIZ); }

}  // extern "C"
