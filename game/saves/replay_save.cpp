// The replay save and copy screens: the replay list in save mode, where the player picks an empty
// slot (the new-file panel) or a stored replay to overwrite, and ReplayWork is written to it.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/edit/replay_list_panels.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/saves/card_screen.h"
#include "game/saves/saves.h"

namespace {

constexpr uint8_t mc_replay_save = mc_class_replay | 1;
constexpr uint8_t mc_replay_copy = mc_class_replay | 2;
constexpr uint8_t state_empty = 0, state_stored = 1, state_new = 2;
// ss_closing returns the value through an int8_t cast, so 255 reaches the caller as -1 while 0, 1
// and 2 stay as they are.
constexpr uint8_t jump_saved = 1, jump_card_failed = 2, jump_left = 0, jump_missing = 255;

enum save_step : uint8_t {
  ss_prepare = 0, ss_card = 1, ss_scene = 2, ss_build = 3, ss_fade_in = 4, ss_port = 5, ss_choose = 6,
  ss_question = 7, ss_overwrite = 8, ss_save = 9, ss_failed = 10, ss_saved = 11, ss_missing = 12,
  ss_close = 13, ss_closing = 14,
};

uint8_t& save_step() { return sys_work()->sub_step[0]; }
// Belongs to gr_save_func: 0 starts a save, 1 waits for the card port, 2 repeats the write until
// it is no longer busy.
uint8_t& backup_step() { return sys_work()->sub_step[1]; }
int16_t& timer() { return sys_s16(8); }
int16_t& question_open() { return sys_s16(12); }
int16_t& repeat() { return sys_s16(18); }
uint8_t& access() { return sys_u8(sys_saving); }
uint8_t card_port() { return mc_w[1]; }

// The state is byte 9 of the slot's list entry; a slot outside the list reads as empty, so callers
// need no range check.
uint8_t slot_state(int32_t slot) { return slot >= 0 && slot < replay_slots ? ReplayInfo[replay_info_size * slot + 9] : 0; }

void fade(uint32_t colour, uint32_t frames, int32_t type) { match_call::screen_fade_set(colour, frames, type); }

// Only records the outcome; the fade starts on the next call, in ss_close.
void close_with(uint8_t jump) {
  gr_jump_f = jump;
  save_step() = ss_close;
}

// The card port this frame: 1 present, 0 gone, else still checking.
int32_t port_check() { return Vms_drive_check_unit2(card_port()); }

void cursor_on_first() {
  int32_t slot = 0;
  while (slot < replay_slots && slot_state(slot) == state_empty) slot++;
  // With every slot empty the search runs off the end, so the cursor falls back to slot 0.
  if (slot == replay_slots) slot = 0;
  gr_data_cnt = static_cast<uint8_t>(slot);
  // The list goes in rows of three: slot 7 gives index 1 and first slot 6.
  gr_data_ix = static_cast<uint8_t>(slot % 3);
  gr_data_ptr = static_cast<uint8_t>(slot - slot % 3);
}

// The card screen in the given mode until it ends: a failure or cancel closes with 2.
void card_step(uint8_t mode) {
  if (memory_card_move(mode) == 0) return;
  if (mc_w[3] & 0x80) {
    // Skips ss_close and its fade. ss_closing counts before it tests, so 1 lasts two calls: 0
    // still waits, -1 ends.
    timer() = 1;
    save_step() = ss_closing;
    gr_jump_f = jump_card_failed;
  } else {
    save_step() = ss_scene;
  }
}

void frame_tail() {
  Work_move(5);
  Work_move(3);
  GameTransSet(port_slot_of(menu_call::draw_dm23.fn));
}

}  // namespace

extern "C" {

int32_t replay_save_move() {
  int32_t result = 0;
  switch (save_step()) {
    case ss_prepare:
      gr_mes_on = 0;
      gr_dec_timer = 0;
      gr_mes_no = 0;
      memory_card_move_init();
      save_step() = ss_card;
      break;
    case ss_card: card_step(mc_replay_save); break;
    case ss_scene:
      if (LoadBusyCheck() != 0) break;
      cs_replay00_sub();
      save_step() = ss_build;
      gr_kill_w = 0;
      read_rno = 0;
      gr_not_found = 0;
      vms_routine[0] = 0;
      backup_step() = 0;
      break;
    case ss_build:
      gr_vm_data_set(1);
      question_open() = 0;
      menu_call::sel_item00_set();
      replay_set00(1);
      gr_mes_no = 0;
      // Two frames longer than the fade: ss_fade_in counts 32 down to 0 and moves on at its 32nd
      // call.
      timer() = 32;
      fade(0xFFFFFFFFu, 30, 0);
      save_step() = ss_fade_in;
      break;
    case ss_fade_in:
      if (timer() > 0) timer()--;
      if (timer() > 0) break;
      repeat() = 0;
      save_step() = ss_port;
      cursor_on_first();
      replay_set02();
      break;
    case ss_port: {
      int32_t r = port_check();
      if (r == 1) {
        backup_step() = 0;
        save_step() = ss_choose;
        gr_mes_on = 1;
      } else if (r == 0) {
        close_with(jump_left);
      }
      break;
    }
    case ss_choose:
      gr_mes_no = 1;
      // Tested before the buttons, so a pick made on the frame the card goes is dropped.
      if (port_check() == 0) {
        close_with(jump_left);
      } else if (shot_ng_ck() != 0) {
        // With host files the list would only come back: cancel leaves, as the card screen's does.
        close_with(port_save_card_flow() != 0 ? jump_left : jump_card_failed);
      } else if (gr_data_sel() != 0) {
        question_open() = 0;
        save_step() = ss_question;
        if (slot_state(gr_data_cnt) != state_new) replay_set01(1);
        // The count at the end of this same call already takes one off, so the question's first
        // frame sees 19.
        gr_dec_timer = 20;
      }
      break;
    case ss_question: {
      if (port_check() == 0) {
        close_with(jump_left);
        break;
      }
      int32_t r = gr_decision_sub(0);
      if (r < 0) save_step() = ss_choose;
      // Only a stored replay gets the second question; any other slot goes straight to the write.
      if (r > 0) save_step() = slot_state(gr_data_cnt) == state_stored ? ss_overwrite : ss_save;
      break;
    }
    case ss_overwrite: {
      if (port_check() == 0) {
        close_with(jump_left);
        break;
      }
      int32_t r = gr_decision_sub(1);
      if (r < 0) save_step() = ss_choose;
      if (r > 0) save_step() = ss_save;
      break;
    }
    case ss_save: {
      int32_t r = gr_save_func();
      // gr_save_func may move save_step itself, so a failure is taken only while the step is still
      // ss_save.
      if (r < 0 && save_step() == ss_save) save_step() = ss_failed;
      if (r > 0) {
        save_step() = ss_saved;
        gr_mes_no = 9;
      }
      break;
    }
    case ss_failed:
      if (shot_ok_ck() != 0 || shot_ng_ck() != 0) {
        // A failed write returns to the list rather than closing, so another slot can be tried.
        save_step() = ss_choose;
        gr_mes_no = 0;
      }
      break;
    case ss_saved:
      if (shot_ok_ck() != 0 || shot_ng_ck() != 0) close_with(jump_saved);
      break;
    case ss_missing:
      close_with(jump_missing);
      gr_mes_no = 0;
      break;
    case ss_close:
      // ss_closing waits while the count is 30 down to 0 and ends at -1, its 32nd call, after the
      // 30-frame fade.
      timer() = 31;
      save_step() = ss_closing;
      fade(0xFFFFFFFFu, 30, 1);
      break;
    case ss_closing:
      if (--timer() >= 0) break;
      // Back to the first step, so the next call opens the screen afresh. After jump_left the
      // result is 0, as on a running frame; only this step tells them apart.
      save_step() = ss_prepare;
      timer() = 0;
      repeat() = 0;
      question_open() = 0;
      gr_kill_w = 0;
      gr_mes_on = 0;
      gr_mes_no = 0;
      result = static_cast<int8_t>(gr_jump_f);
      break;
    default: break;
  }
  if (gr_dec_timer != 0) gr_dec_timer--;
  frame_tail();
  gr_mes_disp();
  return result;
}

int32_t replay_copy_move() {
  // Only the first two steps differ, so that the card screen runs in copy mode; from ss_scene on
  // the save screen's steps do the work on the same save_step.
  switch (save_step()) {
    case ss_prepare:
      gr_dec_timer = 0;
      memory_card_move_init();
      save_step() = ss_card;
      break;
    case ss_card: card_step(mc_replay_copy); break;
    default: return replay_save_move();
  }
  frame_tail();
  return 0;
}

int32_t gr_save_func() {
  // Set again on each call while the save runs; a failure below may replace it.
  gr_mes_no = card_port() < 2 ? 8 : 20;
  if (backup_step() == 0) {
    backup_step() = 1;
    vms_routine[0] = 0;
  }
  if (backup_step() == 1) {
    int32_t r = port_check();
    if (r == 1) {
      // Stays set across the busy calls and is cleared once the write ends, whether it succeeded
      // or not.
      access() = 1;
      backup_step() = 2;
    } else if (r == 0) {
      backup_step() = 0;
      // Returning 0 here matters: the caller then leaves save_step alone and ss_missing runs next.
      save_step() = ss_missing;
    }
    return 0;
  }
  // Called again each frame with the same port and slot until it stops answering busy.
  int32_t r = bupSaveReplay(card_port(), gr_data_cnt);
  if (r == bup_busy) return 0;
  access() = 0;
  backup_step() = 0;
  if (r == bup_done) {
    // The list entry is the head of the replay record, so copying it shows the new replay without
    // reading the card again.
    if (gr_data_cnt < replay_slots) memcpy(ReplayInfo + replay_info_size * gr_data_cnt, ReplayWork, replay_info_size);
    return 1;
  }
  // Without a card the saving message set above stays.
  if (r != bup_no_card) gr_mes_no = 12;
  return -1;
}

}  // extern "C"
