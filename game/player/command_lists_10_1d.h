// What the command lists of characters 0x10-0x1d share: the move bytes their follow-ups write for
// the move code, the test for a running move, the provoke row and the guard-cancel attack entry.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/player/command_row.h"

namespace lists_10_1d {

using namespace command_row;

// The character's move byte at a player-record offset of +960..+999.
inline uint8_t& move_byte(PLW* p, uint16_t offset) { return p->char_work[offset - 960]; }

// Routine 0 of a player in play, in `mode` (7 special, 8 super) running move `number`.
inline bool in_move(const PLW* p, uint8_t mode, uint16_t number) {
  return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode && p->special_no == number;
}
inline bool in_special(const PLW* p, uint16_t number) { return in_move(p, 7, number); }

using command_row::provoke;

// A check whose list always goes on after it.
template <void (*F)(PLW*)>
int32_t goes_on(PLW* p) {
  F(p);
  return 0;
}

}  // namespace lists_10_1d
