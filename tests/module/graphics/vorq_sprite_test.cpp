// Screen sprites and fills (what reaches the GPU back end), translucency modes, palette
// conversion and the per-frame palette hand-over.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/vorq_sprite.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/texture_cache.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace hal_test;

namespace {

// Checks the sprite layer from its calls down to the vertices the recording back end receives,
// along with the render state and palette memory it changes. Sprites and fills are submitted
// inside a frame_scope, and batches are read only after port_hal_submit_end. The tests share
// global state such as flSystemRenderOperation, the texture lists and ColorRam, so they set it
// before use.
uint8_t texels[32 * 32 * 4];

SPRITE_REC sprite(uint32_t colour) {
  SPRITE_REC s;
  memset(&s, 0, sizeof s);
  // A corner is x, y, z, u, v and colour. The second corner's colour stays 0, so a fill whose
  // second vertex is red shows that the first corner's colour serves both.
  s.corner[0] = {100.0f, 40.0f, 10.0f, 0.25f, 0.0f, colour};
  s.corner[1] = {150.0f, 60.0f, 10.0f, 0.75f, 1.0f, 0};
  return s;
}

}  // namespace

TEST(vorq_sprite, translucency_modes) {
  struct row {
    int32_t type;
    uint32_t number;
    uint32_t op, blend;
  };
  static const row rows[] = {
      {1, 0, 0, 50}, {1, 1, 0, 17}, {1, 2, 0, 1}, {1, 3, 0, 1}, {1, 4, 0, 33}, {1, 5, 0, 1},
      {1, 0xFFFFFFFFu, 0, 1}, {3, 0, 0x400, 17}, {3, 2, 0, 1}, {4, 5, 0, 50}, {4, 1, 0, 18},
      {4, 0, 0, 1}, {2, 0, 0, 1}, {-1, 1, 0, 1},
  };
  uint32_t saved = flSystemRenderOperation;
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    // Both fields start with bits set, so a mode that only added bits would fail. Combinations
    // without a blend of their own fall back to 1, and the call still returns 1.
    flSystemRenderOperation = 0xC00 | 0x77;
    EXPECT_EQ(vorqSetTrnslMode(r.type, r.number), 1);
    EXPECT_EQ(flSystemRenderOperation & 0xC00, r.op);
    EXPECT_EQ(flSystemRenderOperation & 0xFF, r.blend);
  }
  flSystemRenderOperation = saved;
}

TEST(vorq_sprite, palette_conversion_swaps_red_and_blue) {
  uint16_t src[16], dst[17];
  for (int i = 0; i < 16; i++) src[i] = static_cast<uint16_t>(0x801F + i * 0x0421);
  src[2] = 0x7C00;
  dst[16] = 0xABCD;
  // The result is the address just past the 16 written colours, 32 bytes on. dst[16] is a guard
  // against writing a seventeenth.
  EXPECT_EQ(vorqConvertPaletteNative(src, dst), port_addr(dst) + 32);
  EXPECT_EQ(dst[0], 0xFC00);
  EXPECT_EQ(dst[1], 0x8041);  // 0x8440: red 1, green 2, blue 0
  // Bit 15 passes through unchanged: it is clear in 0x7C00 and stays clear in 0x001F.
  EXPECT_EQ(dst[2], 0x001F);
  EXPECT_EQ(dst[16], 0xABCD);
}

TEST(vorq_sprite, sprites_lift_y_by_16_and_fills_draw_untextured) {
  frame_scope frame(640, 448, true);
  uint32_t tex = texture_test::game_texture(2500, 3, texels);
  SPRITE_REC s = sprite(0xFFFFFFFFu);
  vorqSprPut(2500, &s);
  EXPECT_EQ(flSystemRenderOperation & 0x10000, 0u);
  EXPECT_EQ(flCTH, tex);
  SPRITE_REC f = sprite(0x80FF0000u);
  vorqBeta(&f);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 2u);
  const port_hal_vertex* v = batch_vertices(0);
  EXPECT_EQ(batches[0].state.texture != 0, true);
  EXPECT_EQ(v[0].x, 100.0f);
  EXPECT_EQ(v[0].y, 24.0f);
  EXPECT_EQ(v[1].x, 150.0f);
  EXPECT_EQ(v[1].y, 44.0f);
  EXPECT_EQ(v[0].u, 0.25f);
  EXPECT_EQ(v[0].z, v[1].z);
  const port_hal_vertex* w = batch_vertices(1);
  EXPECT_EQ(batches[1].state.texture, 0u);
  EXPECT_EQ(w[1].r, 0xFF);
  // The fill is the HAL's rectangle from y - 16 at the sprite's screen depth.
  struct {
    float x0, y0, z0, w0, x1, y1, z1, w1;
    uint32_t colour;
  } direct = {100.0f, 24.0f, 0, 1.0f, 150.0f, 44.0f, 0, 1.0f, 0x80FF0000u};
  port_hal_vertex fill[2];
  // The vertices are copied out first, because the recording is reset and used again for the
  // direct rectangle.
  memcpy(fill, w, sizeof fill);
  recording_reset();
  flps0D00(&direct);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  EXPECT_EQ(batch_vertices(0)[0].x, fill[0].x);
  EXPECT_EQ(batch_vertices(0)[0].y, fill[0].y);
  EXPECT_EQ(batch_vertices(0)[1].y, fill[1].y);
  recording_reset();

  // No texture for the number, an empty pair or a number past the list: nothing drawn, and the
  // operation bit stays on.
  uint32_t none[] = {7, 2500, 3072, 0xFFFFFFFFu};
  // Empties the pair that number 2500 used a moment ago, so the same number now finds no texture.
  TexWork[3] = 0xFFFFFFFFu;
  for (uint32_t n : none) {
    CASE("texture", n);
    // The bit is cleared before each call, so finding it set shows that vorqSprPut itself set it.
    flSystemRenderOperation &= ~0x10000u;
    vorqSprPut(n, &s);
    EXPECT_EQ(flSystemRenderOperation & 0x10000, 0x10000u);
  }
  port_hal_submit_end();
  EXPECT_EQ(batch_count, 0u);
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  texture_test::reset_slots();
}

TEST(vorq_sprite, changed_palettes_are_copied_for_the_upload_once) {
  memset(ColorRam, 0, sizeof ColorRam);
  memset(ColorRam1, 0, sizeof ColorRam1);
  ColorRam[3].number = 11;
  ColorRam[3].changed = 1;
  for (int i = 0; i < 16; i++) ColorRam[3].colour[i] = static_cast<uint16_t>(0x8000 + i);
  vorqsprsyc();
  EXPECT_EQ(ColorRam[3].changed, 0);
  uint16_t copy[16];
  memcpy(copy, ColorRam1 + 32 * 3, 32);
  EXPECT_EQ(copy[0], 0x8000);
  EXPECT_EQ(copy[15], 0x800F);
  EXPECT_EQ(ColorRam1[32 * 2], 0);  // other records untouched
  // A colour changed without setting the changed mark does not reach ColorRam1, so code that edits
  // a record must set the mark as well.
  ColorRam[3].colour[0] = 1;
  vorqsprsyc();  // not pending: no copy
  memcpy(copy, ColorRam1 + 32 * 3, 32);
  EXPECT_EQ(copy[0], 0x8000);
}
