// Drivers of the two button-command recognizers: the shared command driver over their tables;
// the second clears its record first while the player's command reset flag is set.
#include "data_symbols.h"
#include "port/pads/game_pad.h"
#include "port/records/command.h"
#include "port/records/player.h"
#include "port/runtime/game_entry.h"

extern "C" {

int32_t button0_check(PLW* player, CMD_REC* cmd, uint32_t pattern) {
  return cmd_drive(player, cmd, pattern, button0_check_tbl__1125, sizeof button0_check_tbl__1125 / sizeof(uint32_t),
                   "button0_check_tbl__1125", cmd_rule_none);
}

int32_t button1_check(PLW* player, CMD_REC* cmd, uint32_t pattern) {
  if (player->parry_596 != 0) pl_com_clr__as_i32_i32(static_cast<int32_t>(port_addr(cmd)));
  return cmd_drive(player, cmd, pattern, button1_check_tbl__1193, sizeof button1_check_tbl__1193 / sizeof(uint32_t),
                   "button1_check_tbl__1193", cmd_rule_none);
}

}  // extern "C"
