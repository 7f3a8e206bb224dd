// The charge recognizer: a direction held for N calls, released into further directions and a
// button. A complete charge stays available for as long as the direction stays held.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_input.h"
#include "game/player/command_record.h"

namespace {

constexpr uint8_t state_init = 0;
constexpr uint8_t state_move = 1;
constexpr uint8_t state_wait = 2;
constexpr uint8_t state_levr = 3;
constexpr uint8_t state_shot = 4;

// Pattern: byte 0 the charge time, word 1 the charge direction, then the directions after the
// release (the last marked), then the accepted buttons.
constexpr uint32_t word_charge = 1;
constexpr uint32_t word_first_after = 2;

uint8_t charge_time(uint32_t pattern) { return *port_at<uint8_t>(pattern); }

uint16_t charge_lever(const PLW* p) { return p->lever_opponent[lever_current] & cmd_lever_mask; }

// With 0x1000 any shared lever bit matches (back, down-back and up-back for a back charge).
bool charge_match(uint16_t lever, uint16_t d) {
  if ((d & cmd_any_bit) != 0) return (lever & d & cmd_lever_mask) != 0;
  return lever == (d & cmd_lever_mask);
}

int32_t charge_button(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_button_test(r, cmd_pattern_word(pattern, r->pos), cmd_opponent_buttons(p));
}

}  // namespace

extern "C" {

int32_t charge_check(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_drive(p, r, pattern, chg_check_tbl__715, sizeof chg_check_tbl__715 / sizeof(uint32_t),
                   "chg_check_tbl__715", cmd_rule_charge_hold);
}

int32_t chg_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) {
  r->pos = 0;
  r->state = state_move;
  // A custom combo charges in one call.
  r->timer = p->cc_timer != 0 ? 1 : charge_time(pattern);
  if (charge_match(charge_lever(p), cmd_pattern_word(pattern, word_charge))) {
    r->timer--;
    if (r->timer == 0) {
      r->pos = 1;
      r->state = state_wait;
    }
  } else {
    r->state = state_init;
  }
  r->flag = 0;
  return 0;
}

int32_t chg_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (charge_match(charge_lever(p), cmd_pattern_word(pattern, word_charge))) {
    uint8_t before = r->timer;
    r->timer = static_cast<uint8_t>(before - 1);
    if (before == 1) {
      r->state = state_wait;
      r->pos = 1;
    }
  } else {
    r->state = state_init;
  }
  r->flag = 0;
  return 0;
}

int32_t chg_ck_wait(PLW* p, CMD_REC* r, uint32_t pattern) {
  r->flag = 0;
  if (charge_match(charge_lever(p), cmd_pattern_word(pattern, word_charge))) return 0;
  // Released: the first direction may come on this very call.
  r->timer = cmd_step_window;
  r->state = state_levr;
  r->pos = word_first_after;
  return chg_ck_levr(p, r, pattern);
}

int32_t chg_ck_levr(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (cmd_window_out(r)) return 0;
  uint16_t d = cmd_pattern_word(pattern, r->pos);
  if (!charge_match(charge_lever(p), d)) {
    r->flag = 0;
    return 0;
  }
  r->pos++;
  if ((d & cmd_last) == 0) {
    r->timer = cmd_step_window;
    r->flag = 0;
    return 0;
  }
  r->timer = cmd_button_window;
  r->state = state_shot;
  return charge_button(p, r, pattern);
}

int32_t chg_ck_shot(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (cmd_window_out(r)) return 0;
  return charge_button(p, r, pattern);
}

}  // extern "C"
