// SHA-256 for the data-block check and the disc checks.
#include "port/runtime/sha256.h"

#include <stdio.h>
#include <string.h>

namespace {

// One buffer for every file hashed during the run.
constexpr uint32_t port_sha256_file_piece = 1048576;
// One piece is as large as the module's whole 1048576-byte stack, so it cannot be a local. As the
// buffer is shared, one file's hashing must end before another's begins.
uint8_t port_sha256_file_buffer[port_sha256_file_piece];

}  // namespace

extern "C" {

void port_sha256_init(port_sha256_context* c) { sha256_core_init(c); }

void port_sha256_block(port_sha256_context* c, const uint8_t* block) { sha256_core_compress(c->state, block); }

void port_sha256_update(port_sha256_context* c, const void* data, uint32_t length) {
  sha256_core_update(c, data, length);
}

void port_sha256_final_hex(port_sha256_context* c, char* out) { sha256_core_final_hex(c, out); }

void port_sha256_hex(const void* data, uint32_t length, char* out) {
  port_sha256_context c;
  port_sha256_init(&c);
  port_sha256_update(&c, data, length);
  port_sha256_final_hex(&c, out);
}

int32_t port_sha256_file(const char* path, uint64_t offset, int64_t length, char* out) {
  FILE* f = fopen(path, "rb");
  if (!f) return -1;
  if (fseeko(f, static_cast<long long>(offset), SEEK_SET) != 0) {
    fclose(f);
    return -1;
  }
  port_sha256_context c;
  port_sha256_init(&c);
  // A negative length turns into a huge count here, but the loop and the piece size then go by the
  // sign of length, so left is never consulted.
  uint64_t left = static_cast<uint64_t>(length);
  while (length < 0 || left > 0) {
    uint32_t want = port_sha256_file_piece;
    // A length of 1500000 is read as 1048576 and then 451424 bytes. A length of 0 skips the loop
    // and gives the digest of no bytes.
    if (length >= 0 && left < want) want = static_cast<uint32_t>(left);
    size_t got = fread(port_sha256_file_buffer, 1, want, f);
    if (got == 0) {
      fclose(f);
      // The file ended before the promised length: out stays unwritten.
      if (length >= 0) return -1;
      port_sha256_final_hex(&c, out);
      return 0;
    }
    port_sha256_update(&c, port_sha256_file_buffer, static_cast<uint32_t>(got));
    left -= got;
  }
  fclose(f);
  port_sha256_final_hex(&c, out);
  return 0;
}

}  // extern "C"
