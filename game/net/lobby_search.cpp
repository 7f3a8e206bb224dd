// The lobby's search and message screens: their phases, the item cursor over the game data's
// neighbour table, the id and comment items, the requests to the lobby service (which is absent,
// so a request waits with its dialog open), the leave items, the search result screen and the
// network menu's description lines. The friend-list items are in friend_list.cpp.
#include <stdint.h>
#include <string.h>

#include "game/menus/menu_sys.h"
#include "game/net/lobby_search.h"
#include "port/runtime/table_call.h"

namespace search_call {
port_routine<int32_t()> Task_bar_ck{::Task_bar_ck, ::Task_bar_ck};
port_routine<int32_t()> Hall_search_request{::Hall_search_request, ::Hall_search_request};
port_routine<int32_t()> Hall_search_return{::Hall_search_return, ::Hall_search_return};
port_routine<int32_t()> Koso_message_request{::Koso_message_request, ::Koso_message_request};
port_routine<int32_t()> Request_UserSite{::Request_UserSite, ::Request_UserSite};
port_routine<int32_t()> Reqest_SiteMovement{::Reqest_SiteMovement, ::Reqest_SiteMovement};
port_routine<int32_t()> Return_BattleApplyMode{::Return_BattleApplyMode, ::Return_BattleApplyMode};
port_routine<uint32_t(int32_t, uint32_t, uint32_t)> tk_erase_ID_dialog{::tk_erase_ID_dialog, ::tk_erase_ID_dialog};
port_routine<uint32_t(int32_t, uint32_t)> nwSetEff_FreeDialog{::nwSetEff_FreeDialog, ::nwSetEff_FreeDialog};
port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck3{::tk_lever_ck3, ::tk_lever_ck3};
port_routine<void()> net_time_disp{::net_time_disp, ::net_time_disp};
}  // namespace search_call

namespace {

constexpr uint16_t pad_up = 0x1, pad_down = 0x2, pad_left = 0x4, pad_right = 0x8;
constexpr uint8_t key_up = 0x52, key_down = 0x51, key_left = 0x50, key_right = 0x4F, key_tab = 0x2B;
constexpr uint32_t kbd_raw = 2, kbd_modifiers = 3;
constexpr uint8_t kbd_shift = 0x22;
constexpr uint32_t id_length = 6, id_kind = 6, comment_length = 96, comment_kind = 3;
constexpr int32_t answer_dialog = 20, move_dialog = 52;
constexpr int32_t item_frames = 16, move_frames = 62;
// Items of each screen: the neighbour table may name only these.
constexpr uint8_t last_item[2] = {7, 5};
constexpr uint32_t directions = 7, items = 8;

bool new_press(uint16_t bit) { return (net_new_presses() & bit) != 0; }
bool key(uint8_t code) { return kbd[kbd_raw] == code; }

// The found user's site allows a move: its three values 1, 1 and not 0.
bool site_allows_move() {
  uint16_t v[3];
  memcpy(v, Site_info, sizeof v);
  return v[0] == 1 && v[1] == 1 && v[2] != 0;
}

void still(int32_t part) { tk_eff_set(1, part, port_slot_of(&tk_eff_dummy)); }

// Phase 0: background, the two pictures, the three text pieces and the timer display.
void screen_pieces(int32_t screen) {
  static constexpr int32_t pictures[2][2] = {{18, 162}, {63, 172}};
  static constexpr int32_t texts[3] = {26, 27, 26};
  nm_call::tk_bg_set();
  still(pictures[screen][0]);
  still(pictures[screen][1]);
  for (int32_t k = 0; k < 3; k++) {
    if (WORK* w = tk_eff_set(1, texts[k], port_slot_of(&tk_eff_mv8)); w != nullptr) {
      net_eff(w)->kind = static_cast<int8_t>(screen);
      net_eff(w)->item = static_cast<int8_t>(k);
    }
  }
  search_call::net_time_disp();
}

// A screen that has left: the lobby is told every frame until the caller replaces the screen.
void left_screen() {
  Hear_Come_Enable = 1;
  search_call::Hall_search_return();
}

// The id (true) or comment item of a screen.
void text_item(int32_t screen, bool id) {
  switch (routine_2) {
    case 0:
      if (lobby_choose(screen, true)) {
        lobby_decided() = 1;
        timer_0 = item_frames;
        routine_2 = 1;
        lobby_sound(net_sound_decide);
      }
      break;
    case 1:
      if (lobby_goes_negative(timer_0)) {
        routine_2 = 2;
        lobby_decided() = 0;
        if (id) {
          nm_call::kb_input_init(0, 0, port_data_addr_SEARCH_ID, id_length, id_kind);
        } else {
          nm_call::kb_input_init(0, 0, port_data_addr_USER_COMMENT, comment_length, comment_kind);
        }
      }
      break;
    default:
      // Confirmed or cancelled alike, the entry has written (or kept) the field.
      if (nm_call::kb_input_sub() != 0) {
        routine_2 = 0;
        if (id) lobby_id_check();
        lobby_sound(net_sound_decide);
      }
      break;
  }
}

// A request to the lobby: dialog, frames its opening blinks and the request. The site request
// alone may lead on to the result screen.
struct request_item {
  int32_t dialog, frames;
  port_routine<int32_t()>* request;
  bool site, task_bar;
};

int32_t request(int32_t screen, const request_item& r) {
  switch (routine_2) {
    case 0:
      if (!lobby_choose(screen, r.task_bar) || id_ok[0] == 0) return 0;
      routine_2 = 1;
      lobby_sound(net_sound_decide);
      dialog_no = static_cast<uint8_t>(r.dialog);
      timer_0 = r.frames;
      nm_call::tk_disp_dialog(r.dialog);
      lobby_decided() = 1;
      (*r.request)();
      break;
    case 1:
      if (lobby_runs_out(timer_0)) {
        routine_2 = 2;
        lobby_decided() = 0;
      }
      break;
    case 2: {
      // The absent lobby never answers: the item waits here with its dialog open.
      uint8_t answer = SearchErrorNo;
      if (answer == 0 || (r.site && answer != 1 && answer != 2)) return 0;
      timer_0 = item_frames;
      routine_2 = r.site && answer == 2 ? 5 : 3;
      nm_call::tk_erase_dialog(dialog_no);
      break;
    }
    case 3:
      if (lobby_runs_out(timer_0)) {
        routine_2 = 4;
        search_call::nwSetEff_FreeDialog(answer_dialog, port_data_addr_anser_string);
      }
      break;
    case 5:
      if (r.site) {
        routine_0++;
        routine_2 = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}

const request_item search_request{53, 20, &search_call::Hall_search_request, false, true};
const request_item search_message{92, 20, &search_call::Koso_message_request, false, true};
const request_item site_request{114, 62, &search_call::Request_UserSite, true, true};
const request_item message_request{92, 20, &search_call::Koso_message_request, false, false};

// The leave item: the working list becomes the friend list and the screen leaves.
int32_t leave(int32_t screen) {
  switch (routine_2) {
    case 0:
      // No cancel test here: cancel would only lead back to this item.
      if (lobby_choose(screen, screen == lobby_search_screen, false)) {
        lobby_timer16() = item_frames;
        routine_2 = 1;
        lobby_sound(net_sound_decide);
        Hear_Come_Enable = 0;
        memcpy(Friend_data, tmp_friend_data_00555CC0, lobby_friend_bytes);
        lobby_decided() = 1;
      }
      break;
    case 1:
      if (net_counted_out(lobby_timer16())) routine_2 = 2;
      break;
    case 2:
      if (screen == lobby_search_screen) {
        routine_0 = 10;
      } else {
        routine_0++;
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

void lobby_id_check() {
  id_ok[0] = net_text_length(port_data_addr_SEARCH_ID, sizeof SEARCH_ID) == id_length ? 1 : 0;
}

bool lobby_choose(int32_t screen, bool task_bar, bool cancel) {
  if (task_bar) search_call::Task_bar_ck();
  if (tk_sw_OK_ck() != 0) return true;
  if (cancel && tk_sw_CANCEL_ck() != 0) {
    routine_1 = lobby_leave_item;
    lobby_sound(net_sound_cancel);
  } else {
    routine_1 = static_cast<uint8_t>(Check_InputLever_0032DF60(screen));
  }
  return false;
}

extern "C" {

uint32_t search_init() {
  routine_2 = routine_0 = routine_1 = routine_4 = 0;
  lobby_decided() = signal2 = 0;
  net_screen_reset();
  lobby_id_check();
  memcpy(tmp_friend_data_00555CC0, Friend_data, lobby_friend_bytes);
  return port_data_addr_tmp_friend_data_00555CC0;
}

int32_t search_move() {
  switch (routine_0) {
    case 0:
      routine_0 = 1;
      screen_pieces(lobby_search_screen);
      break;
    case 1:
      port_table_call<int32_t()>(search_move_tbl, routine_1, "search_move_tbl");
      break;
    case 2:
      SearchResult();
      break;
    default:
      left_screen();
      break;
  }
  return 0;
}

int32_t message_move() {
  switch (routine_0) {
    case 0:
      routine_0 = 1;
      screen_pieces(lobby_message_screen);
      return 0;
    case 1:
      port_table_call<int32_t()>(message_move_tbl, routine_1, "message_move_tbl");
      return 0;
    default:
      left_screen();
      return 1;
  }
}

int32_t message_disp() {
  nm_call::nfSetColor(0);
  nm_call::nfSetScale(0.8f, 0.8f);
  net_description(table_word(menu_mes_tbl_00382540, 4, sys_u8(7)), 372.0f, 400.0f, 11.91f);
  return 0;
}

int32_t Check_InputLever_0032DF60(int32_t screen) {
  int32_t direction = 0;
  if (new_press(pad_up) || key(key_up)) {
    direction = 1;
  } else if (new_press(pad_down) || key(key_down)) {
    direction = 2;
  } else if (new_press(pad_left) || key(key_left)) {
    direction = 3;
  } else if (new_press(pad_right)) {
    direction = 4;
  } else if (key(key_tab)) {
    direction = (kbd[kbd_modifiers] & kbd_shift) != 0 ? 6 : 5;
  } else if (key(key_right)) {
    direction = 4;
  }
  if (direction != 0) lobby_sound(net_sound_cursor);
  if (!net_index_ok("cursor_number_tbl_003DFE80 screen", screen, 2) ||
      !net_index_ok("cursor_number_tbl_003DFE80", routine_1, items)) {
    return routine_1;
  }
  uint8_t next = cursor_number_tbl_003DFE80[directions * (items * screen + routine_1) + direction];
  // A neighbour past the screen's items would run a cell the screen does not have.
  return next <= last_item[screen] ? next : routine_1;
}

int32_t Input_UserId(int32_t screen) {
  text_item(screen, true);
  return 0;
}

int32_t Input_UserComment(int32_t screen) {
  text_item(screen, false);
  return 0;
}

int32_t SearchResult() {
  switch (routine_2) {
    case 0: {
      routine_2 = 1;
      lobby_decided() = 0;
      routine_1 = 0;
      net_screen_reset();
      nm_call::tk_bg_set();
      tk_eff_set(1, 27, port_slot_of(&tk_eff_mv7_0032BDA0));
      still(39);
      still(168);
      search_call::net_time_disp();
      if (!site_allows_move()) {
        if (WORK* w = tk_eff_set(1, 28, port_slot_of(&tk_eff_dummy)); w != nullptr) {
          NET_EFF* e = net_eff(w);
          e->x = -151.0f;
          e->y = -160.0f;
          e->z = 3.15f;
          e->sx = 0.6f;
          e->sy = 1.2f;
          e->sz = 1.0f;
          e->flags |= eff_scaled;
        }
        routine_1 = 1;
      }
      break;
    }
    case 1:
      if (routine_1 == 1 && site_allows_move() && (new_press(pad_left) || key(key_left))) {
        routine_1 = 0;
        lobby_sound(net_sound_cursor);
      } else if (routine_1 == 0 && (new_press(pad_right) || key(key_right))) {
        routine_1 = 1;
        lobby_sound(net_sound_cursor);
      }
      if (tk_sw_OK_ck() != 0) {
        lobby_sound(net_sound_decide);
        if (routine_1 == 0) {
          timer_0 = move_frames;
          dialog_no = move_dialog;
          routine_2 = 2;
          nm_call::tk_disp_dialog(move_dialog);
          lobby_decided() = 1;
          search_call::Reqest_SiteMovement();
        } else {
          routine_2 = 6;
          lobby_decided() = 1;
          timer_0 = item_frames;
        }
      } else if (tk_sw_CANCEL_ck() != 0) {
        routine_1 = 1;
        lobby_sound(net_sound_cancel);
      }
      break;
    case 2:
      if (lobby_runs_out(timer_0)) routine_2 = 3;
      break;
    case 3:
      if (SearchErrorNo != 0) {
        timer_0 = item_frames;
        routine_2 = 4;
        nm_call::tk_erase_dialog(dialog_no);
      }
      break;
    case 4:
      if (lobby_runs_out(timer_0)) {
        routine_2 = 5;
        search_call::nwSetEff_FreeDialog(answer_dialog, port_data_addr_anser_string);
      }
      break;
    case 6:
      // Once run out the timer stays out: the lobby is asked back every frame from then on.
      if (timer_0 > 0) timer_0--;
      if (timer_0 <= 0) search_call::Return_BattleApplyMode();
      break;
    default:
      break;
  }
  return 0;
}

int32_t search_move_00() { return Input_UserId(lobby_search_screen); }
int32_t search_move_10() { return Input_UserComment(lobby_search_screen); }
int32_t search_move_20() { return request(lobby_search_screen, search_request); }
int32_t search_move_30() { return leave(lobby_search_screen); }
int32_t search_move_50() { return Move_SaveDataEdit(lobby_search_screen), 0; }
int32_t search_move_60() { return request(lobby_search_screen, search_message); }
int32_t search_move_70() { return request(lobby_search_screen, site_request); }

int32_t message_move_00() { return Input_UserId(lobby_message_screen); }
int32_t message_move_10() { return Input_UserComment(lobby_message_screen); }
int32_t message_move_20() { return request(lobby_message_screen, message_request); }
int32_t message_move_30() { return leave(lobby_message_screen); }
int32_t message_move_50() { return Move_SaveDataEdit(lobby_message_screen), 0; }

}  // extern "C"
