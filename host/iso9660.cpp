/*
 * Resolves a path to the first sector and byte size of a file by walking directory records down
 * from the root. The path is split into components before the image is touched; the volume
 * descriptor then gives the root's extent, and each component is searched for in the directory the
 * previous one led to. One sector buffer on the stack serves both the descriptor and the
 * directories, so extent and length are copied out before the next read. Nothing is kept between
 * calls, but the stream's position moves.
 */
#include "host/iso9660.h"

#include <string.h>

#include "host/plain_file.h"

namespace {

// Points into the caller's path without a terminating zero, so it is usable only with its length
// and only while that path lives.
struct host_iso_component {
  const char* text;
  size_t length;
};

uint32_t host_iso_le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

char host_iso_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool host_iso_is_separator(char c) { return c == '/' || c == '\\'; }

// Drops the device prefix and splits the path into at most 32 kept components; -1 for a 33rd.
int host_iso_parse(const char* disc_path, host_iso_component* out, int* count) {
  const char* p = disc_path;
  if (strncmp(p, "iso:/", 5) == 0)
    p += 5;
  else if (strncmp(p, "cdrom0:", 7) == 0)
    p += 7;
  else if (strncmp(p, "cdrom:", 6) == 0)
    p += 6;
  int n = 0;
  while (*p) {
    if (host_iso_is_separator(*p)) {
      p++;
      continue;
    }
    // The version is skipped here: "cdrom0:\PS2\AFS00.AFS;1" gives "PS2" and "AFS00.AFS".
    const char* start = p;
    while (*p && !host_iso_is_separator(*p) && *p != ';') p++;
    size_t length = size_t(p - start);
    if (*p == ';')
      while (*p && !host_iso_is_separator(*p)) p++;
    if (length == 1 && start[0] == '.') continue;
    if (length == 2 && start[0] == '.' && start[1] == '.') {
      // At the root ".." stays at the root. The dropped name is never looked up on the disc.
      if (n > 0) n--;
      continue;
    }
    if (length == 0) continue;  // a bare ";1" between separators names nothing
    if (n == host_iso_max_components) return -1;
    out[n++] = {start, length};
  }
  *count = n;
  return 0;
}

bool host_iso_read_sector(FILE* image, uint64_t sector, uint8_t* out) {
  // The sector is 64 bits wide, so multiplying a large 32-bit extent by 2048 cannot wrap.
  if (fseeko(image, off_t(sector * host_iso_sector_size), SEEK_SET) != 0) return false;
  return fread(out, 1, host_iso_sector_size, image) == size_t(host_iso_sector_size);
}

bool host_iso_name_matches(const uint8_t* name, size_t name_length, const host_iso_component& c) {
  // A record's version and then one trailing dot are dropped, so "README.;1" on the disc matches
  // "readme".
  const void* semicolon = memchr(name, ';', name_length);
  if (semicolon) name_length = size_t(static_cast<const uint8_t*>(semicolon) - name);
  if (name_length > 0 && name[name_length - 1] == '.') name_length--;
  if (name_length != c.length) return false;
  for (size_t i = 0; i < name_length; i++)
    if (host_iso_upper(char(name[i])) != host_iso_upper(c.text[i])) return false;
  return true;
}

}  // namespace

int host_iso_lookup_in(FILE* image, const char* disc_path, uint32_t* start_sector, uint32_t* size) {
  if (!image || !disc_path) return -2;
  host_iso_component components[host_iso_max_components];
  int count = 0;
  if (host_iso_parse(disc_path, components, &count) != 0) return -1;

  uint8_t sector[host_iso_sector_size];
  if (!host_iso_read_sector(image, 16, sector)) return -2;
  // Descriptors start at sector 16; type 1 with "CD001" marks the primary one.
  if (sector[0] != 1 || memcmp(sector + 1, "CD001", 5) != 0) return -2;
  // Tested after the descriptor, so an empty path on something that is no image still gives -2.
  if (count == 0) return -1;

  // The root's own directory record sits inside the descriptor at byte 156, laid out like those
  // read below: extent at 2, length at 10.
  uint32_t extent = host_iso_le32(sector + 156 + 2);
  uint32_t length = host_iso_le32(sector + 156 + 10);
  bool is_directory = true;
  for (int k = 0; k < count; k++) {
    if (!is_directory) return -1;  // a file where a folder is needed
    if (length < 1 || length > host_iso_max_directory) return -1;
    // Rounded up: a length of 2049 takes two sectors.
    uint32_t sectors = (length + host_iso_sector_size - 1) / host_iso_sector_size;
    bool found = false;
    for (uint32_t j = 0; j < sectors && !found; j++) {
      if (!host_iso_read_sector(image, uint64_t(extent) + j, sector)) return -3;
      for (int pos = 0; pos < host_iso_sector_size;) {
        int record = sector[pos];
        // Records never cross a sector boundary; a zero length means the rest of this sector is
        // padding, and the search goes on in the next.
        if (record == 0) break;
        // A record has 33 fixed bytes and at least one of name.
        if (record <= 33 || pos + record > host_iso_sector_size) return -1;
        const uint8_t* r = sector + pos;
        // Advanced before the checks below, since their continue would otherwise read the same
        // record forever.
        pos += record;
        size_t name_length = r[32];
        if (size_t(record) < 33 + name_length) continue;
        // The one-byte names 0 and 1 are the directory itself and its parent.
        if (name_length == 1 && (r[33] == 0 || r[33] == 1)) continue;
        if (!host_iso_name_matches(r + 33, name_length, components[k])) continue;
        extent = host_iso_le32(r + 2);
        length = host_iso_le32(r + 10);
        is_directory = (r[25] & 2) != 0;
        found = true;
        break;
      }
    }
    if (!found) return -1;
  }
  if (is_directory) return -1;
  if (start_sector) *start_sector = extent;
  if (size) *size = length;
  return 0;
}

int host_iso_find_in(FILE* image, const char* disc_path, uint32_t* start_sector, uint32_t* size) {
  int result = host_iso_lookup_in(image, disc_path, start_sector, size);
  return result == -3 ? -1 : result;
}

int host_iso_find(const char* image_path, const char* disc_path, uint32_t* start_sector, uint32_t* size) {
  if (!image_path || !disc_path) return -2;
  FILE* image = host_fopen_plain(image_path);
  if (!image) {
    // The path is judged before the image is opened: too many components is -1 either way.
    host_iso_component components[host_iso_max_components];
    int count = 0;
    return host_iso_parse(disc_path, components, &count) != 0 ? -1 : -2;
  }
  int result = host_iso_find_in(image, disc_path, start_sector, size);
  fclose(image);
  return result;
}
