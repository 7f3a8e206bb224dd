// The player's disc inside the module: a folder the disc was copied to or an ISO 9660 image,
// named by PORT_DISC_DIR, PORT_DISC_IMAGE and PORT_ELF (read at every call, never cached).
#pragma once
#include <stdint.h>
#include <stdio.h>

// An opened archive entry (or whole file) of the disc, one of a pool of 16.
struct port_afs_handle {
  FILE* file;
  int64_t offset;  // the entry's first byte within the file
  int64_t size;
  int64_t position;  // bytes of the entry consumed so far
  int32_t status;
  int32_t in_use;
};
// The module's layout (32-bit pointers); the readers also build natively for fuzzing.
#if defined(__wasm32__)
static_assert(__builtin_offsetof(port_afs_handle, file) == 0);
static_assert(__builtin_offsetof(port_afs_handle, offset) == 8);
static_assert(__builtin_offsetof(port_afs_handle, size) == 16);
static_assert(__builtin_offsetof(port_afs_handle, position) == 24);
static_assert(__builtin_offsetof(port_afs_handle, status) == 32);
static_assert(__builtin_offsetof(port_afs_handle, in_use) == 36);
static_assert(sizeof(port_afs_handle) == 40);
#endif

constexpr int32_t port_afs_status_open = 1;
constexpr int32_t port_afs_status_reading = 2;
constexpr int32_t port_afs_status_ended = 3;
constexpr int32_t port_afs_status_error = 4;
constexpr int port_afs_handle_count = 16;
constexpr uint32_t port_disc_sector = 2048;
constexpr uint32_t port_disc_path_size = 512;

// The four archives a complete disc holds, in this order.
extern const char* const port_disc_archives[4];

extern "C" {
extern port_afs_handle port_afs_handles[port_afs_handle_count];

const char* port_disc_dir();
const char* port_disc_image();
void port_disc_path(const char* console_path, char* out);
FILE* port_disc_fopen(const char* path, int64_t* offset, int64_t* size);
int32_t port_iso_find(const char* image, const char* path, uint32_t* sector, uint32_t* size);
int32_t port_elf_read(uint32_t address, void* destination, uint32_t count);
port_afs_handle* port_afs_handle_open(FILE* file, int64_t offset, int64_t size);
// An archive entry's place in the file (its offset from the file's start) and size, from the
// header of the archive occupying [start, start + archive_size) of the file. 0, or -1 when the
// header is not an AFS header, its entry table or the entry does not fit the archive, or the
// entry number is not in the table.
int32_t port_afs_entry_find(FILE* file, int64_t start, int64_t archive_size, int32_t entry, int64_t* offset,
                            int64_t* size);

int32_t port_vfs_add_overlay(const char* prefix, const char* folder);
void port_vfs_clear();
const char* port_vfs_resolve(const char* path);

int32_t port_disc_check(const char* path, char* message, uint32_t size);
int32_t port_disc_identify(const char* path, char* message, uint32_t size);
}
