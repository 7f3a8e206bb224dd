#include "host/sha256.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr uint32_t host_sha256_k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

inline uint32_t host_rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void host_sha256_block(host_sha256_context* ctx, const uint8_t* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; i++)
    w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; i++) {
    uint32_t s0 = host_rotr(w[i - 15], 7) ^ host_rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = host_rotr(w[i - 2], 17) ^ host_rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = ctx->state[0], b = ctx->state[1], c = ctx->state[2], d = ctx->state[3];
  uint32_t e = ctx->state[4], f = ctx->state[5], g = ctx->state[6], h = ctx->state[7];
  for (int i = 0; i < 64; i++) {
    uint32_t t1 = h + (host_rotr(e, 6) ^ host_rotr(e, 11) ^ host_rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                  host_sha256_k[i] + w[i];
    uint32_t t2 = (host_rotr(a, 2) ^ host_rotr(a, 13) ^ host_rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  ctx->state[0] += a;
  ctx->state[1] += b;
  ctx->state[2] += c;
  ctx->state[3] += d;
  ctx->state[4] += e;
  ctx->state[5] += f;
  ctx->state[6] += g;
  ctx->state[7] += h;
}

// Shared by every file hash; the identify thread is its only user while the game starts.
uint8_t host_sha256_read_buffer[1048576];

}  // namespace

void host_sha256_init(host_sha256_context* ctx) {
  static constexpr uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  memcpy(ctx->state, initial, sizeof initial);
  ctx->total = 0;
  ctx->held = 0;
}

void host_sha256_update(host_sha256_context* ctx, const void* bytes, size_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  ctx->total += length;
  if (ctx->held) {
    size_t take = 64 - ctx->held < length ? 64 - ctx->held : length;
    memcpy(ctx->block + ctx->held, p, take);
    ctx->held += uint32_t(take);
    p += take;
    length -= take;
    if (ctx->held < 64) return;
    host_sha256_block(ctx, ctx->block);
    ctx->held = 0;
  }
  for (; length >= 64; p += 64, length -= 64) host_sha256_block(ctx, p);
  memcpy(ctx->block, p, length);
  ctx->held = uint32_t(length);
}

void host_sha256_final(host_sha256_context* ctx, char hex[65]) {
  uint64_t bits = ctx->total * 8;
  ctx->block[ctx->held++] = 0x80;
  if (ctx->held > 56) {
    memset(ctx->block + ctx->held, 0, 64 - ctx->held);
    host_sha256_block(ctx, ctx->block);
    ctx->held = 0;
  }
  memset(ctx->block + ctx->held, 0, 56 - ctx->held);
  for (int i = 0; i < 8; i++) ctx->block[56 + i] = uint8_t(bits >> (56 - 8 * i));
  host_sha256_block(ctx, ctx->block);
  static const char digits[] = "0123456789abcdef";
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 8; j++) hex[8 * i + j] = digits[(ctx->state[i] >> (28 - 4 * j)) & 15];
  hex[64] = 0;
}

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
