/*
 * Lays out a message as rows centred on a 640 by 480 screen and draws it. save_message_lines picks
 * the message and returns its layout, which later calls need to add text to a row. Lines and
 * additions both take their position from save_message_line_at, so they share the same origin.
 */
#include "game/saves/save_messages.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"

namespace {

constexpr float text_depth = 11.91f;
constexpr int32_t line_step = 25;

// Counts 10 pixels a character: 12 characters start at 320 - 60 = 260.
int32_t left_edge(const char* text) { return 320 - 5 * static_cast<int32_t>(strlen(text)); }

}  // namespace

bool save_format_takes(const uint8_t* f, size_t size, int32_t values, bool integer) {
  int32_t conversions = 0;
  for (size_t i = 0; i < size; i++) {
    if (f[i] == 0) return conversions == values;
    if (f[i] != '%') continue;
    if (++i >= size) return false;
    if (f[i] == '%') continue;
    while (i < size && (f[i] == '-' || f[i] == '0' || f[i] == ' ' || f[i] == '+')) i++;
    while (i < size && f[i] >= '0' && f[i] <= '9') i++;
    if (i >= size) return false;
    // Precision, length modifiers and '*' end up here and are refused, since one int32_t is all
    // that gets passed: "%02d" fits, "%ld" does not.
    bool fits = integer ? (f[i] == 'd' || f[i] == 'i' || f[i] == 'u') : f[i] == 'c';
    if (!fits || ++conversions > values) return false;
  }
  // No terminator within size, so printing would read past the format.
  return false;
}

save_message save_message_lines(const uint32_t* table, const int8_t* counts, size_t entries, int32_t n) {
  save_message m{0, 240, 0};
  // The count stays 0, so later inserts on this layout draw nothing.
  if (n < 0 || static_cast<size_t>(n) >= entries) return m;
  m.count = counts[n] > 0 ? counts[n] : 0;
  // Three lines give (480 - 75) / 2 = 202, so rows 202, 227 and 252.
  m.y0 = (480 - line_step * m.count) / 2;
  m.list = table[n];
  menu_call::nfSetColor(0);
  for (int32_t k = 0; k < m.count; k++) {
    float x, y;
    // A line without text is skipped but keeps its row.
    if (save_message_line_at(m, k, x, y)) {
      menu_call::nfDisp_Sprite(np, x, y, text_depth, list_word(m.list, k));
    }
  }
  return m;
}

bool save_message_line_at(const save_message& m, int32_t line, float& x, float& y) {
  if (line < 0 || line >= m.count) return false;
  const char* text = game_text(list_word(m.list, line));
  if (text == nullptr) return false;
  x = static_cast<float>(left_edge(text));
  y = static_cast<float>(m.y0 + line_step * line);
  return true;
}

void save_message_insert(const save_message& m, int32_t line, int32_t dx, const uint8_t* format, size_t size,
                         const char* name, bool integer, int32_t value) {
  float x, y;
  if (!save_message_line_at(m, line, x, y)) return;
  if (!save_format_takes(format, size, 1, integer)) {
    port_asm_hole(name);
    return;
  }
  char text[64];
  // Cuts the result to 63 characters, however wide the format's field.
  snprintf(text, sizeof text, reinterpret_cast<const char*>(format), value);
  menu_call::nfDisp_Sprite(np, x + static_cast<float>(dx), y, text_depth, port_addr(text));
}

void save_message_word(const save_message& m, int32_t line, int32_t dx, uint32_t text) {
  float x, y;
  if (!save_message_line_at(m, line, x, y) || game_text(text) == nullptr) return;
  menu_call::nfDisp_Sprite(np, x + static_cast<float>(dx), y, text_depth, text);
}

void save_window(float x0, float y0, float x1, float y1) {
  menu_flat_box(x0, y0, x1, y1, 11.92f, 0xFF000000u);
  // A full rectangle, not an outline: the black one covers all but its 2-pixel margin.
  menu_flat_box(x0 - 2.0f, y0 - 2.0f, x1 + 2.0f, y1 + 2.0f, 11.93f, 0xFFFFFFFFu);
}
