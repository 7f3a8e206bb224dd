// SHA-256 for the data-block check and the disc checks.
#include "port/runtime/sha256.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr uint32_t port_sha256_k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// One buffer for every file hashed during the run.
constexpr uint32_t port_sha256_file_piece = 1048576;
uint8_t port_sha256_file_buffer[port_sha256_file_piece];

}  // namespace

extern "C" {

void port_sha256_init(port_sha256_context* c) {
  static constexpr uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  memcpy(c->state, initial, sizeof initial);
  c->total = 0;
  c->held = 0;
}

void port_sha256_block(port_sha256_context* c, const uint8_t* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; i++) {
    w[i] = (uint32_t{p[4 * i]} << 24) | (uint32_t{p[4 * i + 1]} << 16) | (uint32_t{p[4 * i + 2]} << 8) |
           uint32_t{p[4 * i + 3]};
  }
  for (int i = 16; i < 64; i++) {
    uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = c->state[0], b = c->state[1], cc = c->state[2], d = c->state[3];
  uint32_t e = c->state[4], f = c->state[5], g = c->state[6], h = c->state[7];
  for (int i = 0; i < 64; i++) {
    uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + port_sha256_k[i] + w[i];
    uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & cc) ^ (b & cc));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = cc;
    cc = b;
    b = a;
    a = t1 + t2;
  }
  c->state[0] += a;
  c->state[1] += b;
  c->state[2] += cc;
  c->state[3] += d;
  c->state[4] += e;
  c->state[5] += f;
  c->state[6] += g;
  c->state[7] += h;
}

void port_sha256_update(port_sha256_context* c, const void* data, uint32_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  c->total += length;
  if (c->held > 0) {
    uint32_t take = 64 - c->held < length ? 64 - c->held : length;
    memcpy(c->block + c->held, p, take);
    c->held += take;
    p += take;
    length -= take;
    if (c->held < 64) return;
    port_sha256_block(c, c->block);
    c->held = 0;
  }
  for (; length >= 64; p += 64, length -= 64) port_sha256_block(c, p);
  memcpy(c->block, p, length);
  c->held = length;
}

void port_sha256_final_hex(port_sha256_context* c, char* out) {
  uint64_t bits = c->total * 8;
  uint8_t tail[72] = {0x80};
  uint32_t pad = (c->held < 56 ? 56 : 120) - c->held;
  for (int i = 0; i < 8; i++) tail[pad + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  port_sha256_update(c, tail, pad + 8);
  static const char digits[] = "0123456789abcdef";
  for (int i = 0; i < 8; i++) {
    for (int j = 0; j < 8; j++) out[8 * i + j] = digits[(c->state[i] >> (28 - 4 * j)) & 15];
  }
  out[64] = 0;
}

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
  uint64_t left = static_cast<uint64_t>(length);
  while (length < 0 || left > 0) {
    uint32_t want = port_sha256_file_piece;
    if (length >= 0 && left < want) want = static_cast<uint32_t>(left);
    size_t got = fread(port_sha256_file_buffer, 1, want, f);
    if (got == 0) {
      fclose(f);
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
