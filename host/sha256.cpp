/*
 * Computes SHA-256 digests through libcrypto and writes them as hex text. The file and stream
 * forms share one sequence: host_sha256_begin gives a ready context, EVP_DigestUpdate feeds it,
 * and host_sha256_end closes it and checks the size. Contexts, the open file and the read buffer
 * are held by unique_ptr, so early returns release them.
 */
#include "host/sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <new>
#include <utility>

#include "host/plain_file.h"

namespace {

constexpr size_t host_sha256_read_size = 1048576;

// The high half of each byte comes first: 0xa7 becomes a, then 7. hex must hold 64 digits and the
// terminator.
void host_sha256_hex(const unsigned char digest[32], char hex[65]) {
  static const char digits[] = "0123456789abcdef";
  for (int i = 0; i < 32; i++) {
    hex[2 * i] = digits[digest[i] >> 4];
    hex[2 * i + 1] = digits[digest[i] & 15];
  }
  hex[64] = 0;
}

struct host_evp_free {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using host_evp_context = std::unique_ptr<EVP_MD_CTX, host_evp_free>;

// Null stands for a failed allocation and a failed start alike, so callers test one pointer.
host_evp_context host_sha256_begin() {
  host_evp_context ctx(EVP_MD_CTX_new());
  if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) ctx.reset();
  return ctx;
}

bool host_sha256_end(EVP_MD_CTX* ctx, char hex[65]) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx, digest, &size) != 1 || size != 32) return false;
  host_sha256_hex(digest, hex);
  return true;
}

struct host_file_close {
  void operator()(FILE* f) const { fclose(f); }
};

}  // namespace

void host_sha256_library_init() {
  // Only the first initialisation decides whether an exit handler is registered.
  if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1)
    fprintf(stderr, "[host] libcrypto could not be initialised\n");
}

void host_sha256_buffer(const void* bytes, size_t length, char hex[65]) {
  // The one-shot digest cannot fail for SHA-256 short of the library being unusable.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes, length, digest, &size, EVP_sha256(), nullptr) != 1 || size != 32) {
    fprintf(stderr, "[host] SHA-256 is not available from libcrypto\n");
    abort();
  }
  host_sha256_hex(digest, hex);
}

int host_sha256_file(const char* path, uint64_t offset, uint64_t length, char hex[65]) {
  std::unique_ptr<FILE, host_file_close> f(host_fopen_plain(path));
  if (!f) return -1;
  // Reads are as large as the buffer, so stdio's own buffer would only add a copy.
  setvbuf(f.get(), nullptr, _IONBF, 0);
  // An offset above INT64_MAX would turn negative as a signed 64-bit off_t, so it is refused
  // before the cast.
  if (offset > uint64_t(INT64_MAX) || fseeko(f.get(), off_t(offset), SEEK_SET) != 0) return -1;
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[host_sha256_read_size]);
  host_evp_context ctx = host_sha256_begin();
  if (!buffer || !ctx) return -1;
  bool to_end = length == host_sha256_to_end;
  uint64_t left = length;
  while (to_end || left > 0) {
    size_t want = host_sha256_read_size;
    // The last piece is cut to the range: a length of 1500000 reads 1048576 bytes, then 451424.
    if (!to_end && left < want) want = size_t(left);
    size_t got = fread(buffer.get(), 1, want, f.get());
    // No bytes means the end or an error. For a fixed length both fail, as bytes are still owed;
    // when reading to the end, only an error does.
    if (got == 0) {
      if (!to_end || ferror(f.get())) return -1;
      break;
    }
    if (EVP_DigestUpdate(ctx.get(), buffer.get(), got) != 1) return -1;
    if (!to_end) left -= got;
  }
  return host_sha256_end(ctx.get(), hex) ? 0 : -1;
}

struct host_sha256_stream {
  host_evp_context ctx;
  bool failed = false;
};

host_sha256_stream* host_sha256_start() {
  host_evp_context ctx = host_sha256_begin();
  if (!ctx) return nullptr;
  host_sha256_stream* s = new (std::nothrow) host_sha256_stream;
  if (s) s->ctx = std::move(ctx);
  return s;
}

// A failure is remembered rather than returned, so a caller may check host_sha256_finish alone.
void host_sha256_add(host_sha256_stream* s, const void* bytes, size_t length) {
  if (s && EVP_DigestUpdate(s->ctx.get(), bytes, length) != 1) s->failed = true;
}

int host_sha256_finish(host_sha256_stream* s, char hex[65]) {
  if (!s) return -1;
  int r = !s->failed && host_sha256_end(s->ctx.get(), hex) ? 0 : -1;
  // Freed on failure too, so s must not be used after this call.
  delete s;
  return r;
}
