// The guard-cancel entry of characters 0x1e-0x2f and the named follow-ups their lists call.
#include "game/player/command_lists_1e_2f.h"

#include "game/player/command_entry.h"
#include "game/player/move_start.h"

namespace lists_1e_2f_call {
port_routine<int32_t(PLW*)> cmd_sp_snorbel_ck2{::cmd_sp_snorbel_ck2, ::cmd_sp_snorbel_ck2};
port_routine<int32_t(PLW*)> cmd_sp_fenri{::cmd_sp_fenri, ::cmd_sp_fenri};
}  // namespace lists_1e_2f_call

namespace lists_1e_2f {

int32_t guard_cancel(PLW* p, uint16_t number) {
  if (entry::gc_attack_allowed(p) != 1 || cmd_gc_check(p) == 0 || start_call::pl_sp_ok_ck3(p) == 0) return 0;
  p->special_no = number;
  p->attacking = 1;
  p->strength = 1;
  p->wk.facing = p->opponent_side;
  pl_gc_set(p);
  return 1;
}

}  // namespace lists_1e_2f
