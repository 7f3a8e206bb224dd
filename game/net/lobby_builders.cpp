// The builders of the lobby's tournament screens (entrance, gallery, lobby), its genre screens,
// the waiting-room marks, the task bar menu and the rank mark. Each runs once when the lobby's
// state machine enters the screen (the lobby is absent, so only callers by name reach them);
// a piece the pool cannot make is skipped together with what the builder would set on it.
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/absent_members.h"
#include "game/net/lobby_board_calls.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"

namespace {

constexpr uint32_t ranks = 20;
constexpr uint32_t genre_record_games = 50;  // played games after which the genre screen shows its record

// A piece of model set 1 with its routine and selector, or 0 when the pool is empty.
NET_EFF* piece(int32_t number, void (*move)(WORK*), int8_t selector = 0) {
  WORK* w = tk_eff_set(1, number, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->kind = selector;
  return e;
}

void still(int32_t number) { piece(number, &tk_eff_dummy); }

void hidden(int32_t number, void (*move)(WORK*), int8_t selector = 0) {
  NET_EFF* e = piece(number, move, selector);
  if (e != nullptr) e->shown = 0;
}

// The rank-message piece of the genre screens, hidden until its message comes.
void rank_message(int8_t message) {
  NET_EFF* e = piece(177, &tk_eff_mv7);
  if (e == nullptr) return;
  e->shown = 0;
  e->item = message;
}

// The genre screens' head: title, two still pictures, the genre texts and the genre cursor on
// one of the lobby's cursor bytes.
void genre_head(int32_t still_a, int32_t still_b, uint32_t cursor_byte, int8_t selector) {
  tk_bg_set();
  piece(12, &tk_eff_mv_00329FF0);
  still(still_a);
  still(still_b);
  piece(15, &tk_eff_mv1);
  NET_EFF* cursor = piece(26, &tk_eff_mv3_0032A210, selector);
  if (cursor != nullptr) cursor->link = port_addr(lobby_cursor) + cursor_byte;
}

}  // namespace

extern "C" {

void tk_tournament_entrance() {
  tk_bg_set();
  still(31);
  still(165);
  piece(0, &tk_eff_mv_003300D0, 3);
  piece(0, &tk_string_mv, 1);
  piece(27, &tk_cursor_mv, 0);
  lb_call::net_time_disp();
  lb_call::set_rest_time();
}

void tk_tournament_gallery() {
  tk_bg_set();
  piece(32, &tk_eff_mv_003300D0, 1);
  piece(166, &tk_eff_mv_003300D0, 1);
  piece(0, &tk_string_mv, 2);
  piece(34, &tk_eff_mv_003300D0, 4);
  piece(27, &tk_cursor_mv, 1);
  piece(57, &tk_mask_mv_00, 0);
  piece(57, &tk_mask_mv_00, 1);
  lb_call::net_time_disp();
}

void tk_tournament_lobby() {
  tk_bg_set();
  piece(32, &tk_eff_mv_003300D0, 1);
  piece(166, &tk_eff_mv_003300D0, 1);
  hidden(33, &tk_eff_mv_003300D0, 2);
  hidden(167, &tk_eff_mv_003300D0, 2);
  nwSetEff_ChatExplain(1);
  piece(0, &tk_eff_mv_003300D0, 3);
  piece(0, &tk_string_mv, 2);
  piece(34, &tk_eff_mv_003300D0, 4);
  piece(27, &tk_cursor_mv, 1);
  lb_call::net_time_disp();
  lb_call::set_rest_time();
}

// The genre screen: after 50 games the record's picture, before them its message.
void tk_dcon_in_junle() {
  genre_head(14, 159, 2, 2);
  if (static_cast<uint32_t>(USER_WIN) + USER_LOSE >= genre_record_games) {
    still(21);
  } else {
    rank_message(2);
  }
  rank_message(1);
  tk_rank_set(static_cast<int8_t>(USER_RANK), 232.0f, 192.0f);
  lb_call::net_time_disp();
}

void tk_dcon_junle_sel() {
  genre_head(13, 158, 1, 1);
  tk_rank_set(static_cast<int8_t>(USER_RANK), 232.0f, 192.0f);
  Set_disp_tour_info();
  lb_call::net_time_disp();
}

// The waiting room's mark of the side waiting (1) or joining (2).
void tk_machiai_set(int32_t type) {
  if (type == 1) still(29);
  if (type == 2) still(30);
}

// The task bar menu: its panel, frame and cursor, and one item for each bit of the step's mask.
void tk_taskbar_disp() {
  TASK_ACT_FLAG = 255;
  ROOM_EXIT_FLAG = 0;
  net_call::Sound_Heart_SYSTEM(0, net_sound_decide);
  // A step past the mask table opens a bar without items.
  uint8_t mask = COM_R_No_1 < sizeof mask_type_tbl ? mask_type_tbl[COM_R_No_1] : 0;
  NET_EFF* menu = piece(11, &tk_mmenu_mv00, static_cast<int8_t>(mask));
  uint32_t owner = menu != nullptr ? port_addr(menu) : 0;
  NET_EFF* frame = piece(157, &tk_mmenu_mv02);
  if (frame != nullptr) frame->link = owner;
  NET_EFF* cursor = piece(27, &tk_mmenu_mv01, 0);
  if (cursor != nullptr) cursor->link = owner;
  static const uint8_t bits[3] = {4, 2, 1};
  for (int8_t item = 0; item < 3; item++) {
    if ((mask & bits[item]) == 0) continue;
    NET_EFF* e = piece(28, &tk_mmenu_mv01, 1);
    if (e == nullptr) continue;
    e->link = owner;
    e->item = item;
  }
}

// The rank mark at (x, y): ranks above 19 show rank 19's piece, negative ones rank 0's.
WORK* tk_rank_set(int32_t rank, float x, float y) {
  uint32_t row = rank < 0 ? 0 : rank >= static_cast<int32_t>(ranks) ? ranks - 1 : static_cast<uint32_t>(rank);
  WORK* w = tk_eff_set(1, rank_set_tbl[row], port_slot_of(&tk_eff_dummy));
  if (w == nullptr) return nullptr;
  net_eff(w)->x = x;
  net_eff(w)->y = y;
  return w;
}

// The black list belongs to the absent lobby.
NET_ABSENT(tk_blacklist_init)

}  // extern "C"
