// The motion recognizer: lever directions in order, each within its window, then a button (or,
// in the start-button form, the start button with light kick held).
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_input.h"
#include "game/player/command_record.h"

namespace {

// Judged toward the opponent, unless the caller asked for the facing and the player is not
// simply standing set up (a special or super move running, or the set-up flag not 1).
uint16_t motion_lever(const PLW* p, const CMD_REC* r) {
  uint8_t mode = p->wk.rtn[1];
  bool face = r->flag != 0 && (p->wk.phase != 1 || mode == cmd_mode_special || mode == cmd_mode_super);
  uint16_t w = face ? p->lever_face[lever_current] : p->lever_opponent[lever_current];
  return w & cmd_lever_mask;
}

int32_t motion_button(PLW* p, CMD_REC* r, uint32_t pattern) {
  uint16_t b = cmd_pattern_word(pattern, r->pos);
  uint16_t w = cmd_opponent_buttons(p);
  if ((b & cmd_no_button) != 0) return cmd_button_test(r, 0, w);
  if ((b & cmd_three_buttons) != 0) {
    // All three punches (or kicks) must change on one frame; a pattern asking for them needs
    // at least one of its own buttons among them.
    bool pass = (b & w & cmd_buttons) != 0 &&
                (((b & cmd_punches) == cmd_punches && (w & cmd_punches) == cmd_punches) ||
                 ((b & cmd_kicks) == cmd_kicks && (w & cmd_kicks) == cmd_kicks));
    return cmd_button_test(r, pass ? cmd_buttons : 0, w);
  }
  return cmd_button_test(r, b, w);
}

int32_t start_button(PLW* p, CMD_REC* r, uint32_t) {
  uint16_t w = p->cc_timer != 0 ? p->lever_face[lever_pressed] : p->lever_face[lever_changed];
  if ((w & cmd_start) != 0 && (p->lever_face[lever_current] & cmd_lk) != 0) {
    r->result = static_cast<int16_t>(w);
    r->report = cmd_report_frames;
    return 1;
  }
  r->flag = 0;
  return 0;
}

using button_fn = int32_t(PLW*, CMD_REC*, uint32_t);

// Past the window the record starts over; a lever between two pattern directions only costs
// window time.
int32_t motion_move(PLW* p, CMD_REC* r, uint32_t pattern, button_fn* button) {
  uint16_t lever = motion_lever(p, r);
  if (cmd_window_out(r)) return 0;
  uint16_t d = cmd_pattern_word(pattern, r->pos);
  r->flag = 0;
  if (lever != (d & cmd_lever_mask)) return 0;
  r->pos++;
  if ((d & cmd_last) == 0) {
    r->timer = cmd_step_window;
    return 0;
  }
  r->timer = cmd_button_window;
  r->state = 2;
  return button(p, r, pattern);
}

int32_t motion_shot(PLW* p, CMD_REC* r, uint32_t pattern, button_fn* button) {
  if (cmd_window_out(r)) return 0;
  return button(p, r, pattern);
}

}  // namespace

extern "C" {

int32_t command_check(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_drive(p, r, pattern, cmd_check_tbl__616, sizeof cmd_check_tbl__616 / sizeof(uint32_t),
                   "cmd_check_tbl__616", cmd_rule_reset);
}

int32_t command_st_check(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_drive(p, r, pattern, cmd_st_check_tbl__960, sizeof cmd_st_check_tbl__960 / sizeof(uint32_t),
                   "cmd_st_check_tbl__960", cmd_rule_reset);
}

int32_t cmd_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) {
  uint16_t lever = motion_lever(p, r);
  uint16_t d = cmd_pattern_word(pattern, 0);
  r->pos = 0;
  r->flag = 0;
  if (lever != (d & cmd_lever_mask)) {
    r->state = 0;
    return 0;
  }
  r->state = 1;
  r->pos = 1;
  if ((d & cmd_last) == 0) {
    r->timer = cmd_step_window;
    return 0;
  }
  // A one-direction motion waits for its button from this very call.
  r->timer = cmd_button_window;
  r->state = 2;
  return motion_button(p, r, pattern);
}

int32_t cmd_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) { return motion_move(p, r, pattern, motion_button); }
int32_t cmd_ck_shot(PLW* p, CMD_REC* r, uint32_t pattern) { return motion_shot(p, r, pattern, motion_button); }
int32_t cmd_st_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) { return motion_move(p, r, pattern, start_button); }
int32_t cmd_st_ck_shot(PLW* p, CMD_REC* r, uint32_t pattern) { return motion_shot(p, r, pattern, start_button); }

void cmd_check_next(CMD_REC* r) {
  r->timer = cmd_step_window;
  r->flag = 0;
  r->pos++;
}

}  // extern "C"
