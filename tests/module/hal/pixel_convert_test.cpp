// The console colour scale, the palette copy and the indexed-pixel rearrangements.
#include <string.h>

#include "port/hal/texture_records.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace texture_test;

TEST(pixel_convert, console_scale_over_every_value) {
  for (uint32_t v = 0; v < 256; v++) {
    CASE("value", v);
    // Halving alone would miss both ends: 255 must give 128, not 127, and 1 must give 1, not 0.
    uint32_t want = v == 0 ? 0 : v == 255 ? 128 : v <= 3 ? 1 : v >> 1;
    EXPECT_EQ(port_console_scale(static_cast<uint8_t>(v)), want);
  }
  uint8_t px[8 * 4];
  const uint8_t alphas[8] = {0, 1, 2, 3, 4, 127, 254, 255};
  const uint8_t scaled[8] = {0, 1, 1, 1, 2, 63, 127, 128};
  for (int i = 0; i < 8; i++) {
    px[4 * i] = 200;
    px[4 * i + 3] = alphas[i];
  }
  // Width 4 and height 2 cover the 8 pixels. Just the fourth byte of each may change; a colour
  // byte of 200 would become 100 if it were scaled too.
  flPS2ConvertAlpha(px, 4, 2);
  for (int i = 0; i < 8; i++) {
    CASE("alpha", alphas[i]);
    EXPECT_EQ(px[4 * i + 3], scaled[i]);
    EXPECT_EQ(px[4 * i], 200);
  }
  // A zero width or negative height must do nothing; another pass over the pixels would take the
  // last alpha from 128 to 64.
  flPS2ConvertAlpha(px, 0, 5);
  flPS2ConvertAlpha(px, 5, -1);
  EXPECT_EQ(px[7 * 4 + 3], 128);
}

TEST(pixel_convert, colour_and_palette_copies) {
  // With 0 as second argument all four bytes are scaled: 0xFF to 0x80, 0x80 to 0x40, 0x40 to 0x20,
  // and 1 stays 1. With 1 just the top byte, alpha, is.
  EXPECT_EQ(flPS2ConvColor(0xFF804001u, 0), 0x80402001u);
  EXPECT_EQ(flPS2ConvColor(0xFF804001u, 1), 0x80804001u);
  uint8_t src[32], dst[40];
  for (int i = 0; i < 32; i++) src[i] = static_cast<uint8_t>(0xF0 + i);
  memset(dst, 0xEE, sizeof dst);
  // 16 colours of 2 bytes are copied unchanged, and dst[32] is the guard byte right after them.
  PL_CONTEXT ctx = palette_context(16, 2, src);
  PaletteConvertRECtoNATIVE(src, dst, &ctx);
  EXPECT_EQ(memcmp(dst, src, 32), 0);
  EXPECT_EQ(dst[32], 0xEE);
  uint8_t colours[16 * 4];
  memset(colours, 0xFF, sizeof colours);
  PL_CONTEXT ctx32 = palette_context(16, 4, colours);
  uint8_t out[16 * 4];
  // 32-bit palettes keep their colour bytes but have alpha scaled, 255 to 0x80. Byte 63 is the
  // alpha of the last colour.
  PaletteConvertRECtoNATIVE(colours, out, &ctx32);
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(out[3], 0x80);
  EXPECT_EQ(out[63], 0x80);
}

namespace {

// Both sources hold 8192 bytes, 128 x 64 whole bytes or 128 x 128 nibbles, which is exactly the 64
// x 32 page of 32-bit texels. The seen table is sized for the larger count, 16384 nibbles.
uint8_t src8[128 * 64];
uint8_t src4[128 * 128 / 2];
uint8_t dst[64 * 32 * 4];
uint16_t seen[128 * 128];

}  // namespace

// Every source pixel lands exactly once in the one 32-bit page, at the place the layout rules give.
TEST(pixel_convert, eight_bit_page_is_a_permutation_with_the_console_layout) {
  // Two passes recover each output byte's source position: low bits, then high bits.
  static uint16_t position[64 * 32 * 4];
  // A position below 8192 needs 13 bits but a pixel carries 8, so the same rearrangement runs
  // twice. Position 5000 = 0x1388 comes out as 0x88 in the first pass and 0x13 in the second.
  for (int pass = 0; pass < 2; pass++) {
    for (int i = 0; i < 128 * 64; i++) src8[i] = static_cast<uint8_t>(pass ? i >> 8 : i);
    memset(dst, 0, sizeof dst);
    EXPECT_EQ(flPS2Conv4_8_32(128, 64, src8, dst, 1), 0);
    for (int i = 0; i < 64 * 32 * 4; i++)
      position[i] = static_cast<uint16_t>(pass ? position[i] | dst[i] << 8 : dst[i]);
  }
  memset(seen, 0, sizeof seen);
  bool permutation = true;
  // There are as many output bytes as source pixels, so no position seen twice means none is
  // missing either.
  for (int i = 0; i < 64 * 32 * 4; i++) permutation = permutation && seen[position[i]]++ == 0;
  EXPECT_TRUE(permutation);
  // Turns source coordinates into the running index stored in position.
  auto at = [](int x, int y) { return static_cast<uint16_t>(y * 128 + x); };
  const int row = 64 * 4;  // bytes of a texel row
  EXPECT_EQ(position[0], at(0, 0));
  EXPECT_EQ(position[1], at(4, 2));       // b = 1: row 2, x = a + 4
  EXPECT_EQ(position[2], at(8, 0));
  EXPECT_EQ(position[4], at(1, 0));
  EXPECT_EQ(position[row], at(0, 1));     // the second texel row takes rows 1 and 3
  EXPECT_EQ(position[2 * row], at(4, 4)); // odd strip: x = a + 4 first
  EXPECT_EQ(position[32], at(16, 0));     // block column 1 of the 8-bit page is 32-bit block 1
}

TEST(pixel_convert, four_bit_page_is_a_permutation_with_the_console_layout) {
  static uint16_t position[64 * 32 * 4 * 2];  // per nibble
  memset(position, 0, sizeof position);
  // An index below 16384 takes 14 bits and a nibble carries 4, hence four passes, each adding its
  // 4 bits by OR. That is why position has to start at zero.
  for (int pass = 0; pass < 4; pass++) {
    for (int i = 0; i < 128 * 128; i++) {
      uint8_t v = static_cast<uint8_t>((i >> (4 * pass)) & 15);
      // Even pixels go in the low nibble and odd ones in the high nibble, leaving the other half
      // of the byte alone.
      src4[i / 2] = static_cast<uint8_t>(i & 1 ? (src4[i / 2] & 15) | v << 4 : (src4[i / 2] & 0xF0) | v);
    }
    memset(dst, 0, sizeof dst);
    EXPECT_EQ(flPS2Conv4_8_32(128, 128, src4, dst, 0), 0);
    for (int i = 0; i < 64 * 32 * 4; i++) {
      position[2 * i] = static_cast<uint16_t>(position[2 * i] | (dst[i] & 15) << (4 * pass));
      position[2 * i + 1] = static_cast<uint16_t>(position[2 * i + 1] | (dst[i] >> 4) << (4 * pass));
    }
  }
  memset(seen, 0, sizeof seen);
  bool permutation = true;
  for (int i = 0; i < 128 * 128; i++) permutation = permutation && seen[position[i]]++ == 0;
  EXPECT_TRUE(permutation);
  auto at = [](int x, int y) { return static_cast<uint16_t>(y * 128 + x); };
  EXPECT_EQ(position[0], at(0, 0));   // low nibble of byte 0: row 0, x = a
  EXPECT_EQ(position[1], at(4, 2));   // high nibble: row 2, x = a + 4
  EXPECT_EQ(position[2], at(8, 0));   // byte 1 (b = 1): x = 8 + a
}

TEST(pixel_convert, unknown_mode_writes_nothing) {
  memset(dst, 0x5A, sizeof dst);
  // Modes 0 and 1 are the 4-bit and 8-bit rearrangements tested above; 2 is neither.
  EXPECT_EQ(flPS2Conv4_8_32(128, 64, src8, dst, 2), -1);
  bool untouched = true;
  for (uint8_t b : dst) untouched = untouched && b == 0x5A;
  EXPECT_TRUE(untouched);
}

// Indexed textures and their palettes resolve to the colours a direct reading of the file gives.
TEST(pixel_convert, indexed_textures_resolve_through_their_palettes) {
  reset_slots();
  for (uint8_t type = 4; type <= 5; type++) {
    CASE("image_type", type);
    static uint8_t file[8192];
    tim2_picture s;
    s.image_type = type;
    // 4-bit pictures take 16 colours and 8-bit ones 256, so the indices cannot run past the
    // palette.
    s.clut_colours = type == 4 ? 16 : 256;
    write_tim2(file, s, 77);
    // The result packs the texture handle in the low half and the palette handle in the high half.
    uint32_t pair = flCreateTextureFromTIM2_2(file, 4);
    ASSERT_TRUE((pair >> 16) != 0);
    PL_CONTEXT tex, pal;
    ASSERT_EQ(flLockTexture(0, pair & 0xFFFF, &tex, 0), 1);
    ASSERT_EQ(flLockPalette(0, pair >> 16, &pal, 0), 1);
    // Skips the 16 bytes at the start of the file; the colours then follow straight after the
    // image bytes.
    const uint8_t* indices = file + 16 + tim2_pixel_offset(s);
    const uint8_t* colours = indices + tim2_image_bytes(s);
    bool same = true;
    for (int i = 0; i < 32 * 32; i++) {
      uint32_t want_index = type == 5 ? indices[i] : (i & 1 ? indices[i / 2] >> 4 : indices[i / 2] & 15);
      const uint8_t* want = colours + 4 * want_index;
      uint8_t want_rgba[4] = {want[0], want[1], want[2], static_cast<uint8_t>(want[3] == 255 ? 128 : want[3] / 2)};
      const uint8_t* t = port_at<uint8_t>(tex.pixels);
      // Index and palette are both read back from the slots and compared as a final colour, so a
      // mismatch between the two shows even if each looks plausible alone.
      uint32_t index = type == 5 ? t[i] : (i & 1 ? t[i / 2] >> 4 : t[i / 2] & 15);
      const uint8_t* got = port_at<uint8_t>(pal.pixels) + 4 * index;
      same = same && memcmp(got, want_rgba, 4) == 0;
    }
    EXPECT_TRUE(same);
    flReleasePaletteHandle(pair >> 16);
    flReleaseTextureHandle(pair & 0xFFFF);
  }
  reset_slots();
}
