// The message windows of the colour edit, their answer row and the rectangle drawer that also
// frames the extras list.
#include "game/menus/message_window.h"

#include "data_symbols.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "port/runtime/ps2_float.h"

namespace {

// Prints a window's text lines downwards from a table of text addresses, adds the two-choice
// answer row on request, then draws two flat boxes sized from the line count. An unknown window
// number draws nothing, and a line without text leaves its row blank. The highlighted answer is
// read from the colour edit's work.
constexpr float line_x = 120.0f;
constexpr float first_line_y = 200.0f;
constexpr float line_step = 20.0f;
constexpr float line_depth = 2.0f;
constexpr int32_t overlay_window = window_saved_note;
constexpr int32_t overlay_line = 2;
constexpr int32_t overlay_colour = 5;

constexpr int32_t choice_colour = 20;
constexpr int32_t other_colour = 17;
constexpr int32_t between_colour = 16;

void line(uint32_t address, float y) {
  if (game_text(address) == nullptr) return;
  menu_call::nfDisp_Sprite(np, line_x, y, line_depth, address);
}

// The game's texts are printed as they stand, never taken as a format.
void print_text(int32_t x, int32_t y, int32_t colour, uint32_t address) {
  if (const char* t = game_text(address)) GTrPrint(x, y, colour, "%s", t);
}

}  // namespace

extern "C" {

void mes_window(int32_t window, int32_t answer) {
  if (window < 0 || window >= window_count) return;
  const int32_t n = ce_mes_num_tbl[window];
  const uint32_t list = ce_mes_tbl[window];
  menu_call::nfSetColor(0);
  for (int32_t i = 0; i < n; i++) {
    const float y = ps2_float_add(first_line_y, line_step * static_cast<float>(i));
    line(list_word(list, i), y);
    if (window == overlay_window && i == overlay_line) {
      menu_call::nfSetColor(overlay_colour);
      line(list_word(list, n), y);
      menu_call::nfSetColor(0);
    }
  }
  float y = n < 1 ? first_line_y : ps2_float_add(first_line_y, line_step * static_cast<float>(n));
  float h = line_step * static_cast<float>(n);
  // With n = 3, y is 260 and h 60; the row prints at 280 and h grows to 100.
  if (answer != 0) {
    mes_yesno_put(ps2_float_add(y, 20.0f));
    h = ps2_float_add(h, 40.0f);
  }
  mes_window_part(114.0f, 194.0f, 11.0f, 0xFF000000u, 412.0f, ps2_float_add(h, 12.0f));
  // Starts 2 units further out and is 4 larger both ways, leaving a 2-unit border.
  mes_window_part(112.0f, 192.0f, 11.1f, 0xFFFFFFFFu, 416.0f, ps2_float_add(h, 16.0f));
}

void mes_yesno_put(float y) {
  const int32_t iy = ps2_float_to_int(y);
  print_text(315, iy, between_colour, port_data_addr_anon_1120);
  for (int32_t c = 0; c < 2; c++) {
    // The choices start at x 270 and 330, either side of the text at 315.
    const int32_t x = ps2_float_to_int(ps2_float_add(ps2_float_add(260.0f, 60.0f * static_cast<float>(c)), 10.0f));
    print_text(x, iy, cew()->answer == c ? choice_colour : other_colour, ce_yesno_tbl[c]);
  }
}

void mes_window_part(float x, float y, float depth, uint32_t colour, float width, float height) {
  menu_flat_box(x, y, ps2_float_add(x, width), ps2_float_add(y, height), depth, colour);
}

}  // extern "C"
