// The stream record shared by the C library's stdio files.
#pragma once
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

enum : uint32_t {
  port_file_read = 1,      // opened for reading
  port_file_write = 2,     // opened for writing
  port_file_eof = 4,
  port_file_error = 8,
  port_file_line = 16,     // flushed at each newline
  port_file_unbuffered = 32,
  port_file_static = 64,   // the record is not on the heap
  port_file_own_buffer = 128,  // the buffer came from malloc
  port_file_append = 256,  // every write goes to the end of the file
};

struct port_libc_file {
  int32_t fd;
  uint32_t flags;
  unsigned char* buffer;
  uint32_t buffer_size;
  uint32_t write_used;   // pending output at the buffer's start
  uint32_t read_pos;     // unread input is buffer[read_pos, read_end)
  uint32_t read_end;
  int32_t pushed;        // a character given back by ungetc, or -1
  // The stream's routines: write all bytes or fail (returns bytes written), read up to n
  // (0 at the end, -1 on failure), move the descriptor's position (-1 on failure).
  int32_t (*write)(port_libc_file* f, const unsigned char* data, uint32_t n);
  int32_t (*read)(port_libc_file* f, unsigned char* data, uint32_t n);
  int64_t (*seek)(port_libc_file* f, int64_t offset, int whence);
  port_libc_file* next;  // open streams other than the standard three
  port_libc_file* prev;
};

// Streams opened by fopen, for flushing them all.
extern port_libc_file* port_libc_open_files;

// Routines over a descriptor (the standard streams and fopen's).
int32_t port_libc_fd_write(port_libc_file* f, const unsigned char* data, uint32_t n);
int32_t port_libc_fd_read(port_libc_file* f, unsigned char* data, uint32_t n);
int64_t port_libc_fd_seek(port_libc_file* f, int64_t offset, int whence);

// Gives a buffered stream its buffer on first use; false when it has none (then unbuffered).
bool port_libc_stream_buffer(port_libc_file* f);
// Hands bytes to a stream through its buffer; returns the bytes taken.
size_t port_libc_stream_put(port_libc_file* f, const char* data, size_t n);
// Writes out pending output and gives back unread input; 0 or -1.
int port_libc_stream_flush(port_libc_file* f);

// The formatter behind every printf: out receives the text in pieces.
struct port_libc_sink {
  void (*out)(port_libc_sink* s, const char* data, size_t n);
  char* buffer;
  size_t capacity;
  size_t used;
  port_libc_file* file;
  bool failed;
};
int port_libc_format(port_libc_sink* sink, const char* format, va_list args);

// The length modifiers of a conversion, shared by the formatter and the scanner.
enum port_libc_length { len_none, len_hh, len_h, len_l, len_ll, len_z, len_j, len_t, len_L };

// Reads hh, h, ll, l, z, j or t at f and steps past it; len_none when there is none. Each caller
// takes the letters only it knows (q for printing, L for scanning).
inline port_libc_length port_libc_parse_length(const char*& f) {
  switch (*f) {
    case 'h':
      if (*++f == 'h') { f++; return len_hh; }
      return len_h;
    case 'l':
      if (*++f == 'l') { f++; return len_ll; }
      return len_l;
    case 'z': f++; return len_z;
    case 'j': f++; return len_j;
    case 't': f++; return len_t;
    default: return len_none;
  }
}
