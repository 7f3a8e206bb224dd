// The by-name callees and small moves shared by the evasion, gauge-pose and defence steps.
#include "game/player/groove_steps.h"

#include "data_symbols.h"
#include "game/player/play_steps.h"
#include "port/runtime/table_call.h"

namespace groove_call {

port_routine<void(PLW*, int32_t)> super_calc{::super_calc, ::super_calc};
port_routine<int32_t(PLW*)> sp_gauge_up{::sp_gauge_up, ::sp_gauge_up};
port_routine<int32_t(PLW*, int32_t)> hit_back_sub{::hit_back_sub, ::hit_back_sub};
port_routine<int32_t(PLW*)> block_nage_ck{::block_nage_ck, ::block_nage_ck};
port_routine<void(PLW*)> pl_atck_sub{::pl_atck_sub, ::pl_atck_sub};
port_routine<int32_t(PLW*)> rate_x_dir{::rate_x_dir, ::rate_x_dir};
port_named<int32_t(PLW*)> em_guard_set{"em_guard_set__as_i32_i32"};

}  // namespace groove_call

// Returns the count before the decrement: a timer at 1 gives 1 and is left at 0, and the next call
// gives 0 and leaves -1.
int16_t groove_count_down(int16_t& timer) {
  int16_t was = timer;
  timer = static_cast<int16_t>(was - 1);
  return was;
}

void groove_to_neutral(PLW* p) {
  // Read once, before the state is cleared, so the routine word and the animation agree on one
  // posture.
  bool crouched = p->crouching != 0;
  pl_routine_set(p, 0, 0, crouched ? 2 : 0);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  pl_char_set(p, 0, crouched ? 1 : 0);
}

void groove_run_mode(PLW* p) {
  // The mode byte is read as signed, so 0x80 and above become negative indices instead of 128 and
  // up.
  port_table_call<int32_t(PLW*)>(pl_move0_tbl, static_cast<int8_t>(p->wk.rtn[1]), "pl_move0_tbl", p);
}
