// The shared parts of the fighters' move code: the service pointers, the dispatcher variants,
// the live-shell count and the capped wait for the opponent's intro.
#include "game/chars/move_framework.h"

#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace move_call {

port_routine<void(PLW*, int32_t)> super_add{::super_add, ::super_add};
port_routine<void(PLW*)> combo_calc{::combo_calc, ::combo_calc};
port_routine<void(PLW*, int32_t, int32_t)> pl_spcom_ef{::pl_spcom_ef, ::pl_spcom_ef};
port_routine<void(PLW*)> super_time_set{::super_time_set, ::super_time_set};
port_routine<void(PLW*)> shl_super_time_set{::shl_super_time_set, ::shl_super_time_set};
port_routine<void(PLW*)> provoke_gauge_up{::provoke_gauge_up, ::provoke_gauge_up};
port_routine<void(PLW*, int32_t)> pl_atck_nml{::pl_atck_nml, ::pl_atck_nml};
port_routine<void(PLW*, int32_t)> catch_out{::catch_out, ::catch_out};
port_routine<int32_t(PLW*)> rate_x_dir{::rate_x_dir, ::rate_x_dir};
port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};
port_routine<int32_t(PLW*, int32_t)> pl_speech{::pl_speech, ::pl_speech};
port_routine<void(PLW*)> score_wait_wait{::score_wait_wait, ::score_wait_wait};

}  // namespace move_call

void mv_count_new_shell(PLW* p, uint32_t shell_before) {
  if (p->registered_work != 0 && p->registered_work != shell_before) p->live_shells++;
}

namespace {

// Frames each side's intro has waited for the opponent; port storage, not a record byte.
int32_t intro_wait[2];

}  // namespace

bool mv_intro_wait_over(PLW* p, bool opponent_came, const char* hole) {
  if (opponent_came) return true;
  int32_t& n = intro_wait[pl_side(p)];
  if (n >= mv_intro_wait_limit) return true;
  if (!mv_intro_held() && ++n == mv_intro_wait_limit) {
    port_asm_hole(hole);
    return true;
  }
  return false;
}

void mv_intro_wait_clear(const PLW* p) { intro_wait[pl_side(p)] = 0; }

int32_t mv_intro_wait_frames(const PLW* p) { return intro_wait[pl_side(p)]; }

int32_t mv_spx_then_hosei(const pl_step_table& t, PLW* p) {
  mv_spx(t, p);
  throw_call::catch_hosei0(p);
  return 0;
}

int32_t mv_spx_roll_mark(const pl_step_table& t, PLW* p) {
  p->roll_mark = 1;
  return mv_spx(t, p);
}

int32_t mv_spx_crouch_unless_1(const pl_step_table& t, PLW* p) {
  p->crouching = p->special_no != 1 ? 1 : 0;
  return mv_spx(t, p);
}
