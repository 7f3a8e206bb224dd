// The kana-kanji engine's tests: an in-memory dictionary file behind the engine's file service,
// with a log of the seeks, reads and writes it is asked for, and small hand-made readings.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "tests/module/framework/named_binding.h"

namespace kanji_test {

constexpr int32_t file_pages = 32;
constexpr int32_t page_place0 = 13312;

struct fake_file {
  uint8_t bytes[13312 + 1024 * file_pages];
  int32_t size;
  int32_t position;
  char log[2048];
};
inline fake_file file;

inline void note(const char* format, int32_t a, int32_t b) {
  size_t used = strlen(file.log);
  if (used + 40 < sizeof file.log) snprintf(file.log + used, sizeof file.log - used, format, a, b);
}

inline int32_t fake_open(const char*) { return 0; }
inline int32_t fake_close(int32_t) { return 0; }
inline int32_t fake_seek(int32_t, int32_t offset, int32_t) {
  note("seek %d;", offset, 0);
  file.position = offset;
  return offset;
}
inline int32_t fake_read(int32_t, uint8_t* buffer, int32_t length) {
  note("read %d %d;", file.position, length);
  int32_t n = file.size - file.position < length ? file.size - file.position : length;
  if (n < 0) n = 0;
  memcpy(buffer, file.bytes + file.position, static_cast<uint32_t>(n));
  file.position += n;
  return n;
}
inline int32_t fake_write(int32_t, const uint8_t* buffer, int32_t length) {
  note("write %d %d;", file.position, length);
  if (file.position >= 0 && file.position + length <= file.size) memcpy(file.bytes + file.position, buffer, static_cast<uint32_t>(length));
  return length;
}

// Page n of the file: its number in the first two bytes, then a pattern of its own.
inline uint8_t page_byte(int32_t n, uint32_t k) {
  return k == 0 ? static_cast<uint8_t>(n) : k == 1 ? 0xEE : static_cast<uint8_t>(n * 31 + k * 7);
}

// The file service bound to the in-memory file for a test's length; the file is filled afresh,
// dic_fd is 0 and the index names all its pages.
struct file_double {
  port_test::bound<int32_t(const char*)> open{kanji::rom_open, fake_open};
  port_test::bound<int32_t(int32_t)> close{kanji::rom_close, fake_close};
  port_test::bound<int32_t(int32_t, int32_t, int32_t)> seek{kanji::rom_seek, fake_seek};
  port_test::bound<int32_t(int32_t, uint8_t*, int32_t)> read{kanji::rom_read, fake_read};
  port_test::bound<int32_t(int32_t, const uint8_t*, int32_t)> write{kanji::rom_write, fake_write};
  file_double() {
    file.size = static_cast<int32_t>(sizeof file.bytes);
    for (uint32_t k = 0; k < static_cast<uint32_t>(page_place0); k++) file.bytes[k] = static_cast<uint8_t>(k * 13 + 5);
    for (int32_t n = 0; n < file_pages; n++) {
      for (uint32_t k = 0; k < dic_page_size; k++) file.bytes[page_place0 + 1024 * n + k] = page_byte(n, k);
    }
    file.position = 0;
    file.log[0] = 0;
    dic_fd = 0;
    mainlower = 0;
    mainupper = file_pages;
  }
};

inline void clear_log() { file.log[0] = 0; }

inline const uint8_t* u8(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

// The recency list from page_top as page numbers, "p,p,...".
inline const char* cache_order() {
  static char out[128];
  out[0] = 0;
  uint32_t at = page_top;
  for (int32_t n = 0; n < 10 && at != 0; n++) {
    const PAGE_BUF* b = port_at<const PAGE_BUF>(at);
    size_t used = strlen(out);
    snprintf(out + used, sizeof out - used, n ? ",%d" : "%d", b->page);
    at = b->next;
  }
  return out;
}

}  // namespace kanji_test
