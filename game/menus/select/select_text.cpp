// The plain text select's display and stage step: captions from the disc printed with the
// side's groove, first member, colour and the stage.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t data_start = 3655552;
constexpr uint32_t data_end = 5681920;

// A caption of the disc, taken as a format only when it holds at most one integer conversion
// (flags and width allowed) and otherwise plain text; a caption without an end is a hole.
bool caption(const uint8_t* text, uint32_t size, int32_t value, char* out, uint32_t out_size) {
  uint32_t n = 0;
  while (n < size && text[n] != 0) n++;
  if (n == size) return false;
  char format[64];
  if (n >= sizeof format) n = sizeof format - 1;
  memcpy(format, text, n);
  format[n] = 0;
  uint32_t conversions = 0;
  bool safe = true;
  for (uint32_t i = 0; i < n && safe; i++) {
    if (format[i] != '%') continue;
    i++;
    if (i < n && format[i] == '%') continue;
    while (i < n && (format[i] == '-' || format[i] == '0' || format[i] == ' ' || format[i] == '+')) i++;
    while (i < n && format[i] >= '0' && format[i] <= '9') i++;
    safe = i < n && strchr("diuxXc", format[i]) != nullptr && ++conversions <= 1;
  }
  if (safe) {
    snprintf(out, out_size, format, value);
  } else {
    snprintf(out, out_size, "%s", format);
  }
  return true;
}

void print_caption(int32_t x, int32_t y, const uint8_t* text, uint32_t size, int32_t value, const char* hole) {
  char line[96];
  if (!caption(text, size, value, line, sizeof line)) {
    port_asm_hole(hole);
    return;
  }
  side_call::GTrPrint(x, y, 9, line);
}

}  // namespace

extern "C" {

void pl_sel_disp(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  int32_t x = 400 * static_cast<int32_t>(side) + 24;
  print_caption(x, 40, anon_1089_003CD010, sizeof anon_1089_003CD010, static_cast<int32_t>(side) + 1, "anon_1089_003CD010");
  uint32_t g = p->team_groove;
  if (g <= 7) {
    // The names are reached through their address table; an address outside the game data is a
    // hole.
    uint32_t at = pl_sel_groove_names[g];
    if (at >= data_start && at + 32 <= data_end) {
      print_caption(x, 72, port_at<uint8_t>(at), 32, 0, "pl_sel_groove_names");
    } else {
      port_asm_hole("pl_sel_groove_names");
    }
  }
  if (sw->side_step[side] > 1) {
    print_caption(x, 104, anon_1098_003CD120, sizeof anon_1098_003CD120, p->team_char[0], "anon_1098_003CD120");
  }
  if (sw->side_step[side] > 2) {
    print_caption(x, 136, anon_1099_003CD12C, sizeof anon_1099_003CD12C, p->team_colour[0], "anon_1099_003CD12C");
  }
  if (side == 0 && sw->done_bits > 2) {
    print_caption(200, 264, anon_1100_003CD138, sizeof anon_1100_003CD138, static_cast<int32_t>(stage_type),
                  "anon_1100_003CD138");
  }
}

void sel_stage() {
  SELECT_WORK* sw = sel_work();
  int32_t stage = static_cast<int32_t>(stage_type);
  for (uint32_t side = 0; side < 2; side++) {
    SEL_PSW pad = sel_psw(sel_player(side));
    uint32_t lever = pad.press | pad.repeat;
    if (lever & pad_left) {
      stage--;
    } else if (lever & pad_right) {
      stage++;
    }
  }
  if (stage > 10) stage = 0;
  if (stage < 0) stage = 10;
  stage_type = static_cast<uint32_t>(stage);
  uint32_t decided = (sel_psw(sel_player(0)).press | sel_psw(sel_player(1)).press) & pad_decide;
  if (decided != 0) sw->done_bits++;
}

}  // extern "C"
