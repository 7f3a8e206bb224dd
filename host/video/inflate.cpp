// DEFLATE decoding with a 1024-entry first-level table (codes up to 10 bits) and a canonical
// search for longer codes. Adler-32 is not checked: the pack's SHA-256 already covers the file.
#include "host/video/inflate.h"

#include <string.h>

#include <new>

namespace {

// Unpacks a zlib stream block by block into a buffer of known size. host_inflate checks the
// two-byte header, then handles stored blocks itself and, for coded ones, builds a literal/length
// table and a distance table that inflate_codes reads from. One bit_reader runs through the
// blocks, and the output position carries over, so a match can reach back into an earlier block.
// Input that ends early feeds zeros, and the decoding loops must test overrun() to stop.
constexpr int fast_bits = 10;

// An entry packs symbol and length: symbol 285 with a 7-bit code is 285 x 16 + 7 = 4567. Real
// lengths start at 1, so 0 is free to mean no entry. count and symbols serve the slow search.
struct huffman {
  uint16_t fast[1 << fast_bits];  // (symbol << 4) | length, 0 when the code is longer than 10 bits
  uint16_t count[16];             // codes of each length
  uint16_t symbols[288];          // symbols in canonical order
};

// The next bit of the stream is the lowest of bits, and count says how many bits are loaded.
struct bit_reader {
  const uint8_t* in;
  size_t size;
  size_t pos;
  uint64_t bits;
  int count;
  // Zeros still unread don't count as an overrun: 9 missing bytes with 8 bits left make 64, which
  // is allowed; with 7 left they make 65, which is not.
  size_t missing;  // bytes read past the end as zeros

  void refill() {
    // Stops with 57 to 64 bits loaded; a byte added at count 56 still fits exactly.
    while (count <= 56) {
      uint64_t byte = 0;
      if (pos < size) {
        byte = in[pos++];
      } else {
        ++missing;
      }
      bits |= byte << count;
      count += 8;
    }
  }
  // More than 8 bytes' worth of zero bits taken from past the end.
  bool overrun() const { return static_cast<int64_t>(missing) * 8 - count > 64; }
  // n may be 0, which yields 0 and moves nothing; symbols without extra bits rely on that.
  uint32_t take(int n) {
    if (count < n) refill();
    uint32_t v = static_cast<uint32_t>(bits & ((1ull << n) - 1));
    bits >>= n;
    count -= n;
    return v;
  }
};

uint32_t reverse_bits(uint32_t code, int length) {
  uint32_t r = 0;
  for (int i = 0; i < length; ++i) {
    r = (r << 1) | (code & 1);
    code >>= 1;
  }
  return r;
}

// False when the lengths over-subscribe the code space; incomplete codes are accepted.
bool huffman_build(huffman* h, const uint8_t* lengths, int n) {
  memset(h->count, 0, sizeof h->count);
  memset(h->fast, 0, sizeof h->fast);
  for (int i = 0; i < n; ++i) h->count[lengths[i]]++;
  h->count[0] = 0;
  // Codes still free at each length. Lengths 1, 2, 2 leave 1 and then 0; lengths 1, 1, 1 give 2 -
  // 3 = -1 and are refused.
  int left = 1;
  for (int len = 1; len <= 15; ++len) {
    left <<= 1;
    left -= h->count[len];
    if (left < 0) return false;
  }
  uint16_t offsets[16];
  offsets[1] = 0;
  // Where each length's symbols start; the next loop goes up through the symbols, so those of
  // equal length stay in ascending order, as canonical codes require.
  for (int len = 1; len < 15; ++len) offsets[len + 1] = offsets[len] + h->count[len];
  for (int i = 0; i < n; ++i)
    if (lengths[i]) h->symbols[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
  // Canonical codes, written into the table bit-reversed (DEFLATE sends codes high bit first).
  uint32_t code = 0;
  int index = 0;
  for (int len = 1; len <= 15; ++len) {
    for (int k = 0; k < h->count[len]; ++k, ++index, ++code) {
      // Skips only the table entry: the loop header still advances index and code, which later
      // codes depend on.
      if (len > fast_bits) continue;
      uint32_t rev = reverse_bits(code, len);
      uint16_t entry = static_cast<uint16_t>((h->symbols[index] << 4) | len);
      // The bits above the code belong to what follows, so each of their values gets the entry: a
      // 3-bit code fills 128 of the 1024 places.
      for (uint32_t fill = rev; fill < (1u << fast_bits); fill += 1u << len) h->fast[fill] = entry;
    }
    code <<= 1;
  }
  return true;
}

// The next symbol, or -1 when the bits form no code.
int huffman_decode(const huffman* h, bit_reader* br) {
  if (br->count < 15) br->refill();
  uint16_t entry = h->fast[br->bits & ((1u << fast_bits) - 1)];
  if (entry) {
    int len = entry & 15;
    br->bits >>= len;
    br->count -= len;
    return entry >> 4;
  }
  // first is the lowest code of the current length and index the number of symbols with shorter
  // codes. With lengths 1, 2, 2 and the bits 1, 1: at length 1 the code 1 is out of range, so
  // index becomes 1 and first 2; at length 2 the code 3 gives symbols[1 + 3 - 2], symbol 2.
  int code = 0, first = 0, index = 0;
  for (int len = 1; len <= 15; ++len) {
    code |= static_cast<int>(br->bits >> (len - 1)) & 1;
    int count = h->count[len];
    if (code - first < count) {
      br->bits >>= len;
      br->count -= len;
      return h->symbols[index + code - first];
    }
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return -1;
}

// A match length is its base plus that many extra bits: symbol 266 is entry 9, base 13 with one
// extra bit, so 13 or 14.
constexpr uint16_t length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distances work the same way; the last entry reaches 24577 + 8191 = 32768.
constexpr uint16_t dist_base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t dist_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t code_length_order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

bool inflate_codes(bit_reader* br, const huffman* lit, const huffman* dist, uint8_t* out, size_t out_size,
                   size_t* out_pos) {
  size_t pos = *out_pos;
  for (;;) {
    int sym = huffman_decode(lit, br);
    // Zeros past the end can go on decoding as valid symbols, so the overrun test is what ends a
    // cut-off stream.
    if (sym < 0 || br->overrun()) return false;
    if (sym < 256) {
      if (pos >= out_size) return false;
      out[pos++] = static_cast<uint8_t>(sym);
      continue;
    }
    if (sym == 256) break;
    sym -= 257;
    // The fixed table also gives codes to symbols 286 and 287, which stand for no length.
    if (sym >= 29) return false;
    size_t length = length_base[sym] + br->take(length_extra[sym]);
    int dsym = huffman_decode(dist, br);
    if (dsym < 0 || dsym >= 30) return false;
    size_t distance = dist_base[dsym] + br->take(dist_extra[dsym]);
    if (br->overrun()) return false;
    // The first test keeps the copy from starting before out; pos never exceeds out_size, so the
    // subtraction can't wrap.
    if (distance > pos || length > out_size - pos) return false;
    const uint8_t* from = out + pos - distance;
    uint8_t* to = out + pos;
    if (distance >= length) {
      memcpy(to, from, length);
    } else {
      // The source overlaps the bytes being written, so they must go forward one at a time:
      // distance 1 and length 5 repeat the last byte five times.
      for (size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    pos += length;
  }
  *out_pos = pos;
  return true;
}

bool fixed_tables(huffman* lit, huffman* dist) {
  uint8_t lengths[288];
  int i = 0;
  for (; i < 144; ++i) lengths[i] = 8;
  for (; i < 256; ++i) lengths[i] = 9;
  for (; i < 280; ++i) lengths[i] = 7;
  for (; i < 288; ++i) lengths[i] = 8;
  if (!huffman_build(lit, lengths, 288)) return false;
  // Thirty 5-bit codes leave 2 of 32 unused; huffman_build accepts that, and those two patterns
  // decode to -1.
  for (i = 0; i < 30; ++i) lengths[i] = 5;
  return huffman_build(dist, lengths, 30);
}

bool dynamic_tables(bit_reader* br, huffman* lit, huffman* dist) {
  int hlit = static_cast<int>(br->take(5)) + 257;
  int hdist = static_cast<int>(br->take(5)) + 1;
  int hclen = static_cast<int>(br->take(4)) + 4;
  if (hlit > 286 || hdist > 30) return false;
  uint8_t lengths[320] = {};
  for (int i = 0; i < hclen; ++i) lengths[code_length_order[i]] = static_cast<uint8_t>(br->take(3));
  huffman lencode;
  if (!huffman_build(&lencode, lengths, 19)) return false;
  memset(lengths, 0, sizeof lengths);
  // Both alphabets' lengths form one run, so a repeat may cross from the literal lengths into the
  // distance lengths.
  int n = 0, total = hlit + hdist;
  while (n < total) {
    int sym = huffman_decode(&lencode, br);
    if (sym < 0 || br->overrun()) return false;
    if (sym < 16) {
      lengths[n++] = static_cast<uint8_t>(sym);
      continue;
    }
    uint8_t value = 0;
    int repeat;
    // Symbol 16 repeats the previous length 3 to 6 times, 17 gives 3 to 10 zeros and 18 gives 11
    // to 138.
    if (sym == 16) {
      if (n == 0) return false;
      value = lengths[n - 1];
      repeat = 3 + static_cast<int>(br->take(2));
    } else if (sym == 17) {
      repeat = 3 + static_cast<int>(br->take(3));
    } else {
      repeat = 11 + static_cast<int>(br->take(7));
    }
    if (repeat > total - n) return false;
    while (repeat--) lengths[n++] = value;
  }
  if (br->overrun()) return false;
  return huffman_build(lit, lengths, hlit) && huffman_build(dist, lengths + hlit, hdist);
}

}  // namespace

bool host_inflate(const uint8_t* in, size_t in_size, uint8_t* out, size_t out_size) {
  if (!in || in_size < 2) return false;
  unsigned cmf = in[0], flg = in[1];
  // Method 8 is DEFLATE, bit 0x20 asks for a preset dictionary, and the two bytes must divide by
  // 31: 0x78 0x9C is 30876 = 31 x 996.
  if ((cmf & 15) != 8 || (flg & 0x20) || ((cmf << 8) | flg) % 31 != 0) return false;
  bit_reader br{in, in_size, 2, 0, 0, 0};
  size_t pos = 0;
  huffman* tables = new (std::nothrow) huffman[2];
  if (!tables) return false;
  bool ok = true;
  for (bool last = false; ok && !last;) {
    last = br.take(1) != 0;
    unsigned type = br.take(2);
    if (br.overrun()) {
      ok = false;
    } else if (type == 0) {
      // Stored: drop to the byte boundary, then LEN and its complement.
      br.take(br.count & 7);
      uint32_t len = br.take(16), nlen = br.take(16);
      if (br.overrun() || (len ^ 0xFFFF) != nlen || len > out_size - pos) {
        ok = false;
        break;
      }
      // Bytes still in the bit buffer come first, then straight from the input.
      uint32_t copied = 0;
      while (copied < len && br.count >= 8) out[pos + copied++] = static_cast<uint8_t>(br.take(8));
      // After the byte boundary the bit buffer holds whole bytes, so anything left to copy means
      // it is empty and br.pos is the next byte of the stream.
      size_t rest = len - copied;
      size_t avail = br.pos < in_size ? in_size - br.pos : 0;
      if (rest > avail) {
        // Up to 8 missing bytes read as zeros, as for the coded blocks.
        br.missing += rest - avail;
        if (br.overrun()) {
          ok = false;
          break;
        }
        memcpy(out + pos + copied, in + br.pos, avail);
        memset(out + pos + copied + avail, 0, rest - avail);
        br.pos = in_size;
      } else {
        memcpy(out + pos + copied, in + br.pos, rest);
        br.pos += rest;
      }
      pos += len;
    } else if (type == 1) {
      ok = fixed_tables(&tables[0], &tables[1]) && inflate_codes(&br, &tables[0], &tables[1], out, out_size, &pos);
    } else if (type == 2) {
      ok = dynamic_tables(&br, &tables[0], &tables[1]) &&
           inflate_codes(&br, &tables[0], &tables[1], out, out_size, &pos);
    } else {
      ok = false;
    }
  }
  delete[] tables;
  // A stream that ends short of out_size is a failure too; bytes after the last block are not
  // looked at.
  return ok && !br.overrun() && pos == out_size;
}
