// The Shift JIS font system: the font state behind np, with its double-buffered glyph cache whose
// cells live in the font textures, and the limits the cache and the font file keep to.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr int32_t nf_max_slots = 320;
constexpr uint32_t nf_font_area = 972800;    // the font file's room at RAM_NEC_FONT_START
constexpr uint32_t nf_state_offset = 0xEE000;  // the state after the file and 2,048 cleared bytes
constexpr int32_t nf_texture_id0 = 2352;     // buffer 0; buffer 1 starts 5 ids on
constexpr uint32_t nf_flag_drawn = 1, nf_flag_filled = 2, nf_flag_reusable = 4;
constexpr int32_t nf_palettes = 52;

struct NF_STATE {
  uint16_t expand[32][32];          // +0: the cell ExpandFont fills
  uint16_t code[2][nf_max_slots];   // +2048: 0 = free
  uint8_t flags[2][nf_max_slots];   // +3328
  uint8_t font[2][nf_max_slots];    // +3968: the font slot that expanded the glyph
  uint8_t palette[2][nf_max_slots]; // +4608
  uint8_t unused5248[8];
  int32_t height[2];                // +5256: rows a glyph, font slots 0 and 1
  int32_t row_bytes[2];             // +5264: four pixels a byte
  int32_t glyph_bytes[2];           // +5272
  uint32_t data[2];                 // +5280
  int32_t cursor[2];                // +5288: nfSearch's start, per buffer
  int32_t buffer;                   // +5296
  float unused5300;                 // +5300: 0.9, or 11.91 after type 2
  float scale_x;                    // +5304
  float scale_y;                    // +5308
  float translucency;               // +5312
  int32_t colour;                   // +5316: font palette of the next glyphs
  int32_t slots;                    // +5320: 320 or 64
  float base_scale;                 // +5324
};
static_assert(sizeof(NF_STATE) == 5328);
static_assert(offsetof(NF_STATE, code) == 2048);
static_assert(offsetof(NF_STATE, flags) == 3328);
static_assert(offsetof(NF_STATE, font) == 3968);
static_assert(offsetof(NF_STATE, palette) == 4608);
static_assert(offsetof(NF_STATE, height) == 5256);
static_assert(offsetof(NF_STATE, row_bytes) == 5264);
static_assert(offsetof(NF_STATE, glyph_bytes) == 5272);
static_assert(offsetof(NF_STATE, data) == 5280);
static_assert(offsetof(NF_STATE, cursor) == 5288);
static_assert(offsetof(NF_STATE, buffer) == 5296);
static_assert(offsetof(NF_STATE, unused5300) == 5300);
static_assert(offsetof(NF_STATE, scale_x) == 5304);
static_assert(offsetof(NF_STATE, scale_y) == 5308);
static_assert(offsetof(NF_STATE, translucency) == 5312);
static_assert(offsetof(NF_STATE, colour) == 5316);
static_assert(offsetof(NF_STATE, slots) == 5320);
static_assert(offsetof(NF_STATE, base_scale) == 5324);

// The glyph index of a two-byte Shift JIS code: its JIS X 0208 position from row 0x21, cell 0x21.
// Signed: codes outside the table's rows and cells give indexes outside the font file.
int32_t nf_glyph_index(uint32_t code);
// The sprite record flps0F00 draws a glyph from.
struct NF_SPRITE {
  float x0, y0, z0, w0, x1, y1, z1, w1;
  uint32_t colour;
  float u0, v0, u1, v1;
};
static_assert(sizeof(NF_SPRITE) == 52);
static_assert(offsetof(NF_SPRITE, colour) == 32);

// Sets matrix slot 0 to the identity and gives the screen depth of a text drawn at depth.
float nf_text_depth(float depth);
// Bytes of font data loaded for a font slot (what an index may reach).
extern uint32_t nf_font_loaded[2];
