// The progress bar and the lobby screens' fixed texts: handle names, news, message slots, money,
// the ranking header, and the search result, search and message screens' texts with their
// cursors. Every text comes from a network record within its size; an index past its table draws
// nothing of that record (one hole names the table and the index).
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float text_depth = 1245.0f, bar_depth = 2.0f;
constexpr uint32_t id_bytes = 8, handle_bytes = 18, id_slots = 3, message_bytes = 18, messages = 6;
constexpr uint32_t comment_line = 24, comment_lines = 4;
constexpr float cursor_start_x = -154.0f;


void text_at(int32_t colour, const uint8_t* text, float x, float y, float depth = text_depth) {
  net_call::nfSetColor(colour);
  net_call::nfDisp(port_addr(text), x, y, depth);
}

// A record's text of at most cap bytes.
void record_text(int32_t colour, const uint8_t* at, uint32_t cap, float x, float y) {
  uint8_t t[129];
  net_text_copy(t, port_addr(at), cap < 128 ? cap : 128);
  text_at(colour, t, x, y);
}

// An id of at most eight characters, made full-width.
void full_id(int32_t colour, const uint8_t* id, float x, float y) {
  uint8_t half[id_bytes + 1], full[net_full_room(id_bytes)];
  net_text_copy(half, port_addr(id), id_bytes);
  han2zen(half, full);
  text_at(colour, full, x, y);
}

void number(int32_t colour, const uint8_t* format, uint32_t cap, float x, float y, int32_t a, int32_t b = 0,
            uint32_t count = 1) {
  uint8_t t[64];
  net_format_ints(t, sizeof t, port_addr(format), cap, a, b, count);
  text_at(colour, t, x, y);
}
#define NUMBER(colour, format, x, y, ...) number(colour, format, sizeof format, x, y, __VA_ARGS__)

// The cursor work of the search result and the search and message pieces: the first frame stands
// at x -154, later ones at the record's place; a decision blinks while kettei_flag stands.
struct cursor_place {
  float x, y, item, sx;
};
static_assert(sizeof(cursor_place) == 16);

void place(NET_EFF* e, const cursor_place& r, bool first) {
  if (!first) e->x = r.x;
  e->y = r.y;
  e->sx = r.sx;
  e->sy = 1.0f;
}

bool cursor_first_frame(NET_EFF* e) {
  if (e->sub_step != 0) return false;
  e->sub_step = 1;
  e->x = cursor_start_x;
  e->flags |= eff_coloured | eff_scaled;
  net_reset(e);
  return true;
}

const uint8_t* id_slot(int32_t slot) { return tmp_user_id + id_bytes * static_cast<uint32_t>(slot); }
const uint8_t* handle_slot(int32_t slot) { return tmp_user_handle + handle_bytes * static_cast<uint32_t>(slot); }

void empty_slot(float x, float y) {
  uint8_t t[sizeof anon_116_003DFD08 + 1];
  net_text_copy(t, port_addr(anon_116_003DFD08), sizeof anon_116_003DFD08);
  text_at(1, t, x, y);
}

}  // namespace

extern "C" {

// The progress bar's frame (kind 0) and bar (kind 1) over the float the link points to; a
// progress of 200 or more closes both. A progress that is not a number counts as 0.
void tk_bar_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  float p;
  if (!port_in_module(e->link, sizeof p)) return;
  memcpy(&p, port_at<uint8_t>(e->link), sizeof p);  // the link may name any byte
  if (isnan(p)) p = 0.0f;
  if (p >= 200.0f) {
    net_release(e);
    return;
  }
  if (e->kind != 1) return;
  e->sx = ps2_float_div(p, 100.0f);
  net_call::nfSetColor(0);
  net_call::nfSetScale(1.0f, 1.0f);
  uint8_t half[32], full[net_full_room(sizeof half)];
  net_format_ints(half, sizeof half, port_addr(anon_89_003DFCF8), sizeof anon_89_003DFCF8,
                  p < 0.0f ? 0 : static_cast<int32_t>(p));
  han2zen(half, full);
  net_call::nfDisp(port_addr(full), bar_str_pos[4], bar_str_pos[5], bar_depth);
  uint8_t label[sizeof anon_90_003DFD00 + 1];
  net_text_copy(label, port_addr(anon_90_003DFD00), sizeof anon_90_003DFD00);
  net_call::nfDisp(port_addr(label), bar_str_pos[6], bar_str_pos[7], bar_depth);
}

// The handle selection's three slots (kind 0), the handle input's id and handle (kind 1) and the
// news (kind 2).
void tk_eff_moji(WORK* w) {
  NET_EFF* e = net_eff(w);
  const float* p = str_pos__99;
  if (e->kind == 0) {
    full_id(17, id_slot(0), p[0], p[2]);
    record_text(1, handle_slot(0), handle_bytes, p[1], p[3]);
    for (int32_t slot = 1; slot < static_cast<int32_t>(id_slots); slot++) {
      float id_y = p[2 + 2 * slot], handle_y = p[3 + 2 * slot];
      if (id_slot(slot)[0] != 0) {
        full_id(17, id_slot(slot), p[0], id_y);
        record_text(1, handle_slot(slot), handle_bytes, p[1], handle_y);
      } else {
        empty_slot(p[0], id_y);
        empty_slot(p[1], handle_y);
      }
    }
  } else if (e->kind == 1) {
    if (net_index_ok("tmp_user_id", select_handle, id_slots)) {
      if (id_slot(select_handle)[0] != 0) {
        full_id(17, id_slot(select_handle), 90.0f, 134.0f);
      } else {
        empty_slot(90.0f, 134.0f);
      }
    }
    record_text(1, inp_user_handle, sizeof inp_user_handle, 90.0f, 273.0f);
  } else if (e->kind == 2) {
    net_call::nwDispStr_Html(104.0f, 84.0f, bar_depth, port_addr(news_text_buffer));
  }
}

// The six message slots being edited.
void tk_eff_mv_003126B0(WORK*) {
  net_call::nfSetScale(1.0f, 1.0f);
  for (uint32_t i = 0; i < messages; i++) {
    record_text(1, edit_serifu_work + message_bytes * i, message_bytes, net_mess_pos_tbl[2 * i],
                net_mess_pos_tbl[2 * i + 1]);
  }
}

// The player's money, shown to eight digits.
void tk_eff_mv1(WORK*) {
  uint32_t money = USER_MONEY < 99999999u ? USER_MONEY : 99999999u;
  NUMBER(0, anon_108_003DFDB8, 430.0f, 405.0f, static_cast<int32_t>(money));
}

// The ranking header: handle, rank of total, and the plaza's players on the plaza screen.
void tk_eff_mv_00329FF0(WORK*) {
  record_text(0, USER_HANDLE, sizeof USER_HANDLE, 322.0f, 50.0f);
  NUMBER(0, anon_96_003DFDA0, rank_pos, 78.0f, USER_RANKING, USER_RANKING_TOTAL, 2);
  if (COM_R_No_1 == 1) NUMBER(0, anon_97_003DFDB0, 479.0f, 370.0f, PLAZA_JOIN);
}

// The search result: the id found and its site, then the cursor over the result's answers.
void tk_eff_mv7_0032BDA0(WORK* w) {
  NET_EFF* e = net_eff(w);
  full_id(1, SEARCH_ID, eff7_pos[0], eff7_pos[1]);
  net_call::nwDispStr_Html(eff7_pos[2], eff7_pos[3], text_depth, port_addr(Site_info + 7));
  bool first = cursor_first_frame(e);
  if (net_index_ok("eff07_cursol_xy", routine_1, 8)) {
    place(e, reinterpret_cast<const cursor_place*>(eff07_cursol_xy)[routine_1], first);
  }
  if (e->sub_step == 1) {
    net_idle(e, &e->sub_step, D_003F27D8 != 0, 2);
  } else if (e->sub_step == 2) {
    if (D_003F27D8 != 0) {
      net_blink(e);
    } else {
      e->sub_step = 0;
    }
  }
}

// The search (kind 0) and message (kind 1) screens' pieces: item 0 draws the id, the comment and
// three friends; each item is shown while the cursor's record names it.
void tk_eff_mv8(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->item == 0) {
    full_id(1, SEARCH_ID, net04_pos[0], 161.0f);
    uint32_t length = net_text_length(port_addr(USER_COMMENT), sizeof USER_COMMENT);
    for (uint32_t n = 0; n < comment_lines && comment_line * n < length; n++) {
      uint8_t line[comment_line + 1] = {};
      uint32_t count = length - comment_line * n < comment_line ? length - comment_line * n : comment_line;
      memcpy(line, USER_COMMENT + comment_line * n, count);
      text_at(1, line, net04_pos[1], static_cast<float>(250 + 26 * n));
    }
    for (int32_t j = 0; j < 3; j++) {
      int32_t k = routine_4 + j;
      if (!net_index_ok("Friend_data", k, sizeof Friend_data / sizeof(NET_FRIEND))) continue;
      const NET_FRIEND& f = reinterpret_cast<const NET_FRIEND*>(Friend_data)[k];
      record_text(1, f.name, sizeof f.name, 372.0f, static_cast<float>(161 + 59 * j));
      record_text(1, f.text, sizeof f.text, 404.0f, static_cast<float>(185 + 59 * j));
      if (f.name[0] != 0) NUMBER(1, anon_129_003DFFF0, 500.0f, static_cast<float>(161 + 59 * j), f.value);
    }
  }
  bool first = cursor_first_frame(e);
  if (net_index_ok("eff01_cursol_xy kind", e->kind, 2) && net_index_ok("eff01_cursol_xy", routine_1, 8)) {
    const cursor_place& r = reinterpret_cast<const cursor_place*>(eff01_cursol_xy)[8 * e->kind + routine_1];
    place(e, r, first);
    e->shown = r.item == net_float(e->item);
  }
  switch (e->sub_step) {
    case 1:
      net_idle(e, &e->sub_step, D_003F27D8 != 0, 2);
      break;
    case 2:
      if (D_003F27D8 == 0) {
        e->sub_step = 1;
        net_reset(e);
      } else if (net_blink(e) == 1) {
        e->sub_step = 3;
      }
      break;
    case 3:
      if (D_003F27D8 == 0) {
        e->sub_step = 1;
        net_reset(e);
      } else {
        net_pulse(e);
      }
      break;
    default:
      break;
  }
}

}  // extern "C"
