// The groove edit's texts: the help line and cost of the item under the cursor, the three-line
// messages in their sprite window.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/survival.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "game/menus/menu_calls.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr float text_depth = 11.91f;
constexpr float window_depth = 9.7f;
// The highest cursor position is 12, the last button of page three, so 13 cells cover each page
// with its buttons. Page 1, item 2 is cell 13 + 2 = 15.
constexpr int32_t help_cells_a_page = 13;
constexpr uint32_t help_cells = sizeof ge_mes_tbl / 4;

// The texts are copied into 64 bytes, so a longer one is cut at 63 characters.
bool copy_text(uint32_t address, char (&buffer)[64]) {
  const char* t = game_text(address);
  if (t == nullptr) return false;
  strncpy(buffer, t, sizeof buffer - 1);
  // strncpy writes no terminator when the text fills its 63 bytes.
  buffer[sizeof buffer - 1] = 0;
  return true;
}

// Counts 5 units of half width per character and rounds an odd length down: 7 characters count as
// 6, so around 320 the text starts at 320 - 30 = 290.
int32_t centred_x(const char* text, int32_t centre) {
  return centre - 5 * static_cast<int32_t>(strlen(text) & ~size_t{1});
}

void text_at(float x, float y, float depth, const char* text) {
  menu_call::nfDisp_Sprite(np, x, y, depth, port_addr(text));
}

// The page's run step (1, 3, 5) shows the cost as well as the help.
bool page_runs(int32_t page) { return ge_sub_step() == 2 * page + 1; }

}  // namespace

// A format that fails the check leaves an empty text. The two zeros after the value give a format
// with up to three integer conversions an argument for each.
void ge_format_int(char (&out)[64], const uint8_t* format, uint32_t size, int32_t value) {
  out[0] = 0;
  if (suv_time_format_ok(format, size)) snprintf(out, sizeof out, reinterpret_cast<const char*>(format), value, 0, 0);
}

void ge_centred_text(uint32_t text, float y, float depth) {
  char buffer[64];
  if (!copy_text(text, buffer)) return;
  text_at(static_cast<float>(centred_x(buffer, 320)), y, depth, buffer);
}

extern "C" {

void ge_mes_disp(int32_t page) {
  menu_call::nfSetColor(0);
  nfSetSize(1.0f);
  int32_t cell = help_cells_a_page * page + ge_no;
  if (page < 0 || page > 2 || ge_no < 0 || ge_no >= help_cells_a_page || static_cast<uint32_t>(cell) >= help_cells) {
    port_asm_hole("ge_mes_tbl");
    return;
  }
  ge_centred_text(list_word(ge_mes_tbl[cell], 0), 368.0f, text_depth);
  // The buttons after the items have a help line but no cost.
  if (!page_runs(page) || ge_no >= ge_page_items(page)) return;
  int16_t cost;
  if (!ge_cost(page, ge_no, &cost)) return;
  char number[64];
  ge_format_int(number, anon_1309, sizeof anon_1309, cost);
  float x = static_cast<float>(centred_x(number, 280));
  text_at(x, 396.0f, text_depth, number);
  // Drawn at the number's own position, so x comes from the number's length alone. Without a zero
  // byte in the array the text would have no end, and it is skipped.
  if (memchr(anon_1333, 0, sizeof anon_1333) != nullptr) text_at(x, 396.0f, text_depth, reinterpret_cast<const char*>(anon_1333));
}

void ge_warning_disp(uint32_t table) {
  nfSetSize(1.0f);
  menu_call::nfSetColor(0);
  // The lines stand at 180, 208 and 236, from words 0 to 2 of the table; a missing text leaves its
  // line blank.
  for (int32_t k = 0; k < 3; k++) ge_centred_text(list_word(table, k), 180.0f + 28.0f * static_cast<float>(k), window_depth);
  ge_window_set();
}

void ge_window_set() {
  const float corner[3] = {110.0f, 110.0f, window_depth};
  const float centre[2] = {320.0f, 240.0f};
  spr_window_set(corner, centre);
}

}  // extern "C"
