// The memory-card screen that every save and load request of the options, the edit screens, the
// replay screens and the network mode runs once a frame until it answers 1. With saves in host
// files it resets the scene and works on the files at once; with the memory-card screens it is
// the game's own screen: pick a slot, answer its questions, check, format, load or save the card
// and fade out. The result byte tells the requesting screen what happened.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/saves/card_screen.h"
#include "game/saves/save_files.h"
#include "game/saves/save_messages.h"
#include "game/saves/saves.h"

namespace card_call {
port_routine<uint32_t(int32_t)> nfInit{::nfInit, ::nfInit};
}  // namespace card_call

namespace {

// Free space the messages quote and the kind whose file a load checks, by data class 0-7.
constexpr uint16_t mc_need_size[8] = {110, 166, 110, 110, 119, 110, 110, 999};
constexpr int32_t mc_check_kind[8] = {0, 0, 0, 0, 1, 0, 0, 27};

// A request normally runs from sc_setup through sc_slot, an optional sc_question and sc_work to
// sc_done, then fades out through sc_leave and sc_exit. Failures branch to sc_message, which leads
// back to sc_slot or out by cancel.
enum screen_step : int16_t {
  sc_setup = 0, sc_first_check = 1, sc_fade_in = 2, sc_slot = 3, sc_question = 4, sc_work = 5, sc_message = 6,
  sc_no_card_save = 7, sc_done = 8, sc_autosave_slot = 9, sc_network_loaded = 10, sc_leave = 11, sc_exit = 12,
};

constexpr int32_t messages = 64;
constexpr int32_t line_chars = 80;
constexpr int32_t input_delay = 8;
constexpr uint8_t no_autosave_slot = 3;
constexpr uint8_t network_mode = 5;

// These four counters fill bytes 16 to 23 of the system work, the eight bytes clear_steps()
// zeroes. Zero in step() is sc_setup, so a cleared block makes the next call begin a new request.
int16_t& step() { return sys_s16(16); }
int16_t& timer() { return sys_s16(18); }
// Counts down the frames in which input is ignored. The replay scans reuse it: the low four bits
// are the replay index and 0x10 records that one was found.
int16_t& delay() { return sys_s16(20); }
// Sub-step inside sc_work. The save and load routines number their sub-steps separately, so a
// value has meaning only together with the current mode.
int16_t& sub() { return sys_s16(22); }
uint8_t& saving() { return sys_u8(sys_saving); }

uint8_t& slot() { return mc_w[1]; }
// The high four bits are the data class and the low four the direction: 0 loads, anything else
// saves. Mode 0x21 is therefore a save of class 0x20.
uint8_t mode() { return mc_w[2]; }
uint8_t& result() { return mc_w[3]; }
uint8_t data_class() { return static_cast<uint8_t>(mode() & 0xF0); }
// Clamped so that the eight-entry tables are never read past their end: mode 0x31 gives 3, mode
// 0x90 gives 7 instead of 9.
uint32_t class_index() { return data_class() >> 4 > 7 ? 7 : data_class() >> 4; }
bool loading() { return (mode() & 0x0F) == 0; }
bool network() { return data_class() == mc_class_network; }
bool edit_class() {
  uint8_t c = data_class();
  return c == mc_class_colour || c == mc_class_colour2 || c == mc_class_groove;
}

// Bit s of mc_vm_f stands for slot s, so a value of 2 means a card in slot 1 alone. The bound on s
// comes first and keeps the shift in range.
bool has_card(uint32_t s) { return s < 2 && ((static_cast<uint32_t>(mc_vm_f) >> s) & 1) != 0; }
// Answers 1 when there is no card at all, so callers must first make sure mc_vm_f is not zero.
uint8_t first_card() { return has_card(0) ? 0 : 1; }

bool confirm() { return shot_ok_ck() != 0; }
bool cancel() { return shot_ng_ck() != 0; }
bool confirm_or_cancel() { return confirm() || cancel(); }

void clear_steps() { memset(&sys_u8(16), 0, 8); }

void show(int16_t s, uint8_t message) {
  step() = s;
  mc_mes_no = message;
}

void no_card() { no_vm_err_sub(); }

// Undoes whatever a question or a started save had set. The saving flag goes back to the value
// memory_card_move_init() kept, since start_save() may have raised it.
void back_to_slots() {
  step() = sc_slot;
  mc_yn_f = mc_no_window;
  mc_mes_no = 0;
  mc_ng_f = 0;
  delay() = 0;
  saving() = as_mode_f;
  mc_r_no = 0;
}

// The result byte is left alone, so the requester still finds the mc_result_none written at setup,
// with mc_ng_f raised beside it.
void leave_by_cancel() {
  step() = sc_leave;
  mc_ng_f = 1;
  delay() = 0;
}

void done() {
  step() = sc_done;
  result() = mc_result_done;
}

// Called before moving on to another card operation, so that the next one finds its routine number
// at zero rather than where the last one ended.
void card_idle() { vms_routine[0] = 0; }

// A yes/no question of the card checks, the cursor on no.
void open_question(int16_t question) {
  delay() = 0;
  // The question number is also the sub-step that reads the answer: 2 and 3 are cases of
  // data_save_sub(). The step stays sc_work, so that routine is called again next frame.
  sub() = question;
  mc_yn_f = 1;
  mc_r_no = 0;
  mc_yes_no_window(2);
}

// The sub-step chosen is 4 to format, 10 to write, or 20 to read the card's edit data before
// writing. The saving flag stays up until the screen leaves or returns to the slot choice.
void start_save(int16_t at) {
  sub() = at;
  saving() = 1;
  card_idle();
}

// The plain card poll of the questions and messages: false once no card is left (the screen has
// switched to its no-card state).
bool poll_cards() {
  vm_port_ck();
  if (mc_vm_f != 0) return true;
  no_card();
  return false;
}

// Lever left or right toggles the yes/no cursor.
void toggle_on_lever() {
  if ((op_swdata() & (menu_left | menu_right)) == 0) return;
  // Callers count this down before they look at input again, so the lever cannot flip the cursor
  // on the following eight frames.
  delay() = input_delay;
  menu_sd_145(0);
  mc_yn_f = mc_yn_f == 0 ? 1 : 0;
}

// Used both when the existence check finds no file and when the load itself does, so the two
// report the same message for a class.
uint8_t no_data_message() {
  switch (data_class()) {
    case mc_class_system: return 15;
    case mc_class_colour: case mc_class_colour2: return 21;
    case mc_class_network: return 23;
    case mc_class_groove: return 32;
    case mc_class_data: return 38;
    default: return 11;
  }
}

// Common to the host-file path and the card screen. The card screen adds its own loads and message
// window afterwards in memory_card00_sub().
void scene_base() {
  Palette_Init();
  Texture_Init();
  Work_init_all();
  menu_call::LoadReqKill();
  menu_call::camera_init(3);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_call::fog_init(0);
  match_call::light_set(0);
}

// Modes 0x80 and above and the class 0x50 name no data: the screen says the request failed and
// goes back to the slot choice instead of waiting for ever.
bool unknown_request() {
  // Runs at the start of every work frame, before a class is dispatched. Showing the message
  // changes the step, so the caller must return at once on true.
  if (mode() < mc_modes_unused && data_class() != mc_class_network2) return false;
  show(sc_message, loading() ? 11 : 13);
  return true;
}

// ---- Steps of the card screen ----

void first_check() {
  // While the check is busy the step is left unchanged, and the same call is made again next
  // frame.
  int32_t cards = Vms_check_unit();
  if (cards == bup_busy) return;
  mc_vm_f = cards;
  // A remembered slot is kept if it still holds a card. With no card at all it is also kept, and
  // fade_in() then turns to the no-card message.
  if (cards != 0 && !has_card(slot())) slot() = first_card();
  step() = sc_fade_in;
  mc_ng_f = 0;
  timer() = 30;
  match_call::screen_fade_set(0xFFFFFFFFu, 30, 0);
}

void slot_choice();

// Lasts a single frame: it turns the messages on and moves straight to the slot choice, so input
// is already taken while the picture fades in.
void fade_in() {
  if (timer() != 0) timer()--;
  mc_mes_on = 1;
  step() = sc_slot;
  if (mc_vm_f != 0) {
    mc_r_no = 0;
    slot_choice();
  } else {
    no_card();
  }
}

// The cursor value is 0 for yes and 1 for no. Loads open on yes and saves on no, so a hasty press
// does not start a save.
void to_question(uint8_t cursor) {
  step() = sc_question;
  mc_yn_f = cursor;
  delay() = 0;
  mc_r_no = 0;
  mc_yes_no_window(0);
}

void slot_choice() {
  // Kept from before the poll to tell a changed set of cards from an unchanged one; a change that
  // moves the slot also starts the input delay.
  int32_t before = mc_vm_f;
  vm_port_ck2();
  if (mc_vm_f == 0) {
    no_card();
    return;
  }
  if (!has_card(slot())) {
    slot() = first_card();
    if (mc_vm_f != before) delay() = input_delay;
    // No slot matches -1, so draw_date() draws nothing until the flag names the chosen slot again.
    vm_date_flag = -1;
  }
  mc_mes_no = loading() ? 3 : 16;
  if (delay() != 0) {
    delay()--;
    return;
  }
  if (confirm()) {
    uint8_t c = data_class();
    // These classes ask before any work starts, and a groove does so for a load. The others go
    // straight to sc_work, where a save still asks before replacing data it finds.
    if (c == mc_class_system || c == mc_class_colour) {
      to_question(loading() ? 0 : 1);
    } else if (c == mc_class_groove && loading()) {
      to_question(0);
    } else {
      step() = sc_work;
      sub() = 0;
    }
    return;
  }
  if (cancel()) {
    step() = sc_leave;
    mc_ng_f = 1;
    return;
  }
  uint16_t sw = op_swdata();
  uint8_t was = slot();
  // With two slots, up and down both lead to the other one: (0 + 1) & 1 is 1 and (1 + 1) & 1 is 0.
  // Both at once cancel out when both cards are present, and comparing with the old slot then
  // skips the sound and delay.
  if (sw & menu_down) {
    uint8_t next = static_cast<uint8_t>((slot() + 1) & 1);
    if (has_card(next)) slot() = next;
  }
  if (sw & menu_up) {
    uint8_t prev = static_cast<uint8_t>((slot() + 1) & 1);
    if (has_card(prev)) slot() = prev;
  }
  if (slot() != was) {
    delay() = input_delay;
    menu_sd_144(0);
    vm_date_flag = -1;
  }
}

void question() {
  if (!poll_cards()) return;
  // The card may be pulled while the question is open. Checking before the answer is read keeps a
  // yes from starting work on an empty slot.
  if (!has_card(slot())) {
    back_to_slots();
    return;
  }
  mc_mes_no = loading() ? 4 : network() ? 27 : 7;
  if (delay() != 0) {
    delay()--;
    return;
  }
  if (confirm()) {
    if (mc_yn_f == 0) {
      sub() = 0;
      step() = sc_work;
      mc_yn_f = mc_no_window;
    } else {
      back_to_slots();
    }
    return;
  }
  if (cancel()) {
    back_to_slots();
    return;
  }
  toggle_on_lever();
}

// Message 2, no card, is the one that keeps polling: inserting a card returns to the slot choice
// without a press. Otherwise a press there cancels a load, while a save first goes on to the
// message quoting the space needed.
void message() {
  if (mc_mes_no == 2) {
    vm_port_ck();
    if (mc_vm_f != 0) {
      back_to_slots();
      return;
    }
    if (!confirm_or_cancel()) return;
    if (loading())
      leave_by_cancel();
    else
      show(sc_no_card_save, network() ? 24 : 18);
    return;
  }
  if (!confirm_or_cancel()) return;
  // A full card takes two presses: the first replaces message 17 with the space needed, the second
  // returns to the slot choice because the number is no longer 17.
  if (mc_mes_no == 17)
    mc_mes_no = network() ? 24 : 18;
  else
    back_to_slots();
}

void no_card_save() {
  vm_port_ck();
  if (mc_vm_f != 0) {
    back_to_slots();
    return;
  }
  if (confirm_or_cancel()) leave_by_cancel();
}

void finished() {
  mc_mes_no = loading() ? 6 : network() ? 26 : 9;
  if (!confirm_or_cancel()) return;
  // Modes below the replay class, outside the network game mode and with auto-save on, also make
  // this slot the auto-save slot. If the kept slot was 3 and slot 0 was used, message 45 announces
  // the change; if it was already 0, the screen just leaves.
  if (mode() < mc_class_replay && sys_work()->game_mode != network_mode && CS_Option_Work[option_auto_save] != 0) {
    sys_u8(sys_card_swapped) = 0;
    uint8_t was = sys_u8(sys_card_slot);
    sys_u8(sys_card_slot) = slot();
    step() = was != slot() ? sc_autosave_slot : sc_leave;
  } else {
    step() = loading() && network() ? sc_network_loaded : sc_leave;
  }
}

void after_message(uint8_t n) {
  mc_mes_no = n;
  if (confirm_or_cancel()) step() = sc_leave;
}

// Answers 1 on its 60th call. The timer starts at 60, the fade of 30 is requested on the call that
// finds 32, and the rest of the count gives it time to end. Moving to sc_exit keeps the timer from
// being set again.
int32_t leave_and_exit() {
  if (step() == sc_leave) {
    saving() = 0;
    step() = sc_exit;
    timer() = 60;
  }
  mc_mes_on = 0;
  if (timer() == 32) match_call::screen_fade_set(0xFFFFFFFFu, 30, 1);
  if (--timer() != 0) return 0;
  mc_yn_f = mc_no_window;
  // Must come before answering 1: it returns the step to sc_setup, so the next request starts
  // afresh.
  clear_steps();
  return 1;
}

// ---- Messages ----

// Line k of message n copied into buf (cut to fit it): false when there is no such text.
bool message_line(uint32_t list, int32_t k, char (&buf)[line_chars]) {
  const char* t = game_text(list_word(list, k));
  if (t == nullptr) return false;
  size_t n = strlen(t);
  // One byte of the buffer is reserved for the closing zero, so at most 79 characters are kept.
  if (n > line_chars - 1) n = line_chars - 1;
  memcpy(buf, t, n);
  buf[n] = 0;
  return true;
}

// Centres text on x 320, counting 10 units per character: 20 characters start at 220. The length
// is made signed first because lines over 64 characters give a negative start, as 70 do with -30.
float left_of(const char* text) { return static_cast<float>(320 - 5 * static_cast<int32_t>(strlen(text))); }

// The left edge is written only when the line exists, so the caller has to give it a value
// beforehand.
void draw_line(uint32_t list, int32_t k, float y, float* left) {
  char buf[line_chars];
  if (!message_line(list, k, buf)) return;
  float x = left_of(buf);
  if (left != nullptr) *left = x;
  gfDisp_yu(x, 0, y, buf);
}

void draw_date() {
  if (vm_date_flag != static_cast<int32_t>(slot())) return;
  // The format is program data, not a literal, so it is checked to take six values before snprintf
  // uses it. A mismatch between format and arguments would be undefined behaviour.
  if (!save_format_takes(anon_975, sizeof anon_975, 6, true)) {
    port_asm_hole("anon_975");
    return;
  }
  uint16_t year;
  // The year takes the first two bytes of a byte array. Copying them avoids a 16-bit read through
  // a pointer that may not be aligned.
  memcpy(&year, vm_date_w, 2);
  char buf[line_chars];
  snprintf(buf, sizeof buf, reinterpret_cast<const char*>(anon_975), year, vm_date_w[2], vm_date_w[3], vm_date_w[4],
           vm_date_w[5], vm_date_w[6]);
  gfDisp_yu(left_of(buf), 0, 383.0f, buf);
}

void draw_need_size(float left) {
  if (!save_format_takes(anon_976, sizeof anon_976, 1, true)) {
    port_asm_hole("anon_976");
    return;
  }
  char buf[line_chars];
  snprintf(buf, sizeof buf, reinterpret_cast<const char*>(anon_976), mc_need_size[class_index()]);
  // Placed from the left edge of the first line and at the same height, so the number falls within
  // that line's text.
  gfDisp_yu(left + 179.0f, 4, 355.0f, buf);
}

void draw_label(const uint8_t* text, size_t size, float left) {
  // Text without a zero inside its array is not drawn, because drawing it as a string would read
  // past the end.
  if (memchr(text, 0, size) == nullptr) return;
  gfDisp_yu(left + 380.0f, 4, 383.0f, reinterpret_cast<const char*>(text));
}

}  // namespace

extern "C" {

int32_t memory_card_move(int32_t request) {
  uint8_t m = static_cast<uint8_t>(request);
  uint8_t c = static_cast<uint8_t>(m & 0xF0);
  // Network classes and modes from mc_class_data up use the card screen whatever the setting. The
  // rest finish within this one call when saves are host files.
  if (port_save_card_flow() != 0 || c == mc_class_network || c == mc_class_network2 || m >= mc_class_data) {
    return memory_card_move__matched(request);
  }
  scene_base();
  card_call::nfInit(0);
  sys_s16(14) = 0;
  // Written before the work, so every path that does not succeed still answers 1 with this result.
  mc_w[3] = mc_result_none;
  mc_w[2] = m;
  mc_w[1] = 0;
  if (c == mc_class_replay) {
    int32_t found = 0;
    for (int32_t n = 0; n < replay_slots; n++) {
      if (port_save_file_read(kind_replay_info + n) == 0) found++;
    }
    // A replay load succeeds only if at least one replay's information could be read. A replay
    // save reports done even when none was found.
    if (m != mc_class_replay || found != 0) mc_w[3] = mc_result_done;
    return 1;
  }
  if ((m & 0x0F) != 0) {
    int32_t r = port_save_file_write(kind_system);
    CS_Option_Work[option_auto_save] = 1;
    if (r == 0) mc_w[3] = mc_result_done;
    return 1;
  }
  int32_t r;
  if (c == mc_class_groove)
    r = bupLoadEditGroove(0, mc_id);
  else if (c != mc_class_system)
    r = bupLoadEditColor(0, mc_id);
  else
    r = port_save_file_read(kind_system);
  if (r == 0 && c == mc_class_system) menu_call::CS_ConfigSet(0);
  // Set after the load and the configuration call, so auto-save ends up on whatever they did and
  // even if the load failed.
  CS_Option_Work[option_auto_save] = 1;
  if (r == 0) mc_w[3] = mc_result_done;
  return 1;
}

void memory_card00_sub() {
  scene_base();
  menu_call::load(42);
  menu_call::load(7);
  match_call::mes_window_ini(0);
  sys_s16(14) = 0;
}

// Runs one step per frame and answers 0 until the fade-out has ended. The final frame returns
// before mc_mes_disp(), so nothing is drawn on it.
int32_t memory_card_move__matched(int32_t request) {
  switch (step()) {
    case sc_setup: {
      step() = sc_first_check;
      mc_as_f = CS_Option_Work[option_auto_save];
      memory_card00_sub();
      mc_mes_on = 0;
      uint8_t kept = sys_u8(sys_card_slot);
      // The kept slot is used only with auto-save on and a value of 0 or 1. A kept 3, meaning
      // none, starts on slot 0.
      mc_w[1] = mc_as_f != 0 && kept != no_autosave_slot && kept < 2 ? kept : 0;
      mc_w[2] = static_cast<uint8_t>(request);
      mc_w[3] = mc_result_none;
      mc_card_set01(loading() ? 1 : 0);
      card_idle();
      // The first check starts in the setup frame. It has to follow the slot and mode bytes,
      // because it may correct the slot.
      first_check();
      break;
    }
    case sc_first_check: first_check(); break;
    case sc_fade_in: fade_in(); break;
    case sc_slot: slot_choice(); break;
    case sc_question: question(); break;
    case sc_work:
      mc_mes_no = 0;
      if (loading())
        mc_loading_sub();
      else
        mc_saving_sub();
      break;
    case sc_message: message(); break;
    case sc_no_card_save: no_card_save(); break;
    case sc_done: finished(); break;
    case sc_autosave_slot: after_message(45); break;
    case sc_network_loaded: after_message(10); break;
    case sc_leave:
    case sc_exit:
      if (leave_and_exit() != 0) return 1;
      break;
    default: break;
  }
  mc_mes_disp();
  return 0;
}

// Call this before a request starts: it resets the steps and keeps the current saving flag, which
// back_to_slots() restores.
void memory_card_move_init() {
  clear_steps();
  as_mode_f = saving();
}

void mc_saving_sub() {
  if (unknown_request()) return;
  if (data_class() == mc_class_replay)
    data_save_sub2(slot());
  else
    data_save_sub(slot());
}

void mc_loading_sub() {
  if (unknown_request()) return;
  // A load has zero in the low four bits, so here the mode equals its class and can be compared
  // directly.
  if (mode() == mc_class_replay)
    data_load_sub2();
  else
    data_load_sub(slot());
}

void no_vm_err_sub() {
  step() = sc_message;
  mc_yn_f = mc_no_window;
  mc_mes_no = 2;
  mc_r_no = 0;
}

void menu_sd_144(int32_t flag) { VorqSnd_cm_sd_Req(flag != 0 ? 149 : 144, 8); }
void menu_sd_145(int32_t flag) { VorqSnd_cm_sd_Req(flag != 0 ? 150 : 145, 8); }

// Sub-step 1 looks for the file, 2 and 3 ask about overwriting and formatting, 4 formats, 20 reads
// existing edit data and 10 writes. Busy answers leave the sub-step alone, so the same operation
// is polled next frame.
void data_save_sub(int32_t s) {
  switch (sub()) {
    case 0:
      sub() = 1;
      card_idle();
      mc_r_no = 0;
      [[fallthrough]];
    case 1: {
      mc_mes_no = 43;
      int32_t kind = network() ? kind_network : data_class() == mc_class_data ? 27 : kind_system;
      switch (int32_t r = Vms_exist_check(kind, s)) {
        case bup_done: open_question(2); break;
        case bup_unformatted:
          // Edit data can only be saved over an existing file, so an unformatted card or a missing
          // file ends in message 31 instead of a format or a new file.
          if (edit_class())
            show(sc_message, 31);
          else
            open_question(3);
          break;
        case bup_no_file:
          if (edit_class())
            show(sc_message, 31);
          else
            start_save(10);
          break;
        case bup_no_room: show(sc_message, 17); break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: (void)r; show(sc_message, 13); break;
      }
      break;
    }
    case 2:
    case 3: {
      mc_mes_no = sub() == 2 ? 19 : 39;
      if (!poll_cards()) return;
      if (!has_card(slot())) {
        back_to_slots();
        return;
      }
      if (delay() != 0) {
        delay()--;
        return;
      }
      if (confirm()) {
        if (mc_yn_f != 0) {
          back_to_slots();
          return;
        }
        if (sub() == 2) {
          uint8_t c = data_class();
          // Edit classes pass through sub-step 20 so that what the card holds is read before the
          // write. Other classes write at once.
          bool edit = (c >= mc_class_colour && c < mc_class_network) || c == mc_class_groove;
          start_save(edit ? 20 : 10);
        } else {
          start_save(4);
          delay() = 0;
        }
        mc_yn_f = mc_no_window;
        return;
      }
      if (cancel()) {
        back_to_slots();
        return;
      }
      toggle_on_lever();
      break;
    }
    case 4:
      mc_mes_no = 40;
      switch (Vms_format(s)) {
        // A formatted card goes straight on to the write, without repeating the existence check.
        case bup_done: sub() = 10; card_idle(); break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: show(sc_message, 41); break;
      }
      break;
    case 10: {
      mc_mes_no = 8;
      if (mode() >= mc_class_data) {
        show(sc_message, 13);
        return;
      }
      int32_t r;
      switch (data_class()) {
        case mc_class_system: r = bupSaveData(s); break;
        case mc_class_colour: case mc_class_colour2: r = bupSaveEditColor(s, mc_id); break;
        case mc_class_network: r = bupSaveNetfile(s); break;
        case mc_class_groove: r = bupSaveEditGroove(s, mc_id); break;
        default: show(sc_message, 13); return;
      }
      switch (r) {
        case bup_done: done(); break;
        // The card can also prove unformatted at the write; the format question is then asked from
        // here, and a yes comes back through sub-step 4.
        case bup_unformatted: open_question(3); break;
        case bup_no_room: show(sc_message, 17); break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: show(sc_message, 13); break;
      }
      break;
    }
    case 20: {
      mc_mes_no = 43;
      int32_t r = data_class() == mc_class_colour ? bupLoadEditColorBuff(s, mc_id) : bupLoadEditGrooveBuff(s, mc_id);
      switch (r) {
        case bup_done: sub() = 10; card_idle(); break;
        case bup_unformatted: open_question(3); break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: show(sc_message, 13); break;
      }
      break;
    }
    default: break;
  }
}

// Goes through the card's replay information, checks the free space and leaves with the result
// done. No replay is written here.
void data_save_sub2(int32_t s) {
  switch (sub()) {
    case 0:
      sub() = 1;
      card_idle();
      saving() = 1;
      delay() = 0;
      break;
    case 1: {
      mc_mes_no = 43;
      // The index has four bits, so replay_slots must not exceed 15: counting on from 15 would
      // carry into the 0x10 flag.
      int32_t n = delay() & 0xF;
      int32_t r = bupLoadReplayInfo(s, n);
      if (r == bup_done) delay() = static_cast<int16_t>(delay() | 0x10);
      // An empty replay slot is as good as a read one for the scan, which moves on. Other answers
      // stop it or, when busy, poll the same index again.
      if (r == bup_done || r == bup_no_file) {
        delay()++;
        card_idle();
        if (n >= replay_slots - 1) sub() = 2;
      } else if (r == bup_unformatted) {
        open_question(3);
      } else if (r == bup_no_card) {
        show(sc_message, 60);
      } else if (r != bup_busy) {
        show(sc_message, 44);
      }
      break;
    }
    case 2:
      bupCheckFreeReplay2(s);
      step() = sc_leave;
      result() = mc_result_done;
      break;
    case 3:
      data_save_sub(s);  // the format question of the save sub-steps; yes formats (sub-step 4)
      break;
    // A yes in the shared question sets sub-step 4, but the class is still replay, so the next
    // frame comes here and not to data_save_sub(). The request therefore ends after the format.
    case 4:
      mc_mes_no = 40;
      switch (Vms_format(s)) {
        case bup_done: step() = sc_leave; result() = mc_result_done; break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: show(sc_message, 41); break;
      }
      break;
    default: break;
  }
}

// Checks that the class's file exists before reading it, with the card routine reset in between.
// As in the save, a busy answer repeats the sub-step next frame.
void data_load_sub(int32_t s) {
  switch (sub()) {
    case 0:
      sub() = 1;
      card_idle();
      break;
    case 1:
      mc_mes_no = 43;
      switch (Vms_exist_check(mc_check_kind[class_index()], s)) {
        case bup_done: sub() = 2; card_idle(); break;
        case bup_unformatted: show(sc_message, 42); break;
        case bup_no_file: case bup_no_room: show(sc_message, no_data_message()); break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: show(sc_message, 11); break;
      }
      break;
    case 2: {
      mc_mes_no = 5;
      if (mode() >= mc_class_data) {
        show(sc_message, 11);
        return;
      }
      int32_t r;
      switch (data_class()) {
        case mc_class_system: r = bupLoadData(s); break;
        case mc_class_colour: case mc_class_colour2: r = bupLoadEditColor(s, mc_id); break;
        case mc_class_network: r = bupLoadNetfile(s); break;
        case mc_class_groove: r = bupLoadEditGroove(s, mc_id); break;
        default: show(sc_message, 11); return;
      }
      switch (r) {
        case bup_done:
          done();
          // A class of zero is the system data, whose options are applied here. It happens once,
          // since done() has already moved the step on.
          if (mode() <= 0x0F) menu_call::CS_ConfigSet(0);
          break;
        case bup_unformatted: show(sc_message, 42); break;
        case bup_no_file: show(sc_message, no_data_message()); break;
        case bup_no_card: show(sc_message, 60); break;
        case bup_busy: break;
        default: show(sc_message, 11); break;
      }
      break;
    }
    default: break;
  }
}

void data_load_sub2() {
  switch (sub()) {
    case 0:
      sub() = 1;
      card_idle();
      delay() = 0;
      break;
    case 1: {
      mc_mes_no = 43;
      int32_t n = delay() & 0xF;
      int32_t r = bupLoadReplayInfo(slot(), n);
      // The flag outlives the later increments: a replay found at index 2 turns 0x02 into 0x12,
      // then 0x13, and bit 0x10 is still set when the last index is reached.
      if (r == bup_done) delay() = static_cast<int16_t>(delay() | 0x10);
      if (r == bup_done || r == bup_no_file) {
        delay()++;
        card_idle();
        if (n >= replay_slots - 1) {
          // Tested after the last index only: with no replay found the load ends in message 20,
          // otherwise it leaves at once without the finished message.
          if (delay() & 0x10) {
            step() = sc_leave;
            result() = mc_result_done;
          } else {
            show(sc_message, 20);
          }
        }
      } else if (r == bup_unformatted) {
        show(sc_message, 42);
      } else if (r == bup_no_card) {
        show(sc_message, 60);
      } else if (r != bup_busy) {
        show(sc_message, 11);
      }
      break;
    }
    default: break;
  }
}

void mc_mes_disp() {
  if (mc_mes_on != 1) return;
  int32_t n = mc_mes_no;
  // Numbers from 64 up and entries without a list draw nothing, which keeps the table lookup in
  // range.
  if (n >= messages) return;
  uint32_t list = menu_mes_tbl_003BA4A0[n];
  if (list == 0) return;
  float left = 0.0f;
  draw_line(list, 0, 355.0f, &left);
  // The two slot-choice messages use the second line's place for the date of the save, so their
  // own second line is not drawn.
  if (n == 3 || n == 16) {
    draw_date();
    return;
  }
  if (n == 18 || n == 24) draw_need_size(left);
  draw_line(list, 1, 383.0f, nullptr);
  if (n == 45) {
    if (slot() == 0)
      draw_label(anon_977, sizeof anon_977, left);
    else
      draw_label(anon_978, sizeof anon_978, left);
  }
}

}  // extern "C"
