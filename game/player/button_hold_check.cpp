// The button hold: every button of the pattern's word 0 held for the minimum hold, then let go;
// the answer is a level by how long they were held.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"

namespace {

constexpr uint8_t hold_min = 60;
constexpr uint8_t hold_min_custom_combo = 30;

// Frames held up to which a level is given, outside a custom combo; a custom combo halves them.
constexpr int32_t level_limits[] = {120, 240, 480, 960, 1440, 1920, 2400, 2880, 3360};
constexpr int32_t levels = sizeof level_limits / sizeof level_limits[0];

// Letting one of the buttons go is the release.
bool held(const PLW* p, uint32_t pattern) {
  uint16_t b = cmd_pattern_word(pattern, 0);
  return (p->lever_opponent[lever_current] & b) == b;
}

}  // namespace

int32_t cmd_button_hold_drive(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_drive(p, r, pattern, schg_check_tbl__1227, sizeof schg_check_tbl__1227 / sizeof(uint32_t),
                   "schg_check_tbl__1227", cmd_rule_none);
}

extern "C" {

// The named front of the charged-shot checks: a success stays reported for the frames of the
// report timer (except in parry, mode 13), otherwise the recognizer's state runs.
int32_t shotchg_check(PLW* p, CMD_REC* r, uint32_t pattern) { return cmd_button_hold_drive(p, r, pattern); }

int32_t schg_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) {
  r->flag = 0;
  if (!held(p, pattern)) {
    r->state = 0;
    return 0;
  }
  r->state = 1;
  r->result = 0;
  r->timer = p->cc_timer != 0 ? hold_min_custom_combo : hold_min;
  return 0;
}

// Let go before the minimum hold: start over without a report.
int32_t schg_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) {
  r->flag = 0;
  if (!held(p, pattern)) {
    r->state = 0;
    return 0;
  }
  r->result++;
  uint8_t before = r->timer;
  r->timer = static_cast<uint8_t>(before - 1);
  if (before == 1) r->state = 2;
  return 0;
}

int32_t schg_ck_exit(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (!held(p, pattern)) return schg_check_ok(p, r);
  r->flag = 0;
  r->result++;
  return 0;
}

int32_t schg_check_ok(PLW* p, CMD_REC* r) {
  r->state = 0;
  r->report = cmd_report_frames;
  int32_t h = r->result;
  r->result = 0;
  int32_t shift = p->cc_timer != 0 ? 1 : 0;
  int32_t level = 1;
  while (level <= levels && h > level_limits[level - 1] >> shift) level++;
  return level;
}

}  // extern "C"
