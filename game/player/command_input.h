// What the recognizers share inside a step: the input words they read from the player record,
// the window countdown and the plain button test.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/player/command_record.h"

// Buttons that complete a command: during a custom combo only a press, otherwise any change,
// so that letting go of a held button completes too.
inline uint16_t cmd_opponent_buttons(const PLW* p) {
  return p->cc_timer != 0 ? p->lever_opponent[lever_pressed] : p->lever_opponent[lever_changed];
}

// Every step of a windowed state counts the call first; the call on which the window had 1
// left resets the record to state 0.
inline bool cmd_window_out(CMD_REC* r) {
  uint8_t before = r->timer;
  r->timer = static_cast<uint8_t>(before - 1);
  if (before != 1) return false;
  r->flag = 0;
  r->state = 0;
  return true;
}

// Completes when one of the accepted buttons is in the masked word.
inline int32_t cmd_button_test(CMD_REC* r, uint16_t accepted, uint16_t word) {
  uint16_t m = word & cmd_buttons;
  if ((accepted & m) != 0) {
    r->result = static_cast<int16_t>(m);
    r->report = cmd_report_frames;
    return 1;
  }
  r->flag = 0;
  return 0;
}
