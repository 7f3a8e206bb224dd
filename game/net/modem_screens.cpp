// The two modem screens: the recognition the connection task opens with (the menu music stops,
// the modem module is started and its outcome stays in a message window) and the modem settings
// of the network menu (dial type, outside line and its number, stored in the network file).
#include <string.h>

#include "game/flow/work.h"
#include "game/menus/menu_sys.h"
#include "game/menus/select_items.h"
#include "game/net/network_mode.h"
#include "game/sound/sound.h"
#include "port/runtime/console_services.h"

namespace {

constexpr int32_t sound_decide = 146, sound_cancel = 147;
constexpr uint16_t pad_decide = net_pad_ok, pad_back = net_pad_cancel;
// The one modem result that shows no message; recognition goes directly to its closing fade.
constexpr uint8_t result_no_window = 4;
constexpr uint8_t item_dial = 0, item_outside = 1, item_done = 2;
// The screen keeps 0 for "dial an outside number", the inverse of outline_flag and
// CS_outside_flag, which hold 1 for it.
constexpr uint8_t outside_dialled = 0;
constexpr uint32_t number_bytes = 5;  // at most 4 characters and the end
constexpr int32_t number_length = 4, number_kind = 7;
constexpr uint8_t card_save_request = 65;



// The length is fixed at 20 frames, so callers set their own timer to 20 beside it to wait the
// fade out.
void fade(uint32_t colour, int32_t kind) { nm_call::screen_fade_set(colour, 20, kind); }

// ---- Recognition ----

void recognition_window(NW_MENU_WORK* w) {
  // Step 3 starts from sub-step 0, which is still its value here, so only the step has to change.
  if (w->result == result_no_window) {
    w->step = 3;
    return;
  }
  w->timer = 212;
  w->sub_step = 1;
  dialog_act = 1;
  dialog_flag = 255;
  // The result comes from the modem module and may exceed the table; then the hole is reported
  // instead of a dialog, and the 212-frame wait still runs.
  if (w->result < sizeof dialog_num_tbl__52) {
    nm_call::tk_disp_dialog(dialog_num_tbl__52[w->result]);
  } else {
    port_asm_hole(port_hole_name_at("dialog_num_tbl__52", w->result));
  }
}

// ---- Settings ----

void settings_pieces(NET_MODEM_WORK* w) {
  // Must run after dial_type and outside are loaded, because they pick the first pictures: dial
  // type 1 gives part 31, outside 0 gives part 32. Each cursor and value piece gets the address of
  // the screen's record in its link, so the record has to stay in place while they live.
  uint32_t still = port_slot_of(&tk_eff_mv_00343330);
  uint32_t cursor = port_slot_of(&tk_eff_cursor);
  uint32_t value = port_slot_of(&tk_eff_mv1_00343340);
  uint32_t owner = port_addr(w);
  tk_eff_set(3, 22, still);
  if (WORK* p = tk_eff_set(5, 23, still); p != nullptr) net_eff(p)->z = 0.1f;
  struct made {
    int32_t set, part, index;
    uint32_t move;
    float z;
    int16_t timer;
    bool depth;
  } pieces[] = {
      {3, 26, 0, cursor, 0.0f, 0, false},
      {3, 28, 1, cursor, 0.5f, 0, true},
      {3, 30 + w->dial_type, 0, value, 0.2f, w->dial_type, true},
      {3, 32 + w->outside, 1, value, 0.2f, w->outside, true},
  };
  for (const made& m : pieces) {
    WORK* p = tk_eff_set(m.set, m.part, m.move);
    // A piece that can't be made is skipped and the others are still tried.
    if (p == nullptr) continue;
    NET_EFF* e = net_eff(p);
    e->kind = static_cast<int8_t>(m.index);
    e->link = owner;
    e->timer = m.timer;
    if (m.depth) e->z = m.z;
  }
}

// Puts the edited settings into the variables the screen loads from when it opens. Nothing before
// the done item calls it, so cancelling leaves them as they were.
void store_in_use(const NET_MODEM_WORK* w) {
  memcpy(GAISENTelNo, tmp_outside_number, number_bytes);
  DialType = w->dial_type;
  outline_flag = static_cast<uint32_t>(1 - w->outside);
}

// Inner states: 0 chooses, 1 holds the decided mark while the 16-frame timer runs, 2 acts on the
// item. The lever routine gets the address of w->item and changes the choice through it.
void item_list(NET_MODEM_WORK* w) {
  switch (w->inner) {
    case 0:
      nm_call::tk_lever_ck(port_addr(&w->item), 2, 2);
      if (net_pressed(pad_decide)) {
        net_mode_sound(sound_decide);
        w->item_decided = 1;
        w->timer = 16;
        w->inner = 1;
      } else if (net_pressed(pad_back)) {
        net_mode_sound(sound_cancel);
        // Step 3 is the cancel path, which fades out without storing.
        w->inner = 0;
        w->step = 3;
        w->sub_step = 0;
      }
      break;
    case 1:
      if (net_below_zero(w->timer)) {
        w->item_decided = 0;
        w->inner = 2;
      }
      break;
    case 2:
      // Cleared before any branch, since value_edit uses the same inner counter and must start
      // from its own state 0.
      w->inner = 0;
      if (w->item == item_done) {
        w->step = 2;
        w->sub_step = 0;
      } else if (w->item == item_outside || w->item == item_dial) {
        w->editing = 1;
        w->sub_step = 2;
        // Editing works on a copy, so backing out of the value leaves dial_type and outside
        // untouched.
        w->value = w->item == item_outside ? w->outside : w->dial_type;
      }
      break;
    default:
      w->inner = 0;
      break;
  }
}

void leave_value(NET_MODEM_WORK* w) {
  w->sub_step = 1;
  w->inner = 0;
  w->editing = 0;
}

// Same rhythm as item_list, but on w->value, which reaches the record only in state 2. Choosing
// outside value 0 goes on to state 3, the keyboard entry of the number; any other choice returns
// to the list.
void value_edit(NET_MODEM_WORK* w) {
  switch (w->inner) {
    case 0:
      nm_call::tk_lever_ck(port_addr(&w->value), 1, 3);
      if (nm_call::tk_pad_bit_ck(pad_decide) != 0) {
        net_mode_sound(sound_decide);
        w->value_decided = 1;
        w->timer = 16;
        w->inner = 1;
      } else if (net_pressed(pad_back)) {
        net_mode_sound(sound_cancel);
        leave_value(w);
      }
      break;
    case 1:
      if (net_below_zero(w->timer)) {
        w->value_decided = 0;
        w->inner = 2;
      }
      break;
    case 2:
      if (w->item == item_dial) w->dial_type = w->value;
      if (w->item == item_outside) w->outside = w->value;
      if (w->item == item_outside && w->value == outside_dialled) {
        w->inner = 3;
        nm_call::kb_input_init(0, 0, port_data_addr_tmp_outside_number, number_length, number_kind);
        nm_call::kb_input_sub();
      } else {
        leave_value(w);
      }
      break;
    case 3: {
      int32_t r = nm_call::kb_input_sub();
      // Either end of the keyboard entry returns to the list; other results keep it running.
      if (r == 1 || r == -1) leave_value(w);
      break;
    }
    default:
      leave_value(w);
      break;
  }
}

// The screen's end from sub-step `first`: a 20-frame fade out to white, then the reset; true on
// the frames the screen ends.
bool fade_away(NET_MODEM_WORK* w, uint8_t first) {
  // Uses three sub-steps in a row: store passes 2 and so uses 2, 3 and 4, cancel passes 0 and uses
  // 0, 1 and 2. The reset happens once, and later calls just return true.
  if (w->sub_step == first) {
    w->timer = 20;
    w->sub_step = static_cast<uint8_t>(first + 1);
    fade(net_white, net_fade_out);
    return false;
  }
  if (w->sub_step == first + 1) {
    if (!net_counted_out(w->timer)) return false;
    w->sub_step = static_cast<uint8_t>(first + 2);
    net_screen_reset();
  }
  return true;
}

// The store through the done item; returns true on the frames the screen ends.
bool store(NET_MODEM_WORK* w) {
  switch (w->sub_step) {
    case 0:
      // Without a memory card the settings take effect at once and the save sub-step is skipped.
      if (memory_card_use_flag == 0) {
        w->sub_step = 2;
        store_in_use(w);
      } else {
        w->sub_step = 1;
        // The save's set-up runs before the CS_ fields are filled with the values to be written.
        nm_call::netfile_save_sub_init();
        memcpy(CS_outside_number, tmp_outside_number, number_bytes);
        CS_tone_pulse = w->dial_type;
        CS_outside_flag = static_cast<uint32_t>(1 - w->outside);
      }
      return false;
    case 1: {
      mc_w[2] = card_save_request;
      int32_t r = nm_call::netfile_save_common(memory_card_port, 0);
      // Zero means the save is still going. The settings in use change only on a positive result,
      // but a negative one also moves on to the fade, so the screen ends as done either way.
      if (r > 0) store_in_use(w);
      if (r != 0) w->sub_step = 2;
      return false;
    }
    default:
      return fade_away(w, 2);
  }
}

bool cancel(NET_MODEM_WORK* w) { return fade_away(w, 0); }

void settings_text(const NET_MODEM_WORK* w) {
  nm_call::nfSetColor(1);
  nm_call::nfSetScale(1.0f, 1.0f);
  nm_call::nfDisp_Sprite(np, out_pos[0], out_pos[1], 1245.0f, port_data_addr_tmp_outside_number);
  // The item's description is left out while the keyboard is active; the number above it is still
  // drawn.
  if (kbd_act_flag != 0) return;
  nm_call::nfSetColor(0);
  nm_call::nfSetScale(0.8f, 0.8f);
  net_description(table_word(menu_mes_tbl_003BB028, 3, w->item), 402.0f, 430.0f, 1245.0f);
}

// The network menu's objects, as its set-up scene makes them.
void menu_objects() {
  Work_init_all();
  // Returns modem_setting to its first step for the next visit, as both use the same byte.
  sys_u8(5) = 0;
  menu_model_set();
  sel_item00_set();
}

}  // namespace

extern "C" {

int32_t network_modem_realize() {
  reset_NG_flag = 1;
  DCON_TASK* t = dcon_task_rec();
  if (t->screen_step == 0) {
    t->connect_step = 0;
    t->screen_step = 1;
    t->branch = 0;
    net_screen_reset();
    // The record is shared with the settings screen, and both state machines rely on starting from
    // zero.
    memset(network_work, 0, net_screen_work_bytes);
  } else if (t->screen_step == 1) {
    int32_t r = nwSetMenu_ModemRealize(port_data_addr_network_work);
    // Results 1 and 4 go on to screen 2, while 2 and 3 move the task itself to step 2. The -1 of
    // an unfinished screen matches neither and changes nothing.
    if (r == 1 || r == 4) {
      t->screen_step = t->branch = 0;
      t->screen = 2;
    } else if (r == 2 || r == 3) {
      t->task_step = 2;
    }
  }
  return 0;
}

// Called once a frame; returns -1 until the closing fade is over, then the modem result. Steps: 0
// fades in, 1 stops the music and starts the module, 2 shows the window, 3 fades out.
int32_t nwSetMenu_ModemRealize(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  nm_call::tk_sw_set();
  switch (w->step) {
    case 0:
      w->step = 1;
      sys_u8(6) = 0;
      Dcon_Work_Init();
      nm_call::tk_bg_set();
      sdStreamFadeOutN(20);
      w->timer = 20;
      fade(net_white, net_fade_in);
      break;
    case 1:
      if (w->sub_step == 0) {
        if (net_counted_out(w->timer)) {
          w->spare = 0;
          w->sub_step = 1;
          w->sub_step2 = 0;
          sdStreamStopN();
        }
      } else if (w->sub_step == 1) {
        // Kept as a byte, so a return of -1 would become 255 and could not be mistaken for the -1
        // that means still running.
        w->result = static_cast<uint8_t>(modem_module_initialize());
        w->step = 2;
        w->sub_step = 0;
      }
      break;
    case 2:
      if (w->sub_step == 0) {
        recognition_window(w);
      } else if (w->sub_step == 1 && net_counted_out(w->timer)) {
        w->step = 3;
        w->sub_step = 0;
      }
      break;
    case 3:
      if (w->sub_step == 0) {
        w->sub_step = 1;
        if (CS_Option_Work[11] != 0) sdStreamStartN(29);
        w->timer = 20;
        fade(net_white, net_fade_out);
      } else if (w->sub_step == 1) {
        if (net_counted_out(w->timer)) {
          w->sub_step = 2;
          Dcon_Work_Init();
          return w->result;
        }
      } else {
        return w->result;
      }
      break;
    default:
      break;
  }
  return -1;
}

int32_t modem_setting() {
  uint8_t& step = sys_u8(5);
  switch (step) {
    case 0:
      step = 1;
      sys_u8(6) = 0;
      return 0;
    case 1:
      // The settings screen opens only after the network file's load reports a nonzero result.
      if (nm_call::netfile_load_move() != 0) {
        step = 2;
        Work_init_all();
        net_screen_reset();
        net_char_load(5);
      }
      return 0;
    case 2:
      step = 3;
      Work_init_all();
      net_screen_reset();
      memset(network_work, 0, net_screen_work_bytes);
      // This first call only sets the screen up and returns -1, so its result needs no check.
      nwSetMenu_ModemSetting(port_data_addr_network_work);
      return 0;
    case 3: {
      int32_t r = nwSetMenu_ModemSetting(port_data_addr_network_work);
      if (r == 0) step = 4;
      if (r == -2) step = 5;
      return 0;
    }
    case 4:
    case 5: {
      // Taken before menu_objects, which clears the byte that step refers to. Stored gives 1,
      // cancelled gives 2.
      int32_t result = step == 4 ? 1 : 2;
      menu_objects();
      return result;
    }
    default:
      return 0;
  }
}

// Called once a frame: -1 while open, 0 after the done item's fade, -2 after a cancel's.
int32_t nwSetMenu_ModemSetting(uint32_t address) {
  NET_MODEM_WORK* w = port_at<NET_MODEM_WORK>(address);
  switch (w->step) {
    case 0:
      nm_call::usbkbdm_init_0036ABF0();
      net_screen_reset();
      w->step = 1;
      memset(tmp_outside_number, 0, sizeof tmp_outside_number);
      memcpy(tmp_outside_number, GAISENTelNo, number_bytes);
      w->dial_type = static_cast<uint8_t>(DialType);
      // Undoes the inversion made when storing; the mask keeps the result to 0 or 1 whatever else
      // the flag holds.
      w->outside = static_cast<uint8_t>(1 - (outline_flag & 1));
      w->timer = 20;
      fade(net_white, net_fade_in);
      nm_call::tk_bg_set();
      settings_pieces(w);
      break;
    case 1:
      nm_call::tk_sw_set();
      nm_call::kbdExecServer();
      if (w->sub_step == 0) {
        if (w->timer > 0) w->timer = static_cast<int16_t>(w->timer - 1);
        // On the twentieth call the timer reaches 0 and the same frame already runs the item list.
        if (w->timer > 0) break;
        w->spare = 0;
        w->sub_step = 1;
        w->inner = 0;
      }
      if (w->sub_step == 1) {
        item_list(w);
      } else if (w->sub_step == 2) {
        value_edit(w);
      }
      break;
    case 2:
      // Returning here skips settings_text, so no text is drawn once the screen has been reset.
      if (store(w)) return 0;
      break;
    case 3:
      if (cancel(w)) return -2;
      break;
    default:
      break;
  }
  settings_text(w);
  return -1;
}

}  // extern "C"
