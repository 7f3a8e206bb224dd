// The game's small LZ format: groups of one flag byte (read from bit 7 down, one bit an item) and
// up to eight one-byte items; a literal is copied, a reference b copies (b & 15) + 2 bytes from
// (b >> 4) + 1 bytes behind, a byte at a time. Kept free of module code so that it also builds
// natively for fuzzing.
#pragma once
#include <stdint.h>

// Decodes the stream at [source, source_end) into [destination, end), never writing outside
// it: a reference that crosses the end is cut there and decoding stops. Answers 0, or -1 when a
// reference points before the destination or the stream runs past source_end, with *damage the
// offset of the byte at fault.
inline int32_t port_lz_ext3_decode(const uint8_t* source, const uint8_t* source_end, uint8_t* destination,
                                   uint8_t* end, uint32_t* damage) {
  const uint8_t* in = source;
  uint8_t* out = destination;
  uint32_t flags = 0;
  int32_t bits = 0;
  while (out < end) {
    if (bits == 0) {
      if (in >= source_end) break;
      flags = *in++;
      bits = 8;
    }
    if (in >= source_end) break;
    uint8_t b = *in++;
    bool reference = (flags & 0x80) != 0;
    flags <<= 1;
    bits--;
    if (!reference) {
      *out++ = b;
      continue;
    }
    uint32_t length = (b & 0x0Fu) + 2;
    uint32_t distance = (b >> 4) + 1u;
    if (distance > static_cast<uint32_t>(out - destination)) {
      *damage = static_cast<uint32_t>(in - 1 - source);
      return -1;
    }
    for (uint32_t i = 0; i < length && out < end; i++, out++) *out = *(out - distance);
  }
  if (out < end) {
    *damage = static_cast<uint32_t>(in - source);
    return -1;
  }
  return 0;
}
