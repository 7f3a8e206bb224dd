// The small drawing routines the pause screens are built from: the framed window, the text line
// handed to the font drawer, the pulsing bar under the chosen row, and the bounded name copy.
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_work.h"

namespace {

// print: the line FontPut draws.
struct PAUSE_PRINT {
  int16_t x, y;
  int32_t attribute;
  char text[56];
};
// pause_print is viewed through this struct and passed on by address, so size and offsets must
// match exactly.
static_assert(sizeof(PAUSE_PRINT) == sizeof pause_print);
static_assert(offsetof(PAUSE_PRINT, attribute) == 4);
static_assert(offsetof(PAUSE_PRINT, text) == 8);

constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t name_chars = 79;
constexpr float pi_single = 3.14159274f;

float f(int32_t v) { return static_cast<float>(v); }

}  // namespace

extern "C" {

// x, y, w and h give the inside; the border lies outside it, 2 pixels thick. For x = 100 and w =
// 200 the side bars cover 98-100 and 300-302, while top and bottom run from 99 to 301, leaving the
// corners notched.
void draw_mado(int32_t x, int32_t y, int32_t w, int32_t h) {
  menu_flat_box(f(x), f(y), f(x + w), f(y + h), 1.1f, black);
  menu_flat_box(f(x - 2), f(y), f(x), f(y + h), 1.0f, white);
  menu_flat_box(f(x + w), f(y), f(x + w + 2), f(y + h), 1.0f, white);
  menu_flat_box(f(x - 1), f(y - 2), f(x + w + 1), f(y), 1.0f, white);
  menu_flat_box(f(x - 1), f(y + h), f(x + w + 1), f(y + h + 2), 1.0f, white);
}

void pause_pr(int32_t x, int32_t y, int32_t attribute, const char* format, ...) {
  PAUSE_PRINT* line = reinterpret_cast<PAUSE_PRINT*>(pause_print);
  line->x = static_cast<int16_t>(x);
  line->y = static_cast<int16_t>(y);
  line->attribute = attribute;
  va_list ap;
  va_start(ap, format);
  // Text is cut to 55 characters and a null format gives an empty line. Each call overwrites the
  // one shared record.
  vsnprintf(line->text, sizeof line->text, format != nullptr ? format : "", ap);
  va_end(ap);
  pause_call::FontPut(0.9f, port_data_addr_pause_print);
}

void draw_cursor(uint32_t pw, int32_t x, int32_t w, int32_t y, int32_t side) {
  int16_t p = pause_at(pw)->pause_count[side & 1];
  // One step is a sixteenth of a turn: phase 4 gives 16384, or 90 degrees, and a blue of 255;
  // phase 12 gives 1. The value stays within 1 to 255, so the addition below changes only the low
  // byte.
  uint16_t turn = static_cast<uint16_t>(p * 4096);
  float degrees = static_cast<float>(turn) * 360.0f / 65536.0f;
  float v = 128.0f + 127.0f * sinf(degrees * pi_single / 180.0f);
  uint32_t colour = 0xFFFF0000u + static_cast<uint16_t>(static_cast<int32_t>(v));
  menu_flat_box(f(x + 4), f(y + 6), f(x + w - 4), f(y + 10), 1.0f, colour);
}

// The destination needs room for 80 bytes: up to 79 characters and the terminator.
void set_dicname(uint32_t destination, uint32_t text) {
  char* out = port_at<char>(destination);
  const char* in = port_at<const char>(text);
  uint32_t n = 0;
  while (n < name_chars && in[n] != 0) {
    out[n] = in[n];
    n++;
  }
  out[n] = 0;
}

}  // extern "C"
