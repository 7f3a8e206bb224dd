// SHA-256 (FIPS 180-4) of buffers and of byte ranges of files, as 64 lower-case hex digits.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/runtime/sha256_core.h"

using host_sha256_context = sha256_core;

void host_sha256_init(host_sha256_context* ctx);
void host_sha256_update(host_sha256_context* ctx, const void* bytes, size_t length);
// Pads, finishes and writes the 64 digits and a zero into hex (65 bytes).
void host_sha256_final(host_sha256_context* ctx, char hex[65]);

void host_sha256_buffer(const void* bytes, size_t length, char hex[65]);

// length bytes from offset, or everything from offset to the end when length is all ones.
constexpr uint64_t host_sha256_to_end = ~0ull;
// 0, or -1 when the file cannot be opened, the seek fails or the file ends before length bytes.
// Reads through one static 1 MiB buffer: one caller at a time.
int host_sha256_file(const char* path, uint64_t offset, uint64_t length, char hex[65]);
