// The bounce of a crushed guard, and the two tests of the guard-cancel commands: whether the
// super gauge pays for a guard cancel, and whether the roll kind is entered now.
#include "data_symbols.h"
#include "game/player/move_start.h"

extern "C" {

void gc_bound_set(PLW* p) {
  p->wk.rtn[2] = 4;
  p->state_416 = 1;
  p->wk.speed_x = -98304;  // -1.5
  p->wk.speed_y = 655360;  // 10.0
  p->wk.accel_x = 0;
  p->wk.accel_y = -32768;  // -0.5
  pl_char_set(p, 2, 104);
}

int32_t gc_ck(PLW* p) {
  int16_t g = p->groove_gauge;
  bool max = p->max_timer != 0;
  switch (p->groove_kind) {
    case gauge_type_levels: return g >= 56;
    case gauge_type_combo:
    case gauge_type_stocks: return g >= 72;
    case gauge_type_full: return g == 192;
    case gauge_type_charge: return max;
    case gauge_type_rage: return max || g > 35;
    default: return 0;
  }
}

int32_t pl_gc_roll_ck(PLW* p) {
  if (p->groove_props490[8] != 1) return 0;  // +498: the groove's guard cancel is the roll
  if (start_call::cmd_gc_r_check(p) == 0) return 0;
  return start_call::pl_sp_ok_ck3(p) != 0 ? 1 : 0;
}

}  // extern "C"
