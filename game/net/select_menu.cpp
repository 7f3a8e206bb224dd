// The connection task's hub, the network select menu (new user, continue, rules, change user,
// message settings, back) with its confirmation dialog and the branch steps it leads into, and
// the terms of use that must be accepted before the connect screen.
#include <string.h>

#include "game/net/network_mode.h"
#include "port/runtime/table_call.h"

namespace {

// Runs the connection task's select menu and terms screen as per-frame state machines: each call
// advances one frame and returns, with progress kept in step fields. The hub walks screen_step
// from reset to menu to branch, and a branch then calls through net_jmp_tbl__112 every frame until
// it changes the task record. The menu and the terms screen keep their records in dcon_free_w, the
// user form and the rules in network_work; zeroing that memory is what puts a screen at its first
// step. The two question helpers drive both yes/no dialogs.
constexpr int32_t sound_decide = 146, sound_cancel = 147;
constexpr uint16_t pad_decide = net_pad_ok, pad_back = net_pad_cancel;
constexpr uint8_t item_back = 5;
constexpr int32_t confirm_dialog = 39, terms_dialog = 27;
// Marks table entries that must not be written; the real entries are 0 to 2.
constexpr uint8_t mode_state_unset = 255;


// Net_mode_state of each item; the items without a user leave it as it is.
constexpr uint8_t mode_state_of[6] = {1, 0, mode_state_unset, 2, mode_state_unset, mode_state_unset};

void set_mode_state(uint8_t v) { Net_mode_state = v; }

// A branch does its one-time setup when it finds connect_step 0, so this must run before control
// passes to another branch or screen.
void clear_connect(DCON_TASK* t) { t->connect_step = t->connect_sub = 0; }

void menu_pieces(NET_SELECT_WORK* w) {
  nm_call::tk_bg_set();
  uint32_t still = port_slot_of(&tk_eff_dummy);
  tk_eff_set(0, 19, still);
  if (WORK* p = tk_eff_set(0, 37, still); p != nullptr) {
    NET_EFF* e = net_eff(p);
    e->z = 0.1f;
    e->x = 0.0f;
    e->y = -1.5f;
  }
  // The piece keeps the address of the menu's record in its link, so that record must stay in
  // place while the piece lives.
  if (WORK* p = tk_eff_set(0, 26, port_slot_of(&tk_eff_mv_00310430)); p != nullptr) net_eff(p)->link = port_addr(w);
}

// A choice's decide press: the decided flag, a 16-frame wait in sub-step 1 and 146.
bool decide_pressed(uint8_t& decided, int16_t& timer, uint8_t& sub_step) {
  if (!net_pressed(pad_decide)) return false;
  decided = 1;
  timer = 16;
  // Leaving sub-step 0 stops both callers from reading input during the wait, so the choice can't
  // move after it was decided.
  sub_step = 1;
  net_mode_sound(sound_decide);
  return true;
}

// The item list, one frame.
void select_items(NET_SELECT_WORK* w) {
  if (w->sub_step == 0) {
    // A decide or back press is the frame's only input: the lever waits for the next one.
    if (decide_pressed(w->decided, w->timer, w->sub_step)) return;
    if (net_pressed(pad_back)) {
      // Back doesn't leave the menu: it moves the cursor to item 5, which must then be decided.
      // With the cursor already there it does nothing, not even a sound.
      if (w->cursor != item_back) {
        w->cursor = item_back;
        net_mode_sound(sound_cancel);
      }
    } else {
      nm_call::tk_lever_ck(port_addr(&w->cursor), 5, 2);
    }
  } else if (w->sub_step == 1) {
    if (net_below_zero(w->timer)) {
      // Items 0, 1 and 3 ask first; 2, 4 and 5 go straight to the fade-out. These three are also
      // the items that have a Net_mode_state value.
      bool asks = w->cursor == 0 || w->cursor == 1 || w->cursor == 3;
      w->step = asks ? 2 : 3;
      w->sub_step = 0;
    }
  }
}

// Dialog 39: yes goes on to leave the menu with the item, no or back returns to the items.
void confirm(NET_SELECT_WORK* w) {
  // Drops the flag that the item press set, so a "no" returns to the list with nothing decided.
  if (w->sub_step == 0) w->decided = 0;
  if (net_question_opening(w->sub_step, w->timer, w->answer, confirm_dialog)) return;
  switch (w->sub_step) {
    case 2:
      if (net_question_decided(w->timer, w->answer)) {
        // Answer 0 is yes. The outcome is carried by the sub-step from here on: 5 then 6 for yes,
        // 3 then 4 for no.
        w->sub_step = w->answer == 0 ? 5 : 3;
      } else if (nm_call::tk_pad_bit_ck(pad_back) != 0) {
        // Back is treated as "no" but without the 16-frame wait a decide press gets.
        w->timer = 0;
        w->sub_step = 3;
        net_mode_sound(sound_cancel);
      }
      break;
    case 3:
    case 5:
      if (net_below_zero(w->timer)) {
        w->timer = 32;
        nm_call::tk_erase_dialog(confirm_dialog);
        // Both outcomes share the erase and the 32-frame wait, then part again so that 4 returns
        // to the items and 6 leaves the menu.
        w->sub_step = w->sub_step == 3 ? 4 : 6;
      }
      break;
    case 4:
      if (net_below_zero(w->timer)) {
        w->step = 1;
        w->sub_step = 0;
      }
      break;
    case 6:
      if (net_below_zero(w->timer)) {
        w->step = 3;
        w->sub_step = 0;
      }
      break;
    default:
      break;
  }
}

// The user-information form of a new or changed user.
void user_entry(uint8_t mode) {
  DCON_TASK* t = dcon_task_rec();
  if (t->connect_step == 0) {
    t->connect_step = 1;
    net_screen_reset();
    memset(network_work, 0, net_screen_work_bytes);
    // Must follow the memset, which would otherwise wipe the mode: 0 from new_connect, 1 from
    // change_connect.
    net_menu_work()->mode = mode;
  }
  int32_t r = nm_call::netEnter_UserInfomarion(port_data_addr_network_work);
  if (r == 0) {
    // A finished form keeps the hub in its branch step but switches it to table entry 1, which the
    // hub calls on the next frame.
    t->screen_step = 2;
    t->branch = 1;
    clear_connect(t);
  } else if (r == 1) {
    t->connect_step = 0;
    // Result 1 restarts the hub from its reset step, so the menu is built anew. Other results keep
    // the form running.
    t->screen_step = 0;
  }
}

void terms_pieces() {
  nm_call::tk_bg_set();
  uint32_t still = port_slot_of(&tk_eff_dummy);
  tk_eff_set(0, 12, still);
  if (WORK* p = tk_eff_set(0, 28, still); p != nullptr) {
    NET_EFF* e = net_eff(p);
    e->x = -15.25f;
    e->y = 27.0f;
    e->z = 0.1f;
  }
  if (WORK* p = tk_eff_set(0, 29, still); p != nullptr) net_eff(p)->z = 0.1f;
}

void terms_cursor(NET_TERMS_WORK* w) {
  if (WORK* p = tk_eff_set(0, 26, port_slot_of(&tk_eff_mv_0030FEA0)); p != nullptr) {
    NET_EFF* e = net_eff(p);
    e->link = port_addr(w);
    e->item = 2;
  }
}

void terms_choose(NET_TERMS_WORK* w) {
  if (w->sub_step == 0) {
    if (decide_pressed(w->decided, w->timer, w->sub_step)) return;
    if (net_pressed(pad_back)) {
      // The sound plays just when back really moves the choice from 0 to 1; the screen itself
      // stays.
      if (w->choice == 0) net_mode_sound(sound_cancel);
      w->choice = 1;
    } else {
      nm_call::tk_lever_ck(port_addr(&w->choice), 1, 3);
    }
  } else if (w->sub_step == 1) {
    if (net_below_zero(w->timer)) {
      w->decided = 0;
      // Choice 0 has to be confirmed in the dialog, while choice 1 goes directly to the fade-out.
      w->step = w->choice == 0 ? 2 : 3;
      w->sub_step = 0;
    }
  }
}

void terms_confirm(NET_TERMS_WORK* w) {
  if (net_question_opening(w->sub_step, w->timer, w->answer, terms_dialog)) return;
  switch (w->sub_step) {
    case 2:
      if (net_question_decided(w->timer, w->answer)) {
        w->sub_step = 3;
      } else if (net_pressed(pad_back)) {
        // Back returns to the choice at once, skipping the erase and closing wait of sub-steps 3
        // and 4.
        w->step = 1;
        w->sub_step = 0;
        nm_call::dialog_flag_set(terms_dialog);
        net_mode_sound(sound_cancel);
      }
      break;
    case 3:
      if (net_below_zero(w->timer)) {
        w->timer = 12;
        nm_call::tk_erase_dialog(terms_dialog);
        w->sub_step = 4;
      } else {
        break;
      }
      [[fallthrough]];  // the close counts this frame already
    case 4:
      if (net_below_zero(w->timer)) {
        // Yes leaves with choice still 0, which go_kiyaku later turns into result 1; no returns to
        // the choice.
        w->step = w->answer == 0 ? 3 : 1;
        w->sub_step = 0;
      }
      break;
    default:
      break;
  }
}

}  // namespace

// Opens a question with "no" (1) preselected and waits for it to appear. It returns true through
// the frame that sets sub-step 2, so the caller first reads input a frame later. From sub-step 2
// on it returns false and touches nothing.
bool net_question_opening(uint8_t& sub_step, int16_t& timer, uint8_t& answer, int32_t dialog) {
  if (sub_step == 0) {
    answer = 1;
    timer = 32;
    nm_call::tk_disp_dialog2(dialog, port_addr(&answer));
    sub_step = 1;
    return true;
  }
  if (sub_step != 1) return false;
  if (net_below_zero(timer)) sub_step = 2;
  return true;
}

// Lets the lever move the answer and reports the decide press. It sets the 16-frame wait but
// leaves sub_step alone: the caller must change it, or the question stays open to input.
bool net_question_decided(int16_t& timer, uint8_t& answer) {
  nm_call::tk_lever_ck(port_addr(&answer), 1, 2);
  if (!net_pressed(pad_decide)) return false;
  dialog_signal = 1;
  net_mode_sound(sound_decide);
  timer = 16;
  return true;
}

extern "C" {

int32_t network_select_menu() {
  DCON_TASK* t = dcon_task_rec();
  switch (t->screen_step) {
    case 0:
      t->connect_step = 0;
      t->screen_step = 1;
      t->branch = 0;
      NET_FLAG = 0;
      net_screen_reset();
      memset(dcon_free_w, 0, sizeof dcon_free_w);
      memset(SEARCH_ID, 0, sizeof SEARCH_ID);
      memset(USER_COMMENT, 0, sizeof USER_COMMENT);
      break;
    case 1: {
      // The cast turns the menu's "still running" result of -1 into 255, so the single test
      // against 5 catches it and the table index below stays within 0 to 4.
      int32_t r = static_cast<uint8_t>(netSetMenu_NetworkMode(port_data_addr_dcon_free_w));
      if (r > 5) break;
      if (r == item_back) {
        t->task_step = 2;
        break;
      }
      t->branch = static_cast<uint8_t>(r);
      if (mode_state_of[r] != mode_state_unset) set_mode_state(mode_state_of[r]);
      t->screen_step = 2;
      break;
    }
    case 2:
      port_table_call<int32_t()>(net_jmp_tbl__112, t->branch, "net_jmp_tbl__112");
      break;
    default:
      break;
  }
  return 0;
}

int32_t netSetMenu_NetworkMode(uint32_t address) {
  NET_SELECT_WORK* w = port_at<NET_SELECT_WORK>(address);
  switch (w->step) {
    case 0:
      if (w->sub_step == 0) {
        w->cursor = 0;
        w->decided = 0;
        menu_pieces(w);
        w->countdown = 60;
        nm_call::screen_fade_set(net_white, 60, net_fade_in);
        w->sub_step = 1;
      }
      // The setup frame counts too, so the fade-in step lasts exactly 60 calls.
      if (--w->countdown == 0) {
        w->step = 1;
        w->sub_step = 0;
      }
      break;
    case 1:
      select_items(w);
      break;
    case 2:
      confirm(w);
      break;
    case 3:
      if (w->sub_step == 0) {
        nm_call::screen_fade_set(net_white, 40, net_fade_out);
        w->countdown = 40;
        w->sub_step = 1;
      } else if (w->sub_step == 1) {
        // The setup frame doesn't count here, so the item comes back on the 41st call of this
        // step. It is returned on that one call, and the caller must act on it then.
        if (--w->countdown == 0) return w->cursor;
      }
      break;
    default:
      break;
  }
  return -1;
}

int32_t new_connect() {
  user_entry(0);
  return 0;
}

int32_t change_connect() {
  user_entry(1);
  return 0;
}

int32_t continue_connect() {
  DCON_TASK* t = dcon_task_rec();
  if (t->connect_step == 0) {
    t->connect_step = 1;
    net_screen_reset();
    memset(dcon_free_w, 0, sizeof dcon_free_w);
  }
  // All of this happens in a single call: the hub's steps are cleared before the task moves to the
  // next screen, so a later return starts at the reset step.
  t->screen_step = t->branch = 0;
  clear_connect(t);
  t->screen = static_cast<uint8_t>(t->screen + 1);
  return 0;
}

int32_t rules_and_regulation() {
  DCON_TASK* t = dcon_task_rec();
  if (t->connect_step == 0) {
    t->connect_step = 1;
    net_screen_reset();
    memset(network_work, 0, net_screen_work_bytes);
  }
  int32_t r = nm_call::nwSetMenu_RulesAndRegulation(port_data_addr_network_work);
  // Only the low 16 bits decide: zero ends the screen, and a result such as -1 (65535 here) keeps
  // it running.
  if ((r & 0xFFFF) == 0) {
    net_screen_reset();
    t->connect_step = 0;
    t->screen_step = 0;
    net_reload();
  }
  return 0;
}

int32_t network_rules_and_regulation() {
  DCON_TASK* t = dcon_task_rec();
  if (t->screen_step == 0) {
    t->screen_step = 1;
    net_screen_reset();
    memset(dcon_free_w, 0, sizeof dcon_free_w);
  }
  int32_t r = go_kiyaku(port_data_addr_dcon_free_w);
  if (r == 1 || r == 2) {
    // Result 1, terms accepted, advances to the next screen; result 2 sets screen 2 outright.
    t->screen = r == 1 ? static_cast<uint8_t>(t->screen + 1) : 2;
    t->screen_step = t->branch = 0;
    clear_connect(t);
  }
  return 0;
}

int32_t go_kiyaku(uint32_t address) {
  NET_TERMS_WORK* w = port_at<NET_TERMS_WORK>(address);
  switch (w->step) {
    case 0:
      if (w->sub_step == 0) {
        w->sub_step = 1;
        terms_pieces();
        w->countdown = 60;
        nm_call::screen_fade_set(net_white, 60, net_fade_in);
      }
      if (--w->countdown == 0) {
        // Refusal is preselected, and it is set before the cursor piece that links to this record
        // is created.
        w->choice = 1;
        w->step = 1;
        w->sub_step = 0;
        terms_cursor(w);
      }
      break;
    case 1:
      terms_choose(w);
      break;
    case 2:
      terms_confirm(w);
      break;
    case 3:
      if (w->sub_step == 0) {
        w->sub_step = 1;
        nm_call::screen_fade_set(w->choice == 0 ? net_black : net_white, 40, net_fade_out);
        w->countdown = 40;
      } else if (w->sub_step == 1) {
        if (--w->countdown == 0) w->sub_step = 2;
      } else if (w->sub_step == 2) {
        // Choice 0 gives 1 and choice 1 gives 2, leaving 0 to mean "still running". Sub-step 2
        // isn't left here, so further calls repeat the result.
        return w->choice + 1;
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // extern "C"
