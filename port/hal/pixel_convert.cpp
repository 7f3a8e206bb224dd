// The console colour scale (full intensity and opacity are 128) and the rearrangement of indexed
// pixels into the console's 32-bit memory layout.
#include <string.h>

#include "port/hal/texture_records.h"

namespace {

// Indexed by a 16 x 16 pixel source block's place in a 128 x 64 page, eight to a row; the value is
// the 32-bit block that takes its bytes. Entry 2 (x = 32, y = 0) is 4, which block_column and
// block_row put at texel (16, 0).
const uint8_t block_order_8bit[32] = {0,  1,  4,  5,  16, 17, 20, 21, 2,  3,  6,  7,  18, 19, 22, 23,
                                      8,  9,  12, 13, 24, 25, 28, 29, 10, 11, 14, 15, 26, 27, 30, 31};
// The same for 4-bit pages of 128 x 128 pixels, in blocks of 32 x 16, four to a row. Entry 1 (x =
// 32, y = 0) is 2, which lands at texel (0, 8).
const uint8_t block_order_4bit[32] = {0,  2,  8,  10, 1,  3,  9,  11, 4,  6,  12, 14, 5,  7,  13, 15,
                                      16, 18, 24, 26, 17, 19, 25, 27, 20, 22, 28, 30, 21, 23, 29, 31};
// Where 32-bit block o lies in a 64 x 32 texel page, in 8 x 8 blocks.
const uint8_t block_column[32] = {0, 1, 0, 1, 2, 3, 2, 3, 0, 1, 0, 1, 2, 3, 2, 3,
                                  4, 5, 4, 5, 6, 7, 6, 7, 4, 5, 4, 5, 6, 7, 6, 7};
const uint8_t block_row[32] = {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3,
                               0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3};

// Rounds up to whole 128-pixel pages, at least one: 128 gives 1, 129 gives 2. Both converters take
// their source and destination strides from this, not from the width itself.
int32_t pages_across(int32_t width) { return width <= 0 ? 1 : (width + 127) / 128; }

}  // namespace

extern "C" {

// Nonzero input never becomes 0: 1 would halve to 0 but gives 1. Plain halving would also leave
// 255 at 127, the result for 254, so full intensity has its own case.
uint8_t port_console_scale(uint8_t v) {
  if (v == 0) return 0;
  if (v == 255) return 128;
  if (v <= 3) return 1;
  return static_cast<uint8_t>(v >> 1);
}

// Large textures pass through here whole, so the scale is looked up from a table made once.
void flPS2ConvertAlpha(uint8_t* pixels, int32_t width, int32_t height) {
  // A negative side would turn into a huge count in the unsigned product below.
  if (width <= 0 || height <= 0) return;
  static uint8_t scale[256];
  static bool made;
  if (!made) {
    for (uint32_t v = 0; v < 256; v++) scale[v] = port_console_scale(static_cast<uint8_t>(v));
    made = true;
  }
  uint32_t n = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  for (uint32_t i = 0; i < n; i++) pixels[4 * i + 3] = scale[pixels[4 * i + 3]];
}

// The top byte is scaled whatever keep says; keep only spares the lower three. 0xFF804020 becomes
// 0x80402010 with keep 0 and 0x80804020 otherwise.
uint32_t flPS2ConvColor(uint32_t colour, int32_t keep) {
  uint32_t out = static_cast<uint32_t>(port_console_scale(static_cast<uint8_t>(colour >> 24))) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    uint8_t c = static_cast<uint8_t>(colour >> shift);
    out |= static_cast<uint32_t>(keep ? c : port_console_scale(c)) << shift;
  }
  return out;
}

// The format serves as the bytes per colour. Only 4-byte colours have their alpha scaled, in dst
// after the copy, so src keeps its full range.
void PaletteConvertRECtoNATIVE(const uint8_t* src, uint8_t* dst, const PL_CONTEXT* ctx) {
  int32_t bytes = ctx->width * ctx->format * ctx->height;
  if (bytes > 0) memcpy(dst, src, static_cast<uint32_t>(bytes));
  if (ctx->format == 4) flPS2ConvertAlpha(dst, ctx->width, ctx->height);
}

// Source rows must be padded to whole pages: a width of 100 is still read with a stride of 128
// bytes. The destination is written in whole pages of 32 rows, so a height of 65 fills 64 rows.
int32_t Conv8to32(int32_t width, int32_t height, const uint8_t* src, uint8_t* dst) {
  int32_t across = pages_across(width);
  int32_t src_row = across * 128;        // bytes
  int32_t dst_row = across * 64 * 4;     // bytes
  int32_t page_rows = (height + 63) / 64;
  // Rows past the height read as 0, so the source needs no padding below its last row.
  auto pixel = [&](int32_t x, int32_t y) -> uint8_t { return y < height ? src[y * src_row + x] : 0; };
  for (int32_t i = 0; i < page_rows; i++)
    for (int32_t j = 0; j < across; j++)
      for (int32_t k = 0; k < 4; k++)
        for (int32_t l = 0; l < 8; l++) {
          int32_t o = block_order_8bit[k * 8 + l];
          int32_t tx = 64 * j + 8 * block_column[o], ty = 32 * i + 8 * block_row[o];
          int32_t sx = 128 * j + 16 * l, sy = 64 * i + 16 * k;
          for (int32_t m = 0; m < 4; m++)
            for (int32_t half = 0; half < 2; half++) {
              // Each m turns four source rows into two destination rows; half picks the first or
              // second of them.
              uint8_t* out = dst + (ty + 2 * m + half) * dst_row + tx * 4;
              int32_t y0 = sy + 4 * m + half, y2 = y0 + 2;
              for (int32_t n = 0; n < 32; n++) {
                // The four bytes of word a come from two rows two apart, the second row's pixels
                // rotated by four; odd m swaps which row is rotated. With m and half 0, n = 5
                // takes pixel (sx + 5, sy + 2).
                int32_t a = n >> 2, b = n & 3, r = (a + 4) & 7;
                int32_t near = (m & 1) ? r : a, far = (m & 1) ? a : r;
                switch (b) {
                  case 0: out[n] = pixel(sx + near, y0); break;
                  case 1: out[n] = pixel(sx + far, y2); break;
                  case 2: out[n] = pixel(sx + 8 + near, y0); break;
                  default: out[n] = pixel(sx + 8 + far, y2); break;
                }
              }
            }
        }
  return 0;
}

// Works as Conv8to32 does, but a source page is 64 bytes by 128 rows, which fills the same 64 x 32
// words.
int32_t Conv4to32(int32_t width, int32_t height, const uint8_t* src, uint8_t* dst) {
  int32_t across = pages_across(width);
  int32_t src_row = across * 64;         // bytes: two pixels a byte
  int32_t dst_row = across * 64 * 4;
  int32_t page_rows = (height + 127) / 128;
  auto pixel = [&](int32_t x, int32_t y) -> uint8_t {
    if (y >= height) return 0;
    uint8_t v = src[y * src_row + x / 2];
    return (x & 1) ? v >> 4 : v & 15;
  };
  for (int32_t i = 0; i < page_rows; i++)
    for (int32_t j = 0; j < across; j++)
      for (int32_t k = 0; k < 8; k++)
        for (int32_t l = 0; l < 4; l++) {
          int32_t o = block_order_4bit[k * 4 + l];
          int32_t tx = 64 * j + 8 * block_column[o], ty = 32 * i + 8 * block_row[o];
          int32_t sx = 128 * j + 32 * l, sy = 128 * i + 16 * k;
          for (int32_t g = 0; g < 4; g++)
            for (int32_t half = 0; half < 2; half++) {
              uint8_t* out = dst + (ty + 2 * g + half) * dst_row + tx * 4;
              int32_t y0 = sy + 4 * g + half, y2 = y0 + 2;
              for (int32_t n = 0; n < 32; n++) {
                int32_t a = n >> 2, b = n & 3, r = (a + 4) & 7;
                int32_t low = (g & 1) ? r : a, high = (g & 1) ? a : r;
                // Here b picks a group of eight pixels, and each byte pairs two rows: y0 in the
                // low nibble, y2 in the high. With g and half 0, n = 6 joins pixels (sx + 17, sy)
                // and (sx + 21, sy + 2).
                out[n] = static_cast<uint8_t>(pixel(sx + 8 * b + low, y0) | pixel(sx + 8 * b + high, y2) << 4);
              }
            }
        }
  return 0;
}

// Mode 0 takes 4-bit pixels and mode 1 8-bit; any other mode returns -1 with dst untouched.
int32_t flPS2Conv4_8_32(int32_t width, int32_t height, const uint8_t* src, uint8_t* dst, int32_t mode) {
  if (mode == 0) return Conv4to32(width, height, src, dst);
  if (mode == 1) return Conv8to32(width, height, src, dst);
  return -1;
}

}  // extern "C"
