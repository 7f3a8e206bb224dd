// The SHA-256 computation (FIPS 180-4) shared by the module's routines and the host's: plain
// portable C++, so both compilers take it. Digests are 64 lower-case hex digits and a zero.
#pragma once
#include <stdint.h>
#include <string.h>

// Between calls held stays below 64, as a full block is compressed at once; total counts the
// waiting bytes too.
struct sha256_core {
  uint32_t state[8];
  uint64_t total;  // bytes hashed so far
  uint8_t block[64];
  uint32_t held;   // bytes waiting in block
};

// n must lie in 1 to 31: with 0 the left shift would be by 32, which is undefined.
inline uint32_t sha256_rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Mixes one 64-byte block into state and leaves total and held alone, so the caller does the
// counting.
inline void sha256_core_compress(uint32_t state[8], const uint8_t* p) {
  static constexpr uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
  };
  uint32_t w[64];
  // Words are read high byte first whatever the machine's byte order: 61 62 63 80 becomes
  // 0x61626380.
  for (int i = 0; i < 16; i++)
    w[i] = uint32_t{p[4 * i]} << 24 | uint32_t{p[4 * i + 1]} << 16 | uint32_t{p[4 * i + 2]} << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; i++) {
    uint32_t s0 = sha256_rotr(w[i - 15], 7) ^ sha256_rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = sha256_rotr(w[i - 2], 17) ^ sha256_rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; i++) {
    // Sums wrap modulo 2^32, as the algorithm requires. t1 and t2 must both be taken before the
    // eight variables shift down by one.
    uint32_t t1 = h + (sha256_rotr(e, 6) ^ sha256_rotr(e, 11) ^ sha256_rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
    uint32_t t2 = (sha256_rotr(a, 2) ^ sha256_rotr(a, 13) ^ sha256_rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

inline void sha256_core_init(sha256_core* s) {
  static constexpr uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  memcpy(s->state, initial, sizeof initial);
  s->total = 0;
  s->held = 0;
}

// Tops up a partly filled block first, then compresses whole blocks straight from data and keeps
// the tail. With 60 bytes held and 10 given, 4 complete the block and 6 are left waiting.
inline void sha256_core_update(sha256_core* s, const void* data, uint64_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  s->total += length;
  if (s->held > 0) {
    uint64_t take = 64 - s->held < length ? 64 - s->held : length;
    memcpy(s->block + s->held, p, static_cast<size_t>(take));
    s->held += static_cast<uint32_t>(take);
    p += take;
    length -= take;
    // The input is used up and the block still partial; going on would set held to 0 and lose the
    // waiting bytes.
    if (s->held < 64) return;
    sha256_core_compress(s->state, s->block);
    s->held = 0;
  }
  for (; length >= 64; p += 64, length -= 64) sha256_core_compress(s->state, p);
  memcpy(s->block, p, static_cast<size_t>(length));
  s->held = static_cast<uint32_t>(length);
}

// Pads, finishes and writes the 64 digits and a zero into out (65 bytes).
inline void sha256_core_final_hex(sha256_core* s, char* out) {
  // Taken from total, which the padding below does not change because it is written straight into
  // block.
  uint64_t bits = s->total * 8;
  s->block[s->held++] = 0x80;
  // The last 8 bytes of a block are for the bit length. A 55-byte message leaves held at 56 and
  // fits; a 56-byte one leaves 57 and needs a second block.
  if (s->held > 56) {
    memset(s->block + s->held, 0, 64 - s->held);
    sha256_core_compress(s->state, s->block);
    s->held = 0;
  }
  memset(s->block + s->held, 0, 56 - s->held);
  // High byte first: a 3-byte message puts 24 in block[63] and zeros before it. The context is
  // spent after this and needs init before another message.
  for (int i = 0; i < 8; i++) s->block[56 + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  sha256_core_compress(s->state, s->block);
  static const char digits[] = "0123456789abcdef";
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 8; j++) out[8 * i + j] = digits[(s->state[i] >> (28 - 4 * j)) & 15];
  out[64] = 0;
}
