// Opening a disc file as a byte range of a host file, and reading tables out of the disc's
// executable.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/disc/disc.h"

namespace {

uint32_t port_le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint32_t port_le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }

// Reads count bytes at [at, at + count) of a file range that ends at limit; a read that would
// leave the range (into the next file of an image) fails.
bool port_read_range(FILE* f, int64_t at, int64_t limit, void* out, uint32_t count) {
  if (at < 0 || at + static_cast<int64_t>(count) > limit) return false;
  if (fseeko(f, at, SEEK_SET) != 0) return false;
  return fread(out, 1, count, f) == count;
}

}  // namespace

extern "C" {

FILE* port_disc_fopen(const char* path, int64_t* out_offset, int64_t* out_size) {
  if (strncmp(path, "iso:/", 5) != 0) {
    FILE* f = fopen(path, "rb");
    if (!f) return nullptr;
    long long end = -1;
    if (fseeko(f, 0, SEEK_END) == 0) end = ftello(f);
    if (end < 0) {
      fclose(f);
      return nullptr;
    }
    if (out_offset) *out_offset = 0;
    if (out_size) *out_size = end;
    return f;
  }
  const char* image = port_disc_image();
  uint32_t sector, size;
  if (!image || port_iso_find(image, path, &sector, &size) != 0) return nullptr;
  FILE* f = fopen(image, "rb");
  if (!f) return nullptr;
  if (out_offset) *out_offset = static_cast<int64_t>(sector) * port_disc_sector;
  if (out_size) *out_size = size;
  return f;
}

int32_t port_elf_read(uint32_t address, void* destination, uint32_t count) {
  char path[port_disc_path_size];
  const char* elf = getenv("PORT_ELF");
  if (elf && elf[0]) {
    snprintf(path, sizeof path, "%s", elf);
  } else {
    snprintf(path, sizeof path, "%s/../QXPT_904.17", port_disc_dir());
  }
  int64_t offset = 0, size = 0;
  FILE* f = port_disc_fopen(path, &offset, &size);
  if (!f) return -1;
  int64_t end = offset + size;

  int32_t result = -1;
  uint8_t header[52];
  if (port_read_range(f, offset, end, header, sizeof header) && memcmp(header, "\x7f" "ELF", 4) == 0) {
    uint32_t phoff = port_le32(header + 28);
    uint32_t phentsize = port_le16(header + 42);
    uint32_t phnum = port_le16(header + 44);
    for (uint32_t i = 0; i < phnum; i++) {
      uint8_t ph[32];
      if (!port_read_range(f, offset + phoff + static_cast<int64_t>(i) * phentsize, end, ph, sizeof ph)) break;
      uint32_t type = port_le32(ph), file_offset = port_le32(ph + 4), vaddr = port_le32(ph + 8);
      uint32_t filesz = port_le32(ph + 16);
      if (type != 1 || vaddr > address ||
          uint64_t{address} + count > uint64_t{vaddr} + filesz) {
        continue;
      }
      if (port_read_range(f, offset + file_offset + (address - vaddr), end, destination, count)) {
        result = 0;
        break;
      }
    }
  }
  fclose(f);
  return result;
}

}  // extern "C"
