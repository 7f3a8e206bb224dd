// Small disc fixtures the disc tests write for themselves: files, ELF executables and ISO 9660
// images built sector by sector, so malformed ones can be made on purpose.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

// Fixtures live in one folder below the directory the tests run in.
#define DISC_FX "disc_test_files/"

namespace disc_fixture {

inline void begin() { mkdir("disc_test_files", 0755); }

inline bool write_file(const char* path, const void* data, uint32_t size) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  bool ok = fwrite(data, 1, size, f) == size;
  return fclose(f) == 0 && ok;
}

inline void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// Both-endian fields of ISO 9660.
inline void put_both32(uint8_t* p, uint32_t v) {
  put32(p, v);
  for (int i = 0; i < 4; i++) p[4 + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The byte pattern of the synthetic data blocks: position-dependent, so a misplaced read shows.
inline uint8_t pattern(uint32_t i) { return static_cast<uint8_t>((i * 7 + 3) ^ (i >> 11)); }

// An ELF32 executable with one note header, then one loadable segment at vaddr holding size
// bytes of pattern() at file offset 0x1000 (memory size one page larger). Returns its length.
inline uint32_t make_elf(uint8_t* out, uint32_t capacity, uint32_t vaddr, uint32_t size) {
  const uint32_t data_at = 0x1000;
  if (capacity < data_at + size) return 0;
  memset(out, 0, data_at);
  memcpy(out, "\x7f" "ELF\x01\x01\x01", 7);
  put16(out + 16, 2);       // executable
  put16(out + 18, 8);       // MIPS
  put32(out + 20, 1);
  put32(out + 24, vaddr);   // entry
  put32(out + 28, 52);      // program headers follow the header
  put16(out + 40, 52);
  put16(out + 42, 32);
  put16(out + 44, 2);
  uint8_t* note = out + 52;
  put32(note, 4);
  uint8_t* load = out + 84;
  put32(load, 1);
  put32(load + 4, data_at);
  put32(load + 8, vaddr);
  put32(load + 12, vaddr);
  put32(load + 16, size);
  put32(load + 20, size + 4096);
  put32(load + 24, 5);
  for (uint32_t i = 0; i < size; i++) out[data_at + i] = pattern(i);
  return data_at + size;
}

// A small ISO 9660 image in memory: the volume descriptor at sector 16 and directories and
// files placed at sectors the test chooses.
struct iso_image {
  static constexpr uint32_t sectors = 48;
  uint8_t bytes[sectors * 2048];

  iso_image() {
    memset(bytes, 0, sizeof bytes);
    uint8_t* pvd = sector(16);
    pvd[0] = 1;
    memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    uint8_t* end = sector(17);
    end[0] = 255;
    memcpy(end + 1, "CD001", 5);
  }
  uint8_t* sector(uint32_t n) { return bytes + n * 2048; }
  void root(uint32_t extent, uint32_t size) {
    uint8_t* r = sector(16) + 156;
    r[0] = 34;
    put_both32(r + 2, extent);
    put_both32(r + 10, size);
    r[25] = 2;
    r[32] = 1;
  }
  // Appends a directory record at byte `at` of sector s and returns the byte after it.
  uint32_t record(uint32_t s, uint32_t at, const char* name, uint32_t name_length, uint32_t extent, uint32_t size,
                  bool directory) {
    uint32_t length = 33 + name_length + ((33 + name_length) & 1);
    uint8_t* r = sector(s) + at;
    r[0] = static_cast<uint8_t>(length);
    put_both32(r + 2, extent);
    put_both32(r + 10, size);
    r[25] = directory ? 2 : 0;
    r[32] = static_cast<uint8_t>(name_length);
    memcpy(r + 33, name, name_length);
    return at + length;
  }
  uint32_t record(uint32_t s, uint32_t at, const char* name, uint32_t extent, uint32_t size, bool directory) {
    return record(s, at, name, static_cast<uint32_t>(strlen(name)), extent, size, directory);
  }
  // The "." and ".." records every directory starts with.
  uint32_t dots(uint32_t s, uint32_t self, uint32_t parent) {
    uint32_t at = record(s, 0, "\0", 1, self, 2048, true);
    return record(s, at, "\1", 1, parent, 2048, true);
  }
  bool write(const char* path, uint32_t used_sectors = sectors) { return write_file(path, bytes, used_sectors * 2048); }
};

}  // namespace disc_fixture
