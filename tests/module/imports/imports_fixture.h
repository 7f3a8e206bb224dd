// Helpers for calling the system-call imports raw: module open flags, record readers and a fresh
// folder under /tmp for each test.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/host_imports.h"

namespace imports_test {

// Module open flags and descriptors, as the module's C library passes them.
constexpr int32_t at_cwd = -100;
constexpr int32_t o_rdonly = 0, o_wronly = 1, o_rdwr = 2;
constexpr int32_t o_creat = 0x40, o_excl = 0x80, o_trunc = 0x200, o_append = 0x400;
constexpr int32_t o_directory = 0x10000, o_cloexec = 0x80000;

inline uint32_t get32(const uint8_t* p, int at) {
  uint32_t v;
  memcpy(&v, p + at, 4);
  return v;
}
inline uint64_t get64(const uint8_t* p, int at) {
  uint64_t v;
  memcpy(&v, p + at, 8);
  return v;
}
inline uint16_t get16(const uint8_t* p, int at) {
  uint16_t v;
  memcpy(&v, p + at, 2);
  return v;
}

// A path buffer with appending, enough for the folders the tests make.
struct path {
  char text[256];
  path() { text[0] = 0; }
  explicit path(const char* s) { strcpy(text, s); }
  path operator/(const char* name) const {
    path p(*this);
    size_t n = strlen(p.text);
    p.text[n] = '/';
    strcpy(p.text + n + 1, name);
    return p;
  }
  const char* c_str() const { return text; }
};

inline void append_hex(char* out, uint64_t v) {
  char digits[17];
  int i = 16;
  digits[i] = 0;
  do {
    digits[--i] = "0123456789abcdef"[v & 15];
    v >>= 4;
  } while (v);
  strcat(out, digits + i);
}

// A new empty folder "/tmp/vexa-imports-<time>-<n>"; every test removes what it made inside.
inline path make_temp_folder() {
  static uint32_t serial;
  uint64_t now = 0;
  port_host_clock_time_get(0, 0, &now);
  path p("/tmp/vexa-imports-");
  append_hex(p.text, now);
  strcat(p.text, "-");
  append_hex(p.text, ++serial);
  port_host_mkdirat(at_cwd, p.c_str(), 0777);
  return p;
}

inline int32_t open_path(const path& p, int32_t flags) { return port_host_openat(at_cwd, p.c_str(), flags, nullptr); }

// Writes text to a new file (or replaces one); true when all of it was written.
inline bool write_file(const path& p, const char* text) {
  int32_t fd = open_path(p, o_wronly | o_creat | o_trunc);
  if (fd < 0) return false;
  port_iovec v{const_cast<char*>(text), static_cast<uint32_t>(strlen(text))};
  uint32_t total = 0;
  int32_t r = port_host_fd_write(fd, &v, 1, &total);
  port_host_fd_close(fd);
  return r == 0 && total == v.len;
}

// Reads up to size - 1 bytes of a file into out, zero-terminated; the byte count or -1.
inline int32_t read_file(const path& p, char* out, uint32_t size) {
  int32_t fd = open_path(p, o_rdonly);
  if (fd < 0) return -1;
  port_iovec v{out, size - 1};
  uint32_t total = 0;
  int32_t r = port_host_fd_read(fd, &v, 1, &total);
  port_host_fd_close(fd);
  if (r != 0) return -1;
  out[total] = 0;
  return static_cast<int32_t>(total);
}

inline uint32_t mode_type(const uint8_t* st) { return get32(st, 4) & 0xF000; }

}  // namespace imports_test
