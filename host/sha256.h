// SHA-256 (FIPS 180-4) of buffers and of byte ranges of files, as 64 lower-case hex digits,
// computed by OpenSSL's libcrypto (which uses the processor's SHA instructions where it has them).
#pragma once
#include <stddef.h>
#include <stdint.h>

// First thing in main, before anything can use libcrypto: its own clean-up at exit is left out,
// so exit handlers that hash (the keeper's copy of a rewritten game.ini) and threads still hashing
// as the process ends find it working. The process's end frees what it holds.
void host_sha256_library_init();

void host_sha256_buffer(const void* bytes, size_t length, char hex[65]);

// length bytes from offset, or everything from offset to the end when length is all ones.
constexpr uint64_t host_sha256_to_end = ~0ull;
// 0, or -1 when the file cannot be opened (or is no plain file, never waited on), the seek fails,
// a read fails or the file ends before length bytes. Reads 1 MiB at a time into a buffer of the
// call's own, so threads may hash at once.
int host_sha256_file(const char* path, uint64_t offset, uint64_t length, char hex[65]);

// A digest fed piece by piece, for bytes read once for another use (a copy hashes what it
// copies). Start returns nullptr when libcrypto cannot; finish frees the state and gives 0 or -1.
struct host_sha256_stream;
host_sha256_stream* host_sha256_start();
void host_sha256_add(host_sha256_stream* s, const void* bytes, size_t length);
int host_sha256_finish(host_sha256_stream* s, char hex[65]);
