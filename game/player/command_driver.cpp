// The one driver every command recognizer goes through: the reset flag, the two-frame report,
// the charge hold, then the step handler the record's state selects from the recognizer's table.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"
#include "port/runtime/table_call.h"

using cmd_step_fn = int32_t(PLW*, CMD_REC*, uint32_t);

int32_t cmd_drive(PLW* p, CMD_REC* r, uint32_t arg, const uint32_t* table, uint32_t states,
                  const char* name, cmd_drive_rule rule) {
  if (rule == cmd_rule_reset && p->parry_596 != 0) pl_com_clr(r);
  // A completed command reports on its frame and the next; parry neither counts nor honours it,
  // so a pending report waits for the mode to end.
  uint8_t mode = p->wk.rtn[1];
  if (r->report != 0 && mode != cmd_mode_parry) {
    uint8_t before = r->report;
    r->report = static_cast<uint8_t>(before - 1);
    if (before != 1) return 1;
  }
  // Parry and just defend freeze a charge: the step's own decrement undoes this one.
  if (rule == cmd_rule_charge_hold && p->wk.rtn[0] == 0 &&
      (mode == cmd_mode_just_defend || mode == cmd_mode_parry))
    r->timer = static_cast<uint8_t>(r->timer + 1);
  // A state the steps never produce (a data patch, a rule module) is a hole, not a call past the
  // table.
  return port_table_call<cmd_step_fn>(table, states, r->state, name, p, r, arg);
}

uint16_t cmd_pattern_word(uint32_t pattern, uint32_t index) {
  uint16_t w;
  memcpy(&w, port_at<uint8_t>(pattern + index * 2), 2);
  return w;
}

extern "C" {

void pl_com_clr(CMD_REC* r) { memset(r, 0, sizeof *r); }

}  // extern "C"
