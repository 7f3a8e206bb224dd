// The rules and regulations screen's pieces: the list pictures, the page picture of the chosen
// regulation, the terms pictures, the frame, the titles and pages (through the absent page
// formatter) with their arrows, the title mark and the cursor over the list, the pages and the
// agreement choice. The screen's record drives them all; the list and page pictures clear its
// change flag once they have followed a change. A screen byte that would index past a table or
// a page list leaves the piece as it stood last frame (one hole names the table and the index).
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t list_rows = 17, page_rows = 16, choices = 2;
constexpr uint32_t title_bytes = 128, page_bytes = 768;
constexpr uint32_t titles = sizeof reguration_tag_buffer / title_bytes;
constexpr uint32_t pages = sizeof reguration_text_buffer / page_bytes;
// The list's first picture shows rows 0-7; the second, kind 1, the rows after.
constexpr int32_t first_list_rows = 8;
constexpr int32_t frame_list = 4, frame_pages = 6;
constexpr int32_t cursor_list = 1, cursor_agree = 26;

// The record's bytes: +6 opened for the terms, +7 list row, +8 page count, +9 page or choice,
// +12 change flag, +13 view (0 list, 1 pages), +14 state (0 list, 1 pages, 2 terms, 3 choice).
uint8_t* screen(const NET_EFF* e) { return reinterpret_cast<uint8_t*>(net_link<NW_MENU_WORK>(e)); }

// The part of the current page of the chosen regulation: element page + 1 of the s16 list
// sub_kiyaku_tbl gives for the row, whose element 0 is the page count. False, with a hole, when
// the row, the list's place or the page is outside.
bool page_part(const uint8_t* s, int32_t* part) {
  if (!net_index_ok("sub_kiyaku_tbl", s[7], list_rows)) return false;
  uint32_t list = sub_kiyaku_tbl[s[7]];
  if (!port_in_module(list, 2)) {
    port_asm_hole(port_hole_name_at("sub_kiyaku_tbl", s[7]));
    return false;
  }
  const int16_t* parts = port_at<const int16_t>(list);
  int32_t count = parts[0] < 0 ? 0 : parts[0];
  if (!net_index_ok("sub_kiyaku_tbl pages", s[9], static_cast<uint32_t>(count))) return false;
  if (!port_in_module(list, 2u * (s[9] + 2u))) {
    port_asm_hole(port_hole_name_at("sub_kiyaku_tbl pages", s[9]));
    return false;
  }
  *part = parts[s[9] + 1];
  return true;
}

void change_page(WORK* w, uint8_t* s) {
  s[12] = 0;
  int32_t part;
  if (page_part(s, &part)) tk_eff_change(w, part);
}

void draw_arrow(const uint8_t* text, uint32_t bytes, int32_t place) {
  net_draw_text(4, port_addr(text), bytes, yajirusi_pos[2 * place], yajirusi_pos[2 * place + 1]);
}

}  // namespace

extern "C" {

// The list pictures: kind 0 the first rows' picture, which follows the list row on the change
// flag and clears it; kind 1 the second picture, shown only on the rows after the first eight.
void tk_eff0_mv_003410A0(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->step == 0) e->step = 1;
  e->shown = 0;
  if (s[14] != 0) return;
  e->shown = 1;
  if (e->kind == 1) {
    if (reguration_read_num == 0 || s[7] < first_list_rows) e->shown = 0;
  } else if (e->kind == 0 && s[12] != 0) {
    s[12] = 0;
    if (net_index_ok("kiyaku_tbl", s[7], list_rows)) tk_eff_change(w, kiyaku_tbl[s[7]]);
  }
}

// The page picture: shown in the pages state, following the page on the change flag.
void tk_eff1_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->step == 0) e->step = 1;
  if (e->step == 1) {
    e->shown = 0;
    if (s[14] == 1 && s[12] != 0) {
      e->step = 2;
      change_page(w, s);
    }
  } else if (e->step == 2) {
    if (s[14] != 1) {
      e->shown = 0;
      e->step = 1;
    } else {
      e->shown = 1;
      if (s[12] != 0) change_page(w, s);
    }
  }
}

// The terms pictures: shown in the list view, hidden in the pages view.
void tk_eff2_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (s[13] == 0) {
    e->shown = 1;
  } else if (s[13] == 1) {
    e->shown = 0;
  }
}

// The frame: the list's or the pages' frame, switched when the view changes.
void tk_eff_waku(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->shown = 1;
    e->step = 1;
    e->timer = s[13];
  }
  if (s[13] == e->timer) return;
  e->timer = s[13];
  if (s[13] == 0) {
    tk_eff_change(w, frame_list);
  } else if (s[13] == 1) {
    tk_eff_change(w, frame_pages);
  }
}

// The titles or the page for the formatter, and the arrows that tell where more lies.
void tk_eff_mv_00340DD0(WORK* w) {
  const uint8_t* s = screen(net_eff(w));
  if (s == nullptr) return;
  if (s[14] == 2 || s[14] == 3) {
    if (s[13] != 0) {
      // The page of the regulation byte +8 names on the regulations page.
      if (net_index_ok("reguration_text_buffer", s[8], pages)) {
        net_call::nwDispStr_Html(kiyaku_pos[0], kiyaku_pos[1], net_text_depth,
                                 port_addr(reguration_text_buffer) + page_bytes * s[8]);
      }
    } else {
      for (uint32_t i = 0; i < reguration_read_num; i++) {
        if (!net_index_ok("reguration_tag_buffer", static_cast<int32_t>(i), titles)) break;
        float y = ps2_float_add_aligned(kiyaku_pos[1], net_float(static_cast<int32_t>(24 * i)));
        net_call::nwDispStr_Html(kiyaku_pos[0], y, net_text_depth, port_addr(reguration_tag_buffer) + title_bytes * i);
      }
    }
  }
  net_call::nfSetScale(1.0f, 1.0f);
  if (s[13] != 0) {
    if (s[14] != 1) return;
    if (s[9] != 0) draw_arrow(anon_278_003E2030, sizeof anon_278_003E2030, 2);
    if (s[9] + 1 < s[8]) draw_arrow(anon_277_003E2028, sizeof anon_277_003E2028, 3);
  } else if (s[14] == 0) {
    if (s[7] < first_list_rows) {
      draw_arrow(anon_277_003E2028, sizeof anon_277_003E2028, 0);
    } else {
      draw_arrow(anon_278_003E2030, sizeof anon_278_003E2030, 1);
    }
  }
}

// The title mark: over the pages in the pages view, over the list when the screen is not the
// terms' agreement.
void tk_eff3_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  e->z = 0.15f;
  if (s[13] == 1) {
    e->shown = 1;
    e->x = 180.0f;
    e->y = -189.0f;
  } else if (s[13] == 0) {
    e->shown = s[6] == 0 ? 1 : 0;
    e->x = 170.0f;
    e->y = -139.0f;
  }
}

// The cursor: over the list rows or the pages (steps 0-1), then in the agreement choice as its
// own picture (steps 2-3, pulsing until the choice, blinking while it stands); back to the list
// picture whenever the state leaves the choice.
void tk_eff_cursor1_mv_003412B0(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->x = 0.0f;
    e->shown = 1;
    e->step = 1;
    e->sx = e->sy = 1.0f;
    e->flags |= eff_scaled;
    net_reset(e);
  }
  switch (e->step) {
    case 1:
      if (s[14] == 3) {
        e->z = 0.05f;
        e->shown = 0;
        e->step = 2;
        net_reset(e);
        tk_eff_change(w, cursor_agree);
        break;
      }
      e->shown = s[13] == 0 ? 1 : 0;
      net_pulse(e);
      if (s[14] != 0) {
        if (net_index_ok("kiyaku_cursor_pos2", s[8], page_rows)) e->y = kiyaku_cursor_pos2[s[8]];
      } else if (net_index_ok("kiyaku_cursor_pos", s[7], list_rows)) {
        e->y = kiyaku_cursor_pos[s[7]];
      }
      break;
    case 2:
      if (s[14] != 3) {
        e->z = -0.1f;
        e->shown = 0;
        e->step = 0;
        tk_eff_change(w, cursor_list);
      } else if (s[12] != 0) {
        e->step = 3;
        net_reset(e);
      } else {
        e->shown = 1;
        net_pulse(e);
        if (net_index_ok("agree_cursor_pos", s[9], choices)) e->x = agree_cursor_pos[s[9]];
        e->y = agree_cursor_pos[2];
        e->sx = agree_cursor_pos[3];
      }
      break;
    case 3:
      if (s[12] != 0) {
        net_blink(e);
      } else {
        e->step = 2;
        net_reset(e);
      }
      break;
    default:
      break;
  }
}

}  // extern "C"
