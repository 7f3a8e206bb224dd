// The pause test of every fight frame: which sides may pause, a side's request with START, a
// pulled-out pad suspending the fight behind the disconnect window, the end of a replay opening
// the replay-end menu, and the opening and closing of the pause with the sounds held meanwhile.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_work.h"

namespace {

constexpr uint8_t menu_entry = 96;          // Sys+48 while a game started from a menu runs
constexpr uint8_t control_own_pad = 4;      // training control type: the side's own pad
constexpr uint8_t control_recording = 5;
constexpr uint16_t held_reset_combo = 0xBFFF;  // above it SELECT and START are both held
constexpr uint32_t replay_rec_max = 3416;
constexpr uint32_t cmd_orders = 48;

uint8_t side_bit(int32_t side) { return static_cast<uint8_t>(1u << side); }

// The clears shared by opening and leaving a state: the page machine and the chosen item.
void clear_page(CS_PAUSE* p) {
  p->item_chosen = 0;
  p->x25[1] = 0;
  p->x28 = 0;
  p->pause_page = p->pause_step = 0;
  p->menu_hidden = 0;
}

// The two counters work together: while both are above zero, CS_PauseCheck only counts check_hold
// down and reads no requests. Every opening or closing of a state calls this, which keeps the same
// press from acting twice.
void hold_off(CS_PAUSE* p) {
  p->saver_timer = saver_frames;
  p->check_hold = hold_frames;
}

// Rumble stopped, sounds held, the confirm sound.
void open_actions() {
  pause_call::Vib_stop();
  CS_Music_Pause(1);
  pause_se(snd_ok, 0);
}

// The low byte of a player's game pad word; an address outside memory reads as nothing pressed.
uint8_t game_pad_low(const PLW& w) {
  if (w.csw == 0 || !port_in_memory(w.csw, 1)) return 0;
  return *port_at<uint8_t>(w.csw);
}

// The two-byte entry counts lie at byte offsets 44 for side 0 and 46 for side 1; memcpy reads them
// without needing alignment.
uint16_t replay_entries(int32_t side) {
  uint16_t n;
  memcpy(&n, ReplayWork + 44 + 2 * side, 2);
  return n;
}

// Finds the character's position in the order table for the command list page. A character not in
// the table gets position 0, and the list starts scrolled to the top.
void command_lists(int32_t side) {
  cmd_list[side] = 0;
  for (uint32_t i = 0; i < cmd_orders; i++) {
    if (cmd_order_tbl[i] == player_work[side].wk.char_id) {
      cmd_list[side] = static_cast<uint8_t>(i);
      break;
    }
  }
  cmd_top[side] = 0;
  cmd_cur[side] = 0;
}

}  // namespace

extern "C" {

// Acts only on a change of the stored flag, so repeated calls with the same value do not reach the
// sound routines again.
void CS_Music_Pause(int32_t on) {
  uint8_t v = static_cast<uint8_t>(on);
  SYSTEM_WORK* s = sys_work();
  if (v == s->sound_paused) return;
  s->sound_paused = v;
  if (v != 0) {
    pause_call::VorqSnd_pause_on();
  } else {
    pause_call::VorqSnd_pause_off();
  }
}

// Here 0 is no particular side, and 1 and 2 are sides 0 and 1. Side 1 uses the sound ids five
// higher. Other values fall back to 0, which keeps the pan index in range.
void pause_se(int32_t id, int32_t which) {
  if (which < 0 || which > 2) which = 0;
  pause_call::VorqSnd_cm_sd_Req(id + (which == 2 ? 5 : 0), pause_pan[which]);
}

int32_t pause_menu_type(uint32_t pw) {
  uint8_t m = sys_work()->game_mode;
  if (m == mode_training) return 1;
  if (m == mode_replay) return pause_at(pw)->replay_end != 0 ? 3 : 2;
  return 0;
}

// Gives -1 as soon as either side is at its end. Playback ends when a position is past its count,
// while recording ends when a position reaches the limit itself.
int32_t Replay_status() {
  switch (sys_work()->replay_state) {
    case 1:
      return (replay_ply_ptr[0] > replay_entries(0) || replay_ply_ptr[1] > replay_entries(1)) ? -1 : 0;
    case 2:
      return (replay_rec_ptr[0] >= replay_rec_max || replay_rec_ptr[1] >= replay_rec_max) ? -1 : 0;
    default:
      return 0;
  }
}

void CS_PauseInit() {
  CS_PAUSE* p = pause_work();
  SYSTEM_WORK* s = sys_work();
  // These clears go by byte offset, 24 to 31, 12 to 15 and 0 to 3, so they depend on the record's
  // layout.
  memset(CS_Pause_Work + 24, 0, 8);
  memset(CS_Pause_Work + 12, 0, 4);
  memset(CS_Pause_Work, 0, 4);
  CS_Music_Pause(0);
  memset(p->pad_was_on, 0, 2);
  memset(p->pause_req, 0, 2);
  hold_off(p);
  if (s->entry_code != menu_entry) return;
  if (s->game_mode <= mode_versus) {
    p->pause_allow = s->sides_in;
  } else if (s->game_mode == mode_training || s->game_mode == mode_replay) {
    p->pause_allow = s->input_disp;
  }
  // Allowed sides are taken to have a pad until the first full check stores the real state.
  p->pad_was_on[0] = (p->pause_allow & 1) ? 1 : 0;
  p->pad_was_on[1] = (p->pause_allow & 2) ? 1 : 0;
  command_lists(0);
  command_lists(1);
}

// Records only what this side wants; CS_PauseCheck changes pause_state after both sides have been
// asked.
void CS_PauseCheckSub(uint32_t pw, int32_t side) {
  CS_PAUSE* p = pause_at(pw);
  SYSTEM_WORK* s = sys_work();
  side &= 1;
  uint8_t bit = side_bit(side);
  if (s->network != 0) return;
  if (s->game_mode == mode_training) {
    uint8_t c = s->input_disp;
    // In training, a side missing from input_disp may still pause if it plays with its own pad.
    // With input_disp 1 and side 1 on its own pad, side 0's call sets the mask to 1 and side 1's
    // call makes it 3.
    if ((c & bit) == 0 && s->control[side] == control_own_pad) {
      p->pause_allow |= bit;
    } else {
      p->pause_allow = c;
    }
  }
  if ((p->pause_allow & bit) == 0) return;
  if (CS_PadInfo[side].connected == 0) {
    if (s->reset_off == 0) p->pause_req[side] = req_pad_lost;
    return;
  }
  if (p->pause_state & pad_window) {
    // A pad that was off at the last full check is back. Its request returns to what it was before
    // the window: a pause if this side held one, otherwise nothing. That lets CS_PauseCheck close
    // the window.
    if (p->pad_was_on[side] == 0) p->pause_req[side] = (p->pause_state & bit) ? req_pause : 0;
    return;
  }
  uint16_t held = Psw[side].sw;
  uint16_t pressed = Psw[side].sw_new;
  // A 16-bit word exceeds 0xBFFF exactly when its top two bits are both set, whatever the others:
  // 0xC000 does, 0x8FFF does not.
  if (held > held_reset_combo) return;
  if ((pressed & menu_start) == 0) {
    // The end of a replay acts as side 0's request, and replay_end makes pause_menu_type choose
    // menu 3.
    if (s->game_mode == mode_replay && side == 0 && Replay_status() != 0) {
      p->replay_end = 1;
      p->pause_req[0] = req_pause;
    }
    return;
  }
  if (p->pause_state & bit) return;
  // Only one side can own the pause.
  if (p->pause_req[side ^ 1] == req_pause) return;
  int32_t who = (s->game_mode == mode_training && s->control[side ^ 1] == control_recording) ? side ^ 1 : side;
  if (game_pad_low(player_work[who]) & menu_ok) return;
  if (pressed & menu_ok) return;
  p->pause_req[side] = req_pause;
  p->replay_end = 0;
}

void CS_PauseSetSub(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  memset(CS_Pause_Work + 24, 0, 8);
  memset(CS_Pause_Work + 12, 0, 4);
  p->menu_hidden = 0;
  open_actions();
  hold_off(p);
}

void CS_ShutSetSub(uint32_t pw, int32_t leaving) {
  CS_PAUSE* p = pause_at(pw);
  clear_page(p);
  hold_off(p);
  if (leaving == 0) {
    open_actions();
  } else if (p->pause_state == 0) {
    CS_Music_Pause(0);
  }
}

void CS_PauseExitSub(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  hold_off(p);
  p->pause_req[0] = p->pause_req[1] = 0;
  p->pause_state = 0;
  CS_Music_Pause(0);
}

void CS_PauseCheck() {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  CS_PAUSE* p = pause_work();
  // Once saver_timer is zero, check_hold is the screen saver's darkness level and must not be
  // counted down here.
  if (p->saver_timer > 0 && p->check_hold > 0) {
    p->check_hold = static_cast<int16_t>(p->check_hold - 1);
    return;
  }
  CS_PauseCheckSub(pw, 0);
  CS_PauseCheckSub(pw, 1);
  uint8_t b = p->pause_state;
  bool lost = p->pause_req[0] == req_pad_lost || p->pause_req[1] == req_pad_lost;
  if (b & pad_window) {
    if (!lost) {
      // Dropping the window bit but keeping the side bits returns to the pause that was open
      // before, or to the fight if there was none.
      p->pause_state = b & 3;
      CS_ShutSetSub(pw, 1);
    }
  } else if (b != 0) {
    if (lost) {
      p->pause_state = b | pad_window;
      CS_ShutSetSub(pw, 0);
    } else if ((b == paused_side0 && p->pause_req[0] == 0) || (b == paused_side1 && p->pause_req[1] == 0)) {
      CS_PauseExitSub(pw);
    }
  } else if (lost) {
    p->pause_state = pad_window;
    CS_ShutSetSub(pw, 0);
  } else if (p->pause_req[0] == req_pause) {
    p->pause_req[1] = 0;
    p->pause_state = paused_side0;
    CS_PauseSetSub(pw);
  } else if (p->pause_req[1] == req_pause) {
    p->pause_req[0] = 0;
    p->pause_state = paused_side1;
    CS_PauseSetSub(pw);
  }
  // Stored last, so the side checks above compare with the previous state. The early return skips
  // this, so a pad plugged in during the hold is still noticed afterwards.
  p->pad_was_on[0] = CS_PadInfo[0].connected == 1;
  p->pad_was_on[1] = CS_PadInfo[1].connected == 1;
}

}  // extern "C"
