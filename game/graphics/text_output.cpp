// System texts drawn from the system font texture (message records with escapes, icons and
// embedded Shift JIS strings), the frame's system text layer, and the character code
// conversions: Shift JIS to JIS, stored names to text, and the debug message writer.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/font.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/renderer.h"
#include "port/hal/widescreen.h"
#include "port/runtime/ps2_float.h"

namespace {


// Bytes per font_atrb_tbl record: colour number at 0, glyph size at 4, advance at 8 and the
// lower-set switch at 12.
constexpr uint32_t atrb_size = 16;
constexpr uint32_t embedded_max = 256;  // bytes of an embedded string with its NUL

float fadd(float a, float b) { return ps2_float_add(a, b); }
float fsub(float a, float b) { return ps2_float_sub(a, b); }
float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

void draw(float x0, float y0, float x1, float y1, float z, uint32_t colour, float u0, float v0, float u1, float v1) {
  NF_SPRITE s = {x0, y0, z, 1.0f, x1, y1, z, 1.0f, colour, u0, v0, u1, v1};
  flps0F00(&s);
}

// Has to run again after anything that may bind another texture, as FontPut__matched does after
// each embedded string.
void system_font_on() {
  uint32_t handle = SysFont;
  flReloadTexture(1, &handle);
  flSetRenderState(4, SysFont);
}

// Sjis2Jis's row and its cell in 16 bits.
void jis_row_cell(uint32_t code, uint32_t* row, uint32_t* cell) {
  // Two Shift JIS leads fold into one run of JIS rows, with trails from 0x9F up belonging to the
  // even row. Trails from 0x80 are lowered by one because 0x7F is not used as a trail byte.
  uint32_t lead = (code >> 8) & 0xFF, trail = code & 0xFF;
  uint32_t t = trail >= 0x80 ? trail - 1 : trail;
  uint32_t high = lead < 0xA0 ? 128 : 0;
  if (t < 0x9E) {
    *cell = (t - 0x1F) & 0xFFFF;
    *row = (2 * lead + high - 353) & 0xFF;
  } else {
    *cell = (t - 0x7D) & 0xFFFF;
    *row = (2 * lead + high - 352) & 0xFF;
  }
}

// A NUL-terminated copy of a game-data string of at most n bytes.
void data_string(char* out, const uint8_t* from, uint32_t n) {
  // The caller's buffer needs n + 1 bytes, as the NUL goes after the copy.
  memcpy(out, from, n);
  out[n] = 0;
}

}  // namespace

extern "C" {

void FontPut(float depth, uint32_t record) {
  if (port_wide.margin != 0 && port_wide_probe.draw_pass == 2) {
    int16_t x;
    memcpy(&x, port_at<uint8_t>(record), 2);
    // Texts starting left of column 320 move 107 to the left, the others 107 to the right. The
    // offset must return to 0 afterwards or later drawing would move too.
    port_wide_probe.x_offset = x < 320 ? -107.0f : 107.0f;
    FontPut__matched(depth, record);
    port_wide_probe.x_offset = 0.0f;
    return;
  }
  FontPut__matched(depth, record);
}

// The record holds x and y as 16-bit values, the attribute at 4 and the NUL-terminated text at 8.
// One pass over the text keeps x0 and x1 as the pen, which every kind of item moves on by its own
// width.
void FontPut__matched(float depth, uint32_t record) {
  const uint8_t* r = port_at<uint8_t>(record);
  int16_t x, y;
  int32_t attribute;
  memcpy(&x, r, 2);
  memcpy(&y, r + 2, 2);
  memcpy(&attribute, r + 4, 4);
  // 0 draws nothing; so does a number past the table (texts come from game data and packs).
  if (attribute <= 0 || static_cast<uint32_t>(attribute) >= port_data_size_font_atrb_tbl / atrb_size) return;
  const uint8_t* a = font_atrb_tbl + atrb_size * static_cast<uint32_t>(attribute);
  uint8_t colour_no = a[0];
  float size, advance;
  int32_t lower;
  memcpy(&size, a + 4, 4);
  memcpy(&advance, a + 8, 4);
  memcpy(&lower, a + 12, 4);
  if (colour_no >= port_data_size_atrb_col_tbl / 4) return;
  const uint32_t colour = atrb_col_tbl[colour_no];
  // Icons with a colour of their own use the entry four further on, or the text colour where the
  // table ends before it.
  const uint32_t icon_colour = colour_no + 4u < port_data_size_atrb_col_tbl / 4 ? atrb_col_tbl[colour_no + 4] : colour;

  float z = nf_text_depth(depth);
  system_font_on();

  float x0 = fint(x), y0 = fsub(fint(y), 16.0f);
  float x1 = fadd(x0, size), y1 = fadd(y0, size);
  const uint8_t* text = r + 8;
  for (uint32_t i = 0; text[i] != 0;) {
    uint32_t code = text[i++];
    // 0x5E is the escape: followed by Y it gives itself, by Z 0x5C, and otherwise the next byte
    // plus 60, so T gives 0x90, the first icon code.
    if (code == 0x5E) {
      uint32_t c = text[i];
      if (c == 0) break;  // the text's NUL ends it, even after an escape
      i++;
      code = c == 'Y' ? 0x5E : c == 'Z' ? 0x5C : (c + 60) & 0xFF;
    }
    if (code <= 0x8F || (code >= 0xF0 && code <= 0xFD)) {
      // The font has 16 glyphs to a row, starting at code 32: 'A' is glyph 33, column 1 of row 2.
      // Codes from 0xF0 continue at glyph 140.
      uint32_t n = code <= 0x8F ? (code + 224) & 0xFF : code - 100;
      float u0 = ps2_float_div(fint(static_cast<int32_t>(n & 15)), 16.0f);
      float v0 = ps2_float_div(fint(static_cast<int32_t>(n >> 4)), 16.0f);
      // Moves down seven glyph rows of 1/16 each.
      if (lower == 1) v0 = fadd(v0, 0.4375f);
      // Set for each item because glyphs and icons need different values and may alternate in a
      // text.
      flSetRenderState(97, 0x10000);
      draw(x0, y0, x1, y1, z, colour, u0, v0, fadd(u0, 0.0625f), fadd(v0, 0.0625f));
      x0 = fadd(x0, advance);
      x1 = fadd(x1, advance);
    } else if (code <= 0xEF) {
      // Icons sit six to a row in 24-texel cells, inset by one texel on each side: 0x97 is icon 7,
      // column 1 of row 1, texels 25 to 47 across and 233 to 255 down.
      int32_t icon = static_cast<int32_t>(code & 15), column = icon % 6, row = icon / 6;
      float u0 = ps2_float_div(fint(24 * column + 1), 256.0f), u1 = ps2_float_div(fint(24 * column + 23), 256.0f);
      float v0 = ps2_float_div(fint(24 * row + 209), 256.0f), v1 = ps2_float_div(fint(24 * row + 231), 256.0f);
      // Bit 0x20 flips an icon left to right and 0x40 top to bottom, so 0xB1 is 0x91 mirrored and
      // 0xE1 is flipped both ways.
      if (code & 0x20) { float s = u0; u0 = u1; u1 = s; }
      if (code & 0x40) { float s = v0; v0 = v1; v1 = s; }
      uint32_t c = code == 0x99 || code == 0x9A ? icon_colour : colour;
      flSetRenderState(97, 0);
      draw(x0, fsub(y0, 8.0f), fadd(x0, 32.0f), fadd(y0, 24.0f), z, c, u0, v0, u1, v1);
      // An icon always takes 32 units whatever the attribute's advance, so x1 is rebuilt from the
      // glyph size for the next character.
      x0 = fadd(x0, 32.0f);
      x1 = fadd(x0, size);
      y1 = fadd(y0, size);
    } else {
      // An embedded Shift JIS string up to the next 0xFE, 0xFF or NUL; at most 255 bytes are kept.
      char buffer[embedded_max];
      uint32_t n = 0;
      while (text[i] != 0 && text[i] != 0xFE && text[i] != 0xFF) {
        // Bytes beyond the buffer are still consumed, otherwise the rest of the string would be
        // read as ordinary codes.
        if (n + 1 < embedded_max) buffer[n++] = static_cast<char>(text[i]);
        i++;
      }
      // A NUL is left unread because it ends the whole text; a closing 0xFE or 0xFF is stepped
      // over.
      bool ended = text[i] == 0;
      if (!ended) i++;
      buffer[n] = 0;
      bool small = code == 0xFE;
      if (small) nfSetScale(0.8f, 0.8f);
      float ox = small ? 1.0f : 4.0f, oy = small ? 19.0f : 15.0f;
      int32_t width = small ? 10 : 20;
      nfDisp_Sprite(np, fint(ps2_float_to_int(fadd(x0, ox))), fint(ps2_float_to_int(fadd(y0, oy))), 0.9f,
                    port_addr(buffer));
      if (small) nfSetScale(1.0f, 1.0f);
      system_font_on();
      // The width counts per two bytes: four bytes advance 44 at normal size and 24 at small size.
      float step = fint(static_cast<int32_t>(strlen(buffer)) * width / 2 + 4);
      x0 = fadd(x0, step);
      x1 = fadd(x1, step);
      if (ended) break;
    }
  }
}

// Prepares the system text layer: cockpit camera and render states first, then the depth clear on
// whichever renderer is active, so what was drawn earlier does not hide the texts.
void FontPutSysStart() {
  camera_set_on_cockpit_grid();
  flSetRenderState(97, 0x10000);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  port_frame_clear();
  if (port_gpu_active())
    port_gpu_clear(0, 0);
  else
    port_zbuffer_clear();
}

int32_t FontPutSys() { return 0; }
int32_t FontPutSysExit() { return 0; }

// Row in the high byte, cell in the low one: 0x82A0 becomes 0x2422. The input is not checked for
// being a valid code.
uint16_t Sjis2Jis(uint16_t code) {
  uint32_t row, cell;
  jis_row_cell(code, &row, &cell);
  return static_cast<uint16_t>(row << 8 | cell);
}

uint16_t SJisToJisindex(uint16_t code) { return static_cast<uint16_t>(nf_glyph_index(code) & 0xFFFF); }

// Stored bytes are character codes less 32, so 0x21 becomes 'A' and 0 a space. An escape character
// gets a 'Y' after it so that FontPut shows it. The destination may need 17 bytes, and the result
// counts stored bytes up to the last non-zero one, not the text written.
int32_t no2code(uint32_t source, uint32_t destination) {
  const uint8_t* from = port_at<uint8_t>(source);
  uint8_t* to = port_at<uint8_t>(destination);
  uint32_t n = 0;
  for (uint32_t i = 0; i < 8; i++) {
    uint8_t c = static_cast<uint8_t>(from[i] + 32);
    to[n++] = c;
    if (c == 0x5E) to[n++] = 'Y';
  }
  to[n] = 0;
  int32_t length = 8;
  while (length > 0 && from[length - 1] == 0) length--;
  return length;
}

int32_t MMSG(const char* format, ...) {
  char name[port_data_size_anon_12 + 1], first_mode[port_data_size_anon_13 + 1], mode[port_data_size_anon_14 + 1];
  data_string(name, anon_12, port_data_size_anon_12);
  data_string(first_mode, anon_13, port_data_size_anon_13);
  data_string(mode, anon_14, port_data_size_anon_14);
  // The flag is cleared before the extra open, so this happens once even if the open fails.
  if (bMSGFirst != 0) {
    bMSGFirst = 0;
    if (FILE* f = fopen(name, first_mode)) fclose(f);
  }
  FILE* f = fopen(name, mode);
  if (!f) return 0;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  // Messages are cut at 2047 characters. The file is opened and closed for each one, so nothing
  // stays buffered between calls.
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  fwrite(buffer, 1, strlen(buffer), f);
  fputc('\n', f);
  fclose(f);
  return 0;
}

}  // extern "C"
