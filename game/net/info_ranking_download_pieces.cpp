// The lobby's information, ranking and download menus' pieces: the news titles and tabs, the
// ranking list and a ranker's (or the user's own) detail page with its record line, the download
// items, and the three menus' cursors. The long texts (news bodies, ranker pages, item texts) go
// to the absent page formatter. A record count or screen byte that would index past a table or a
// buffer leaves the piece as it stood last frame (one hole names the table and the index).
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t news_items = 4, news_title_bytes = 64, page_bytes = 768;
constexpr uint32_t rank_rows = 10, rank_name_bytes = 64, ranker_pages = 5;
constexpr uint32_t download_items = 3, detail_fields = 4;
constexpr uint32_t count_cap = 100000;
constexpr uint32_t tab_flags = eff_placed | eff_alpha | eff_coloured;

uint8_t* screen(const NET_EFF* e) { return reinterpret_cast<uint8_t*>(net_link<NW_MENU_WORK>(e)); }

// The cursors' choosing and decided cycle by the screen's choice byte: `idle` pulses until the
// choice, then `chosen` blinks; an undone choice goes back to `start`, whose reset restarts the
// pulse.
void choice_cycle(NET_EFF* e, uint8_t* step, bool chosen_now, uint8_t idle_last, uint8_t chosen) {
  if (*step == 0) {
    *step = 1;
    e->flags |= eff_scaled;
    net_reset(e);
  }
  if (*step >= 1 && *step <= idle_last) {
    net_idle(e, step, chosen_now, chosen);
  } else if (*step == chosen) {
    if (chosen_now) {
      net_blink(e);
    } else {
      *step = 0;
    }
  }
}

// A value of the ranking page formatted by `format` (8 bytes) into 32 bytes and drawn in colour 0;
// a count of 100,000 or more shows the fixed text instead.
void draw_value(const uint8_t* format, int64_t value, float x, float y, bool is_count) {
  if (is_count && value >= count_cap) {
    net_draw_text(0, port_addr(anon_157_003E0480), sizeof anon_157_003E0480, x, y);
    return;
  }
  uint8_t text[32];
  net_format_values(text, sizeof text, port_addr(format), 8, &value, 1);
  net_call::nfSetColor(0);
  net_call::nfDisp(port_addr(text), x, y, net_text_depth);
}

void draw_label(const uint8_t* label, int32_t colour, float x, float y) {
  net_draw_text(colour, port_addr(label), 8, x, y);
}

void ranking_list() {
  net_call::nfSetScale(1.0f, 1.0f);
  net_draw_text(3, port_addr(anon_152_003E0450), sizeof anon_152_003E0450, rank_index_pos[1], rank_index_pos[2]);
  net_call::nfSetScale(0.8f, 0.8f);
  for (int32_t i = 0; i < top_rank_suu; i++) {
    if (!net_index_ok("top_rank_tag_buffer", i, rank_rows)) break;
    float y = ps2_float_add_aligned(136.0f, ps2_float_mul(net_float(i), 19.2f));
    net_draw_text(0, port_addr(top_rank_tag_buffer) + rank_name_bytes * i, rank_name_bytes, 40.0f, y);
  }
}

// The record line: a ranker's points, battles and invalid games, or the user's battles, wins,
// losses with draws and invalid games, each value followed by its label.
void record_line() {
  const float* K = rank_kari_pos;
  float y = K[9];
  auto at = [](float base, float offset) { return ps2_float_add_aligned(base, offset); };
  if (top_rank_now != 0) {
    draw_value(anon_156_003E0478, user_battle_point21, at(K[11], 67.2f), y, true);
    draw_label(anon_162_003E04A8, 4, at(K[11], 115.2f), y);
    draw_value(anon_156_003E0478, user_battle2, at(K[11], 172.8f), y, true);
    draw_label(anon_163_003E04B0, 4, at(K[11], 220.8f), y);
    draw_value(anon_156_003E0478, user_invalid2, at(K[11], 259.2f), y, true);
    draw_label(anon_161_003E04A0, 4, at(K[11], 307.2f), y);
    return;
  }
  draw_value(anon_156_003E0478, int64_t{user_draw2} + user_win2 + user_lose2, at(K[10], 0.0f), y, true);
  draw_label(anon_158_003E0488, 4, at(K[10], 48.0f), y);
  draw_value(anon_156_003E0478, user_win2, at(K[10], 67.2f), y, true);
  draw_label(anon_159_003E0490, 4, at(K[10], 115.2f), y);
  draw_value(anon_156_003E0478, int64_t{user_lose2} + user_draw2, at(K[10], 134.4f), y, true);
  draw_label(anon_160_003E0498, 4, at(K[10], 182.4f), y);
  draw_value(anon_156_003E0478, user_invalid2, at(K[10], 201.6f), y, true);
  draw_label(anon_161_003E04A0, 4, at(K[10], 249.6f), y);
}

void ranking_detail() {
  net_call::nfSetScale(1.0f, 1.0f);
  if (net_index_ok("top_rank_tag_buffer", top_rank_now, rank_rows)) {
    uint32_t name = port_addr(top_rank_tag_buffer) + rank_name_bytes * top_rank_now;
    int32_t n = static_cast<int32_t>(net_text_length(name, rank_name_bytes));
    net_draw_text(0, name, rank_name_bytes, ps2_float_sub_aligned(320.0f, net_float(n * 6)), rank_string_pos[13]);
  }
  // Page k's y at bytes 4, 12, 20, 28 and 36.
  for (uint32_t k = 0; k < ranker_pages; k++) {
    net_call::nwDispStr_Html(rank_string_pos[0], rank_string_pos[1 + 2 * k], net_text_depth,
                             port_addr(top_ranker_buffer) + page_bytes * k);
  }
  net_call::nfSetScale(0.8f, 0.8f);
  const float* K = rank_kari_pos;
  draw_value(anon_153_003E0460, user_ranking2, K[0], K[1], false);
  draw_label(anon_154_003E0468, 0, ps2_float_add_aligned(K[0], 96.0f), K[3]);
  draw_value(anon_153_003E0460, user_ranking_total2, ps2_float_add_aligned(K[0], 134.4f), K[5], false);
  draw_label(anon_155_003E0470, 0, ps2_float_add_aligned(K[0], 230.4f), K[7]);
  record_line();
}

}  // namespace

extern "C" {

// The news titles over their tabs, and the selected item's body.
void tk_eff_mv_00331D70(WORK* w) {
  const uint8_t* s = screen(net_eff(w));
  if (s == nullptr) return;
  net_call::nfSetScale(0.7f, 0.7f);
  for (int32_t i = 0; i < news_suu; i++) {
    if (!net_index_ok("info_pos", i, news_items)) break;
    uint32_t title = port_addr(news_tag_buffer) + news_title_bytes * i;
    // Centred by its length (within the title's 64 bytes) in half-widths of 8.4 at scale 0.7.
    uint32_t n = net_text_length(title, news_title_bytes) % 256;
    float x = static_cast<float>(static_cast<double>(info_pos[i]) - n * 8.4 * 0.5);
    net_draw_text(0, title, news_title_bytes, x, 65.0f);
  }
  if (net_index_ok("news_text_buffer", s[8], news_items)) {
    net_call::nwDispStr_Html(news_pos__88[0], news_pos__88[1], net_text_depth,
                             port_addr(news_text_buffer) + page_bytes * s[8]);
  }
}

// A news item's tab (kind: the item): lit in the selection colour in front when selected,
// in full colour half a unit behind when not.
void tk_eff_mv1_00331ED0(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->x = e->y = 0.0f;
    e->step = 1;
    e->flags = tab_flags;
    e->z = e->kind != 0 ? -0.5f : 0.0f;
  }
  e->alpha = 1.0f;
  e->r = 1.0f;
  if (s[8] == e->kind) {
    e->flags = tab_flags;
    e->g = 0.1875f;
    e->b = 0.0f;
    e->z = 0.0f;
  } else {
    e->flags = eff_placed;
    e->g = e->b = 1.0f;
    e->z = -0.5f;
    e->sub_step = 0;
  }
}

// The information menu's cursor: pulses until the item is chosen, blinks while it is.
void tk_eff_mv3_00331FA0(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  // Its place and scale are the four floats at byte 64.
  e->x = eff09_cursor_pos[16];
  e->y = eff09_cursor_pos[17];
  e->sx = eff09_cursor_pos[18];
  e->sy = eff09_cursor_pos[19];
  if (e->step == 0) {
    e->step = 1;
    e->flags |= eff_scaled;
    net_reset(e);
  }
  if (e->step == 1) {
    net_idle(e, &e->step, s[12] != 0, 2);
  } else if (e->step == 2) {
    if (s[12] != 0) {
      net_blink(e);
    } else {
      e->step = 1;
      net_reset(e);
    }
  }
}

// The ranking menu's texts: the list of rankers, or one ranker's (or the user's) detail page.
void tk_eff_mv_003327E0(WORK* w) {
  const uint8_t* s = screen(net_eff(w));
  if (s == nullptr) return;
  if (s[13] == 0) {
    ranking_list();
  } else if (s[13] == 1) {
    ranking_detail();
  }
}

// The ranking menu's cursors: over the list's rows (kind 0) or the detail page's fields (kind 1),
// each hidden in the other view.
void tk_eff_mv3_00332FE0(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->kind == 1) {
    e->shown = s[13] == 1 ? 1 : 0;
    if (e->shown != 0 && net_index_ok("eff0c_cursol_y", s[9], detail_fields)) {
      e->sx = 1.0f;
      e->x = eff0c_cursol_y[s[9]];
      e->y = eff0c_cursol_y[4];
      e->sy = eff0c_cursol_y[5];
    }
  } else if (e->kind == 0) {
    e->shown = s[13] == 0 ? 1 : 0;
    if (e->shown != 0) {
      e->sx = eff0c_index_y[0];
      e->sy = eff0c_index_y[1];
      e->x = eff0c_index_y[2];
      e->y = ps2_float_sub_aligned(eff0c_index_y[3], ps2_float_mul(net_float(s[8]), eff0c_index_y[4]));
    }
  }
  choice_cycle(e, &e->sub_step, s[12] != 0, 1, 2);
}

// The download items' texts.
void tk_eff_mv_00333AF0(WORK*) {
  for (uint32_t k = 0; k < download_items; k++) {
    net_call::nwDispStr_Html(download_pos[2 * k], download_pos[2 * k + 1], net_text_depth,
                             port_addr(download_tag_buffer) + page_bytes * k);
  }
}

// The download menu's cursors: over the items (kind 0) and on the row after them (kind 1).
void tk_eff_mv3_00333B80(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* s = screen(e);
  if (s == nullptr) return;
  if (e->kind == 1) {
    e->shown = s[8] == download_suu ? 1 : 0;
    if (e->shown != 0) {
      e->x = 140.0f;
      e->sx = 1.0f;
      e->y = dcursor_pos[3];
      e->sy = dcursor_pos[4];
    }
  } else if (e->kind == 0) {
    e->shown = s[8] < download_suu ? 1 : 0;
    if (e->shown != 0 && net_index_ok("dcursor_pos", s[8], download_items)) {
      e->x = 0.0f;
      e->y = dcursor_pos[s[8]];
    }
  }
  if (e->sub_step == 0) e->sx = e->sy = e->sz = 1.0f;
  choice_cycle(e, &e->sub_step, s[12] != 0, 2, 3);
}

}  // extern "C"
