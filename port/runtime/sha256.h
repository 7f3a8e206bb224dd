// SHA-256 (FIPS 180-4) over module memory and over files; digests are 64 lower-case hex
// characters and a terminating zero.
#pragma once
#include <stdint.h>

#include "port/runtime/sha256_core.h"

using port_sha256_context = sha256_core;
static_assert(sizeof(port_sha256_context) == 112, "state, count, block, fill");

constexpr uint32_t port_sha256_text_size = 65;

extern "C" {
void port_sha256_init(port_sha256_context* c);
// One 64-byte block into the state, without touching the count or the held bytes.
void port_sha256_block(port_sha256_context* c, const uint8_t* block);
void port_sha256_update(port_sha256_context* c, const void* data, uint32_t length);
// Pads, finishes and writes the digest text (65 bytes).
void port_sha256_final_hex(port_sha256_context* c, char* out);
void port_sha256_hex(const void* data, uint32_t length, char* out);
// Bytes of a file from offset; a negative length hashes up to the end. 0, or -1 when the file
// cannot be opened or sought, or ends before a non-negative length is consumed.
int32_t port_sha256_file(const char* path, uint64_t offset, int64_t length, char* out);
}
