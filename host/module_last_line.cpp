/*
 * Bytes arriving in chunks of any size gather in an open line, which a newline copies over the
 * finished one; static buffers carry a partial line between calls.
 */
#include "host/module_last_line.h"

#include <string.h>

namespace {

constexpr size_t host_line_max = 256;

char host_line_done[host_line_max];
char host_line_open[host_line_max];
size_t host_line_open_len;

}  // namespace

void host_module_output(const uint8_t* bytes, size_t size) {
  static constexpr char hex[] = "0123456789abcdef";
  for (size_t i = 0; i < size; i++) {
    unsigned char c = bytes[i];
    if (c == '\n') {
      // The extra byte is the terminating zero; an empty line leaves the last finished one
      // standing.
      if (host_line_open_len) memcpy(host_line_done, host_line_open, host_line_open_len + 1);
      host_line_open_len = 0;
      host_line_open[0] = 0;
      continue;
    }
    bool plain = c >= 0x20 && c != 0x7F;
    // An escape goes in whole or not at all: at length 252 its 4 bytes would leave no room for the
    // zero.
    size_t width = plain ? 1 : 4;
    // The rest of an over-long line is dropped: its beginning says what it is about.
    if (host_line_open_len + width >= host_line_max) continue;
    char* out = host_line_open + host_line_open_len;
    if (plain) {
      out[0] = static_cast<char>(c);
    } else {
      out[0] = '\\';
      out[1] = 'x';
      out[2] = hex[c >> 4];
      out[3] = hex[c & 15];
    }
    host_line_open_len += width;
    host_line_open[host_line_open_len] = 0;
  }
}

const char* host_module_last_line() { return host_line_open_len ? host_line_open : host_line_done; }
