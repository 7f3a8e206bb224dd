// The pool of archive-entry handles shared by the archive layer and the load queue, and the
// checked reading of an AFS archive's header.
#include <stdio.h>
#include <string.h>

#include "port/disc/disc.h"

extern "C" {

port_afs_handle port_afs_handles[port_afs_handle_count];

port_afs_handle* port_afs_handle_open(FILE* file, int64_t offset, int64_t size) {
  // An entry that does not lie inside its file would read whatever follows it; refuse it.
  long long end = -1;
  if (fseeko(file, 0, SEEK_END) == 0) end = ftello(file);
  if (offset < 0 || size < 0 || end < 0 || size > end || offset > end - size) {
    fclose(file);
    return nullptr;
  }
  for (port_afs_handle& h : port_afs_handles) {
    if (h.in_use) continue;
    h.file = file;
    h.offset = offset;
    h.size = size;
    h.position = 0;
    h.status = port_afs_status_open;
    h.in_use = 1;
    return &h;
  }
  fclose(file);
  return nullptr;
}

int32_t port_afs_entry_find(FILE* file, int64_t start, int64_t archive_size, int32_t entry, int64_t* out_offset,
                            int64_t* out_size) {
  uint8_t header[8];
  if (entry < 0 || start < 0 || archive_size < 8) return -1;
  if (fseeko(file, start, SEEK_SET) != 0 || fread(header, 1, 8, file) != 8) return -1;
  if (memcmp(header, "AFS", 4) != 0) return -1;  // "AFS" and a zero byte
  uint32_t count = uint32_t{header[4]} | (uint32_t{header[5]} << 8) | (uint32_t{header[6]} << 16) |
                   (uint32_t{header[7]} << 24);
  // The entry table itself must fit the archive before any of it is believed.
  if (static_cast<uint32_t>(entry) >= count || 8 + 8 * static_cast<int64_t>(count) > archive_size) return -1;
  uint8_t record[8];
  if (fseeko(file, start + 8 + 8 * static_cast<int64_t>(entry), SEEK_SET) != 0 || fread(record, 1, 8, file) != 8) {
    return -1;
  }
  int64_t offset = uint32_t{record[0]} | (uint32_t{record[1]} << 8) | (uint32_t{record[2]} << 16) |
                   (uint32_t{record[3]} << 24);
  int64_t size = uint32_t{record[4]} | (uint32_t{record[5]} << 8) | (uint32_t{record[6]} << 16) |
                 (uint32_t{record[7]} << 24);
  if (offset + size > archive_size) return -1;
  *out_offset = start + offset;
  *out_size = size;
  return 0;
}

}  // extern "C"
