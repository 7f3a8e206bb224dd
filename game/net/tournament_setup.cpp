// The builders of the tournament board, the tournament information text, the player's status
// screen and the two versus room screens, and the texture scroll of a board picture. The
// pieces then follow the tournament records by themselves; a piece the pool cannot make is
// skipped with what would have been set on it.
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/lobby_board_calls.h"
#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t board_slots = 8;

// A hidden board piece of model set 1 following entry slot `selector` on `level` (0 the first
// level or main column, 1 the second level or side list, 2 the final).
NET_EFF* board_piece(int32_t number, void (*move)(WORK*), int8_t selector = 0, int8_t level = 0) {
  WORK* w = tk_eff_set(1, number, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->shown = 0;
  e->kind = selector;
  reinterpret_cast<int8_t&>(w->kind[1]) = level;
  return e;
}

void at_x(NET_EFF* e, float x) {
  if (e != nullptr) e->x = x;
}

// A block mark or entry number of the side list.
void side_piece(int32_t number, void (*move)(WORK*), int8_t slot, float x) {
  NET_EFF* e = board_piece(number, move, slot, 1);
  if (e == nullptr) return;
  e->flags |= eff_scaled;
  e->x = x;
  e->y = tk_tor_ent_tbl[slot];
  e->sx = e->sy = 0.55f;
  e->sz = 1.0f;
}

// A level's plates from its first piece number, then its background.
void level_plates(int32_t level, int32_t plates, uint8_t first, uint8_t background) {
  for (int32_t s = 0; s < plates; s++) {
    board_piece(first + s, &tk_tournament_mv, static_cast<int8_t>(s), static_cast<int8_t>(level));
  }
  board_piece(background, &tk_dummy_mv, 0, static_cast<int8_t>(level));
}

NET_EFF* piece(int32_t number, void (*move)(WORK*)) {
  WORK* w = tk_eff_set(1, number, port_slot_of(move));
  return w == nullptr ? nullptr : net_eff(w);
}

}  // namespace

extern "C" {

// The knock-out board of eight entrants over three levels, all pieces hidden until their
// entries show them.
int32_t set_tournament() {
  for (int8_t s = 0; s < board_slots; s++) {
    board_piece(tournament_char_tbl[0] + s, &tk_tournament_mv, s, 0);
    at_x(board_piece(117, &tk_block_mv, s, 0), -272.0f);
    at_x(board_piece(108, &tk_number_mv, s, 0), -242.0f);
    side_piece(117, &tk_block_mv, s, 60.0f);
    side_piece(108, &tk_number_mv, s, 80.0f);
    at_x(board_piece(66, &tk_lose_mv, s), -255.0f);
  }
  board_piece(tournament_char_tbl[1], &tk_dummy_mv, 0, 0);
  level_plates(1, 4, tournament_char_tbl[2], tournament_char_tbl[3]);
  level_plates(2, 2, tournament_char_tbl[4], tournament_char_tbl[5]);
  board_piece(133, &tk_medal_mv);
  static void (*const headline[3])(WORK*) = {&tk_tor_plate_mv, &tk_tor_honsen_mv, &tk_tor_number_mv};
  static const int32_t headline_numbers[3] = {116, 137, 138};
  for (int32_t k = 0; k < 3; k++) {
    NET_EFF* e = board_piece(headline_numbers[k], headline[k]);
    if (e == nullptr) continue;
    e->x = -80.0f;
    e->y = 120.0f;
  }
  NET_EFF* frame = board_piece(58, &tk_tor_waku_mv);
  if (frame != nullptr) {
    frame->z = 0.5f;
    frame->x = 0.0f;
  }
  return 0;
}

// The picture's texture u offset |u|, brought below 1.0 by one subtraction; v at 0.
int32_t tournament_uv(WORK* piece, float u) {
  float a = u < 0.0f ? -u : u;
  if (a >= 1.0f) a = ps2_float_sub_aligned(a, 1.0f);
  piece->tex_scroll[0] = a;
  piece->tex_scroll[1] = 0.0f;
  return 0;
}

int32_t Set_disp_tour_info() {
  WORK* w = tk_eff_set(1, 0, port_slot_of(&tk_string_mv));
  if (w != nullptr) net_eff(w)->kind = 0;
  return 0;
}

int32_t Set_DispPrivateStatus() {
  tk_bg_set();
  piece(19, &tk_status_mv);
  piece(163, &tk_eff_dummy);
  piece(26, &tk_st_cur_mv);
  tk_rank_set(USER_RANK, 200.0f, 45.0f);
  lb_call::net_time_disp();
  return 0;
}

// The list of versus rooms with its room and page cursors and five page buttons.
int32_t net_vs_room_obj() {
  tk_bg_set();
  piece(16, &net_vs_room_obj03_mv);
  piece(160, &tk_eff_dummy);
  piece(26, &net_vs_room_obj01_mv);
  piece(56, &net_vs_room_obj02_mv);
  piece(61, &net_vs_room_obj04_mv);
  for (int8_t button = 0; button < 5; button++) {
    NET_EFF* e = piece(60, &net_vs_room_obj05_mv);
    if (e != nullptr) e->item = button;
  }
  lb_call::net_time_disp();
  return 0;
}

// Inside a versus room: its name and number, two cursors, the tournament sign, the chat
// explanation, the automatic selection mark and the one-line banner.
int32_t net_vs_room_set() {
  tk_bg_set();
  piece(17, &tk_eff_mv_0032B0B0);
  piece(161, &tk_eff_dummy);
  piece(26, &net_vs_room01_mv);
  piece(54, &net_vs_room02_mv);
  piece(169, &net_vs_room02_mv);
  piece(184, &net_vs_room03_mv);
  NET_EFF* sign = piece(142, &net_vs_room05_mv);
  if (sign != nullptr) sign->shown = 0;
  nwSetEff_ChatExplain(0);
  nwSetEff_AutoSelectMark(0);
  lb_call::net_time_disp();
  lb_call::disp_1line_set(0);
  boad_set_ok = 0;
  return 0;
}

// Leaving a versus room screen.
int32_t net_vs_room_obj_init() {
  net_screen_reset();
  return 0;
}

}  // extern "C"
