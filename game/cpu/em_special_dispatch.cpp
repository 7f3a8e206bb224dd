// The CPU players' special-move dispatchers, the cells of em_mv8_jmp that modes 7 and 8 run in
// place of the human ones: the move number +512 chooses the cell of the character's table, the
// human table but for characters 0x15, 0x17 and 0x18, which have CPU twins of some moves.
//
// A CPU check can let a number through that the table has no move for (0x24's 11). Such a move
// would leave the player in mode 7 or 8 with nothing to end it, and the CPU's wait for the move's
// end would last for ever: the number is the hole of table and number, and the player goes back
// to neutral.
#include <stdint.h>

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "game/player/step_table.h"
#include "port/runtime/slot_call.h"

namespace {

const pl_step_table& cpu_table(uint32_t c) {
  static const pl_step_table t15 = MV_STEP_TABLE(pl15_sp_tbl__381);
  static const pl_step_table t17 = MV_STEP_TABLE(em17_sp_tbl__486);
  static const pl_step_table t18 = MV_STEP_TABLE(pl18_emsp_tbl__434);
  switch (c) {
    case 0x15:
      return t15;
    case 0x17:
      return t17;
    case 0x18:
      return t18;
    default:
      return pl_special_tables[c];
  }
}

bool has_move(const pl_step_table& t, uint16_t n) {
  return n < t.count && port_slot_valid(port_at<const uint32_t>(t.address)[n]);
}

constexpr uint32_t finisher = 0x29;

int32_t run_move(PLW* p, uint32_t c) {
  const pl_step_table& t = cpu_table(c);
  uint16_t n = p->special_no;
  if (!has_move(t, n)) {
    pl_step_table_call(t, n, p);  // the hole of table and number
    p->wk.phase = 1;
    p->wk.rtn[0] = 0;
    p->wk.rtn[1] = 0;
    p->wk.rtn[2] = 0;
    return 0;
  }
  // Character 0x29 has no CPU twins: its dispatcher is the human one, which also keeps the move
  // that knocked the opponent out.
  if (c == finisher) return pl29_special(p);
  pl_step_table_call(t, n, p);
  return 0;
}

}  // namespace

#define EM_SPECIAL(nn, rule) \
  extern "C" int32_t em##nn##_special(PLW* p) { return rule(p, 0x##nn); }

EM_SPECIAL(00, run_move)
EM_SPECIAL(01, run_move)
EM_SPECIAL(02, run_move)
EM_SPECIAL(03, run_move)
EM_SPECIAL(04, run_move)
EM_SPECIAL(05, run_move)
EM_SPECIAL(06, run_move)
EM_SPECIAL(07, run_move)
EM_SPECIAL(08, run_move)
EM_SPECIAL(09, run_move)
EM_SPECIAL(0a, run_move)
EM_SPECIAL(0b, run_move)
EM_SPECIAL(0c, run_move)
EM_SPECIAL(0d, run_move)
EM_SPECIAL(0e, run_move)
EM_SPECIAL(0f, run_move)
EM_SPECIAL(10, run_move)
EM_SPECIAL(11, run_move)
EM_SPECIAL(12, run_move)
EM_SPECIAL(13, run_move)
EM_SPECIAL(14, run_move)
EM_SPECIAL(15, run_move)
EM_SPECIAL(16, run_move)
EM_SPECIAL(17, run_move)
EM_SPECIAL(18, run_move)
EM_SPECIAL(19, run_move)
EM_SPECIAL(1a, run_move)
EM_SPECIAL(1b, run_move)
EM_SPECIAL(1c, run_move)
EM_SPECIAL(1d, run_move)
EM_SPECIAL(1e, run_move)
EM_SPECIAL(1f, run_move)
EM_SPECIAL(20, run_move)
EM_SPECIAL(21, run_move)
EM_SPECIAL(22, run_move)
EM_SPECIAL(23, run_move)
EM_SPECIAL(24, run_move)
EM_SPECIAL(25, run_move)
EM_SPECIAL(26, run_move)
EM_SPECIAL(27, run_move)
EM_SPECIAL(28, run_move)
EM_SPECIAL(29, run_move)
EM_SPECIAL(2a, run_move)
EM_SPECIAL(2b, run_move)
EM_SPECIAL(2c, run_move)
EM_SPECIAL(2d, run_move)
EM_SPECIAL(2e, run_move)
EM_SPECIAL(2f, run_move)
