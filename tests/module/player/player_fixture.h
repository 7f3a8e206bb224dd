// A fresh player 1 for the player tests: records and system record cleared, its pad record,
// facing and opponent side set, player 2 as its opponent.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"

namespace player_test {

inline PSW_REC pad;

inline PLW* fresh_player(uint8_t facing, uint8_t opponent_side) {
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  PLW* p = &player_work[0];
  p->wk.facing = facing;
  p->opponent_side = opponent_side;
  p->csw = port_addr(&pad);
  p->opponent = port_addr(&player_work[1]);
  pad.sw = 0;
  return p;
}

}  // namespace player_test
