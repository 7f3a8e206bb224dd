// Page 4 of the options, by save flow: with saves in host files a box that resets every save, in
// card flow the card page (save now, load now, the auto-save switch, exit) over the card screens.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "game/saves/save_reset.h"

namespace {

// Runs one of two pages, chosen on every call by option_file_flow. The file flow shows a two-way
// box, and its confirmed choice resets the saves. The card flow edits the auto-save switch and
// fades out into the card screen for a save, a load or a switch-on, then restarts itself from step
// 0. Both use page_step, option_timer for fades and repeat delay, and second_timer for the wait
// before moving on.
constexpr int32_t reset_set = 41;
constexpr int32_t card_set = 40;
constexpr uint32_t opt_auto_save = 6;
constexpr uint32_t opt_music = 11;
constexpr uint32_t card_records = 11;
constexpr int32_t save_row = 0, load_row = 1, auto_row = 2, exit_row = 3;

int16_t& second_timer() { return sys_s16(10); }
uint8_t& card_mode() { return sys_u8(66); }

uint16_t pressed() { return op_swdata(); }

// The card screen starts from a clean +16..+23.
void clear_card_fields() { memset(&sys_u8(16), 0, 8); }

// Builds the card page from four-byte records: model, object kind and two bytes kept in the
// object. A null from op_object ends the build before the background is set.
void card_objects() {
  for (uint32_t k = 0; k < card_records; k++) {
    const uint8_t* r = &mc_card_set00_tbl[4 * k];
    WORK* w = op_object(port_slot_of(&mc_card_move), r[0], r[1], false);
    if (w == nullptr) return;
    w->kind[1] = r[2];
    w->kind[2] = r[3];
    w->disp_flags = 0x401;
    op_colour_set(w, r[0] == 3 ? 4 : 0);
  }
  option_bg_set(12);
}

void reset_input() {
  bool ok = option_confirm_pressed();
  // Only choice 1 resets. The page opens on 0, and confirming 0 is treated like cancel, so the
  // player has to move the choice first.
  if (ok && port_reset_choice == 1) {
    cs_snd_ok(0);
    port_save_reset();
    CS_SoundDefault();
    op_buff_set();
    port_reset_done = 1;
    page_step() = 4;
    // Holds the finished box for up to 120 frames; step 4 lets a button end it sooner.
    second_timer() = 120;
    return;
  }
  if (ok || option_cancel_pressed()) {
    cs_snd_can(0);
    page_step() = 7;
    return;
  }
  if (option_timer() != 0) {
    option_timer() = static_cast<int16_t>(option_timer() - 1);
    return;
  }
  if ((pressed() & (menu_left | menu_right)) != 0) {
    option_timer() = 8;
    cs_snd_cur(0);
    // With two choices, left and right both just flip it.
    port_reset_choice ^= 1;
  }
}

void card_input() {
  if (option_confirm_pressed()) {
    if (item_cursor() == save_row || item_cursor() == load_row) {
      cs_snd_ok(0);
      clear_card_fields();
      // With 0 here step 4 moves on at its first call, so save and load start fading out without a
      // pause.
      second_timer() = 0;
      page_step() = 4;
      as_mode_f = card_mode();
      return;
    }
    if (item_cursor() == exit_row) {
      cs_snd_ok(0);
      page_step() = 7;
      return;
    }
  }
  if (option_timer() != 0) {
    option_timer() = static_cast<int16_t>(option_timer() - 1);
    return;
  }
  // On the exit row cancel does nothing, and the direction keys are still read.
  if (option_cancel_pressed() && item_cursor() != exit_row) {
    option_timer() = 8;
    cs_snd_can(0);
    item_cursor() = exit_row;
    return;
  }
  uint16_t d = pressed();
  if ((d & (menu_up | menu_down)) != 0) {
    option_timer() = 8;
    cs_snd_cur(0);
    int32_t r = item_cursor() + ((d & menu_up) != 0 ? -1 : 1);
    // Wraps over four rows: up from 0 gives 3.
    item_cursor() = static_cast<int16_t>((r + 4) % 4);
    return;
  }
  if ((d & (menu_left | menu_right)) != 0 && item_cursor() == auto_row) {
    option_timer() = 8;
    cs_snd_cur2(0);
    uint8_t on = CS_Option_Work[opt_auto_save] != 0 ? 0 : 1;
    CS_Option_Work[opt_auto_save] = on;
    // Must change along with the record, because step 7 writes mc_as_f back over the record's byte
    // and would undo the switch.
    mc_as_f = on;
    // Switching on goes through the card screen after a 60-frame wait; switching off just stays on
    // the page.
    if (on != 0) {
      card_mode() = 1;
      second_timer() = 60;
      page_step() = 4;
      clear_card_fields();
      as_mode_f = 1;
    }
  }
}

}  // namespace

extern "C" {

void memorycard_option_move__matched(int32_t) {
  switch (page_step()) {
    case 0:
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(card_set);
      menu_call::load(7);
      // Keeps the cursor within the four rows when the page starts or restarts after the card
      // screen.
      item_cursor() = static_cast<int16_t>(item_cursor() & 3);
      return;
    case 1:
      if (option_load_busy()) return;
      page_step() = 2;
      mc_as_f = CS_Option_Work[opt_auto_save];
      bgm_work = CS_Option_Work[opt_music];
      mc_mes_on = 0;
      close_flag() = 0;
      menu_call::sel_item00_set();
      card_objects();
      option_timer() = 20;
      option_fade(20, 0);
      return;
    case 2:
      if (option_runs_out(option_timer())) {
        option_timer() = 0;
        page_step() = 3;
      }
      return;
    case 3:
      card_input();
      return;
    case 4:
      // Counts before testing, so 60 waits 60 calls and 0 passes straight away.
      second_timer() = static_cast<int16_t>(second_timer() - 1);
      if (second_timer() < 1) {
        option_timer() = 21;
        page_step() = 5;
        option_fade(20, 1);
      }
      return;
    case 5:
    {
      bool out = option_runs_out(option_timer());
      if (option_timer() == 11) close_flag() = 1;  // the objects go before the card screen
      if (out) page_step() = 6;
      return;
    }
    case 6: {
      int16_t row = item_cursor();
      // Load passes 0; save and auto-save pass 1. The page stays on this step for as long as the
      // result is 0, then starts over and loads its sets again.
      if (memory_card_move__matched(row == load_row ? 0 : 1) == 0) return;
      page_step() = 0;
      op_buff_set();
      op_bgm_check();
      if (row == auto_row) {
        // A negative status byte after the auto-save screen turns the switch off again, and
        // mc_as_f is then read back from the record so the two agree.
        if (static_cast<int8_t>(mc_w[3]) < 0) {
          CS_Option_Work[opt_auto_save] = 0;
          sys_u8(74) = 3;
        }
        mc_as_f = CS_Option_Work[opt_auto_save];
      }
      return;
    }
    case 7:
      page_step() = 8;
      // Writes the switch back to the record before the closing fade.
      CS_Option_Work[opt_auto_save] = mc_as_f;
      option_timer() = 21;
      option_fade(20, 1);
      return;
    case 8:
      if (option_runs_out(option_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

// Hands over to the card flow or runs the reset box itself. save_reset_dialog is called on every
// step from 2 on, through both fades. Leaving uses steps 7 and 8, the same numbers as in the card
// flow.
void memorycard_option_move(int32_t a) {
  if (!option_file_flow()) {
    memorycard_option_move__matched(a);
    return;
  }
  switch (page_step()) {
    case 0:
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(reset_set);
      menu_call::load(7);
      port_reset_choice = 0;
      port_reset_done = 0;
      return;
    case 1:
      if (option_load_busy()) return;
      close_flag() = 0;
      page_step() = 2;
      option_set_common();
      option_timer() = 20;
      option_fade(20, 0);
      return;
    case 2:
      save_reset_dialog();
      if (option_runs_out(option_timer())) {
        option_timer() = 0;
        page_step() = 3;
      }
      return;
    case 3:
      save_reset_dialog();
      reset_input();
      return;
    case 4:
      save_reset_dialog();
      // The timer, confirm or cancel each end the result display.
      if (option_runs_out(second_timer()) || option_confirm_pressed() || option_cancel_pressed()) page_step() = 7;
      return;
    case 7:
      save_reset_dialog();
      option_timer() = 21;
      page_step() = 8;
      option_fade(20, 1);
      return;
    case 8:
      save_reset_dialog();
      if (option_runs_out(option_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

}  // extern "C"
