// Finding a file inside an ISO 9660 image: primary volume descriptor, then one directory walk
// per path component. Every length read from the image is checked before it is used.
#include <stdio.h>
#include <string.h>

#include "port/disc/disc.h"

namespace {

constexpr int port_iso_max_components = 32;
constexpr uint32_t port_iso_max_directory = 8388608;

// One path part, pointing into the caller's path string without a terminator, so it must be read
// by length and only while that string lives.
struct port_iso_component {
  const char* text;
  uint32_t length;
};

uint32_t port_le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

char port_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Ignores ASCII case, and cuts the version and then one trailing dot from the recorded name, in
// that order: the record README.;1 answers to readme.
bool port_iso_name_matches(const uint8_t* name, uint32_t length, const port_iso_component& want) {
  if (length == 1 && (name[0] == 0 || name[0] == 1)) return false;  // "." and ".." records
  for (uint32_t i = 0; i < length; i++) {
    if (name[i] == ';') {
      length = i;
      break;
    }
  }
  if (length > 0 && name[length - 1] == '.') length--;
  if (length != want.length) return false;
  for (uint32_t i = 0; i < length; i++) {
    if (port_upper(static_cast<char>(name[i])) != port_upper(want.text[i])) return false;
  }
  return true;
}

// Splits the path into the components it names; -1 when more than 32 are held.
int port_iso_split(const char* p, port_iso_component* out) {
  int held = 0;
  while (*p) {
    if (*p == '/' || *p == '\\') {
      p++;
      continue;
    }
    const char* start = p;
    while (*p && *p != '/' && *p != '\\' && *p != ';') p++;
    uint32_t length = static_cast<uint32_t>(p - start);
    if (*p == ';') {
      while (*p && *p != '/' && *p != '\\') p++;
    }
    if (length == 0 || (length == 1 && start[0] == '.')) continue;
    if (length == 2 && start[0] == '.' && start[1] == '.') {
      // A parent part drops the one held before it and does nothing at the root:
      // PS2/../QXPT_904.17 leaves just QXPT_904.17. The limit of 32 therefore counts parts held,
      // not parts written.
      if (held > 0) held--;
      continue;
    }
    if (held == port_iso_max_components) return -1;
    out[held++] = {start, length};
  }
  return held;
}

// Looks up one name in a directory; 0 with the record's extent, size and flags, else -1.
int32_t port_iso_lookup(FILE* f, uint32_t extent, uint32_t size, const port_iso_component& want,
                        uint32_t* out_extent, uint32_t* out_size, uint8_t* out_flags) {
  if (size < 1 || size > port_iso_max_directory) return -1;
  uint8_t sector[port_disc_sector];
  // Rounds up to whole sectors: 2049 bytes make (2049 + 2047) / 2048 = 2. The size cap above keeps
  // the sum from overflowing.
  uint32_t sectors = (size + port_disc_sector - 1) / port_disc_sector;
  for (uint32_t j = 0; j < sectors; j++) {
    long long at = (static_cast<long long>(extent) + j) * port_disc_sector;
    if (fseeko(f, at, SEEK_SET) != 0 || fread(sector, 1, port_disc_sector, f) != port_disc_sector) return -1;
    uint32_t pos = 0;
    while (pos < port_disc_sector) {
      uint32_t length = sector[pos];
      // Records do not cross a sector boundary, so a zero length means the rest of this sector is
      // padding, and the search goes on in the next one.
      if (length == 0) break;
      // The fixed part takes 33 bytes and a name at least one more; with the next test this keeps
      // the fields read inside the buffer and pos moving forward.
      if (length <= 33) return -1;
      if (pos + length > port_disc_sector) return -1;
      const uint8_t* record = sector + pos;
      uint32_t name_length = record[32];
      if (length >= 33 + name_length && port_iso_name_matches(record + 33, name_length, want)) {
        *out_extent = port_le32(record + 2);
        *out_size = port_le32(record + 10);
        *out_flags = record[25];
        return 0;
      }
      pos += length;
    }
  }
  return -1;
}

}  // namespace

// Returns 0 when found, -1 when the path leads to no file or holds too many parts, and -2 when the
// image cannot be opened or sector 16 holds no primary volume descriptor. Either output may be
// null, and both are written only on 0.
extern "C" int32_t port_iso_find(const char* image, const char* path, uint32_t* out_sector, uint32_t* out_size) {
  if (strncmp(path, "iso:/", 5) == 0) {
    path += 5;
  } else if (strncmp(path, "cdrom0:", 7) == 0) {
    path += 7;
  } else if (strncmp(path, "cdrom:", 6) == 0) {
    path += 6;
  }
  port_iso_component components[port_iso_max_components];
  int count = port_iso_split(path, components);
  if (count < 0) return -1;

  FILE* f = fopen(image, "rb");
  if (!f) return -2;
  uint8_t descriptor[port_disc_sector];
  if (fseeko(f, 16 * port_disc_sector, SEEK_SET) != 0 ||
      fread(descriptor, 1, port_disc_sector, f) != port_disc_sector || descriptor[0] != 1 ||
      memcmp(descriptor + 1, "CD001", 5) != 0) {
    fclose(f);
    return -2;
  }
  int32_t result = -1;
  if (count > 0) {
    // The root directory's record starts at byte 156 of the descriptor; extent and size lie 2 and
    // 10 bytes into a record, hence 158 and 166.
    uint32_t extent = port_le32(descriptor + 158), size = port_le32(descriptor + 166);
    for (int i = 0; i < count; i++) {
      uint8_t flags;
      // Each result becomes the directory searched next: for PS2/AFS00.AFS the root gives the
      // extent of PS2, and that one gives the archive's.
      if (port_iso_lookup(f, extent, size, components[i], &extent, &size, &flags) != 0) break;
      bool directory = (flags & 2) != 0;
      bool last = i == count - 1;
      if (directory == last) break;  // a directory must lead on, the last must be a file
      if (last) {
        if (out_sector) *out_sector = extent;
        if (out_size) *out_size = size;
        result = 0;
      }
    }
  }
  fclose(f);
  return result;
}
