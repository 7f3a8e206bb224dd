// The double tap: neutral, the direction, neutral again within the window, then the direction
// again within the next window. The direction is compared with the whole lever, so a diagonal
// is another direction.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_input.h"
#include "game/player/command_record.h"

namespace {

constexpr uint8_t dash_window = 10;

uint16_t dash_lever(const PLW* p) { return p->lever_opponent[lever_current] & cmd_lever_mask; }

}  // namespace

extern "C" {

int32_t dash_check(PLW* p, CMD_REC* r, uint32_t direction) {
  return cmd_drive(p, r, direction & 0xFFFF, dash_check_tbl__1012,
                   sizeof dash_check_tbl__1012 / sizeof(uint32_t), "dash_check_tbl__1012", cmd_rule_none);
}

void dash_check_next(CMD_REC* r) {
  r->timer = dash_window;
  r->flag = 0;
  r->state++;
}

int32_t dash_ck_init(PLW* p, CMD_REC* r, uint32_t) {
  if (dash_lever(p) == 0) {
    r->timer = dash_window;
    r->state = 1;
  } else {
    r->state = 0;
  }
  r->flag = 0;
  return 0;
}

// The first tap: neutral may last any time; no window runs here.
int32_t dash_ck_move(PLW* p, CMD_REC* r, uint32_t direction) {
  uint16_t lever = dash_lever(p);
  if (lever == direction) {
    dash_check_next(r);
    return 0;
  }
  if (lever != 0) r->state = 0;
  r->flag = 0;
  return 0;
}

// The release of the first tap.
int32_t dash_ck_move2(PLW* p, CMD_REC* r, uint32_t) {
  if (cmd_window_out(r)) return 0;
  if (dash_lever(p) == 0) {
    dash_check_next(r);
    return 0;
  }
  r->flag = 0;
  return 0;
}

// The second tap. A completion leaves the record here, so a held direction reports again after
// each two-frame report until the window runs out.
int32_t dash_ck_exit(PLW* p, CMD_REC* r, uint32_t direction) {
  if (cmd_window_out(r)) return 0;
  uint16_t lever = dash_lever(p);
  if (lever == direction) {
    r->result = static_cast<int16_t>(direction);
    r->report = cmd_report_frames;
    return 1;
  }
  if (lever != 0) r->state = 0;
  r->flag = 0;
  return 0;
}

}  // extern "C"
