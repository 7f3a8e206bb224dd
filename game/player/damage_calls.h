// What the damage code calls of other parts of the fight: parry and just defend, the characters'
// counter moves, knockback, hit marks and rumble, the damage voice, the super-gauge points of a
// hit and the CPU's difficulty step. Those not built yet are called by name (a hole reported
// under its name); tests point a callee at a recording function.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/player/hit_boxes.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace damage_call {

struct callees {
  // Parry and just defend: the kind 1-3 or 0, then the set-up that takes the hit over.
  port_routine<int32_t(PLW*, ATCK_BOX*)> blocking_ok_ck{::blocking_ok_ck, ::blocking_ok_ck};
  port_routine<int32_t(PLW*, ATCK_BOX*)> jd_ok_ck{::jd_ok_ck, ::jd_ok_ck};
  port_routine<void(PLW*, PLW*, int32_t)> blocking_set{::blocking_set, ::blocking_set};  // (defender, attacker, kind)
  port_routine<void(PLW*, PLW*, int32_t, ATCK_BOX*)> jd_set{::jd_set, ::jd_set};
  // The characters' counter moves.
  port_routine<void(PLW*, PLW*)> grd_special{::grd_special, ::grd_special};  // (attacker, defender)
  port_routine<void(PLW*)> pl17_lenmo_set{::pl17_lenmo_set, ::pl17_lenmo_set};
  port_routine<void(PLW*, HITCK_WORK*)> pl17_kaesi_set{::pl17_kaesi_set, ::pl17_kaesi_set};
  port_routine<void(PLW*)> pl16_atemi_set{::pl16_atemi_set, ::pl16_atemi_set};
  port_routine<void(PLW*)> pl23_gatck_set{::pl23_gatck_set, ::pl23_gatck_set};
  port_routine<void(PLW*, PLW*)> pl23_golf_set{::pl23_golf_set, ::pl23_golf_set};  // (defender, shell)
  port_routine<void(PLW*)> pl29_yemol_set{::pl29_yemol_set, ::pl29_yemol_set};
  // Sounds: pl_guard_sd is a cell of hit_sd_tbl__730 and takes that table's second argument.
  port_routine<void(PLW*, int32_t)> pl_hit_tbl_sd{::pl_hit_tbl_sd, ::pl_hit_tbl_sd};
  port_routine<void(PLW*, int32_t)> pl_guard_sd{::pl_guard_sd, ::pl_guard_sd};
  port_routine<void(PLW*)> pl_atemi_sd{::pl_atemi_sd, ::pl_atemi_sd};
  port_routine<void(PLW*)> pl_dm1_sd{::pl_dm1_sd, ::pl_dm1_sd};
  // Knockback direction (rule hook 8), hit mark and spark, rumble on a pad.
  port_routine<void(PLW*, PLW*)> shock_set{::shock_set, ::shock_set};
  port_routine<void(PLW*)> hit_mark_set{::hit_mark_set, ::hit_mark_set};
  port_routine<void(int32_t, int32_t)> Vib_req{::Vib_req, ::Vib_req};  // (pad, pattern)
  port_routine<void(PLW*)> sp_point_set{::sp_point_set, ::sp_point_set};
  port_named<void(PLW*)> combo_nando{"combo_nando__as_i32_void"};
};
extern callees calls;

}  // namespace damage_call
