// Text put together in a fixed buffer and written with plain write calls: what the report writer
// and the crash handlers use where the C library's formatting and streams may not be called (a
// signal handler of a dying process).
#pragma once
#include <errno.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <unistd.h>

// What does not fit is cut off, and the cut remembered.
struct host_text {
  char* p;
  size_t cap;
  size_t len = 0;
  bool overflow = false;

  host_text(char* buffer, size_t size) : p(buffer), cap(size) { p[0] = 0; }
  host_text& add_n(const char* s, size_t n) {
    if (len + n >= cap) {
      n = cap - 1 - len;
      overflow = true;
    }
    memcpy(p + len, s, n);
    len += n;
    p[len] = 0;
    return *this;
  }
  host_text& add(const char* s) { return add_n(s, strlen(s)); }
  // Decimal, with leading zeros up to width digits.
  host_text& add_dec(uint64_t v, int width = 0) { return add_digits(v, 10, width); }
  // Lowercase hexadecimal, with leading zeros up to width digits.
  host_text& add_hex(uint64_t v, int width = 0) { return add_digits(v, 16, width); }
  // Back to empty, for reuse of the buffer.
  host_text& clear() {
    len = 0;
    overflow = false;
    p[0] = 0;
    return *this;
  }

 private:
  host_text& add_digits(uint64_t v, unsigned base, int width) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v % base];
      v /= base;
    } while (v);
    while (n < width && n < 24) digits[n++] = '0';
    char out[24];
    for (int i = 0; i < n; i++) out[i] = digits[n - 1 - i];
    return add_n(out, static_cast<size_t>(n));
  }
};

// Writes all of data, retrying interrupted and short writes; false on an error.
inline bool host_write_all(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
