// The network menu's model objects, the room list (rows, sign, cursor, page marker and masks) and
// the room screen (title, floor cursor, the sliding board and its cursor, the tournament and
// chat signs). A room, cursor or page index past its table leaves the piece as it stood last
// frame (one hole names the table and the index).
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

constexpr float text_depth = 1245.0f;
constexpr float board_out = -280.0f;
constexpr float board_step = 28.0f / 3.0f;
constexpr uint8_t list_browsing = 3, board_wanted = 3, board_to_go = 11;


const NET_ROOM* room(int32_t i) {
  if (!net_index_ok("RoomInfo", i, net_room_records)) return nullptr;
  return reinterpret_cast<const NET_ROOM*>(RoomInfo) + i;
}


void text_at(int32_t colour, const uint8_t* text, float x, float y) {
  net_call::nfSetColor(colour);
  net_call::nfDisp(port_addr(text), x, y, text_depth);
}

// A text whose address a table cell holds.
void cell_text(int32_t colour, uint32_t address, float x, float y) {
  uint8_t t[65];
  net_text_copy(t, address, 64);
  text_at(colour, t, x, y);
}

void scaled(NET_EFF* e, float sx) {
  e->sx = sx;
  e->sy = e->sz = 1.0f;
  e->flags |= eff_scaled;
}

}  // namespace

extern "C" {

// The network menu's model objects hand each frame to the handler their creator chose.
void net_menu_mv(WORK* w) {
  port_table_call<void(WORK*)>(net_menu_jmp__200, net_eff(w)->handler, "net_menu_jmp__200", w);
}

// The rows of the room list: name, users, the separator and the open or closed mark.
void net_vs_room_obj03_mv(WORK*) {
  net_call::nfSetScale(1.0f, 1.0f);
  if (RoomDispCount < 1) return;
  int32_t rows = RoomDispCount < static_cast<int32_t>(net_room_records) ? RoomDispCount : net_room_records;
  for (int32_t i = 0; i < rows; i++) {
    const NET_ROOM* r = reinterpret_cast<const NET_ROOM*>(RoomInfo) + i;
    float y = ps2_float_add_aligned(96.0f, ps2_float_mul(net_float(i), 31.5f));
    uint8_t name[sizeof r->name + 1];
    net_text_copy(name, port_addr(r->name), sizeof r->name);
    text_at(0, name, 35.0f, y);
    uint8_t users[32];
    net_format_ints(users, sizeof users, port_addr(anon_136_003DFE60), sizeof anon_136_003DFE60, r->users);
    text_at(23, users, 278.0f, y);
    cell_text(0, sonota_tbl, 315.0f, y);
    bool open = r->state == 3;
    cell_text(open ? 22 : 5, marubatsu_tbl[open ? 0 : 1], 340.0f, y);
  }
}

// The sign over an open room while the list is browsed.
void net_vs_room_obj01_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    scaled(e, 0.8f);
    e->x = floor_cursor_tbl[0];
    e->y = floor_cursor_tbl[1];
    net_reset(e);
  }
  if (const NET_ROOM* r = room(Cursor_ptr)) e->shown = r->state == 3 && COM_R_No_2 == list_browsing;
  net_pulse(e);
}

// The room list's cursor.
void net_vs_room_obj02_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    scaled(e, 1.03f);
    e->shown = 1;
    net_reset(e);
  }
  if (e->step == 1) {
    net_pulse(e);
    e->shown = COM_R_No_2 >= 3 && COM_R_No_2 <= 6;
    if (const float* r = NET_ROW(room_cursor_tbl, 3, Cursor_ptr)) {
      e->x = r[0];
      e->y = r[1];
    }
    if (Shot_ptr != 0) {
      e->step = 2;
      net_reset(e);
    }
  } else if (e->step == 2) {
    if (Shot_ptr != 0) {
      net_blink(e);
    } else {
      e->step = 0;
    }
  }
}

// The marker of the page shown.
void net_vs_room_obj04_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    e->y = 50.0f;
    net_reset(e);
  }
  e->shown = COM_R_No_2 == list_browsing;
  if (const float* x = NET_ROW(room_page_pos_tbl, 1, RoomPageNo)) e->x = *x;
  net_pulse(e);
}

// The masks over the pages that do not exist, and over all of them while the list is not browsed.
void net_vs_room_obj05_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    if (const float* x = NET_ROW(room_page_pos_tbl2, 1, e->item)) e->x = *x;
    e->y = 25.0f;
    net_reset(e);
  }
  e->shown = COM_R_No_2 != list_browsing || e->item > RoomPageMax;
}

// The room screen's title: the room's name, its users and the label.
void tk_eff_mv_0032B0B0(WORK*) {
  const NET_ROOM* r = room(RoomInNo);
  if (r == nullptr) return;
  const float* p = anon_72_003B9E20;
  net_call::nfSetSize(0.75f);
  uint8_t name[sizeof r->name + 1];
  net_text_copy(name, port_addr(r->name), sizeof r->name);
  net_call::nfSetColor(0);
  net_call::nfDisp(port_addr(name), p[0], p[1], p[2]);
  uint8_t users[32];
  net_format_ints(users, sizeof users, port_addr(anon_75_003DFE68), sizeof anon_75_003DFE68, r->users);
  net_call::nfSetColor(4);
  net_call::nfDisp(port_addr(users), p[3], p[4], p[5]);
  uint8_t label[sizeof anon_76_003DFE70 + 1];
  net_text_copy(label, port_addr(anon_76_003DFE70), sizeof anon_76_003DFE70);
  net_call::nfSetColor(0);
  net_call::nfDisp(port_addr(label), p[6], p[7], p[8]);
  net_call::nfSetSize(1.0f);
}

// The room screen's floor cursor.
void net_vs_room01_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    e->sy = e->sz = 1.0f;
    e->flags |= eff_scaled;
    net_reset(e);
  }
  if (e->step == 1) {
    if (const float* r = NET_ROW(floor_cursor_tbl__80, 3, Cursor_ptr)) {
      e->x = r[0];
      e->y = r[1];
      e->sx = r[2];
    }
    net_idle(e, &e->step, Shot_ptr != 0, 2);
  } else if (e->step == 2) {
    net_blink(e);
    if (Shot_ptr == 0) {
      e->shown = 1;
      e->step = 0;
    }
  }
}

// The board (two pieces moving in step) slides in while the room wants it and out when it goes;
// it publishes its x for its cursor and tells it when it stands fully in.
void net_vs_room02_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->x = board_out;
    e->y = 0.0f;
    e->shown = 0;
    e->step = 1;
  }
  switch (e->step) {
    case 1:
      if (COM_R_No_1 == board_wanted) {
        e->shown = 1;
        e->step = 2;
      }
      break;
    case 2:
      e->x = ps2_float_add_aligned(e->x, board_step);
      if (e->x >= 0.0f) {
        e->x = 0.0f;
        boad_set_ok = 1;
        e->step = 3;
      }
      [[fallthrough]];
    case 3:
      if (COM_R_No_1 == board_to_go) {
        e->step = 4;
        boad_set_ok = 0;
      }
      break;
    case 4:
      e->x = ps2_float_sub_aligned(e->x, board_step);
      if (e->x <= board_out) {
        e->x = board_out;
        boad_set_ok = 0;
        e->step = 0;
      }
      if (COM_R_No_1 == board_wanted) {
        e->step = 2;
        e->shown = 1;
      }
      break;
    default:
      break;
  }
  boad_x_pos = e->x;
}

// The board's cursor: shows once the board is in and rides on it.
void net_vs_room03_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  const float* r = NET_ROW(seaech_cursor_tbl__118, 3, Cursor_ptr1);
  if (e->step == 0) {
    e->step = 1;
    e->shown = 0;
    if (r != nullptr) e->y = r[1];
    scaled(e, 0.8f);
    e->z = 1.7f;
    net_reset(e);
  }
  switch (e->step) {
    case 1:
      if (boad_set_ok == 1) {
        e->shown = 1;
        e->step = 2;
      }
      break;
    case 2:
      net_idle(e, &e->step, PS_shot_flag != 0, 3);
      break;
    case 3:
      net_blink(e);
      if (boad_set_ok == 0) {
        e->step = 0;
      } else {
        e->shown = 1;
      }
      break;
    default:
      return;
  }
  if (r != nullptr) e->x = ps2_float_add_aligned(r[0], boad_x_pos);
}

// The tournament sign.
void net_vs_room05_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  e->shown = Tournament_status == 1;
  if (!e->shown) e->step = 0;
}

// The chat signs: mode 0 follows the chat log's view, mode 1 the tournament's matching chat.
void net_vs_room04_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->kind == 0) {
    if (CHAT_LOG_VIEW != e->item) {
      e->item = static_cast<int8_t>(CHAT_LOG_VIEW);
      tk_eff_change(w, (e->key == 0 ? 67 : 175) + (CHAT_LOG_VIEW == 0 ? 1 : 0));
    }
  } else if (e->kind == 1) {
    e->shown = Tr_matching_chat != 0;
  }
}

}  // extern "C"
