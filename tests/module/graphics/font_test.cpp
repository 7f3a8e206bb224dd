// The font system: glyph codes and indexes, glyph expansion, the glyph cache and its frame step,
// and the string drawer's sprites.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/font.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/font_fixture.h"

using font_test::font_scope;
using font_test::rect;

namespace {

rect rects[400];

void draw(const char* text, float x = 100.0f, float y = 90.0f) { nfDisp_Sprite(np, x, y, 1.0f, port_addr(text)); }

// The cell a slot's glyph has in its texture, read back through a lock.
uint16_t texel(uint32_t id, int32_t slot, int32_t row, int32_t column) {
  uint32_t handle = TexWork[TexCtrlWork[id]] & 0xFFFF;
  PL_CONTEXT ctx;
  flLockTexture(0, handle, &ctx, 0);
  uint16_t v;
  memcpy(&v, port_at<uint8_t>(ctx.pixels) + (32 * ((slot >> 3) & 7) + row) * 512 + (32 * (slot & 7) + column) * 2, 2);
  flUnlockTexture(handle);
  return v;
}

int32_t filled_slots(int32_t buffer) {
  int32_t n = 0;
  for (int32_t i = 0; i < nf_max_slots; i++) n += font_scope::state()->code[buffer][i] != 0;
  return n;
}

}  // namespace

TEST(font, glyph_indexes_of_two_byte_codes) {
  struct row {
    uint32_t code;
    int32_t index;
  };
  static const row rows[] = {{0x8140, 0}, {0x853F, 751}, {0x8560, 784}, {0x889F, 1410}, {0x817E, 62}, {0x8180, 63},
                             {0x819E, 93}, {0x819F, 94}, {0xE040, 5828}, {0x9FFC, 5827}};
  for (const row& r : rows) {
    CASE("code", r.code);
    EXPECT_EQ(nf_glyph_index(r.code), r.index);
  }
}

TEST(font, expand_puts_the_glyph_one_pixel_in_through_the_palette) {
  font_scope f;
  NF_STATE* s = font_scope::state();
  uint16_t cell[32 * 32 + 16];
  memset(cell, 0xAB, sizeof cell);
  ExpandFont(5, port_addr(cell), 1, 3);
  int32_t bad = 0;
  for (int32_t y = 0; y < 32; y++) {
    for (int32_t x = 0; x < 32; x++) {
      int32_t value = 0;
      int32_t r = y - 1, k = (x - 1) / 4, t = (x - 1) % 4;
      if (y >= 1 && r < font_scope::height && x >= 1 && k < font_scope::row_bytes)
        value = (font_test::glyph_byte(5, r, k) >> (6 - 2 * t)) & 3;
      bad += cell[y * 32 + x] != font_test::palette_colour(3, value);
    }
  }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(cell[32 * 32], 0xABAB);  // nothing past the cell

  // Metrics larger than the cell expand what fits and write nothing past it; an index past the
  // loaded file, a negative one or a palette past the table give an empty cell.
  s->height[1] = 40;
  s->row_bytes[1] = 10;
  s->glyph_bytes[1] = 400;
  memset(cell, 0xAB, sizeof cell);
  ExpandFont(2, port_addr(cell), 1, 0);
  EXPECT_EQ(cell[32 * 32], 0xABAB);
  EXPECT_EQ(cell[31 * 32 + 5], font_test::palette_colour(0, 0));  // the last row keeps the background
  uint32_t at = 2 * 400 + 29 * 10 + 7;  // glyph 2, row 29, byte 7: pixels 29-31 fit, the fourth not
  const uint8_t* source = f.font + at;
  EXPECT_EQ(cell[30 * 32 + 29], font_test::palette_colour(0, (*source >> 6) & 3));
  EXPECT_EQ(cell[30 * 32 + 31], font_test::palette_colour(0, (*source >> 2) & 3));
  struct empty {
    int32_t index, palette;
    uint16_t background;
  };
  s->height[1] = font_scope::height;
  s->row_bytes[1] = font_scope::row_bytes;
  s->glyph_bytes[1] = font_scope::height * font_scope::row_bytes;
  static const empty cases[] = {{font_scope::glyphs, 2, font_test::palette_colour(2, 0)}, {-1, 2, font_test::palette_colour(2, 0)},
                                {7, 52, 0}, {7, -1, 0}};
  for (const empty& e : cases) {
    CASE("index", e.index);
    memset(cell, 0xAB, sizeof cell);
    ExpandFont(e.index, port_addr(cell), 1, e.palette);
    int32_t other = 0;
    for (int32_t i = 0; i < 32 * 32; i++) other += cell[i] != e.background;
    EXPECT_EQ(other, 0);
  }
}

TEST(font, half_and_full_width_sprites) {
  font_scope f;
  draw("AB");
  uint32_t n = f.take(rects, 400);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(rects[0].x0, 100.0f);
  EXPECT_EQ(rects[0].x1, 112.0f);
  EXPECT_EQ(rects[1].x0, 112.0f);
  EXPECT_EQ(rects[1].x1, 124.0f);
  EXPECT_EQ(rects[0].y0, 73.0f);
  EXPECT_EQ(rects[0].y1, 95.0f);
  EXPECT_EQ(ps2_float_sub(rects[0].u1, rects[0].u0), 13.0f / 256.0f);
  EXPECT_EQ(ps2_float_sub(rects[0].v1, rects[0].v0), 22.0f / 256.0f);
  EXPECT_EQ(rects[0].u0, 1.0f / 256.0f);
  EXPECT_EQ(rects[1].u0, 33.0f / 256.0f);  // 'B' took the next slot
  EXPECT_EQ(flSystemRenderOperation & 0x10000, 0x10000u);

  // A two-byte character takes two bytes and advances the full width; game mode 5 lowers y0 by 2.
  sys_work()->game_mode = 5;
  draw("\x82\xA0" "A");
  n = f.take(rects, 400);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(rects[0].x1, 124.0f);
  EXPECT_EQ(rects[1].x0, 124.0f);
  EXPECT_EQ(ps2_float_sub(rects[0].u1, rects[0].u0), 24.0f / 256.0f);
  EXPECT_EQ(rects[0].y0, 75.0f);
  EXPECT_EQ(rects[1].u0, 1.0f / 256.0f);  // 'A' is cached from the string before

  // Scaled: advances and heights follow the scale, and the sprites are no longer point-sampled.
  sys_work()->game_mode = 0;
  nfSetScale(0.5f, 2.0f);
  draw("A");
  n = f.take(rects, 400);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(rects[0].x1, 106.0f);
  EXPECT_EQ(rects[0].y1, 117.0f);
  EXPECT_EQ(flSystemRenderOperation & 0x10000, 0u);

  // A lead byte just before the NUL ends the string there.
  nfSetScale(1.0f, 1.0f);
  draw("A\x82");
  EXPECT_EQ(f.take(rects, 400), 1u);
}

TEST(font, glyphs_are_cached_per_code_and_palette) {
  font_scope f;
  draw("AA");
  EXPECT_EQ(filled_slots(0), 1);
  nfSetColor(3);
  draw("A");
  nfSetColor(4);
  draw("A");
  EXPECT_EQ(filled_slots(0), 3);
  f.take(rects, 400);
  // The cell in its texture is the glyph of 'A' (index 784) expanded with palette 4.
  uint32_t id = 2352;
  int32_t slot = nfCheck(static_cast<int16_t>(0x8560), 1, 4);
  ASSERT_EQ(slot, 2);
  int32_t value = (font_test::glyph_byte(784, 0, 0) >> 6) & 3;
  EXPECT_EQ(texel(id, slot, 1, 1), font_test::palette_colour(4, value));
  EXPECT_EQ(texel(id, slot, 0, 0), font_test::palette_colour(4, 0));
}

TEST(font, a_frame_of_64_slots_stops_at_the_65th_new_glyph) {
  font_scope f(1);
  char text[80];
  for (int32_t i = 0; i < 70; i++) text[i] = static_cast<char>(0x21 + i);
  text[70] = 0;
  draw(text);
  EXPECT_EQ(f.take(rects, 400), 64u);
  // Next frame the other buffer is empty; the frame after, the first buffer's slots are reusable.
  nfReload();
  draw(text);
  EXPECT_EQ(f.take(rects, 400), 64u);
  nfReload();
  EXPECT_EQ(font_scope::state()->buffer, 0);
  draw(text + 64);
  EXPECT_EQ(f.take(rects, 400), 6u);
}

TEST(font, slot_life_through_the_frame_step) {
  font_scope f;
  NF_STATE* s = font_scope::state();
  // flags before nfReload -> after
  struct row {
    uint8_t before, after;
  };
  static const row rows[] = {{0, 0}, {1, 0}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}};
  for (int32_t i = 0; i < 8; i++) s->flags[0][i] = rows[i].before;
  s->flags[0][64] = 3;
  s->flags[1][0] = 3;  // the other buffer is left alone
  nfReload();
  for (int32_t i = 0; i < 8; i++) {
    CASE("flags", rows[i].before);
    EXPECT_EQ(s->flags[0][i], rows[i].after);
  }
  EXPECT_EQ(s->flags[0][64], 4);
  EXPECT_EQ(s->flags[1][0], 3);
  EXPECT_EQ(s->buffer, 1);

  // The search takes a free slot, or a reusable one not drawn this frame, from the cursor on,
  // and moves the cursor one step whatever it found.
  memset(s->code, 0, sizeof s->code);
  memset(s->flags, 0, sizeof s->flags);
  for (int32_t i = 0; i < 320; i++) s->code[1][i] = 0x8140;
  s->flags[1][7] = 4 | 1;  // reusable but drawn this frame
  s->flags[1][9] = 4;
  s->cursor[1] = 3;
  EXPECT_EQ(nfSearch(), 9);
  EXPECT_EQ(s->cursor[1], 4);
  s->flags[1][9] = 2;
  EXPECT_EQ(nfSearch(), -1);
  EXPECT_EQ(s->cursor[1], 4);
  s->code[1][2] = 0;
  s->cursor[1] = 319;
  EXPECT_EQ(nfSearch(), 2);
  EXPECT_EQ(s->cursor[1], 0);
}

TEST(font, init_types_and_setters) {
  struct row {
    int32_t type;
    int32_t slots;
    float base, unused;
    uint8_t font_on;
    int32_t textures;
  };
  static const row rows[] = {{0, 320, 1.0f, 0.9f, 1, 10}, {1, 64, 1.0f, 0.9f, 1, 2}, {2, 320, 1.2f, 11.91f, 2, 10}};
  for (const row& r : rows) {
    CASE("type", r.type);
    font_scope f(r.type);
    NF_STATE* s = font_scope::state();
    EXPECT_EQ(s->slots, r.slots);
    EXPECT_EQ(s->base_scale, r.base);
    EXPECT_EQ(s->unused5300, r.unused);
    EXPECT_EQ(FontON, r.font_on);
    EXPECT_EQ(s->scale_x, r.base);
    EXPECT_EQ(TexWorkPtr, r.textures);
    // Buffer 1's textures start 5 ids after buffer 0's, however many a buffer has.
    EXPECT_NE(TexCtrlWork[2352 + r.textures / 2 - 1], 0xFF);
    EXPECT_NE(TexCtrlWork[2357 + r.textures / 2 - 1], 0xFF);
    EXPECT_EQ(TexCtrlWork[2357 + r.textures / 2], 0xFF);
    EXPECT_EQ(cd, RAM_FREE_WORK_START + 0x530000);
    nfSetSize(2.0f);
    EXPECT_EQ(s->scale_y, ps2_float_mul(2.0f, r.base));

    // Type 3 clears the cache and resets scales, colour and translucency, and makes no textures.
    s->code[0][5] = 0x8140;
    s->colour = 9;
    s->translucency = 0.25f;
    s->cursor[1] = 17;
    int32_t made = TexWorkPtr;
    nfInit(3);
    EXPECT_EQ(s->code[0][5], 0);
    EXPECT_EQ(s->colour, 0);
    EXPECT_EQ(s->translucency, 1.0f);
    EXPECT_EQ(s->cursor[1], 0);
    EXPECT_EQ(s->scale_y, r.base);
    EXPECT_EQ(s->slots, r.slots);
    EXPECT_EQ(TexWorkPtr, made);
  }
}

TEST(font, sprite_alpha_from_the_translucency) {
  font_scope f;
  struct row {
    uint32_t translucency;
    uint8_t alpha;  // the byte before the console halving
  };
  static const row rows[] = {
      {0x3F800000u, 255},  // 1.0
      {0x3F000000u, 127},  // 0.5: 127.5 truncated
      {0x3F808081u, 0},    // 255 x 1.0039216 = 256: the low byte
      {0xBF800000u, 0},    // negative
      {0x7FC00000u, 0},    // not a number
      {0x5F800000u, 255},  // 2^64: all ones
  };
  for (const row& r : rows) {
    CASE("translucency", r.translucency);
    nfSetTrnsl(ps2_float_value(r.translucency));
    draw("A");
    ASSERT_EQ(f.take(rects, 400), 1u);
    EXPECT_EQ(rects[0].a, port_console_scale(r.alpha));
  }
}
