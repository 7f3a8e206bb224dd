// What the command lists of characters 0x1e-0x2f share: the running-move tests their chains and
// follow-ups ask, the guard-cancel entry, the provoke row, and the two follow-ups of the named
// per-move checks that the lists of 0x29 and 0x2a run as their rows.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_row.h"
#include "port/runtime/routine_pointer.h"

// Named per-move checks the lists call as rows; the tests point them at recorders.
namespace lists_1e_2f_call {
extern port_routine<int32_t(PLW*)> cmd_sp_snorbel_ck2;
extern port_routine<int32_t(PLW*)> cmd_sp_fenri;
}  // namespace lists_1e_2f_call

namespace lists_1e_2f {

constexpr uint8_t mode_special = 7;
constexpr uint8_t mode_super = 8;

// The player runs a move of routine 0 in `mode` (7 special, 8 super) with special number `number`.
inline bool in_move(const PLW* p, uint8_t mode, int16_t number) {
  return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode &&
         static_cast<int16_t>(p->special_no) == number;
}
inline bool in_special(const PLW* p, int16_t number) { return in_move(p, mode_special, number); }
inline bool in_super(const PLW* p, int16_t number) { return in_move(p, mode_super, number); }
inline int8_t step(const PLW* p) { return static_cast<int8_t>(p->wk.rtn[2]); }
// The facing differs from the side the opponent is on.
inline bool turned_away(const PLW* p) { return p->wk.facing != p->opponent_side; }

// The character's byte N of +960.. (the moves' own work bytes).
inline uint8_t& char_byte(PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }

// 0x1e's companion is out (+969): the moves that need it start only then; sending it opens step 3.
inline int32_t companion(PLW* p) { return char_byte(p, 969) != 0 ? 1 : 0; }
inline void companion_sent(PLW* p) {
  char_byte(p, 968) = 0;
  char_byte(p, 960) = 3;
}

using command_row::provoke;

}  // namespace lists_1e_2f
