// The tournament screens' information pieces: the pictures that follow a tournament flag, the
// entry list, the tournament's texts and the tournament cursor. The tournament records are the
// (absent) lobby's; with them all zero the screens show the texts for no tournament.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float text_depth = 1245.0f;
constexpr uint32_t entry_bytes = 32, entry_rows = 8;
constexpr uint32_t handle_at = 14, handle_bytes = entry_bytes - handle_at;
constexpr uint32_t title_bytes = 48;  // the three texts of string_tbl

// One value of a line: a number, or a text of at most cap bytes at a module address.
struct line_value {
  bool text;
  int64_t number;
  uint32_t address, cap;
};
line_value number(int64_t v) { return {false, v, 0, 0}; }
line_value text(uint32_t address, uint32_t cap) { return {true, 0, address, cap}; }

// Formats a line by a format text of the game data: "%s" takes the next text, the number
// conversions net_format_values knows take the next number; anything else, or a conversion past
// the values given, is copied as it stands.
void format_line(uint8_t* out, uint32_t room, uint32_t format_address, uint32_t format_cap, const line_value* values,
                 uint32_t count) {
  uint8_t format[64];
  if (format_cap > sizeof format - 1) format_cap = sizeof format - 1;
  uint32_t length = net_text_copy(format, format_address, format_cap);
  uint32_t used = 0, n = 0;
  auto put = [&](const uint8_t* s) {
    for (; *s != 0 && n + 1 < room; s++) out[n++] = *s;
  };
  for (uint32_t i = 0; i < length && n + 1 < room;) {
    if (format[i] != '%' || i + 1 >= length || format[i + 1] == '%') {
      out[n++] = format[i];
      i += format[i] == '%' && i + 1 < length ? 2 : 1;
      continue;
    }
    // The conversion runs to its letter.
    uint32_t j = i + 1;
    while (j < length && j < i + 6 && (format[j] == '-' || format[j] == ' ' || (format[j] >= '0' && format[j] <= '9') ||
                                       format[j] == 'l')) {
      j++;
    }
    if (j >= length || used >= count || (format[j] == 's') != values[used].text) {
      out[n++] = format[i++];
      continue;
    }
    const line_value& v = values[used++];
    uint8_t piece[64];
    if (v.text) {
      net_text_copy(piece, v.address, v.cap < sizeof piece - 1 ? v.cap : sizeof piece - 1);
    } else {
      uint8_t conversion[8];
      memcpy(conversion, format + i, j + 1 - i);
      conversion[j + 1 - i] = 0;
      net_format_values(piece, sizeof piece, port_addr(conversion), j + 1 - i, &v.number, 1);
    }
    put(piece);
    i = j + 1;
  }
  out[n] = 0;
}
#define FORMAT(out, format, values) \
  format_line(out, sizeof out, port_addr(format), sizeof format, values, sizeof values / sizeof values[0])

void draw(const uint8_t* line, float x, float y) { net_call::nfDisp(port_addr(line), x, y, text_depth); }

// The y of entry line k: 25.5 k first, then 84 added, by the console's float steps.
float entry_y(uint32_t k) { return ps2_float_add(84.0f, ps2_float_mul(25.5f, net_float(static_cast<int32_t>(k)))); }

// Entry record k of a list of eight at a module address, or 0 when it is not inside module memory.
const uint8_t* entry_at(uint32_t list, uint32_t k) {
  uint32_t at = list + entry_bytes * k;
  if (list == 0 || at < list || !port_in_module(at, entry_bytes)) return nullptr;
  return port_at<const uint8_t>(at);
}

// A picture that follows a tournament flag: placed once, then shown while the flag says so.
void flag_picture(WORK* w, bool shown) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    e->sx = e->sy = e->sz = 1.0f;
    e->x = e->y = 0.0f;
    e->flags |= eff_scaled;
  }
  e->shown = shown ? 1 : 0;
}

// The tournament cursor, on rows of {x, y, x scale}; `step_value` is the lobby step at which it
// hides.
void tour_cursor(WORK* w, const float* rows, uint32_t bytes, const char* table, uint8_t step_value) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->shown = 1;
    e->step = 1;
    e->sx = e->sy = e->sz = 1.0f;
    e->flags |= eff_scaled | eff_coloured;
    net_reset(e);
  }
  if (e->step == 1) {
    e->shown = COM_R_No_2 > 3 || COM_R_No_1 != step_value ? 1 : 0;
    net_pulse(e);
    const float* at = net_row(table, rows, bytes, 3, Cursor_ptr);
    if (at != nullptr) {
      e->x = at[0];
      e->y = at[1];
      e->sx = at[2];
    }
    if (Shot_ptr != 0) {
      e->step = 2;
      net_reset(e);
    }
  } else if (e->step == 2 || e->step == 3) {
    net_blink(e);
    if (Shot_ptr == 0) {
      e->step = 1;
      net_reset(e);
    }
  }
}

}  // namespace

extern "C" {

// A still picture.
void tk_eff_mv_00(WORK*) {}

void tk_eff_mv_01(WORK* w) { flag_picture(w, Tr_matching_chat == 0); }
void tk_eff_mv_02(WORK* w) { flag_picture(w, Tr_matching_chat != 0); }
void tk_eff_mv_04(WORK* w) { flag_picture(w, Tour_exit_flag != 0); }

// The entry information: places and entries of a running tournament with its entry list, or the
// texts for no tournament; gone for good once the tournament starts.
void tk_eff_mv_03(WORK* w) {
  NET_EFF* e = net_eff(w);
  e->shown = 0;
  if (Tour_start_flag != 0) {
    net_release(e);
    return;
  }
  net_call::nfSetSize(0.95f);
  if (Tournament_status != 0) {
    float y = Tr_matching_chat != 0 ? 38.0f : 287.5f;
    uint8_t line[64];
    const line_value places[] = {number(ENTRY_MAX)};
    net_call::nfSetColor(17);
    FORMAT(line, anon_206_003E01F8, places);
    draw(line, 500.0f, y);
    const line_value entries[] = {number(ENTRY_SUU)};
    net_call::nfSetColor(ENTRY_SUU > ENTRY_MAX / 2 ? 17 : 16);
    FORMAT(line, anon_207_003E0208, entries);
    draw(line, 500.0f, y);
    if (Tr_matching_chat != 0) return;
    net_call::nfSetScale(1.0f, 1.0f);
    net_call::nfSetColor(1);
    for (uint32_t k = 0; k < entry_rows; k++) {
      const uint8_t* r = entry_at(port_addr(EntryInfo), k);
      if (r == nullptr || r[2] == 0) continue;
      const line_value row[] = {number(r[2]), text(port_addr(r + handle_at), handle_bytes)};
      FORMAT(line, anon_208_003E0210, row);
      draw(line, 370.0f, entry_y(k));
    }
    return;
  }
  net_call::nfSetColor(1);
  net_call::nfSetScale(1.0f, 1.0f);
  static const float at[3][2] = {{428.0f, 135.0f}, {440.0f, 165.0f}, {405.0f, 195.0f}};
  for (uint32_t cell = 1; cell <= 3; cell++) {
    uint8_t line[title_bytes + 1];
    net_text_copy(line, string_tbl[cell], title_bytes);
    draw(line, at[cell - 1][0], at[cell - 1][1]);
  }
}

// The tournament information: the lobby's text, then the plaza's join count and the entries of
// the places.
void tk_string_mv_00(WORK* w) {
  net_eff(w)->shown = 0;
  net_call::nfSetScale(1.0f, 1.0f);
  net_call::nfSetColor(0);
  net_call::nwDispStr_Html(44.0f, 254.0f, text_depth, port_addr(TOURNAMENT_INFOMATION));
  net_call::nfSetScale(1.0f, 1.0f);
  net_call::nfSetColor(0);
  uint8_t line[96];
  const line_value plaza[] = {text(port_addr(anon_299_003E0290), sizeof anon_299_003E0290), number(PLAZA_JOIN),
                              text(port_addr(anon_300_003E02C0), sizeof anon_300_003E02C0)};
  FORMAT(line, anon_298_003E0280, plaza);
  draw(line, 44.0f, 327.0f);
  const line_value entries[] = {text(port_addr(anon_302_003E02E0), sizeof anon_302_003E02E0), number(ENTRY_SUU),
                                text(port_addr(anon_303_003E0308), sizeof anon_303_003E0308), number(ENTRY_MAX),
                                text(port_addr(anon_300_003E02C0), sizeof anon_300_003E02C0)};
  FORMAT(line, anon_301_003E02C8, entries);
  draw(line, 44.0f, 355.0f);
  net_call::nfSetScale(1.0f, 1.0f);
}

// The tournament's title and rules, both the lobby's texts.
void tk_string_mv_01(WORK* w) {
  net_eff(w)->shown = 0;
  net_call::nwDispStr_Html(22.0f, 37.0f, text_depth, port_addr(TOURNAMENT_TITLE));
  net_call::nwDispStr_Html(48.0f, 103.0f, text_depth, port_addr(TOURNAMENT_GAME_RULE));
  net_call::nfSetScale(1.0f, 1.0f);
}

// The entry board: the title and, once the tournament has started, the shown entries' handles,
// the lost ones in their own colour.
void tk_string_mv_02(WORK* w) {
  net_eff(w)->shown = 0;
  net_call::nwDispStr_Html(22.0f, 37.0f, text_depth, port_addr(TOURNAMENT_TITLE));
  if (Tour_start_flag == 0 || Tr_matching_chat != 0) return;
  for (uint32_t k = 0; k < entry_rows; k++) {
    const uint8_t* r = entry_at(DispEntryPtr, k);
    if (r == nullptr) return;
    net_call::nfSetColor(r[5] != 0 ? 16 : 1);
    uint8_t line[64];
    const line_value row[] = {text(port_addr(r + handle_at), handle_bytes)};
    FORMAT(line, anon_338_003E0310, row);
    draw(line, 414.0f, entry_y(k));
  }
}

void tk_cursor_mv_00(WORK* w) { tour_cursor(w, cur00_pos, sizeof cur00_pos, "cur00_pos", 17); }
void tk_cursor_mv_01(WORK* w) { tour_cursor(w, cursor_pos__tour, sizeof cursor_pos__tour, "cursor_pos__tour", 18); }

}  // extern "C"
