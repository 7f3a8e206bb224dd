// A disc folder the load tests write for themselves: AFS01 and AFS02 archives whose entries say
// which they are, a 5,000-byte entry, a gap of empty entries and a fighter's four files.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "data_symbols.h"
#include "port/disc/adxf.h"
#include "port/runtime/load_queue.h"
#include "tests/module/disc/disc_fixture.h"

#define LOAD_FX DISC_FX "load"

namespace load_fixture {

constexpr uint32_t afs02_entries = 310;
constexpr uint32_t big_entry = 0;  // 5,000 bytes
constexpr uint32_t big_size = 5000;
constexpr uint32_t gap_first = 5, gap_last = 8;  // empty entries
// A fighter's pak, tbl, hit and em files.
constexpr uint32_t pak_entry = 300, tbl_entry = 301, hit_entry = 302, em_entry = 303;

// Every byte of an entry tells its archive, entry and position.
inline uint8_t entry_byte(uint32_t archive, uint32_t entry, uint32_t i) {
  return static_cast<uint8_t>(archive * 31 + entry * 7 + i * 13 + (i >> 8));
}

inline uint32_t entry_size(uint32_t archive, uint32_t entry) {
  if (archive == 2 && entry == big_entry) return big_size;
  if (archive == 2 && entry >= gap_first && entry <= gap_last) return 0;
  if (archive == 2 && entry >= pak_entry) return 64;
  return 40;
}

inline void entry_bytes(uint32_t archive, uint32_t entry, uint8_t* out) {
  uint32_t size = entry_size(archive, entry);
  for (uint32_t i = 0; i < size; i++) out[i] = entry_byte(archive, entry, i);
  if (size >= 8) {
    disc_fixture::put32(out, archive);
    disc_fixture::put32(out + 4, entry);
  }
  // The pak file's section offsets at +4, +12, +20, +28; the em file's eight offsets.
  if (archive == 2 && entry == pak_entry) {
    for (uint32_t i = 0; i < 4; i++) disc_fixture::put32(out + 4 + 8 * i, 0x100 * (i + 1));
  }
  if (archive == 2 && entry == em_entry) {
    for (uint32_t i = 0; i < 8; i++) disc_fixture::put32(out + 4 * i, 0x40 + 4 * i);
  }
}

inline bool write_archive(uint32_t archive, uint32_t count) {
  char path[128];
  snprintf(path, sizeof path, LOAD_FX "/AFS%02u.AFS", archive);
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  uint32_t head = (8 + 8 * count + 2047) / 2048 * 2048;
  static uint8_t block[8192];
  memset(block, 0, sizeof block);
  memcpy(block, "AFS", 4);
  disc_fixture::put32(block + 4, count);
  uint32_t at = head;
  for (uint32_t n = 0; n < count; n++) {
    disc_fixture::put32(block + 8 + 8 * n, at);
    disc_fixture::put32(block + 12 + 8 * n, entry_size(archive, n));
    at += (entry_size(archive, n) + 2047) / 2048 * 2048;
  }
  bool ok = fwrite(block, 1, head, f) == head;
  for (uint32_t n = 0; n < count && ok; n++) {
    static uint8_t entry[8192];
    memset(entry, 0, sizeof entry);
    entry_bytes(archive, n, entry);
    uint32_t padded = (entry_size(archive, n) + 2047) / 2048 * 2048;
    ok = fwrite(entry, 1, padded, f) == padded;
  }
  return fclose(f) == 0 && ok;
}

inline void reset_queue() {
  for (port_afs_handle& h : port_afs_handles) {
    if (h.in_use) ADXF_Close(&h);
  }
  load_w = LOAD_WORK{};
  adxf = 0;
  memset(&LoadQArea, 0, sizeof LoadQArea);
}

// Writes the folder and points the disc at it; the destructor removes it again.
struct disc {
  bool ok;
  disc() {
    disc_fixture::begin();
    mkdir(LOAD_FX, 0755);
    ok = write_archive(1, 4) && write_archive(2, afs02_entries);
    setenv("PORT_DISC_DIR", LOAD_FX, 1);
    unsetenv("PORT_DISC_IMAGE");
    reset_queue();
  }
  ~disc() {
    reset_queue();
    unlink(LOAD_FX "/AFS01.AFS");
    unlink(LOAD_FX "/AFS02.AFS");
    rmdir(LOAD_FX);
    unsetenv("PORT_DISC_DIR");
  }
};

// True when [at, at + size) holds entry n of the archive as the loader places it.
inline bool holds_entry(const uint8_t* at, uint32_t archive, uint32_t entry) {
  static uint8_t want[8192];
  memset(want, 0, sizeof want);
  entry_bytes(archive, entry, want);
  uint32_t size = entry_size(archive, entry);
  return memcmp(at, want, size) == 0;
}

}  // namespace load_fixture
