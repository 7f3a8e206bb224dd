// The lobby's friend list as the search and message screens edit it: browsing the working copy,
// picking a friend's id for a search, deleting a friend and registering the last opponent. A
// change becomes the friend list at once, or, with the network file on the card, after the file
// is saved; a failed save puts the previous list back. Ids and handles are copied bounded, so an
// unterminated id or handle never runs into the next field.
#include <stdint.h>
#include <string.h>

#include "game/net/lobby_search.h"
#include "game/net/lobby_text.h"

namespace {

constexpr uint16_t pad_up = 0x1, pad_down = 0x2;
constexpr uint8_t key_up = 0x52, key_down = 0x51, key_tab = 0x2B;
constexpr uint32_t kbd_raw = 2, kbd_modifiers = 3;
constexpr uint8_t kbd_shift = 0x22;
constexpr uint32_t id_cap = sizeof(NET_FRIEND::name) - 1, handle_cap = sizeof(NET_FRIEND::text) - 1;
constexpr int32_t rows = 3;
constexpr int32_t list_object = 59, delete_dialog = 60, register_dialog = 32, full_dialog = 22;
constexpr int32_t lever_wraps = 0, lever_stops = 2;
constexpr uint8_t save_request = 65;

bool in_list(int32_t k) { return k >= 0 && k < static_cast<int32_t>(lobby_friends); }
bool used(int32_t k) { return in_list(k) && lobby_working_list()[k].name[0] != 0; }

int32_t used_count() {
  int32_t n = 0;
  while (used(n)) n++;
  return n;
}

bool key(uint8_t code) { return kbd[kbd_raw] == code; }
bool shift() { return (kbd[kbd_modifiers] & kbd_shift) != 0; }
bool new_press(uint16_t bit) { return (net_new_presses() & bit) != 0; }

// A field of an entry or record as a terminated text of at most cap bytes.
struct bounded {
  uint8_t text[24];
  bounded(const uint8_t* at, uint32_t cap) { net_text_copy(text, port_addr(at), cap); }
  bool operator==(const bounded& o) const { return strcmp(reinterpret_cast<const char*>(text), reinterpret_cast<const char*>(o.text)) == 0; }
};
static_assert(sizeof(VS_USER_HANDLE) <= handle_cap);

void store(uint8_t* field, uint32_t room, const bounded& value) {
  memset(field, 0, room);
  memcpy(field, value.text, strlen(reinterpret_cast<const char*>(value.text)));
}

// The row marker's object, shown while the list is browsed.
void open_list() {
  routine_2 = 2;
  lobby_decided() = 0;
  lobby_row() = 0;
  tk_eff_set(1, list_object, port_slot_of(&tk_eff_mv9));
}

// One frame of browsing; true when confirm chose a used entry.
bool browse() {
  int8_t& row = lobby_row();
  int8_t& first = lobby_first();
  if (tk_sw_OK_ck() != 0 && used(first + row)) return true;
  if (tk_sw_CANCEL_ck() != 0) {
    routine_2 = 0;
    lobby_sound(net_sound_cancel);
    return false;
  }
  bool tab = key(key_tab);
  if (new_press(pad_up) || key(key_up) || (tab && shift())) {
    lobby_sound(net_sound_cursor);
    row--;
    if (row < 0) {
      if (first > 0) {
        first--;
        row = 0;
      } else {
        int32_t n = used_count();
        if (n < rows) {
          row = static_cast<int8_t>(n > 0 ? n - 1 : 0);
        } else {
          first = static_cast<int8_t>(n - rows);
          row = rows - 1;
        }
      }
    }
  }
  if (new_press(pad_down) || key(key_down) || (tab && !shift())) {
    lobby_sound(net_sound_cursor);
    row++;
    if (row > rows - 1) {
      if (first + rows < static_cast<int32_t>(lobby_friends) && used(first + rows)) {
        row = rows - 1;
        first++;
      } else {
        row = first = 0;
      }
    } else if (!used(first + row)) {
      row--;  // a short list does not wrap downwards
    }
  }
  return false;
}

// Choose step of a friend-list item: the decide blink and its countdown.
void chosen() {
  timer_0 = 16;
  lobby_decided() = 1;
  routine_2 = 1;
  lobby_sound(net_sound_decide);
}

// Sub-steps 0 to 2 of picking and deleting: the choose step, the list 17 frames later and the
// browsing; true in the frame an entry is chosen (its blink and sub-step 3 started).
bool choose_entry(int32_t screen) {
  switch (routine_2) {
    case 0:
      if (lobby_choose(screen, true)) chosen();
      return false;
    case 1:
      if (lobby_goes_negative(timer_0)) open_list();
      return false;
    default:
      if (!browse()) return false;
      signal2 = 1;
      timer_0 = 16;
      routine_2 = 3;
      lobby_sound(net_sound_decide);
      return true;
  }
}

// The network file's save, once a frame: 0 while it runs; then the friend list is the saved one,
// or on a failure the working copy and the file image take the friend list back.
void save_step() {
  mc_w[2] = save_request;
  int32_t r = nm_call::netfile_save_common(memory_card_port, 0);
  if (r == 0) return;
  Hear_Come_Enable = 1;
  routine_2 = 0;
  if (r < 0) {
    memcpy(tmp_friend_data_00555CC0, Friend_data, lobby_friend_bytes);
    memcpy(CS_net_Tomodachi, Friend_data, lobby_friend_bytes);
  } else {
    memcpy(Friend_data, CS_net_Tomodachi, lobby_friend_bytes);
  }
}

// Entry k removed: the later ones move down and entry 49 is cleared.
void delete_entry(int32_t k) {
  if (!in_list(k)) return;
  NET_FRIEND* list = lobby_working_list();
  if (k != static_cast<int32_t>(lobby_friends) - 1) {
    memmove(&list[k], &list[k + 1], sizeof(NET_FRIEND) * (lobby_friends - 1 - k));
  }
  NET_FRIEND& last = list[lobby_friends - 1];
  last.name[0] = 0;
  last.text[0] = 0;
  last.value = 0;
}

bool has_opponent(const bounded& id, const bounded& handle) {
  for (uint32_t k = 0; k < lobby_friends; k++) {
    const NET_FRIEND& f = lobby_working_list()[k];
    if (bounded(f.name, id_cap) == id && bounded(f.text, handle_cap) == handle) return true;
  }
  return false;
}

// The last opponent into the working copy: their entry's handle renewed, or the first free
// entry; false when the list is full.
bool register_opponent() {
  bounded id(VS_USER_ID, id_cap), handle(VS_USER_HANDLE, sizeof VS_USER_HANDLE);
  NET_FRIEND* list = lobby_working_list();
  Hear_Come_Enable = 0;
  for (uint32_t k = 0; k < lobby_friends; k++) {
    if (list[k].name[0] != 0 && bounded(list[k].name, id_cap) == id) {
      store(list[k].text, sizeof list[k].text, handle);
      return true;
    }
  }
  for (uint32_t k = 0; k < lobby_friends; k++) {
    if (list[k].name[0] == 0) {
      store(list[k].name, sizeof list[k].name, id);
      store(list[k].text, sizeof list[k].text, handle);
      list[k].value = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" {

int32_t search_move_40() {
  if (routine_2 <= 2) {
    choose_entry(lobby_search_screen);
    return 0;
  }
  switch (routine_2) {
    case 3:
      if (lobby_goes_negative(timer_0)) {
        signal2 = 0;
        routine_2 = 0;
        int32_t k = lobby_first() + lobby_row();
        if (used(k)) {
          store(SEARCH_ID, sizeof SEARCH_ID, bounded(lobby_working_list()[k].name, id_cap));
          lobby_id_check();
        }
      }
      break;
    default:
      break;
  }
  return 0;
}

int32_t Move_SaveDataEdit(int32_t screen) {
  if (routine_2 <= 2) {
    if (choose_entry(screen)) Hear_Come_Enable = 0;
    return 0;
  }
  int16_t& timer = lobby_timer16();
  switch (routine_2) {
    case 3:
      if (lobby_goes_negative(timer_0)) {
        dialog_no = 1;
        routine_2 = 4;
        timer = 32;
        signal2 = 0;
        int32_t k = lobby_first() + lobby_row();
        uint32_t entry = in_list(k) ? port_addr(&lobby_working_list()[k]) : 0;
        search_call::tk_erase_ID_dialog(delete_dialog, port_data_addr_dialog_no, entry);
      }
      break;
    case 4:
      if (net_counted_out(timer)) routine_2 = 5;
      break;
    case 5:
      if (tk_sw_CANCEL_ck() != 0) {
        lobby_sound(net_sound_cancel);
        routine_2 = 7;
        Hear_Come_Enable = 1;
        timer = 12;
        nm_call::tk_erase_dialog(delete_dialog);
      } else if (tk_sw_OK_ck() != 0) {
        dialog_signal = 1;
        timer = 16;
        routine_2 = 6;
        lobby_sound(net_sound_decide);
      } else {
        search_call::tk_lever_ck3(port_data_addr_dialog_no, 1, lever_wraps);
      }
      break;
    case 6:
      if (net_below_zero(timer)) {
        if (dialog_no != 0) {
          Hear_Come_Enable = 1;
          routine_2 = 7;
        } else {
          routine_2 = 8;
        }
        timer = 12;
        nm_call::tk_erase_dialog(delete_dialog);
      }
      break;
    case 7:
      if (net_counted_out(timer)) routine_2 = 0;
      break;
    case 8:
      if (net_counted_out(timer)) {
        delete_entry(lobby_first() + lobby_row());
        if (memory_card_use_flag == 0) {
          Hear_Come_Enable = 1;
          routine_2 = 0;
          memcpy(Friend_data, tmp_friend_data_00555CC0, lobby_friend_bytes);
        } else {
          routine_2 = 9;
          Hear_Come_Enable = 0;
          nm_call::netfile_save_sub_init();
          memcpy(CS_net_Tomodachi, tmp_friend_data_00555CC0, lobby_friend_bytes);
        }
      }
      break;
    case 9:
      save_step();
      break;
    default:
      break;
  }
  return 0;
}

int32_t message_move_40() {
  int16_t& timer = lobby_timer16();
  switch (routine_2) {
    case 0:
      if (lobby_choose(lobby_message_screen, false) &&
          !has_opponent(bounded(VS_USER_ID, id_cap), bounded(VS_USER_HANDLE, sizeof VS_USER_HANDLE))) {
        chosen();
      }
      break;
    case 1:
      if (lobby_goes_negative(timer_0)) {
        dialog_no = 1;
        routine_2 = 2;
        timer = 32;
        lobby_decided() = 0;
        nm_call::tk_disp_dialog2(register_dialog, port_data_addr_dialog_no);
      }
      break;
    case 2: {
      int16_t before = timer;
      timer = static_cast<int16_t>(before - 1);
      if (before == 1) routine_2 = 3;
      break;
    }
    case 3:
      search_call::tk_lever_ck3(port_data_addr_dialog_no, 1, lever_stops);
      if (tk_sw_OK_ck() != 0) {
        dialog_signal = 1;
        timer = 16;
        routine_2 = 4;
        lobby_sound(net_sound_decide);
      } else if (tk_sw_CANCEL_ck() != 0) {
        routine_2 = 0;
        lobby_sound(net_sound_cancel);
        nm_call::tk_erase_dialog(register_dialog);
      }
      break;
    case 4:
      if (net_below_zero(timer)) {
        if (dialog_no != 0) {
          routine_2 = 0;
        } else {
          timer = 32;
          routine_2 = 5;
        }
        nm_call::tk_erase_dialog(register_dialog);
      }
      break;
    case 5:
      if (net_counted_out(timer)) {
        routine_2 = 6;
        if (!register_opponent()) {
          timer = 332;
          routine_2 = 9;
          dialog_no_buff = full_dialog;
          nm_call::tk_disp_dialog(full_dialog);
        }
      }
      break;
    case 6:
      memcpy(CS_net_Tomodachi, tmp_friend_data_00555CC0, lobby_friend_bytes);
      if (memory_card_use_flag != 0) {
        routine_2 = 7;
        Hear_Come_Enable = 0;
        nm_call::netfile_save_sub_init();
      } else {
        Hear_Come_Enable = 1;
        routine_2 = 0;
        memcpy(Friend_data, tmp_friend_data_00555CC0, lobby_friend_bytes);
      }
      break;
    case 7:
      save_step();
      break;
    case 9:
      if (net_counted_out(timer)) {
        timer = 32;
        routine_2 = 10;
        nm_call::tk_erase_dialog(dialog_no_buff);
      }
      break;
    case 10:
      if (net_counted_out(timer)) {
        Hear_Come_Enable = 1;
        routine_2 = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // extern "C"
