// The network file's steps of the network mode: the load step that looks for the file on the
// cards, asks through the network dialogs and loads or creates it with the memory-card screen,
// and the save step that writes it back and tells the outcome in the dialog window, waiting for
// the card to change or the player to give up after a failure.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/hud_services.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/saves/card_screen.h"
#include "game/saves/saves.h"

namespace card_call {
port_routine<void()> tk_sw_set{::tk_sw_set, ::tk_sw_set};
port_routine<uint32_t(int32_t)> tk_disp_dialog{::tk_disp_dialog, ::tk_disp_dialog};
port_routine<uint32_t(int32_t)> tk_save_dialog_set{::tk_save_dialog_set, ::tk_save_dialog_set};
port_routine<uint32_t(int32_t, uint32_t)> tk_disp_dialog2{::tk_disp_dialog2, ::tk_disp_dialog2};
port_routine<void(int32_t)> tk_erase_dialog{::tk_erase_dialog, ::tk_erase_dialog};
port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck{::tk_lever_ck, ::tk_lever_ck};
port_named<void()> net_screen_reset{"net_screen_reset"};
}  // namespace card_call

namespace {

// ---- The save step ----

constexpr uint16_t net_ok = 0x20, net_back = 0x10;  // the network screens' accept and back-out bits
constexpr int32_t error_wait = 120;
constexpr int32_t success_wait = 120;
constexpr uint8_t msg_no_file = 128, msg_no_room = 120, msg_format_question = 116, msg_formatting = 117,
                  msg_format_failed = 118;

// A normal run goes ns_check, ns_write, ns_written, ns_success, ns_close, ns_end. System data that
// is not on the card yet passes ns_room first, and an unformatted card takes the detour from
// ns_question to ns_formatted before the write. Failures stop in ns_error_wait, which leads either
// through ns_retry back to ns_check or to ns_end.
enum save_step : uint16_t {
  ns_check = 0, ns_room = 1, ns_question = 10, ns_answered = 11, ns_closed = 12, ns_format = 13, ns_formatted = 14,
  ns_write = 20, ns_written = 21, ns_error_wait = 25, ns_retry = 26, ns_success = 40, ns_close = 41, ns_end = 42,
};

// The step, the success counter and the timer lie at bytes 16, 18 and 20, so the 8-byte memset in
// netfile_save_sub_init() and final_answer() clears all three at once.
uint16_t& save_step() { return reinterpret_cast<uint16_t&>(sys_s16(16)); }
uint16_t& success_count() { return reinterpret_cast<uint16_t&>(sys_s16(18)); }
int16_t& save_timer() { return sys_s16(20); }

// The dialog ids of one save: what is saved and the port decide them.
struct save_messages {
  uint8_t saving, saved, failed, no_card;
};
save_messages messages_for(int32_t port, bool system) {
  // The unsigned compare puts a negative port with the ports from 2 up, so it also gets the
  // "other" ids.
  bool other = static_cast<uint32_t>(port) >= 2;
  save_messages m;
  m.saving = system ? 34 : other ? 125 : 49;
  m.saved = other ? 126 : 50;
  m.failed = other ? 127 : 35;
  m.no_card = system ? 121 : 44;
  return m;
}

void show(uint8_t id) {
  mc_mes_no = id;
  card_call::tk_save_dialog_set(id);
}
// Signals the dialog now in mc_mes_no and gives it 12 calls to go. A caller that wants another
// message next must write mc_mes_no after this call, or the wrong id is signalled.
void close_shown() {
  save_timer() = 12;
  dialog_flag = mc_mes_no;
}
void start_saving(const save_messages& m) {
  save_timer() = 32;
  save_step() = ns_write;
  show(m.saving);
}
// Shows the error and enters ns_error_wait. card_wanted records whether a card was present when
// the step failed: 0 makes the wait look for an insertion, 1 for a removal. mc_r_no = 0 makes the
// wait restart the drive check on its first pass.
void error_on(uint8_t id, int32_t card_wanted) {
  show(id);
  save_timer() = error_wait;
  save_step() = ns_error_wait;
  mc_vm_f = card_wanted;
  mc_r_no = 0;
}
void no_card(const save_messages& m) { error_on(m.no_card, 0); }
void error(uint8_t id) { error_on(id, 1); }
void format_question() {
  save_step() = ns_question;
  mc_yn_f = 1;
  mc_mes_no = msg_format_question;
  card_call::tk_disp_dialog2(msg_format_question, port_addr(&mc_yn_f));
}

// True while the timer still runs (lowered by one).
bool waiting() {
  // The three timer helpers count differently. Started at 12, waiting() holds for 12 calls and
  // lets the 13th through, leaving 0; run_out() turns true on the 13th call and leaves -1; ended()
  // turns true on the 12th.
  if (save_timer() <= 0) return false;
  save_timer()--;
  return true;
}
// Lowers the timer: true once it has gone below 0.
bool run_out() { return --save_timer() < 0; }
// Lowers the timer: true when it was 1 or less before.
bool ended() { return save_timer()-- <= 1; }

int32_t final_answer() {
  int32_t answer = -2;
  // The outcome is read back from the last message id: 1 for a saved message, -1 for a no-card
  // one, -2 for the rest, including a declined format question. It must be read before mc_mes_no
  // is cleared below.
  if (mc_mes_no == 50 || mc_mes_no == 126) answer = 1;
  if (mc_mes_no == 44 || mc_mes_no == 121) answer = -1;
  memset(&sys_u8(16), 0, 8);
  mc_mes_no = 0;
  vms_routine[0] = 0;
  sys_u8(sys_saving) = 0;
  return answer;
}

// ---- The load step ----

constexpr uint8_t dialog_checking = 124, dialog_no_card = 122, dialog_file_found = 55, dialog_no_file = 123;

uint8_t& load_step() { return sys_u8(6); }
int16_t& load_timer() { return *reinterpret_cast<int16_t*>(dcon_tk_w + 8); }
uint16_t net_pressed() {
  uint16_t w;
  memcpy(&w, tk_dc_sw + 4, 2);
  return w;
}
// The answer cell: 0 the first choice, 1 the second; step 7 keeps the next step in it.
uint16_t answer() { return Vs_Cnt_0; }

// Lowers the timer; once it goes below 0, the next step. True then.
bool load_wait() {
  // A timer of 60 lets the step advance on the 61st call and is then left at -1, so the caller or
  // the next step has to set it again before waiting on it.
  if (--load_timer() >= 0) return false;
  load_step()++;
  return true;
}

void fade_out() { match_call::screen_fade_set(0xFFFFFFFFu, 60, 1); }

void ask(uint8_t next, uint8_t id, uint16_t first) {
  // Step 7 has already taken the next step out of Vs_Cnt_0, so the cell is free to hold the
  // preselected choice. It is filled before the dialog gets its address.
  load_step() = next;
  dl_msg_no = id;
  load_timer() = 32;
  Vs_Cnt_0 = first;
  card_call::tk_disp_dialog2(id, port_addr(&Vs_Cnt_0));
}

void take_answer() {
  card_call::tk_lever_ck(port_addr(&Vs_Cnt_0), 1, 2);
  uint16_t pressed = net_pressed();
  if (pressed & net_ok) {
    dialog_signal = 1;
    load_step()++;
    load_timer() = 16;
    match_call::Sound_Heart_SYSTEM(0, 146);
  } else if (pressed & net_back) {
    match_call::Sound_Heart_SYSTEM(0, 147);
    // Backing out counts as the second choice. From step 12 it goes on to 13, which erases the
    // dialog; from 22 or 32 it jumps two steps, to 24 or 34, passing over the erasing step, and so
    // erases the dialog here.
    Vs_Cnt_0 = 1;
    if (load_step() == 12) {
      load_step() = 13;
      load_timer() = 1;
    } else {
      load_step() = static_cast<uint8_t>(load_step() + 2);
      load_timer() = 12;
      card_call::tk_erase_dialog(dl_msg_no);
    }
  }
}

// Called once the card screen reports mc_result_done. Sets memory_card_use_flag, which step 0
// cleared, and copies the socket, port and CS_ settings to the cells named here.
void take_network_file() {
  memory_card_use_flag = 1;
  memory_card_socket = mc_w[0];
  memory_card_port = mc_w[1];
  memcpy(Friend_data, CS_net_Tomodachi, sizeof Friend_data);
  memcpy(GAISENTelNo, CS_outside_number, 5);
  DialType = CS_tone_pulse;
  outline_flag = CS_outside_flag;
}

// Steps 25 and 35: the memory-card screen loads (0x40) or creates (0x41) the file.
int32_t card_request(int32_t request, uint8_t done_step, bool reset_on_failure) {
  // A result of 0 means the card screen is still running, so it is drawn and called again next
  // time. When it ends without mc_result_done, step 0 starts the whole load sequence over.
  if (memory_card_move(request) == 0) {
    net_draw_skip = 1;
    GameTransSet(port_slot_of(menu_call::draw_dm23.fn));
    return 0;
  }
  if (mc_w[3] == mc_result_done) {
    take_network_file();
    load_step() = done_step;
    Work_init_all();
    return 1;
  }
  load_step() = 0;
  net_draw_skip = 0;
  if (reset_on_failure) card_call::net_screen_reset();
  hud::svc.net_char_load(5);
  return 0;
}

}  // namespace

extern "C" {

// Called repeatedly until it returns non-zero; 0 means still working. The messages are worked out
// anew on each call from port and what, so both must stay the same through one save. The final
// call zeroes the step, so calling again after an answer would begin another save.
int32_t netfile_save_common(int32_t port, int32_t what) {
  bool system = what != 0;
  save_messages m = messages_for(port, system);
  switch (save_step()) {
    case ns_check: {
      int32_t r = system ? bupCheckDatafile2(port) : bupCheckNetfile2(port);
      if (r == bup_busy) return 0;
      if (r == 1) {
        start_saving(m);
      } else if (r == 0) {
        // System data that is absent can be created if there is room, whereas the network file
        // must already exist here and its absence ends in an error.
        if (system) {
          save_step() = ns_room;
          vms_routine[0] = 0;
        } else {
          error(msg_no_file);
        }
      } else if (r == bup_no_card) {
        no_card(m);
      } else if (r == bup_unformatted) {
        if (system)
          format_question();
        else
          error(msg_no_file);
      } else {
        error(m.failed);
      }
      return 0;
    }
    case ns_room: {
      if (!system) return 0;
      int32_t r = bupCheckFreeData2(port);
      if (r == bup_busy) return 0;
      // Here 0 means there is enough room, unlike in ns_check, where 0 means the file is absent.
      if (r == 0) start_saving(m);
      else if (r == bup_no_card) no_card(m);
      else if (r == bup_unformatted) format_question();
      else if (r == bup_no_room) error(msg_no_room);
      else error(m.failed);
      return 0;
    }
    case ns_question:
      if (waiting()) return 0;
      if (shot_ok_ck() != 0) {
        save_timer() = 16;
        // Choice 0 formats the card. Choice 1, which format_question() preselects, closes the
        // dialog and ends the save with -2.
        save_step() = mc_yn_f == 0 ? ns_answered : ns_close;
        dialog_signal = 1;
      } else {
        uint16_t sw = op_swdata();
        if (sw & 1) mc_yn_f--;
        if (sw & 2) mc_yn_f++;
        mc_yn_f = static_cast<uint8_t>(mc_yn_f % 2);
      }
      return 0;
    case ns_answered:
      if (run_out()) {
        save_timer() = 12;
        save_step() = ns_closed;
        dialog_flag = msg_format_question;
      }
      return 0;
    case ns_closed:
      if (run_out()) {
        save_timer() = 32;
        save_step() = ns_format;
        show(msg_formatting);
        vms_routine[0] = 0;
      }
      return 0;
    case ns_format: {
      if (waiting()) return 0;
      int32_t r = Vms_format(port);
      if (r == bup_busy) return 0;
      if (r == 0) {
        close_shown();
        save_step() = ns_formatted;
      } else if (r == bup_no_card) {
        no_card(m);
      } else {
        close_shown();
        save_step() = ns_written;
        mc_mes_no = msg_format_failed;
      }
      return 0;
    }
    case ns_formatted:
      if (ended()) start_saving(m);
      return 0;
    case ns_write: {
      if (waiting()) return 0;
      int32_t r = system ? bupSaveData(port) : bupSaveNetfile(port);
      if (r == bup_busy) return 0;
      // The saving dialog is signalled first, then mc_mes_no takes the result id, which ns_written
      // shows once the 12-call wait is over.
      close_shown();
      save_step() = ns_written;
      mc_mes_no = r == 0 ? m.saved : m.failed;
      return 0;
    }
    case ns_written:
      if (run_out()) {
        if (mc_mes_no == m.saved) {
          save_step() = ns_success;
          success_count() = 0;
        } else {
          save_timer() = error_wait;
          save_step() = ns_error_wait;
          mc_vm_f = 1;
          mc_r_no = 0;
        }
        show(mc_mes_no);
      }
      return 0;
    case ns_error_wait: {
      if (waiting()) return 0;
      if (mc_r_no == 0) {
        mc_r_no = 1;
        vms_routine[0] = 0;
      }
      int32_t r = Vms_drive_check_unit(port);
      // Retries when the card state flips. After a failed write (mc_vm_f 1), pulling the card
      // leads back to ns_check, which then reports no card and sets mc_vm_f to 0, so inserting a
      // card starts the check once more. Without a change, the accept button ends the save.
      if ((r == 1 && mc_vm_f == 0) || (r == 0 && mc_vm_f == 1)) {
        vms_routine[0] = 0;
        close_shown();
        save_step() = ns_retry;
      } else if (shot_ok_ck() != 0) {
        close_shown();
        save_step() = ns_end;
      }
      return 0;
    }
    case ns_retry:
      if (run_out()) {
        save_step() = ns_check;
        vms_routine[0] = 0;
      }
      return 0;
    case ns_success:
      if (++success_count() > success_wait) {
        // With the timer at 0, run_out() in ns_close is true on its first call, so the dialog
        // closes without a further wait.
        save_timer() = 0;
        save_step() = ns_close;
      }
      return 0;
    case ns_close:
      if (run_out()) {
        close_shown();
        save_step() = ns_end;
      }
      return 0;
    case ns_end:
      if (ended()) return final_answer();
      return 0;
    default: return 0;
  }
}

int32_t netfile_save_sub(int32_t, int32_t slot) {
  mc_w[2] = mc_class_network | 1;
  return netfile_save_common(slot, 0);
}

// Must run before the first netfile_save_sub() of a save: it puts the step at ns_check and raises
// sys_saving, which final_answer() lowers again.
void netfile_save_sub_init() {
  memset(&sys_u8(16), 0, 8);
  mc_mes_no = 0;
  sys_u8(sys_saving) = 1;
  vms_routine[0] = 0;
}

// Steps 0 to 7 check the card and choose a branch: 10 no card, 20 file found, 30 no file. In each
// branch the units digit runs alike: 0 asks, 1 waits, 2 takes the answer, 3 closes the dialog, 4
// acts on the answer. A return of 1 comes both from a finished card request and from leaving at
// step 91; memory_card_use_flag tells them apart.
int32_t netfile_load_move() {
  card_call::tk_sw_set();
  switch (load_step()) {
    case 0:
      load_step() = 1;
      memory_card_port = 0;
      memory_card_socket = 0;
      memory_card_use_flag = 0;
      card_call::net_screen_reset();
      hud::svc.tk_bg_set();
      load_timer() = 60;
      match_call::screen_fade_set(0xFFFFFFFFu, 60, 0);
      break;
    case 1: load_wait(); break;
    case 2:
      load_step() = 3;
      load_timer() = 60;
      dl_msg_no = dialog_checking;
      card_call::tk_disp_dialog(dialog_checking);
      break;
    case 3:
      if (load_wait()) vms_routine[0] = 0;
      break;
    case 4: {
      int32_t r = Vms_check_unit();
      if (r == bup_busy) break;
      if (r != 0) {
        load_step() = 5;
        vms_routine[0] = 0;
      } else {
        load_step() = 6;
        Vs_Cnt_0 = 10;
      }
      break;
    }
    case 5: {
      int32_t r = bupCheckNetfile();
      if (r == bup_busy) break;
      load_step() = 6;
      Vs_Cnt_0 = r != 0 ? 20 : 30;
      break;
    }
    case 6:
      load_step() = 7;
      load_timer() = 12;
      card_call::tk_erase_dialog(dl_msg_no);
      break;
    case 7:
      if (--load_timer() < 0) load_step() = static_cast<uint8_t>(answer());
      break;
    case 10: ask(11, dialog_no_card, 0); return 0;
    case 20: ask(21, dialog_file_found, 0); break;
    case 30: ask(31, dialog_no_file, 1); break;
    case 11: case 21: case 31: load_wait(); break;
    case 12: case 22: case 32: take_answer(); break;
    case 13:
      if (load_wait()) {
        load_timer() = 12;
        card_call::tk_erase_dialog(dl_msg_no);
      }
      break;
    case 14:
      // The second choice, or backing out, checks the cards again from step 2; the first leaves
      // through step 90.
      if (--load_timer() < 0) load_step() = answer() == 1 ? 2 : 90;
      break;
    case 23: case 33:
      if (load_wait()) {
        if (answer() == 1) {
          load_timer() = 12;
        } else {
          // Going on to the card screen fades out now, and step 24 or 34 waits out the 60 frames.
          // Declining waits just 12, because step 90 starts its own fade.
          load_timer() = 60;
          fade_out();
        }
        card_call::tk_erase_dialog(dl_msg_no);
      }
      break;
    case 24: case 34:
      if (--load_timer() < 0) {
        if (answer() == 1) {
          load_step() = 90;
        } else {
          load_step()++;
          card_call::net_screen_reset();
          memory_card_move_init();
        }
      }
      break;
    case 25: return card_request(mc_class_network, 26, true);
    case 35: return card_request(mc_class_network | 1, 36, false);
    case 90:
      load_step() = 91;
      load_timer() = 60;
      fade_out();
      break;
    case 91:
      if (--load_timer() < 0) {
        load_step() = 92;
        return 1;
      }
      break;
    default: break;
  }
  return 0;
}

}  // extern "C"
