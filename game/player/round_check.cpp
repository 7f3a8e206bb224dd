// The full-circle recognizer: the raw lever turned through neighbouring straight directions in
// either sense, K + 2 of them in all, then a button. The raw lever makes a circle the same
// command on either side.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_input.h"
#include "game/player/command_record.h"

namespace {

constexpr uint8_t state_init = 0;
constexpr uint8_t state_lev0 = 1;
constexpr uint8_t state_lev1 = 2;
constexpr uint8_t state_lev2 = 3;
constexpr uint8_t state_shot = 4;

// Pattern: s16 K, the steps the middle states count, then the accepted buttons.
int16_t circle_steps(uint32_t pattern) { return static_cast<int16_t>(cmd_pattern_word(pattern, 0)); }
uint16_t circle_buttons(uint32_t pattern) { return cmd_pattern_word(pattern, 1); }

uint16_t circle_lever(const PLW* p) { return p->lever_raw[lever_current] & cmd_lever_mask; }

// The straight direction at a circular index (any byte: the index wraps).
uint16_t circle_word(uint32_t index) { return rnd_check_tbl[index & 3]; }

// The neighbour the lever shows in sense `sense` from `pos`, if it does.
bool circle_step(const PLW* p, const CMD_REC* r, uint8_t sense) {
  return circle_lever(p) == circle_word(static_cast<uint32_t>(r->pos) + sense);
}

}  // namespace

extern "C" {

int32_t round_check(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_drive(p, r, pattern, rnd_check_tbl__866, sizeof rnd_check_tbl__866 / sizeof(uint32_t),
                   "rnd_check_tbl__866", cmd_rule_reset);
}

int32_t rnd_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) {
  uint16_t lever = circle_lever(p);
  r->flag = 0;
  r->state = state_init;
  if (lever == 0) return 0;
  r->result = circle_steps(pattern);
  // Only a straight direction of the circular table starts; a diagonal does not.
  for (uint32_t i = 0; i < 4; i++) {
    if (lever != circle_word(i)) continue;
    r->state = state_lev0;
    r->timer = cmd_step_window;
    r->pos = static_cast<uint8_t>(i);
    return 0;
  }
  return 0;
}

int32_t rnd_ck_lev0(PLW* p, CMD_REC* r, uint32_t) {
  if (cmd_window_out(r)) return 0;
  // The first step fixes the sense of turning.
  uint8_t sense;
  if (circle_step(p, r, 1)) {
    sense = 1;
  } else if (circle_step(p, r, 3)) {
    sense = 255;
  } else {
    r->flag = 0;
    return 0;
  }
  r->aux = sense;
  r->timer = cmd_step_window;
  r->state = state_lev1;
  r->result--;
  r->pos = static_cast<uint8_t>((r->pos + sense) & 3);
  r->flag = 0;
  return 0;
}

int32_t rnd_ck_lev1(PLW* p, CMD_REC* r, uint32_t) {
  if (cmd_window_out(r)) return 0;
  r->flag = 0;
  // Turning back is no step and no reset: the circle goes on when the lever comes back.
  if (!circle_step(p, r, r->aux)) return 0;
  int16_t before = r->result;
  r->result = static_cast<int16_t>(before - 1);
  if (before == 1) r->state = state_lev2;
  r->timer = cmd_step_window;
  r->pos = static_cast<uint8_t>((r->pos + r->aux) & 3);
  return 0;
}

int32_t rnd_ck_lev2(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (cmd_window_out(r)) return 0;
  r->flag = 0;
  if (!circle_step(p, r, r->aux)) return 0;
  r->timer = cmd_button_window;
  r->state = state_shot;
  return cmd_button_test(r, circle_buttons(pattern), cmd_opponent_buttons(p));
}

int32_t rnd_ck_shot(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (cmd_window_out(r)) return 0;
  return cmd_button_test(r, circle_buttons(pattern), cmd_opponent_buttons(p));
}

void rnd_check_next(CMD_REC* r) {
  r->timer = cmd_step_window;
  r->flag = 0;
}

}  // extern "C"
