// The characters' special-move dispatchers, the cells of pl_mv08_jmp: every frame of modes 7 and
// 8 the move number (+512) chooses the cell of the character's special-move table. The number is
// read anew each frame, so a step that changes it changes the move from the next frame on.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/graphics/module_range.h"
#include "game/player/step_table.h"

namespace {

int32_t run_move(PLW* p, uint32_t c) {
  pl_step_table_call(pl_special_tables[c], p->special_no, p);
  return 0;
}

// Character 0x29's win pose tells its finishing moves 6 to 9 apart, so the move that knocked the
// opponent out is kept in +969: the number after the handler, the opponent as it was before.
int32_t finishing_move(PLW* p, uint32_t c) {
  uint32_t opponent = p->opponent;
  run_move(p, c);
  uint16_t move = p->special_no;
  if (move < 6 || move > 9 || !port_in_module(opponent, sizeof(PLW))) return 0;
  if (port_at<const PLW>(opponent)->vitality < 0) p->char_work[969 - 960] = static_cast<uint8_t>(move);
  return 0;
}

}  // namespace

#define PL_SPECIAL(nn, rule) \
  extern "C" int32_t pl##nn##_special(PLW* p) { return rule(p, 0x##nn); }

PL_SPECIAL(00, run_move)
PL_SPECIAL(01, run_move)
PL_SPECIAL(02, run_move)
PL_SPECIAL(03, run_move)
PL_SPECIAL(04, run_move)
PL_SPECIAL(05, run_move)
PL_SPECIAL(06, run_move)
PL_SPECIAL(07, run_move)
PL_SPECIAL(08, run_move)
PL_SPECIAL(09, run_move)
PL_SPECIAL(0a, run_move)
PL_SPECIAL(0b, run_move)
PL_SPECIAL(0c, run_move)
PL_SPECIAL(0d, run_move)
PL_SPECIAL(0e, run_move)
PL_SPECIAL(0f, run_move)
PL_SPECIAL(10, run_move)
PL_SPECIAL(11, run_move)
PL_SPECIAL(12, run_move)
PL_SPECIAL(13, run_move)
PL_SPECIAL(14, run_move)
PL_SPECIAL(15, run_move)
PL_SPECIAL(16, run_move)
PL_SPECIAL(17, run_move)
PL_SPECIAL(18, run_move)
PL_SPECIAL(19, run_move)
PL_SPECIAL(1a, run_move)
PL_SPECIAL(1b, run_move)
PL_SPECIAL(1c, run_move)
PL_SPECIAL(1d, run_move)
PL_SPECIAL(1e, run_move)
PL_SPECIAL(1f, run_move)
PL_SPECIAL(20, run_move)
PL_SPECIAL(21, run_move)
PL_SPECIAL(22, run_move)
PL_SPECIAL(23, run_move)
PL_SPECIAL(24, run_move)
PL_SPECIAL(25, run_move)
PL_SPECIAL(26, run_move)
PL_SPECIAL(27, run_move)
PL_SPECIAL(28, run_move)
PL_SPECIAL(29, finishing_move)
PL_SPECIAL(2a, run_move)
PL_SPECIAL(2b, run_move)
PL_SPECIAL(2c, run_move)
PL_SPECIAL(2d, run_move)
PL_SPECIAL(2e, run_move)
PL_SPECIAL(2f, run_move)
