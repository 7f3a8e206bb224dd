// What the knockback, hit-mark, rumble, shell-hit, knock-out and fight-sound code calls outside
// itself: routines of other areas by name (a missing one is a hole reported once and skipped),
// built routines through pointers, so tests can point either at a recording function.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace aftermath {

struct callees {
  // Effects of a hit at the defender's mark.
  port_routine<void(PLW*)> ef_hit_set{::ef_hit_set, ::ef_hit_set};
  port_routine<void(PLW*)> ef_guard_set{::ef_guard_set, ::ef_guard_set};
  port_routine<void(PLW*)> ef_gcrush_set{::ef_gcrush_set, ::ef_gcrush_set};
  // The damage dispatch and the judge points of a shell's hit.
  port_routine<void(PLW*, PLW*)> dm_data_set{::dm_data_set, ::dm_data_set};  // a shell hits as its own attacker
  port_routine<void(PLW*, PLW*, uint8_t*)> gp_at_checker{::gp_at_checker, ::gp_at_checker};
  // The default attack calculation of rule hook 7.
  port_routine<void(PLW*)> atck_calc_vanilla{::atck_calc_vanilla, ::atck_calc_vanilla};
  port_routine<int32_t(PLW*)> land_pos_ck{::land_pos_ck, ::land_pos_ck};
  port_routine<int32_t(PLW*, int32_t, uint32_t)> pl_char_set{::pl_char_set, ::pl_char_set};
  port_routine<int32_t(PLW*)> pl_to_clr{::pl_to_clr, ::pl_to_clr};
  port_routine<void(PLW*)> pl_dm_stop{::pl_dm_stop, ::pl_dm_stop};
  port_routine<int32_t(PLW*)> auto_grd_time_set{::auto_grd_time_set, ::auto_grd_time_set};
  // Every player voice of the fight sounds.
  port_routine<void(PLW*, int32_t)> voice{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};
};
extern callees calls;

}  // namespace aftermath
