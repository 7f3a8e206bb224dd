// System texts: escapes, icons and embedded strings of a message, the widescreen sides, and the
// code conversions of stored names and Shift JIS codes.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/font.h"
#include "port/hal/widescreen.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/font_fixture.h"

using font_test::font_scope;
using font_test::rect;

namespace {

// Checks that text records handed to FontPut come out as the right sprites, and that the name,
// Shift JIS and debug message helpers give exact results. The drawing tests build a text_scope,
// which swaps in its own font texture and tables and puts the old ones back at the end. Its put()
// lays out a record, draws it and takes the recorded sprites into the shared array rects, so each
// call overwrites what the one before it left there. Expected texture coordinates come from cell_u
// and cell_v, which use the PS2 float helpers so that exact comparison holds.
rect rects[300];
uint16_t sys_texels[64 * 64];

// Attribute 1: colour 2, glyphs of size 16 advancing 14, from the upper half.
class text_scope : public font_scope {
 public:
  // SysFont is saved in the initialiser list, before the body replaces it. The colour table
  // becomes a grey ramp, so colour 2 is 0xFF020202. The recording is reset last, which leaves
  // nothing from the setup to be counted.
  text_scope() : sys_font_(SysFont) {
    memcpy(atrb_, font_atrb_tbl, sizeof atrb_);
    memcpy(col_, atrb_col_tbl, sizeof col_);
    PL_CONTEXT ctx = texture_test::direct_context(64, 64, 2, sys_texels);
    SysFont = flCreateTextureHandle(&ctx, 0);
    set_attribute(1, 2, 16.0f, 14.0f, 0);
    for (uint32_t i = 0; i < 20; i++) atrb_col_tbl[i] = 0xFF000000u | (i * 0x10101u);
    hal_test::recording_reset();
  }
  ~text_scope() {
    memcpy(font_atrb_tbl, atrb_, sizeof atrb_);
    memcpy(atrb_col_tbl, col_, sizeof col_);
    SysFont = sys_font_;
  }
  // An attribute is 16 bytes: the colour index at 0, the size at 4, the advance at 8 and the flag
  // for the lower half at 12. The 512-byte table therefore holds numbers 0 to 31.
  static void set_attribute(uint32_t n, uint8_t colour, float size, float advance, int32_t lower) {
    uint8_t* a = font_atrb_tbl + 16 * n;
    memset(a, 0, 16);
    a[0] = colour;
    memcpy(a + 4, &size, 4);
    memcpy(a + 8, &advance, 4);
    memcpy(a + 12, &lower, 4);
  }
  // The sprites of a message at (x, y) with attribute 1 and the given text bytes.
  uint32_t put(const char* text, int16_t x = 100, int16_t y = 200, int32_t attribute = 1) {
    // The record has x at 0, y at 2, the attribute at 4 and the text from 8. Zeroing it first
    // supplies the text's NUL, since strlen leaves that out, so a text may have at most 291 bytes.
    uint8_t record[300];
    memset(record, 0, sizeof record);
    memcpy(record, &x, 2);
    memcpy(record + 2, &y, 2);
    memcpy(record + 4, &attribute, 4);
    memcpy(record + 8, text, strlen(text));
    FontPut(0.5f, port_addr(record));
    return take(rects, 300);
  }

 private:
  uint32_t sys_font_;
  uint8_t atrb_[512];
  uint32_t col_[20];
};

// The sheet has 16 x 16 cells: the low four bits of the cell number are the column, the rest the
// row. Cell 33 is column 1, row 2, so u is 0.0625 and v is 0.125.
float cell_u(uint32_t n) { return ps2_float_div(static_cast<float>(n & 15), 16.0f); }
float cell_v(uint32_t n) { return ps2_float_div(static_cast<float>(n >> 4), 16.0f); }

}  // namespace

TEST(text_output, glyph_cells_and_escapes) {
  text_scope t;
  struct row {
    const char* text;
    uint32_t cells[4];
    uint32_t count;
  };
  // A plain code draws cell code - 32, modulo 256: 0x41 gives 33 and 0x01 gives 225. 0xF0 and 0xFD
  // give code - 100 instead. An escape takes two bytes but draws one glyph and advances once,
  // which is why 0x42 in the first row is sprite 2.
  static const row rows[] = {
      {"\x41\x5E\x59\x42", {33, 62, 34}, 3},
      {"\x5E\x5A", {60}, 1},
      {"\x5E\x41", {0x5D}, 1},        // the code 0x7D
      {"\x01\x8F\xF0\xFD", {225, 111, 140, 153}, 4},
      {"A^", {33}, 1},                // the text's NUL ends an escape
  };
  for (const row& r : rows) {
    CASE(r.text, r.count);
    ASSERT_EQ(t.put(r.text), r.count);
    for (uint32_t i = 0; i < r.count; i++) {
      EXPECT_EQ(rects[i].u0, cell_u(r.cells[i]));
      EXPECT_EQ(rects[i].v0, cell_v(r.cells[i]));
      EXPECT_EQ(rects[i].u1, ps2_float_add(cell_u(r.cells[i]), 0.0625f));
      EXPECT_EQ(rects[i].x0, 100.0f + 14.0f * i);
      EXPECT_EQ(rects[i].x1, 116.0f + 14.0f * i);
      EXPECT_EQ(rects[i].y0, 184.0f);
      EXPECT_EQ(rects[i].y1, 200.0f);
    }
  }
  // The lower half of the texture; attribute 0 and one past the table draw nothing.
  text_scope::set_attribute(3, 1, 16.0f, 14.0f, 1);
  // The lower half starts seven rows further down: cell 33 moves from v 2/16 to 9/16.
  ASSERT_EQ(t.put("A", 100, 200, 3), 1u);
  EXPECT_EQ(rects[0].v0, ps2_float_add(cell_v(33), 0.4375f));
  EXPECT_EQ(t.put("A", 100, 200, 0), 0u);
  EXPECT_EQ(t.put("A", 100, 200, 32), 0u);
  EXPECT_EQ(t.put("A", 100, 200, -1), 0u);
}

TEST(text_output, icons_mirror_and_flip) {
  text_scope t;
  struct row {
    uint8_t code;
    int32_t column, row;
    bool mirror, flip;
  };
  // In these rows the low four bits n of the code give column n % 6 and row n / 6, so 0x9F with n
  // = 15 is column 3, row 2. The high bits choose mirror and flip.
  static const row rows[] = {{0x90, 0, 0, false, false}, {0xB3, 3, 0, true, false}, {0xC7, 1, 1, false, true},
                             {0xE5, 5, 0, true, true}, {0x9F, 3, 2, false, false}};
  for (const row& r : rows) {
    CASE("icon", r.code);
    char text[3] = {static_cast<char>(r.code), 'A', 0};
    ASSERT_EQ(t.put(text), 2u);
    // Icon cells are 24 texels wide and sampled one texel inside each edge: column 3 runs from 73
    // to 95. Mirroring swaps the two u values and leaves the screen rectangle alone.
    float left = (24.0f * r.column + 1) / 256.0f, right = (24.0f * r.column + 23) / 256.0f;
    float top = (24.0f * r.row + 209) / 256.0f, bottom = (24.0f * r.row + 231) / 256.0f;
    EXPECT_EQ(rects[0].u0, r.mirror ? right : left);
    EXPECT_EQ(rects[0].u1, r.mirror ? left : right);
    EXPECT_EQ(rects[0].v0, r.flip ? bottom : top);
    EXPECT_EQ(rects[0].v1, r.flip ? top : bottom);
    EXPECT_EQ(rects[0].x0, 100.0f);
    EXPECT_EQ(rects[0].x1, 132.0f);
    EXPECT_EQ(rects[0].y0, 176.0f);
    EXPECT_EQ(rects[0].y1, 208.0f);
    EXPECT_EQ(rects[1].x0, 132.0f);  // the pen moved 32
    EXPECT_EQ(rects[1].x1, 148.0f);
  }
}

TEST(text_output, embedded_strings_advance_by_their_bytes) {
  text_scope t;
  struct row {
    const char* text;
    uint32_t glyphs;  // font-system sprites
    float next_x;     // the system glyph after it
    float first_x, first_y0;
  };
  // The pen moves by the string's bytes, not its glyphs: 0xFF strings take 4 + 10 a byte, so two
  // double-byte characters end at 144 just as four letters do. The last row also shows that 0xFE
  // closes a string opened by 0xFF.
  static const row rows[] = {
      {"\xFF" "ABCD" "\xFF" "A", 4, 144.0f, 104.0f, 182.0f},
      {"\xFE" "ABCD" "\xFE" "A", 4, 124.0f, 101.0f, 186.0f},
      {"\xFF\x82\xA0\x82\xA2\xFE" "A", 2, 144.0f, 104.0f, 182.0f},
  };
  for (const row& r : rows) {
    CASE(r.text, r.glyphs);
    uint32_t n = t.put(r.text);
    ASSERT_EQ(n, r.glyphs + 1);
    EXPECT_EQ(rects[0].x0, r.first_x);
    EXPECT_EQ(rects[0].y0, r.first_y0);
    EXPECT_EQ(rects[r.glyphs].x0, r.next_x);
    EXPECT_EQ(rects[r.glyphs].u0, cell_u(33));
  }
  EXPECT_EQ(font_scope::state()->scale_x, 1.0f);  // 0.8 only for the small string

  // An embedded string closed by the text's NUL is drawn and ends the message; one longer than
  // 255 bytes is cut there.
  EXPECT_EQ(t.put("\xFF" "AB"), 2u);
  char longer[300];
  longer[0] = static_cast<char>(0xFF);
  // This makes 289 bytes of string between the markers, 34 more than are drawn.
  for (int i = 1; i < 290; i++) longer[i] = 'A' + i % 2;
  longer[290] = static_cast<char>(0xFF);
  longer[291] = 'A';
  longer[292] = 0;
  uint8_t record[300];
  memset(record, 0, sizeof record);
  int16_t x = 0, y = 200;
  int32_t attribute = 1;
  memcpy(record, &x, 2);
  memcpy(record + 2, &y, 2);
  memcpy(record + 4, &attribute, 4);
  memcpy(record + 8, longer, 292);
  FontPut(0.5f, port_addr(record));
  uint32_t n = t.take(rects, 300);
  ASSERT_EQ(n, 256u);  // 255 font glyphs and the system glyph after them
  // The dropped bytes do not move the pen either: it stands at 4 + 255 * 10 = 2554.
  EXPECT_EQ(rects[n - 1].x0, static_cast<float>(255 * 10 + 4));
}

TEST(text_output, widescreen_moves_the_halves_to_their_edges) {
  text_scope t;
  PORT_WIDE wide = port_wide;
  PORT_WIDE_PROBE probe = port_wide_probe;
  uint32_t mode = port_wide_mode;
  port_wide.margin = 107;
  port_wide.middle_only = 0;
  port_wide_mode = 0;
  struct row {
    int16_t x;
    float shift;
  };
  // The message's own x picks the side, with 320 going right. A glyph at 319 reaches past the
  // middle to 335 and still moves left, to 212.
  static const row rows[] = {{100, -107.0f}, {319, -107.0f}, {320, 107.0f}, {400, 107.0f}};
  for (const row& r : rows) {
    CASE("x", r.x);
    // The frame's first submission takes the margin from the video settings again: set it for each.
    port_wide.margin = 107;
    port_wide_probe.draw_pass = 0;
    ASSERT_EQ(t.put("A", r.x), 1u);
    float plain = rects[0].x0;
    port_wide.margin = 107;
    port_wide_probe.draw_pass = 2;
    ASSERT_EQ(t.put("A", r.x), 1u);
    // The shift is measured against the same text drawn with draw_pass 0, and the offset must be
    // back at zero afterwards or later draws would move too.
    EXPECT_EQ(rects[0].x0, plain + r.shift);
    EXPECT_EQ(port_wide_probe.x_offset, 0.0f);
  }
  port_wide = wide;
  port_wide_probe = probe;
  port_wide_mode = mode;
}

TEST(text_output, stored_names_become_text) {
  struct row {
    uint8_t name[8];
    const char* text;
    int32_t length;
  };
  // Each stored byte becomes the byte + 32, except 0x3E, which becomes the two characters ^Y. The
  // length counts stored bytes up to the last nonzero one, not characters of text: eight times
  // 0x3E gives length 8 but 16 characters.
  static const row rows[] = {
      {{0x21, 0x22, 0x3E, 0, 0, 0, 0, 0}, "AB^Y     ", 3},
      {{0, 0, 0, 0, 0, 0, 0, 0}, "        ", 0},
      {{0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E}, "^Y^Y^Y^Y^Y^Y^Y^Y", 8},
      {{0x21, 0, 0x21, 0, 0, 0, 0, 0xE0}, "A A    ", 8},  // 0xE0 + 32 wraps to a NUL
  };
  for (const row& r : rows) {
    CASE(r.text, r.length);
    char out[20];
    // The fill is not zero, so a missing terminator would show up in the string comparison.
    memset(out, 0x77, sizeof out);
    EXPECT_EQ(no2code(port_addr(r.name), port_addr(out)), r.length);
    EXPECT_STREQ(out, r.text);
  }
}

TEST(text_output, shift_jis_to_jis) {
  struct row {
    uint16_t code, jis, index;
  };
  // The index is (high - 0x21) * 94 + (low - 0x21) of the JIS code: 0x3021 gives 15 * 94 = 1410.
  // The trail byte of 0x8110 is 48 below 0x40, and its index is -48 in 16 bits, 0xFFD0.
  static const row rows[] = {{0x8140, 0x2121, 0}, {0x889F, 0x3021, 1410}, {0xE040, 0x5F21, 5828},
                             {0x81FC, 0x227E, 187}, {0x8110, 0xFFF1, 0xFFD0}};
  for (const row& r : rows) {
    CASE("code", r.code);
    EXPECT_EQ(Sjis2Jis(r.code), r.jis);
    EXPECT_EQ(SJisToJisindex(r.code), r.index);
  }
}

TEST(text_output, debug_messages_go_to_the_named_file) {
  uint8_t name[32], first[4], mode[4];
  uint32_t flag = bMSGFirst;
  memcpy(name, anon_12, 32);
  memcpy(first, anon_13, 4);
  memcpy(mode, anon_14, 4);
  memset(anon_12, 0, 32);
  strcpy(reinterpret_cast<char*>(anon_12), "font_mmsg_test.txt");
  // anon_13 is the open mode for the first message and anon_14 the one for those after it.
  memcpy(anon_13, "w\0\0\0", 4);
  memcpy(anon_14, "a\0\0\0", 4);
  FILE* old = fopen("font_mmsg_test.txt", "w");
  if (old) {
    fputs("from before\n", old);
    fclose(old);
  }
  // With the flag set, the first MMSG opens with "w" and drops the old line. It then clears the
  // flag, so the next two append.
  bMSGFirst = 1;
  MMSG("line %d", 1);
  MMSG("%s", "two");
  char big[3000];
  memset(big, 'x', sizeof big - 1);
  big[sizeof big - 1] = 0;
  MMSG("%s", big);
  EXPECT_EQ(bMSGFirst, 0u);
  char back[4096];
  FILE* f = fopen("font_mmsg_test.txt", "r");
  ASSERT_TRUE(f != nullptr);
  size_t n = fread(back, 1, sizeof back - 1, f);
  fclose(f);
  back[n] = 0;
  EXPECT_EQ(n, 7u + 4u + 2048u);  // the first run's file is started afresh; 2,047 x's and a line feed
  EXPECT_EQ(strncmp(back, "line 1\ntwo\nxxx", 14), 0);
  EXPECT_EQ(back[n - 1], '\n');
  remove("font_mmsg_test.txt");
  // The file cannot be opened: nothing is written and nothing stops.
  strcpy(reinterpret_cast<char*>(anon_12), "no_such_folder_font/x.txt");
  MMSG("lost");
  EXPECT_TRUE(fopen("no_such_folder_font/x.txt", "r") == nullptr);
  memcpy(anon_12, name, 32);
  memcpy(anon_13, first, 4);
  memcpy(anon_14, mode, 4);
  bMSGFirst = flag;
}
