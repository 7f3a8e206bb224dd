// Pixel addresses and whole-picture conversion between image contexts.
#include <string.h>

#include "game/graphics/ahi_hierarchy.h"
#include "game/graphics/tim2_picture.h"
#include "port/hal/pixel_access.h"
#include "tests/module/framework/module_test.h"

namespace {

// Checks where a pixel lies in memory for each format, how a picture is converted between two
// contexts, and what the hierarchy calls give for handles without a set. The tests describe small
// arrays on hand through context(), which zeroes every field it is not given, so channel layouts
// must be copied in afterwards. Destinations are filled beforehand, so bytes that were not written
// stand out.
PL_CONTEXT context(int32_t flags, int32_t width, int32_t height, int32_t pitch, void* pixels, int32_t format) {
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.flags = flags;
  c.width = width;
  c.height = height;
  c.pitch = pitch;
  c.pixels = port_addr(pixels);
  c.format = format;
  return c;
}

}  // namespace

TEST(pixels, address_by_format_and_packing) {
  static uint8_t pixels[4096];
  uint32_t base = port_addr(pixels);
  struct row { int32_t flags, format, x, y; uint32_t offset; bool inside; };
  // An offset is y * pitch plus the bytes before x. At (5, 2) the row gives 64, and x adds 2 at
  // four bits a pixel, 5 at eight and 10 at sixteen. Flag 0x40 makes format 0 use a whole byte per
  // pixel. Outside the picture the address is 0.
  const row rows[] = {
      {0, 0, 5, 2, 66, true},  {0x40, 0, 5, 2, 69, true}, {0x10, 0, 5, 2, 66, true}, {0, 1, 5, 2, 69, true},
      {0, 2, 5, 2, 74, true},  {0, 3, 5, 2, 79, true},    {0, 4, 5, 2, 84, true},    {0, 0, -1, 0, 0, false},
      {0, 0, 16, 0, 0, false}, {0, 0, 0, 8, 0, false},    {0, 0, 0, -1, 0, false},   {0, 0, 15, 7, 231, true},
  };
  for (const row& r : rows) {
    CASE("x", r.x * 100 + r.y * 10 + r.format);
    PL_CONTEXT c = context(r.flags, 16, 8, 32, pixels, r.format);
    EXPECT_EQ(plCalcAddress(r.x, r.y, &c), r.inside ? base + r.offset : 0u);
  }
}

TEST(pixels, conversion_takes_every_pixel_through_both_formats) {
  // A 16-bit pixel 0x801F (red 31, alpha 1) into 32 bits: alpha 0x80, red 0xF8.
  const PL_CHANNEL c16[4] = {{5, 0, 31}, {5, 5, 31}, {5, 10, 31}, {1, 15, 1}};
  // Each channel is its width, shift and mask, in the order red, green, blue, alpha. Widening
  // shifts left and leaves the low bits zero: green 31 in 0x03E0 becomes 0xF8, not 0xFF.
  const PL_CHANNEL c32[4] = {{8, 16, 255}, {8, 8, 255}, {8, 0, 255}, {8, 24, 255}};
  uint16_t src16[2] = {0x801F, 0x03E0};
  uint32_t dst32[2] = {1, 1};
  PL_CONTEXT s = context(0, 2, 1, 4, src16, 2);
  PL_CONTEXT d = context(0, 2, 1, 8, dst32, 4);
  memcpy(s.channel, c16, sizeof c16);
  memcpy(d.channel, c32, sizeof c32);
  EXPECT_EQ(plConvertContext(&d, &s), 1);
  EXPECT_EQ(dst32[0], 0x80F80000u);
  EXPECT_EQ(dst32[1], 0x0000F800u);

  // Indices pass unchanged; the destination's size rules, and what lies outside the source reads 0.
  uint8_t indices[2][3] = {{1, 2, 3}, {4, 5, 6}};
  uint8_t packed[3][2];
  memset(packed, 0xEE, sizeof packed);
  PL_CONTEXT si = context(4, 3, 2, 3, indices, 1);
  PL_CONTEXT di = context(4, 4, 3, 2, packed, 0);
  EXPECT_EQ(plConvertContext(&di, &si), 1);
  // The first pixel goes in the low four bits, so 1 and 2 pack to 0x21. The fourth column and
  // third row lie outside the source.
  const uint8_t want[3][2] = {{0x21, 0x03}, {0x54, 0x06}, {0x00, 0x00}};
  EXPECT_EQ(memcmp(packed, want, sizeof want), 0);

  uint8_t one[2] = {0, 0};
  PL_CONTEXT dp = context(4, 2, 1, 2, one, 1);
  // The value is cut to the pixel's eight bits. The result is 0 for the pixel outside too, so it
  // does not tell whether anything was written.
  EXPECT_EQ(plDrawPixel_3(&dp, 1, 0, 0x1FF), 0);
  EXPECT_EQ(one[1], 0xFF);
  EXPECT_EQ(plDrawPixel_3(&dp, 2, 0, 7), 0);
  EXPECT_EQ(one[0], 0);
}

TEST(hierarchy, handles_without_a_set_name_nothing) {
  EXPECT_EQ(flGetHierarchyNum(0), 0);
  EXPECT_EQ(flGetHierarchyNum(0x3000), 0);
  HIERARCHY_NODE node;
  memset(&node, 0x33, sizeof node);
  // The call returns 1 yet leaves the node as it was, so the result alone does not show that a
  // node was filled in.
  EXPECT_EQ(flGetHierarchy(&node, 0), 1);
  EXPECT_EQ(node.id, 0x3333);
}
