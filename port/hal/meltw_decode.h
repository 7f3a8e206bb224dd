// The word LZ of scene graphics: 16-bit little-endian words; a flag word before every 16 items
// (read from bit 15 down, 1 = token); a literal word is copied; a token word g >= 0x800 copies
// g >> 11 words from g & 0x7FF words behind, a smaller g is a distance followed by a count word;
// distance 0 writes zero words, and distance 0 with count 0 ends the stream. Kept free of module
// code so that it also builds natively for fuzzing.
#pragma once
#include <stdint.h>
#include <string.h>

// Expands [source, source_end) into [destination, end), never writing outside it nor reading
// outside the source. Answers 0 at the end token, or -1 when the output would pass the end, a
// distance reaches before the destination or the stream runs out; *damage is then the byte
// offset of the word at fault, and everything written so far stays.
inline int32_t port_meltw_decode(const uint8_t* source, const uint8_t* source_end, uint8_t* destination,
                                 uint8_t* end, uint32_t* damage) {
  const uint8_t* in = source;
  uint8_t* out = destination;
  auto read = [&](uint16_t* w) {
    if (source_end - in < 2) return false;
    *w = static_cast<uint16_t>(in[0] | (in[1] << 8));
    in += 2;
    return true;
  };
  uint16_t flags = 0;
  uint32_t mask = 0;
  const uint8_t* item = in;
  for (;;) {
    item = in;
    if (mask == 0) {
      if (!read(&flags)) break;
      mask = 0x8000;
      item = in;
    }
    uint16_t g;
    if (!read(&g)) break;
    if (!(flags & mask)) {
      if (end - out < 2) break;
      memcpy(out, &g, 2);
      out += 2;
    } else {
      uint32_t distance, count;
      if (g >= 0x800) {
        count = g >> 11;
        distance = g & 0x7FF;
      } else {
        uint16_t c;
        if (!read(&c)) break;
        distance = g;
        count = c;
        if (distance == 0 && count == 0) return 0;
      }
      if (distance * 2 > static_cast<uint64_t>(out - destination)) break;
      bool cut = static_cast<uint64_t>(end - out) < count * 2ull;
      if (cut) count = static_cast<uint32_t>((end - out) / 2);
      if (distance == 0) {
        memset(out, 0, count * 2ull);
        out += count * 2ull;
      } else {
        for (uint32_t i = 0; i < count; i++, out += 2) memcpy(out, out - distance * 2, 2);
      }
      if (cut) break;
    }
    mask >>= 1;
  }
  // Only damage leaves the loop without the end token.
  *damage = static_cast<uint32_t>(item - source);
  return -1;
}
