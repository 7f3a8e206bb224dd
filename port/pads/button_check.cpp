// Drivers of the two button-command recognizers: a re-arm delay, then the handler of the
// command record's state.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/pads/game_pad.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"

namespace {

constexpr uint32_t plw_mode = 6;           // the player's mode byte; 13 keeps the delay
constexpr uint32_t plw_command_reset = 596;  // set: clear the record before the check
constexpr uint8_t mode_no_delay = 13;

using recognizer_fn = int32_t(PLW*, CMD_REC*, uint32_t);

uint8_t plw_byte(const PLW* p, uint32_t offset) { return reinterpret_cast<const uint8_t*>(p)[offset]; }

int32_t check(PLW* player, CMD_REC* cmd, uint32_t pattern, const uint32_t (&table)[2], const char* name) {
  if (cmd->delay != 0 && plw_byte(player, plw_mode) != mode_no_delay) {
    uint8_t d = cmd->delay;
    cmd->delay = static_cast<uint8_t>(d - 1);
    if (d > 1) return 1;
  }
  // A state byte past the two handlers would call whatever follows the table.
  if (cmd->state >= 2) return port_asm_hole(name);
  return port_slot_call<recognizer_fn>(table[cmd->state], name, player, cmd, pattern);
}

}  // namespace

extern "C" {

int32_t button0_check(PLW* player, CMD_REC* cmd, uint32_t pattern) {
  return check(player, cmd, pattern, button0_check_tbl__1125, "button0_check_tbl__1125");
}

int32_t button1_check(PLW* player, CMD_REC* cmd, uint32_t pattern) {
  if (plw_byte(player, plw_command_reset) != 0) pl_com_clr__as_i32_i32(static_cast<int32_t>(port_addr(cmd)));
  return check(player, cmd, pattern, button1_check_tbl__1193, "button1_check_tbl__1193");
}

}  // extern "C"
