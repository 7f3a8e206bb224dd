// The handle names the lobby shows the player by: the choice of one of the user's three handles
// (use it or enter it anew), the entry of a handle through the text entry with its registration
// as USER_HANDLE, and the reset of the user information record at system start.
#include <string.h>

#include "game/net/lobby_menus.h"
#include "game/net/lobby_text.h"

namespace {

constexpr uint32_t slots = 3, handle_bytes = 18, handle_text = 16;
constexpr int32_t entry_full_width = 3;
constexpr int32_t dialog_empty = 18, dialog_register = 19;

// The handle of a slot, empty for a slot beyond the three.
const uint8_t* slot_handle(uint32_t slot) {
  static const uint8_t empty[1] = {0};
  return slot < slots ? tmp_user_handle + handle_bytes * slot : empty;
}

// A handle copied into an 18-byte record: at most 17 bytes and its end, the rest cleared.
void copy_handle(uint8_t* to, const uint8_t* from) {
  memset(to, 0, handle_bytes);
  memcpy(to, from, strnlen(reinterpret_cast<const char*>(from), handle_bytes - 1));
}

bool compulsory() { return Net_mode_state == 1 || user_handle_suu == 0; }

// A pause of 16 frames with decided raised, over sub-steps 0 and 1; true when it has run out.
bool decided_pause(NW_MENU_WORK* w) {
  if (w->sub_step == 0) {
    w->decided = 1;
    w->sub_step = 1;
    w->timer = 16;
    return false;
  }
  return net_below_zero(w->timer);
}

// The name field, back and register buttons; true when the player backs out.
bool input_buttons(NW_MENU_WORK* w) {
  lobby_call::tk_lever_ck_tou(port_addr(&w->cursor), port_addr(&w->cursor2), 2, 2, port_data_addr_lever_ck_tbl);
  // Without a handle the back button cannot be reached.
  if (compulsory()) w->cursor = 1;
  if (lobby_call::tk_sw_OK_ck() != 0) {
    net_mode_sound(net_sound_decide);
    if (w->cursor2 == 0) {
      w->decided = 1;
      w->timer = 16;
      lobby_step(w, 2);
    } else if (w->cursor == 0) {
      lobby_step(w, 4);
    } else {
      lobby_step(w, inp_user_handle[0] != 0 ? 6 : 5);
    }
  } else if (!compulsory() && lobby_call::tk_sw_CANCEL_ck() != 0) {
    net_mode_sound(net_sound_cancel);
    return true;
  }
  return false;
}

void empty_handle(NW_MENU_WORK* w) {
  if (lobby_dialog_end(w, 2, lobby_erase_dialog, dialog_empty, 1) || w->sub_step > 1 || !decided_pause(w)) return;
  w->decided = 2;
  w->sub_step = 2;
  w->timer = 152;
  nm_call::tk_disp_dialog(dialog_empty);
}

// The registration question; true when the handle has been registered.
bool register_handle(NW_MENU_WORK* w) {
  switch (w->sub_step) {
    case 0:
    case 1:
      if (!decided_pause(w)) break;
      w->sub_step = 2;
      w->answer = 1;
      w->decided = 2;
      w->timer = 32;
      nm_call::tk_disp_dialog2(dialog_register, port_addr(&w->answer));
      break;
    case 2:
      if (net_below_zero(w->timer)) w->sub_step = 3;
      break;
    case 3:
      lobby_call::tk_lever_ck3(port_addr(&w->answer), 1, lever_vertical);
      if (lobby_call::tk_sw_OK_ck() != 0) {
        dialog_signal = 1;
        net_mode_sound(net_sound_decide);
        w->timer = 16;
        w->sub_step = w->answer == 1 ? 6 : 4;
      } else if (lobby_call::tk_sw_CANCEL_ck() != 0) {
        w->timer = 0;
        w->sub_step = 6;
        net_mode_sound(net_sound_cancel);
      }
      break;
    case 4:
      if (net_below_zero(w->timer)) {
        w->timer = 12;
        w->sub_step = 5;
        nm_call::tk_erase_dialog(dialog_register);
      }
      break;
    case 5:
      if (!net_below_zero(w->timer)) break;
      copy_handle(USER_HANDLE, inp_user_handle);
      return true;
    case 6:
      if (net_below_zero(w->timer)) {
        lobby_step(w, 1);
        nm_call::tk_erase_dialog(dialog_register);
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace

extern "C" {

int32_t nwSetMenu_SelectHandleName(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      w->step = 1;
      nm_call::tk_bg_set();
      lobby_piece(144, port_slot_of(&::tk_eff_moji), 0, 0);
      lobby_piece(143, port_slot_of(&::tk_eff_mv3), address);
      lobby_piece(62, port_slot_of(&::tk_eff_mv4), address);
      lobby_piece(171, port_slot_of(&::tk_eff_mv4), address);
      lobby_piece(26, port_slot_of(&::tk_eff_mv5), address);
      lobby_call::net_time_disp();
      break;
    case 1:
      nm_call::tk_lever_ck(port_addr(&w->cursor), slots - 1, lever_vertical);
      if (net_pressed(net_pad_ok)) lobby_decide(w, 2);
      break;
    case 2:
      if (!net_below_zero(w->timer)) break;
      if (slot_handle(w->cursor)[0] != 0) {
        w->decided = 2;
        lobby_step(w, 3);
      } else {
        // An empty slot goes straight to the entry, the next frame.
        w->decided = 0;
        w->cursor2 = 1;
        w->timer = 0;
        lobby_step(w, 5);
      }
      break;
    case 3:
      if (w->decided == 3) {
        w->cursor2 = 0;
        lobby_step(w, 4);
      }
      break;
    case 4:
      nm_call::tk_lever_ck(port_addr(&w->cursor2), 1, lever_horizontal_wrap);
      if (net_pressed(net_pad_ok)) {
        w->decided = 4;
        w->timer = 16;
        lobby_step(w, 5);
        net_mode_sound(net_sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        w->decided = 0;
        lobby_step(w, 1);
        net_mode_sound(net_sound_cancel);
      }
      break;
    case 5:
      if (net_below_zero(w->timer)) return w->cursor2;
      break;
    default:
      break;
  }
  return -1;
}

int32_t nwSetMenu_InputHandleName(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      w->step = 1;
      copy_handle(inp_user_handle, slot_handle(select_handle));
      nm_call::tk_bg_set();
      lobby_piece(145, port_slot_of(&::tk_eff_moji), 0, 1);
      lobby_still(178);
      lobby_piece(35, port_slot_of(&::tk_eff_mv6), address, 0);
      lobby_piece(26, port_slot_of(&::tk_eff_mv6), address, 1);
      if (compulsory()) lobby_mask(-141.0f, -189.0f, 1.0f, 1.64f, 1.0f);
      lobby_call::net_time_disp();
      break;
    case 1:
      if (input_buttons(w)) return 0;
      break;
    case 2:
      if (!net_below_zero(w->timer)) break;
      lobby_step(w, 3);
      w->decided = 0;
      nm_call::kb_input_init(0, 0, static_cast<int32_t>(port_data_addr_inp_user_handle), handle_text,
                             entry_full_width);
      nm_call::kb_input_sub();
      break;
    case 3:
      // A cancelled entry comes back as a committed one does, with what it left in the handle.
      if (nm_call::kb_input_sub() != 0) {
        lobby_step(w, 1);
        net_mode_sound(net_sound_decide);
        lobby_call::check_kinsoku(inp_user_handle, handle_bytes);
      }
      break;
    case 4:
      if (decided_pause(w)) return 0;
      break;
    case 5:
      empty_handle(w);
      break;
    case 6:
      if (register_handle(w)) return 1;
      break;
    default:
      break;
  }
  return -1;
}

void nwInit_UserProfile() {
  memset(user_prof, 0, sizeof user_prof);
  memset(tmp_age, 0, sizeof tmp_age);
  net_format_ints(tmp_age, sizeof tmp_age, port_data_addr_entry_age_format, sizeof entry_age_format, 0);
}

}  // extern "C"
