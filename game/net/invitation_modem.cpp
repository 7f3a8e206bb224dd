// The invitation screen's pieces (its text and buttons through the absent page formatter, the
// page counter with its arrows, the button cursor) and the modem settings' pieces (the pictures
// of both items' values, the main and sub-menu cursors). They read their screen's record through
// their link; a record byte that would index past a position table leaves the piece where it
// stood last frame (one hole names the table and the index).
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t most_buttons = 5, button_bytes = 128;
constexpr int32_t dial_picture = 30, line_picture = 32, sub_cursor_picture = 28;
// The modem settings' items: dial type, outside line, done.
constexpr uint32_t modem_items = 3;
static_assert(port_data_size_main_cursor_pos_tbl__175 == modem_items * 2 * 4);
static_assert(port_data_size_sub_cursor_pos_tbl__176 == (4 + modem_items) * 4);

// The screen record's bytes +0 .. +15.
const uint8_t* screen(const NET_EFF* e) { return reinterpret_cast<const uint8_t*>(net_link<NW_MENU_WORK>(e)); }

uint32_t buttons() { return invitation_button_suu < most_buttons ? invitation_button_suu : most_buttons; }

}  // namespace

extern "C" {

// The invitation's text, buttons and page counter with its arrows.
void tk_eff_mv_003423B0(WORK* w) {
  const uint8_t* s = screen(net_eff(w));
  if (s == nullptr) return;
  net_call::nwDispStr_Html(invitation_pos[0], invitation_pos[1], net_text_depth, port_addr(invitation_text_buffer));
  uint32_t n = buttons();
  for (uint32_t i = 0; i < n; i++) {
    float y = ps2_float_add_aligned(ps2_float_mul(net_float(static_cast<int32_t>(i)), 24.0f), inv_button_pos[n]);
    net_call::nwDispStr_Html(inv_button_pos[0], y, net_text_depth, port_addr(invitation_button_string) + button_bytes * i);
  }
  net_call::nfSetColor(0);
  net_call::nfSetScale(1.0f, 1.0f);
  uint8_t counter[32];
  net_format_ints(counter, sizeof counter, port_addr(anon_152_003E2078), sizeof anon_152_003E2078, s[7] + 1,
                  invitation_page_suu, 2);
  net_call::nfDisp(port_addr(counter), invitation_pos[2], invitation_pos[3], net_text_depth);
  if (s[7] != 0) {
    net_draw_text(4, port_addr(anon_153_003E2088), sizeof anon_153_003E2088, invitation_pos[4], invitation_pos[5]);
  }
  if (s[7] + 1 < invitation_page_suu) {
    net_draw_text(4, port_addr(anon_154_003E2090), sizeof anon_154_003E2090, invitation_pos[6], invitation_pos[7]);
  }
}

// The invitation's button cursor: pulses on the button until one is chosen, then blinks.
void tk_eff_mv3_00342560(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  uint32_t n = buttons();
  e->shown = n != 0 && s[2] != 2 ? 1 : 0;
  if (e->sub_step == 0) {
    e->sub_step = 1;
    e->flags |= eff_scaled;
    net_reset(e);
  }
  if (e->sub_step == 1) {
    // Buttons are listed upwards: button 0 takes the last row.
    int32_t row = static_cast<int32_t>(n) - 1 - s[8];
    if (net_index_ok("gcursor_pos", row, n)) {
      e->x = 224.0f;
      e->y = gcursor_pos[row];
      e->z = 1.0f;
      e->sx = gcursor_pos[5];
      e->sy = gcursor_pos[6];
    }
    if (s[12] == 0) {
      net_pulse(e);
    } else {
      e->sub_step = 2;
      net_reset(e);
    }
  } else if (e->sub_step == 2) {
    if (s[12] != 0) {
      net_blink(e);
    } else {
      e->sub_step = 0;
    }
  }
}

// The modem settings' still pictures, and a second empty routine no screen uses.
void tk_eff_mv_00343330(WORK*) {}
void tk_eff_nop(WORK*) {}

// The picture of an item's current value: the dial type (kind 0) or the outside line (kind 1).
void tk_eff_mv1_00343340(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->shown = 1;
    e->step = 1;
  }
  int32_t v = e->kind == 0 ? s[9] : s[10];
  if (v == e->timer) return;
  e->timer = static_cast<int16_t>(v);
  tk_eff_change(w, (e->kind == 0 ? dial_picture : line_picture) + v);
}

// The main cursor (kind 0) over the two items and the sub-menu cursor (kind 1) over the open
// item's values. Neither resets: each goes on from the pulse or blink the other left.
void tk_eff_cursor(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  bool sub = e->kind == 1;
  if (e->step == 0) {
    e->step = 1;
    if (sub) {
      e->shown = 0;
      e->timer = s[13];
    } else {
      e->shown = 1;
    }
  }
  if (e->step == 1) {
    int32_t item = s[7];
    if (sub) {
      e->shown = s[13] != 0 ? 1 : 0;
      if (e->timer != s[13]) {
        e->timer = s[13];
        tk_eff_change(w, sub_cursor_picture + item);
      }
      // Two x a value for each item, then one y an item from byte 16. The done item (2) has no
      // values: its x falls on the y row, as the table is laid out.
      if (net_index_ok("sub_cursor_pos_tbl__176", item, modem_items) && net_index_ok("sub_cursor_pos_tbl__176", s[8], 2)) {
        e->x = sub_cursor_pos_tbl__176[2 * item + s[8]];
        e->y = sub_cursor_pos_tbl__176[4 + item];
      }
    } else if (const float* at = NET_ROW(main_cursor_pos_tbl__175, 2, item)) {
      e->x = at[0];
      e->y = at[1];
    }
    if (sub ? s[14] != 0 : s[12] != 0) {
      e->step = 2;
    } else {
      net_pulse(e);
    }
  } else if (e->step == 2) {
    bool chosen = sub ? s[14] != 0 : s[12] != 0;
    if (chosen) {
      net_blink(e);
    } else {
      e->step = 1;
    }
  }
}

}  // extern "C"
