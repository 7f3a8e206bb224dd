// What the kana-kanji engine's whole-program runs share: naming the dictionary to open, reading
// the side list's hexadecimal fields, a repeatable random source, and guards on the bytes just
// around the engine's tables, which nothing the engine does may change.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/disc/disc.h"
#include "port/runtime/module_address.h"

namespace kanji_test {

inline void name_dictionary(const char* name) {
  static char text[80];
  snprintf(text, sizeof text, "%s", name);
  set_dicname(port_data_addr_mydicname, port_addr(text));
}

inline uint32_t from_hex(const char* hex, uint8_t* out, uint32_t cap) {
  uint32_t n = 0;
  while (hex[0] && hex[1] && hex[0] != ' ' && hex[0] != '\n' && n < cap) {
    char two[3] = {hex[0], hex[1], 0};
    out[n++] = static_cast<uint8_t>(strtoul(two, nullptr, 16));
    hex += 2;
  }
  return n;
}

// The side list DIC/SYNTH.TXT of the disc into text (NUL-terminated); false when it is not there
// or does not fit.
inline bool read_side_list_text(char* text, size_t cap) {
  char path[port_disc_path_size];
  port_disc_path("DIC/SYNTH.TXT", path);
  int64_t offset = 0, size = 0;
  FILE* f = port_disc_fopen(path, &offset, &size);
  if (!f || size <= 0 || size >= static_cast<int64_t>(cap)) {
    printf("the side list DIC/SYNTH.TXT is not on the disc\n");
    if (f) fclose(f);
    return false;
  }
  fseeko(f, offset, SEEK_SET);
  text[fread(text, 1, static_cast<size_t>(size), f)] = 0;
  fclose(f);
  return true;
}

// The line after the one s points into.
inline const char* next_line(const char* s) {
  const char* end = strchr(s, '\n');
  return end ? end + 1 : s + strlen(s);
}

// The field after the one s points at.
inline const char* word_after(const char* s) {
  while (*s && *s != ' ' && *s != '\n') s++;
  while (*s == ' ') s++;
  return s;
}

struct random_source {
  uint32_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int32_t in(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(next() % static_cast<uint32_t>(hi - lo + 1)); }
};

struct table_span {
  uint32_t address, size;
};

// The guard bytes on both sides of each table that belong to none of the tables.
template <uint32_t N>
struct table_guards {
  static constexpr uint32_t width = 16;
  const table_span (&tables)[N];
  uint8_t bytes[N][2][width];

  explicit table_guards(const table_span (&t)[N]) : tables(t) {}
  bool inside(uint32_t a) const {
    for (const table_span& t : tables) {
      if (a >= t.address && a < t.address + t.size) return true;
    }
    return false;
  }
  uint32_t side(uint32_t i, uint32_t s) const { return s == 0 ? tables[i].address - width : tables[i].address + tables[i].size; }
  void take() {
    for (uint32_t i = 0; i < N; i++) {
      for (uint32_t s = 0; s < 2; s++) memcpy(bytes[i][s], port_at<uint8_t>(side(i, s)), width);
    }
  }
  uint32_t changed() const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < N; i++) {
      for (uint32_t s = 0; s < 2; s++) {
        for (uint32_t k = 0; k < width; k++) {
          uint32_t a = side(i, s) + k;
          if (!inside(a) && port_at<uint8_t>(a)[0] != bytes[i][s][k]) n++;
        }
      }
    }
    return n;
  }
};

}  // namespace kanji_test
