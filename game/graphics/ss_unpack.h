// The sprite-system cell decompressor: a flag byte governs the next eight items, bit 7 first; a
// clear bit is a literal byte, a set bit a back reference (high nibble distance - 1, low nibble
// length - 2). Plain C++ without module dependencies, so native fuzzing and benchmarks use it too.
#pragma once
#include <stdint.h>

enum : int32_t {
  ss_unpack_ok = 0,
  ss_unpack_damaged = -1,  // a reference before the output, or input past its end
};

// Expands [in, in_end) into exactly `size` bytes of out and never writes past them: a back
// reference that runs beyond the size is cut there.
inline int32_t ss_unpack(const uint8_t* in, const uint8_t* in_end, uint8_t* out, uint32_t size) {
  uint32_t o = 0;
  while (o < size) {
    if (in >= in_end) return ss_unpack_damaged;
    uint32_t flags = *in++;
    // Eight literals in a row, with room for them on both sides: one copy.
    if (flags == 0 && in_end - in >= 8 && size - o >= 8) {
      for (uint32_t i = 0; i < 8; i++) out[o + i] = in[i];
      in += 8;
      o += 8;
      continue;
    }
    for (uint32_t bit = 0x80; bit != 0 && o < size; bit >>= 1) {
      if (in >= in_end) return ss_unpack_damaged;
      uint32_t c = *in++;
      if (!(flags & bit)) {
        out[o++] = static_cast<uint8_t>(c);
        continue;
      }
      uint32_t distance = (c >> 4) + 1;
      if (distance > o) return ss_unpack_damaged;
      uint32_t length = (c & 15) + 2;
      if (length > size - o) length = size - o;
      // Byte by byte: a reference may overlap what it writes.
      uint8_t* d = out + o;
      const uint8_t* s = d - distance;
      for (uint32_t i = 0; i < length; i++) d[i] = s[i];
      o += length;
    }
  }
  return ss_unpack_ok;
}
