// What the characters' counter moves call of other parts of the fight: the move start, the
// animation, the sounds and the throw confirmation, and the guard-cancel effects. What is not built
// yet is called by name (a hole reported under its name until built); tests point every callee at a
// recording function.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace counter_call {

struct callees {
  port_routine<void(PLW*)> pl_special_set{::pl_special_set, ::pl_special_set};
  port_routine<int32_t(PLW*, int32_t, uint32_t)> pl_char_set{::pl_char_set, ::pl_char_set};
  // pl_guard_sd and pl_catch_sd are cells of hit_sd_tbl__730 and take its second argument.
  port_routine<void(PLW*, int32_t)> pl_guard_sd{::pl_guard_sd, ::pl_guard_sd};
  port_routine<void(PLW*, int32_t)> pl_catch_sd{::pl_catch_sd, ::pl_catch_sd};
  port_routine<void(PLW*)> pl_atemi_sd{::pl_atemi_sd, ::pl_atemi_sd};
  port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};
  // Catches the opponent; its result is the victim.
  port_routine<PLW*(PLW*)> ok_catch{::ok_catch, ::ok_catch};
  // (player, dx, dy): the guard-cancel flash at an offset from the player.
  port_routine<void(PLW*, int32_t, int32_t)> ef_pgcancel_set{::ef_pgcancel_set, ::ef_pgcancel_set};
  // The second guard-cancel effect at the player's mark position.
  port_routine<void(PLW*)> ef_gcancel_set{::ef_gcancel_set, ::ef_gcancel_set};
};
extern callees calls;

}  // namespace counter_call

// A shell that a counter move turned back or reflected dies when it still carries its hit flags
// (+336 or +380): both cleared, its phase word +4 2 (die), no hits left (+324 = -1).
void counter_shell_die(HITCK_WORK* shell);
