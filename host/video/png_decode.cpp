// PNG pictures of texture packs. Sizes, chunk lengths and buffer products are worked out in
// 64 bits so that no header can make a buffer smaller than what is written into it.
#include "host/video/png_decode.h"

#include <stdlib.h>
#include <string.h>

#include "host/video/inflate.h"

namespace {

// Turns a PNG held in memory into console-scale RGBA words or bare palette indices.
// host_png_decode takes the size from host_png_header, gathers the IDAT chunks into one zlib
// stream, inflates it into filtered rows, undoes the filters in place and then unpacks the pixels.
// The three working buffers are allocated up front from the header alone, so the size limits must
// be tested before that. Chunk checksums and the palette itself are not read.
constexpr uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t max_side = 8192;

uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

int channels_of(int type) {
  switch (type) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b, then c; the encoder used
// the same order, so it must not change. For 10, 20 and 15 the estimate is 15 and c wins.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the filters in place; rows are (row_bytes + 1) apart, filter byte first.
bool unfilter(uint8_t* data, uint32_t height, size_t row_bytes, int unit) {
  // Null on the first row, where the row above counts as zeros.
  const uint8_t* above = nullptr;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = data + static_cast<size_t>(y) * (row_bytes + 1);
    uint8_t filter = row[0];
    uint8_t* cur = row + 1;
    switch (filter) {
      case 0: break;
      case 1:
        // Steps back one whole pixel, to a byte already restored; the first unit bytes have no
        // left neighbour and stay as they are.
        for (size_t i = unit; i < row_bytes; ++i) cur[i] = static_cast<uint8_t>(cur[i] + cur[i - unit]);
        break;
      case 2:
        if (above)
          for (size_t i = 0; i < row_bytes; ++i) cur[i] = static_cast<uint8_t>(cur[i] + above[i]);
        break;
      case 3:
        for (size_t i = 0; i < row_bytes; ++i) {
          int left = i >= static_cast<size_t>(unit) ? cur[i - unit] : 0;
          int up = above ? above[i] : 0;
          // The sum is made in int, so 255 + 255 halves to 255 instead of wrapping first.
          cur[i] = static_cast<uint8_t>(cur[i] + ((left + up) >> 1));
        }
        break;
      case 4:
        for (size_t i = 0; i < row_bytes; ++i) {
          bool has_left = i >= static_cast<size_t>(unit);
          int left = has_left ? cur[i - unit] : 0;
          int up = above ? above[i] : 0;
          int corner = (above && has_left) ? above[i - unit] : 0;
          cur[i] = static_cast<uint8_t>(cur[i] + paeth(left, up, corner));
        }
        break;
      default: return false;
    }
    above = cur;
  }
  return true;
}

}  // namespace

bool host_png_header(const uint8_t* file, size_t size, int32_t* width, int32_t* height) {
  // 33 bytes is the least that holds the signature, the IHDR chunk's length and name, its 13 data
  // bytes and its checksum. host_png_decode reads bytes 24 to 28 on the strength of this.
  if (!file || size <= 32 || memcmp(file, png_signature, 8) != 0) return false;
  if (memcmp(file + 12, "IHDR", 4) != 0 || be32(file + 8) < 13) return false;
  uint32_t w = be32(file + 16), h = be32(file + 20);
  // Sizes from 2^31 up would turn negative in the int32_t results.
  if (w == 0 || w >= 0x80000000u || h == 0 || h >= 0x80000000u) return false;
  if (width) *width = static_cast<int32_t>(w);
  if (height) *height = static_cast<int32_t>(h);
  return true;
}

void host_png_free(host_png_picture* picture) {
  free(picture->rgba);
  free(picture->indices);
  *picture = {};
}

const char* host_png_decode(const uint8_t* file, size_t size, host_png_picture* out) {
  *out = {};
  int32_t sw, sh;
  if (!host_png_header(file, size, &sw, &sh)) return "not a PNG";
  uint32_t width = static_cast<uint32_t>(sw), height = static_cast<uint32_t>(sh);
  if (width > max_side || height > max_side) return "PNG over 8192 pixels";
  int depth = file[24], type = file[25], compression = file[26], filter = file[27], interlace = file[28];
  if (type > 6 || type == 1 || type == 5) return "bad colour type";
  // Only method 0 of each exists; a file naming another is not one this reader understands.
  if (compression != 0) return "unknown compression method";
  if (filter != 0) return "unknown filter method";
  if (interlace != 0) return "interlaced PNG not supported";
  if (type == 3 ? (depth != 1 && depth != 2 && depth != 4 && depth != 8) : depth != 8) return "unsupported bit depth";

  int channels = channels_of(type);
  // Rounds up to whole bytes: 10 palette pixels at depth 2 are 20 bits, so 3 bytes.
  uint64_t row_bytes = (static_cast<uint64_t>(width) * depth * channels + 7) / 8;
  // One more byte a row for its filter number. The largest picture, 8192 x 8192 RGBA, comes to
  // 268443648 bytes.
  uint64_t raw_size = static_cast<uint64_t>(height) * (row_bytes + 1);
  uint64_t pixels = static_cast<uint64_t>(width) * height;
  // The IDAT data are separate pieces of the file, so together they can't outgrow its size.
  uint8_t* compressed = static_cast<uint8_t*>(malloc(size));
  uint8_t* raw = static_cast<uint8_t*>(malloc(raw_size));
  void* output = malloc(type == 3 ? pixels : pixels * 4);
  // Used for failures up to the unfiltering; after that output passes to the picture, and only the
  // other two buffers are freed.
  auto fail = [&](const char* why) {
    free(compressed);
    free(raw);
    free(output);
    return why;
  };
  if (!compressed || !raw || !output) return fail("out of memory");

  size_t compressed_size = 0;
  // A chunk takes 12 bytes besides its data: length, name and checksum. The length test below
  // keeps at from passing size, so size - at can't wrap.
  for (size_t at = 8; size - at >= 12;) {
    uint64_t length = be32(file + at);
    if (length > size - at - 12) return fail("truncated chunk");
    const uint8_t* kind = file + at + 4;
    if (memcmp(kind, "IDAT", 4) == 0) {
      // The zlib stream may be split anywhere between IDAT chunks, so the pieces are joined before
      // inflating.
      memcpy(compressed + compressed_size, file + at + 8, length);
      compressed_size += length;
    } else if (memcmp(kind, "IEND", 4) == 0) {
      break;
    }
    at += 12 + length;
  }
  if (!host_inflate(compressed, compressed_size, raw, raw_size)) return fail("bad image data");
  if (!unfilter(raw, height, row_bytes, type == 3 ? 1 : channels)) return fail("bad filter");

  if (type == 3) {
    uint8_t* indices = static_cast<uint8_t*>(output);
    int per_byte = 8 / depth, mask = (1 << depth) - 1;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* row = raw + y * (row_bytes + 1) + 1;
      uint8_t* dst = indices + static_cast<size_t>(y) * width;
      for (uint32_t x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits: at depth 2, pixel 1 has shift 8 - 2 x 2 =
        // 4.
        int shift = 8 - depth * (static_cast<int>(x % per_byte) + 1);
        dst[x] = static_cast<uint8_t>((row[x / per_byte] >> shift) & mask);
      }
    }
    out->indices = indices;
  } else {
    uint32_t* words = static_cast<uint32_t*>(output);
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* p = raw + y * (row_bytes + 1) + 1;
      uint32_t* dst = words + static_cast<size_t>(y) * width;
      for (uint32_t x = 0; x < width; ++x, p += channels) {
        // 0x80 is opaque on the console scale, and it stays for the types without alpha.
        uint32_t r, g, b, a = 0x80;
        switch (type) {
          case 0: r = g = b = p[0]; break;
          case 2: r = p[0], g = p[1], b = p[2]; break;
          // Halves alpha rounding up: 255 becomes 128, 128 becomes 64, 1 stays 1 and 0 stays 0.
          case 4: r = g = b = p[0], a = (p[1] + 1u) >> 1; break;
          default: r = p[0], g = p[1], b = p[2], a = (p[3] + 1u) >> 1; break;
        }
        dst[x] = r | (g << 8) | (b << 16) | (a << 24);
      }
    }
    out->rgba = words;
  }
  free(compressed);
  free(raw);
  out->width = static_cast<int32_t>(width);
  out->height = static_cast<int32_t>(height);
  return nullptr;
}
