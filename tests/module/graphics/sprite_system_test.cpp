// Sprite-system characters: refusals and release, part placement and mirroring, vertex colours,
// the cell cache's life, too-large cells and the melt transfers.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/sprite_system.h"
#include "game/graphics/ss_unpack.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/ss_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace ss_test;

namespace {

sheet_builder sheet;
float identity[16];

uint32_t identity_at() {
  flmatInit(identity);
  return port_addr(identity);
}

// Cells: 0 = 16 x 16, 1 = 32 x 8 mirrored with mirror width 4, 2 = 512 x 512 (too large).
// Characters: 0 = two parts of cell 0 at dx 10, 10; 1 = count 0 with one part; 2 = cell 1 mirrored;
// 3 = the too-large cell, then cell 0.
uint32_t small_sheet() {
  sheet = sheet_builder{};
  sheet.cell(16, 16, 0x10);
  sheet.cell(32, 8, 0x40, 4);
  uint32_t big = sheet.cell(16, 16, 0);
  sheet.cell_bytes[sheet.cell_at[big] + 2] = 64;
  sheet.cell_bytes[sheet.cell_at[big] + 3] = 64;
  sheet_builder::part two[2] = {{10, 0, 0, 0}, {10, 0, 0, 0}};
  sheet.character(2, two, 2);
  sheet_builder::part one[1] = {{0, 0, 0, 0}};
  sheet.character(0, one, 1);
  sheet_builder::part mirrored[1] = {{0, 0, 0x8000, 1}};
  sheet.character(1, mirrored, 1);
  sheet_builder::part large[2] = {{0, 0, 0, 2}, {0, 0, 0, 0}};
  sheet.character(2, large, 2);
  sheet.build();
  return make_handle(sheet.data);
}

void frames(int32_t n) {
  // The fight frame drawing ages the caches once for each melt record.
  for (int32_t i = 0; i < 2 * n; i++) flMeltTransUpdate();
}

}  // namespace

TEST(sprite_system, bad_and_free_handles_draw_nothing_and_release_frees_every_slot) {
  scope s;
  texture_test::reset_slots();
  uint32_t m = identity_at();
  EXPECT_EQ(flTransSS(0, 0, m, 0, 0), 0);
  EXPECT_EQ(flTransSS(17, 0, m, 0, 0), 0);
  EXPECT_EQ(flTransSS(1, 0, m, 0, 0), 0);  // free record
  EXPECT_EQ(flReleaseSSHandle(0), 0);
  EXPECT_EQ(flReleaseSSHandle(17), 0);
  EXPECT_EQ(flReleaseSSHandle(3), 1);
  int32_t slots = flCTNum;
  uint32_t h = small_sheet();
  ASSERT_EQ(h, 1u);
  EXPECT_EQ(flCTNum, slots + 64);
  int32_t live = flps2_memory_handles.live;
  EXPECT_EQ(flReleaseSSHandle(h), 1);
  EXPECT_EQ(flCTNum, slots);
  EXPECT_EQ(flps2_memory_handles.live, live - 4 - 64);
  const SEQ_SP_HANDLE& r = SeqSpHandle[0];
  EXPECT_EQ(r.data | r.work | r.textures | r.palettes, 0u);
  EXPECT_EQ(triangle_count, 0u);
}

TEST(sprite_system, parts_accumulate_their_offsets_and_colours_halve) {
  scope s;
  texture_test::reset_slots();
  uint32_t h = small_sheet();
  uint32_t m = identity_at();
  EXPECT_EQ(flTransSS(h, 0, m, 0xFFFFFFFFu, 0), 1);
  ASSERT_EQ(triangle_count, 4u);
  EXPECT_EQ(triangles[0].v[0].x, -10.0f);
  EXPECT_EQ(triangles[0].v[1].x, 6.0f);
  EXPECT_EQ(triangles[2].v[0].x, -20.0f);
  EXPECT_EQ(triangles[1].v[0].x, triangles[0].v[1].x);  // the second triangle is corners 1, 2, 3
  for (int k = 0; k < 4; k++) {
    CASE("byte", k);
    EXPECT_EQ(triangles[0].v[0].rgba[k], 128);
  }
  // Both parts drew the one resident cell: a 16 x 16 block of class 0, slot 1, clamped to it.
  EXPECT_EQ(triangles[0].sampler.region, 1);
  EXPECT_EQ(triangles[0].sampler.region_min_u, 16);
  EXPECT_EQ(triangles[0].sampler.region_max_u, 31);
  EXPECT_EQ(triangles[0].sampler.region_max_v, 15);
  EXPECT_EQ(triangles[0].v[0].u, 0.125f);
  EXPECT_EQ(triangles[0].v[1].u, 0.25f);
  EXPECT_EQ(triangles[0].v[0].q, 1.0f);
  // Depth: (1 - 0) x 0.5 x the depth maximum, through an unsigned integer.
  EXPECT_EQ(triangles[0].v[0].z, 8388500.0f);

  triangle_count = 0;
  EXPECT_EQ(flTransSS(h, 0, m, 0x00000000u, 0), 1);
  for (int k = 0; k < 4; k++) EXPECT_EQ(triangles[0].v[0].rgba[k], 0);
  triangle_count = 0;
  EXPECT_EQ(flTransSS(h, 0, m, 0x02FF0080u, 0), 1);
  EXPECT_EQ(triangles[0].v[0].rgba[0], 128);
  EXPECT_EQ(triangles[0].v[0].rgba[1], 0);
  EXPECT_EQ(triangles[0].v[0].rgba[2], 64);
  EXPECT_EQ(triangles[0].v[0].rgba[3], 1);

  triangle_count = 0;
  EXPECT_EQ(flTransSS(h, 1, m, 0, 0), 1);  // a count of 0 still draws the first part
  EXPECT_EQ(triangle_count, 2u);
}

TEST(sprite_system, a_mirrored_strip_is_laid_from_the_far_end) {
  scope s;
  texture_test::reset_slots();
  uint32_t h = small_sheet();
  EXPECT_EQ(flTransSS(h, 2, identity_at(), 0xFFFFFFFFu, 0), 1);
  ASSERT_EQ(triangle_count, 8u);
  const float xs[4] = {24, 16, 8, 0};
  for (int k = 0; k < 4; k++) {
    CASE("block", k);
    EXPECT_EQ(triangles[2 * k].v[0].x, xs[k]);
    // u runs from the block's right texel edge at corner 0 to its left one at corner 1.
    EXPECT_TRUE(triangles[2 * k].v[0].u > triangles[2 * k].v[1].u);
    EXPECT_EQ(triangles[2 * k].v[0].u, ps2_float_add(triangles[2 * k].v[1].u, 8.0f / 128.0f));
  }
  // Block 0 of the strip lies at texel 16 of the slot; the mirrored side is pulled in by the bias.
  float bias = ps2_float_div(ps2_float_div(0.0625f, 8.0f), 128.0f);
  EXPECT_EQ(triangles[0].v[1].u, ps2_float_sub(0.125f, bias));
  EXPECT_EQ(triangles[0].v[0].v, 0.0f);
}

TEST(sprite_system, a_cell_lives_eleven_frames_after_its_last_draw) {
  scope s;
  texture_test::reset_slots();
  uint32_t h = small_sheet();
  uint32_t m = identity_at();
  // Slot 1 of class 0 starts at byte 8 of page 0's first row; the cell's first byte is 0x10.
  uint8_t* first = page_pixels(h, 0) + 8;
  flTransSS(h, 0, m, 0, 0);
  EXPECT_EQ(*first, 0x10);
  *first = 0xEE;
  frames(11);
  flTransSS(h, 0, m, 0, 0);
  EXPECT_EQ(*first, 0xEE);  // still resident: not unpacked again
  EXPECT_EQ(cache_of(h)[1], 1u | 24u << 16);
  frames(12);
  EXPECT_EQ(cache_of(h)[1], 0u);
  flTransSS(h, 0, m, 0, 0);
  EXPECT_EQ(*first, 0x10);
}

TEST(sprite_system, a_too_large_cell_ends_the_character) {
  scope s;
  texture_test::reset_slots();
  uint32_t h = small_sheet();
  EXPECT_EQ(flTransSS(h, 3, identity_at(), 0, 0), 1);
  EXPECT_EQ(triangle_count, 0u);
  EXPECT_EQ(port_ss_too_large_cell, 2);
  // The class-2 entry keeps its key.
  EXPECT_EQ(cache_of(h)[448 + 1] & 0xFFFF, 3u);
}

TEST(sprite_system, melt_transfers_draw_with_matrix_slot_0_and_end_both_handles) {
  scope s;
  texture_test::reset_slots();
  PL_MT saved[2];
  memcpy(saved, pl_mt, sizeof saved);
  uint32_t h = small_sheet();
  pl_mt[0].sheet = h;
  pl_mt[1].sheet = small_sheet();
  flMeltTransInitialize(port_addr(&pl_mt[0]));  // a record with a handle keeps it
  EXPECT_EQ(pl_mt[0].sheet, h);
  FL_MATRIX slot0 = flMATRIX[0];
  flmatMakeTrans(flMATRIX[0].e, 100.0f, 50.0f, 0.0f);
  flMeltTrans(port_addr(&pl_mt[0]), 1, 0, -1);
  ASSERT_EQ(triangle_count, 2u);
  EXPECT_EQ(triangles[0].v[0].x, 100.0f);
  EXPECT_EQ(triangles[0].v[0].y, 50.0f);
  flMATRIX[0] = slot0;
  flMeltTransTerminate();
  EXPECT_EQ(pl_mt[0].sheet, 0u);
  EXPECT_EQ(pl_mt[1].sheet, 0u);
  EXPECT_EQ(SeqSpHandle[0].data | SeqSpHandle[1].data, 0u);
  memcpy(pl_mt, saved, sizeof saved);
}

TEST(sprite_system, the_decompressor_stays_inside_its_input_and_output) {
  struct row {
    const char* what;
    uint8_t in[12];
    uint32_t in_size, out_size;
    int32_t result;
    uint8_t out[8];
  };
  static const row rows[] = {
      {"literals", {0x00, 1, 2, 3, 4}, 5, 4, ss_unpack_ok, {1, 2, 3, 4}},
      {"overlapping reference", {0x40, 7, 0x03}, 3, 6, ss_unpack_ok, {7, 7, 7, 7, 7, 7}},
      {"reference cut at the size", {0x40, 9, 0x0F}, 3, 3, ss_unpack_ok, {9, 9, 9}},
      {"distance 2, length 3", {0x20, 1, 2, 0x11}, 4, 5, ss_unpack_ok, {1, 2, 1, 2, 1}},
      {"reference before the output", {0x80, 0x00}, 2, 4, ss_unpack_damaged, {}},
      {"reference past what was written", {0x40, 5, 0x10}, 3, 4, ss_unpack_damaged, {}},
      {"input ends early", {0x00, 1, 2}, 3, 4, ss_unpack_damaged, {}},
      {"flag byte without items", {0x00}, 1, 1, ss_unpack_damaged, {}},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    uint8_t out[16];
    memset(out, 0xCC, sizeof out);
    EXPECT_EQ(ss_unpack(r.in, r.in + r.in_size, out, r.out_size), r.result);
    if (r.result == ss_unpack_ok) EXPECT_EQ(memcmp(out, r.out, r.out_size), 0);
    for (uint32_t i = r.out_size; i < sizeof out; i++) EXPECT_EQ(out[i], 0xCC);
  }
}
