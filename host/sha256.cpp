#include "host/sha256.h"

#include <stdio.h>
#include <string.h>

namespace {

// Shared by every file hash; the identify thread is its only user while the game starts.
uint8_t host_sha256_read_buffer[1048576];

}  // namespace

void host_sha256_init(host_sha256_context* ctx) { sha256_core_init(ctx); }

void host_sha256_update(host_sha256_context* ctx, const void* bytes, size_t length) {
  sha256_core_update(ctx, bytes, length);
}

void host_sha256_final(host_sha256_context* ctx, char hex[65]) { sha256_core_final_hex(ctx, hex); }

void host_sha256_buffer(const void* bytes, size_t length, char hex[65]) {
  host_sha256_context ctx;
  host_sha256_init(&ctx);
  host_sha256_update(&ctx, bytes, length);
  host_sha256_final(&ctx, hex);
}

int host_sha256_file(const char* path, uint64_t offset, uint64_t length, char hex[65]) {
  FILE* f = fopen(path, "rb");
  if (!f) return -1;
  if (offset > uint64_t(INT64_MAX) || fseeko(f, off_t(offset), SEEK_SET) != 0) {
    fclose(f);
    return -1;
  }
  host_sha256_context ctx;
  host_sha256_init(&ctx);
  bool to_end = length == host_sha256_to_end;
  uint64_t left = length;
  while (to_end || left > 0) {
    size_t want = sizeof host_sha256_read_buffer;
    if (!to_end && left < want) want = size_t(left);
    size_t got = fread(host_sha256_read_buffer, 1, want, f);
    if (got == 0) {
      if (!to_end || ferror(f)) {
        fclose(f);
        return -1;
      }
      break;
    }
    host_sha256_update(&ctx, host_sha256_read_buffer, got);
    if (!to_end) left -= got;
  }
  fclose(f);
  host_sha256_final(&ctx, hex);
  return 0;
}
