// getdents: a directory descriptor's listing, taken once, sorted, and handed out as 280-byte
// records: ".", "..", then the names in byte order.
#include <errno.h>
#include <string.h>

#include "host/file_sandbox.h"
#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/platform/platform.h"

namespace {

constexpr int host_listing_slot_count = 16;
constexpr uint32_t host_dirent_size = 280;

struct host_listing {
  bool in_use;
  int32_t fd;
  host_dir_entry** entries;  // without "." and ".."
  int count;
  uint32_t position;         // 0 ".", 1 "..", p the (p - 1)-th listed name
};

host_listing host_listings[host_listing_slot_count];

// Filter for host_scandir: the directory's own dot entries are dropped because the import produces
// them itself at positions 0 and 1.
int host_listing_skip_dots(const host_dir_entry* e) {
  return strcmp(e->name, ".") != 0 && strcmp(e->name, "..") != 0;
}

host_listing* host_listing_find(int32_t fd) {
  for (host_listing& l : host_listings)
    if (l.in_use && l.fd == fd) return &l;
  return nullptr;
}

void host_dirent_fill(uint8_t* record, uint32_t position, uint64_t inode, uint8_t type, const char* name) {
  memset(record, 0, host_dirent_size);
  // The offset just past this record: position 2 gives 3 * 280 = 840.
  uint64_t next = static_cast<uint64_t>(position + 1) * host_dirent_size;
  uint16_t length = host_dirent_size;
  memcpy(record, &inode, 8);
  memcpy(record + 8, &next, 8);
  memcpy(record + 16, &length, 2);
  record[18] = type;
  // A name is cut at 255 bytes; it then ends at byte 274 of the 280, so the cleared record still
  // supplies its terminator.
  size_t n = 0;
  while (n < 255 && name[n]) n++;
  memcpy(record + 19, name, n);
}

}  // namespace

void host_listing_discard(int32_t fd) {
  host_listing* l = host_listing_find(fd);
  if (!l) return;
  // Clearing the slot afterwards also makes it available to another descriptor.
  host_scandir_free(l->entries, l->count);
  *l = {};
}

HOST_IMPORT(port_host_getdents)(Z_env_instance_t*, uint32_t fd_arg, uint32_t buffer, uint32_t size) -> uint32_t {
  int32_t fd = static_cast<int32_t>(fd_arg);
  if (host_sandbox_fd_check(fd, "list") != 0) return static_cast<uint32_t>(-8);
  host_dir_fd* dir = host_dir_fd_find(fd);
  if (!dir) return static_cast<uint32_t>(-54);
  uint8_t* out = host_guest_ptr(buffer, size);
  host_listing* l = host_listing_find(fd);
  // The first call takes the listing and later ones continue it, so changes to the directory stay
  // unseen until the listing is discarded.
  if (!l) {
    for (host_listing& free_slot : host_listings) {
      if (!free_slot.in_use) {
        l = &free_slot;
        break;
      }
    }
    // All 16 slots hold listings of other descriptors.
    if (!l) return static_cast<uint32_t>(-33);
    host_dir_entry** entries;
    int count = host_scandir(dir->path, &entries, host_listing_skip_dots, host_dir_entry_compare);
    if (count < 0) return static_cast<uint32_t>(-host_wasi_errno(errno));
    *l = {true, fd, entries, count, 0};
  }
  uint32_t written = 0;
  const uint32_t end = static_cast<uint32_t>(l->count) + 2;
  // Only whole records are handed out: a size of 1000 takes three, 840 bytes, and the next call
  // resumes at position 3. The result is 0 at the end, and also when size is below 280.
  while (size - written >= host_dirent_size && l->position < end) {
    uint32_t p = l->position;
    if (p < 2) {
      // The inode numbers are made up: 1 for ".", 2 for "..", and 1 for every listed name.
      host_dirent_fill(out + written, p, p + 1, host_dir_type_directory, p == 0 ? "." : "..");
    } else {
      const host_dir_entry* e = l->entries[p - 2];
      host_dirent_fill(out + written, p, 1, e->type, e->name);
    }
    written += host_dirent_size;
    l->position++;
  }
  return written;
}
