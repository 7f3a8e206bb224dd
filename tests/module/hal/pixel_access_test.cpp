// Single pixels through image contexts: colour channels by descriptor, indices by width, 4-bit
// nibbles, and nothing read or written outside the picture or outside module memory.
#include <string.h>

#include "port/hal/pixel_access.h"
#include "tests/module/framework/module_test.h"

namespace {

// Red, green, blue and alpha in that order, each as bit width, shift and highest value. Red sits
// in the lowest bits, and the 24-bit layout gives alpha a width of 0.
const PL_CHANNEL console16[4] = {{5, 0, 31}, {5, 5, 31}, {5, 10, 31}, {1, 15, 1}};
const PL_CHANNEL console24[4] = {{8, 0, 255}, {8, 8, 255}, {8, 16, 255}, {0, 0, 0}};
const PL_CHANNEL console32[4] = {{8, 0, 255}, {8, 8, 255}, {8, 16, 255}, {8, 24, 255}};

// Flags 0 means direct colour and 4 means indices; format is bytes per pixel, with 0 for 4-bit.
// The record is cleared first so that fields not set here, such as the channels of an indexed
// picture, are zero.
PL_CONTEXT context(int32_t flags, int32_t format, int32_t width, int32_t height, int32_t pitch, uint32_t pixels,
                   const PL_CHANNEL* channels = nullptr) {
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.flags = flags;
  c.format = format;
  c.width = width;
  c.height = height;
  c.pitch = pitch;
  c.pixels = pixels;
  if (channels) memcpy(c.channel, channels, sizeof c.channel);
  return c;
}

// The packed colour has blue lowest, the reverse of the stored order, so colour(248, 0, 0, 128) is
// 0x80F80000.
uint32_t colour(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

}  // namespace

TEST(pixel_access, direct_colour_through_the_descriptors) {
  alignas(4) static uint8_t px[4 * 4 * 4];
  struct row { int32_t format; const PL_CHANNEL* channels; uint32_t stored, read, write, written; };
  // Reading shifts a narrow channel up and writing drops its low bits. In 0x801F red 31 reads as
  // 31 << 3 = 248 and the alpha bit as 128. Writing (7, 8, 255, 127) gives red 0, green 1 << 5 =
  // 0x20, blue 31 << 10 = 0x7C00 and alpha 0, so 0x7C20. With no alpha bits, 24-bit reads alpha 0
  // and ignores the 0xFF written.
  const row rows[] = {
      {2, console16, 0x801F, colour(248, 0, 0, 128), colour(255, 0, 0, 128), 0x801F},
      {2, console16, 0x7C00, colour(0, 0, 248, 0), colour(7, 8, 255, 127), 0x7C20},
      {3, console24, 0xA1B2C3, colour(0xC3, 0xB2, 0xA1, 0), colour(1, 2, 3, 0xFF), 0x030201},
      {4, console32, 0x80112233, colour(0x33, 0x22, 0x11, 0x80), colour(9, 8, 7, 6), 0x06070809},
  };
  for (const row& r : rows) {
    CASE("format", r.format);
    memset(px, 0xEE, sizeof px);
    PL_CONTEXT c = context(0, r.format, 4, 4, 4 * r.format, port_addr(px), r.channels);
    // Row 2 times the pitch plus one pixel; for 32-bit that is 2 x 16 + 4 = 36.
    uint8_t* at = px + 2 * c.pitch + 1 * r.format;  // (1, 2)
    memcpy(at, &r.stored, static_cast<uint32_t>(r.format));
    EXPECT_EQ(plGetColor(1, 2, &c), r.read);
    pl_pixel_write w{1, 2, r.write};
    EXPECT_EQ(plDrawPixel(&c, &w), 1);
    uint32_t got = 0;
    memcpy(&got, at, static_cast<uint32_t>(r.format));
    EXPECT_EQ(got, r.written);
    // The neighbours are untouched.
    EXPECT_EQ(at[-1], 0xEE);
    EXPECT_EQ(at[r.format], 0xEE);
  }
}

TEST(pixel_access, indices_by_width_and_4_bit_nibbles) {
  alignas(4) static uint8_t px[64];
  // 8, 16 and 32-bit indices are the stored value; indexed 24-bit is not a format.
  memset(px, 0, sizeof px);
  const uint32_t value = 0x87654321;
  const int32_t formats[] = {1, 2, 4, 3};
  for (int32_t f : formats) {
    CASE("format", f);
    PL_CONTEXT c = context(4, f, 4, 2, 16, port_addr(px));
    pl_pixel_write w{3, 1, value};
    EXPECT_EQ(plDrawPixel(&c, &w), f == 3 ? 0 : 1);
    // The value is cut to the index width: 0x21 for 8 bits, 0x4321 for 16. The mask of 0 for
    // format 3 expects a refused read to give 0.
    uint32_t mask = f == 1 ? 0xFF : f == 2 ? 0xFFFF : f == 4 ? 0xFFFFFFFF : 0;
    EXPECT_EQ(plGetColor(3, 1, &c), value & mask);
  }

  // 4-bit: x = 0 is the low nibble of byte 0 and x = 1 the high one, with or without flag 0x10;
  // flag 0x40 keeps one value per byte.
  const int32_t packings[] = {4, 4 | 0x10, 4 | 2};
  for (int32_t flags : packings) {
    CASE("flags", flags);
    memset(px, 0, sizeof px);
    px[0] = 0xA5;
    PL_CONTEXT c = context(flags, 0, 8, 2, 4, port_addr(px));
    EXPECT_EQ(plGetColor(0, 0, &c), 0x5u);
    EXPECT_EQ(plGetColor(1, 0, &c), 0xAu);
    // A written value is cut to 4 bits and the other nibble is kept, so 0x13 at x = 0 turns 0xA5
    // into 0xA3. Pixel (5, 1) is byte 4 + 5 / 2 = 6, high nibble.
    pl_pixel_write w0{0, 0, 0x13}, w1{1, 0, 0x0C}, w5{5, 1, 0x7};
    EXPECT_EQ(plDrawPixel(&c, &w0), 1);
    EXPECT_EQ(px[0], 0xA3);
    EXPECT_EQ(plDrawPixel(&c, &w1), 1);
    EXPECT_EQ(px[0], 0xC3);
    EXPECT_EQ(plDrawPixel(&c, &w5), 1);
    EXPECT_EQ(px[4 + 2], 0x70);
    EXPECT_EQ(plGetColor(5, 1, &c), 7u);
    EXPECT_EQ(plGetColor(4, 1, &c), 0u);
  }
  memset(px, 0, sizeof px);
  // With one value per byte the pitch is 8 for 8 pixels, and the full 0x9B survives instead of
  // being cut to a nibble.
  PL_CONTEXT c = context(4 | 0x40, 0, 8, 2, 8, port_addr(px));
  pl_pixel_write w{5, 1, 0x9B};
  EXPECT_EQ(plDrawPixel(&c, &w), 1);
  EXPECT_EQ(px[8 + 5], 0x9B);
  EXPECT_EQ(plGetColor(5, 1, &c), 0x9Bu);
}

TEST(pixel_access, nothing_outside_the_picture_or_module_memory) {
  alignas(4) static uint8_t px[4 * 4 * 4];
  memset(px, 0x11, sizeof px);
  uint32_t end = static_cast<uint32_t>(port_memory_end());
  struct row { int32_t format; int32_t x, y, pitch; uint32_t pixels; };
  // After the four edge cases come a 4-bit x at the width, a null picture, and a pixel at end - 15
  // + 12 = end - 3 whose last byte is past memory. In the last two, 3 x 0x40000000 exceeds the
  // signed 32-bit range, so the offset must not be computed in that width.
  const row rows[] = {
      {4, 4, 0, 16, port_addr(px)},  {4, 0, 4, 16, port_addr(px)},    {4, -1, 0, 16, port_addr(px)},
      {4, 0, -1, 16, port_addr(px)}, {0, 4, 0, 2, port_addr(px)},      {4, 0, 0, 16, 0},
      {4, 3, 0, 16, end - 15},       {2, 0, 3, 0x40000000, port_addr(px)}, {4, 0, 3, -0x40000000, port_addr(px)},
  };
  for (const row& r : rows) {
    CASE("row", r.x * 1000 + r.y * 100 + r.format);
    PL_CONTEXT c = context(r.format == 0 ? 4 : 0, r.format, 4, 4, r.pitch, r.pixels, console32);
    EXPECT_EQ(plGetColor(r.x, r.y, &c), 0u);
    // All ones differs from the 0x11 fill, so a stray write inside the buffer shows in the
    // comparison below.
    pl_pixel_write w{static_cast<int16_t>(r.x), static_cast<int16_t>(r.y), 0xFFFFFFFF};
    EXPECT_EQ(plDrawPixel(&c, &w), 0);
  }
  uint8_t want[sizeof px];
  memset(want, 0x11, sizeof want);
  EXPECT_EQ(memcmp(px, want, sizeof px), 0);
  // The last whole pixel of memory is still reachable (its bytes are put back afterwards).
  uint8_t saved[4];
  memcpy(saved, port_at<uint8_t>(end - 4), 4);
  // The pixel at x = 3 starts at end - 16 + 12 = end - 4 and ends exactly at the edge, one byte
  // lower than the refused row above.
  PL_CONTEXT c = context(0, 4, 4, 1, 16, end - 16, console32);
  pl_pixel_write w{3, 0, 0x01020304};
  EXPECT_EQ(plDrawPixel(&c, &w), 1);
  EXPECT_EQ(plGetColor(3, 0, &c), 0x01020304u);
  memcpy(port_at<uint8_t>(end - 4), saved, 4);
}
