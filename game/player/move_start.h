// What the move starters, the gauge rules and the hit points share: the side's action mark, the
// "started out of a damage reaction" mark and the gauge types.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// Routines of other subsystems the starters and gauge rules call by name while they are not
// built (a missing one is a hole reported once and skipped); tests point them at recorders.
namespace start_call {
extern port_routine<int32_t(PLW*)> cmd_gc_r_check;
extern port_routine<int32_t(PLW*)> pl_sp_ok_ck3;
extern port_routine<int32_t(PLW*)> oricom_ok_ck;
extern port_routine<int32_t(PLW*)> pl_mv0E3;
extern port_named<void(PLW*)> special_nando;
extern port_named<void(PLW*)> super_nando;
extern port_routine<void(PLW*)> ef_tame_set;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_pewto_set;
}  // namespace start_call

// Gauge types (+489).
constexpr uint8_t gauge_type_levels = 0;  // three levels
constexpr uint8_t gauge_type_combo = 1;   // custom combo when full
constexpr uint8_t gauge_type_full = 2;    // one full bar
constexpr uint8_t gauge_type_charge = 3;  // charged by hand, MAX at 100
constexpr uint8_t gauge_type_stocks = 4;  // three stocks
constexpr uint8_t gauge_type_rage = 5;    // MAX at 72

// The s16 store of 1 at +421: +421 = 1 and +422 = 0. The field is odd-aligned, so it is written
// byte by byte, low byte first.
inline void pl_damage_start_mark(PLW* p) {
  p->reaction_end = 1;
  p->reaction_end2 = 0;
}

// The side's byte of a per-side pair, or null for a side byte that names neither side (player
// records can come from a rule module): reported once as a hole.
template <typename T>
inline T* pl_side_cell(T (&pair)[2], const PLW* p, const char* hole) {
  if (p->side_no > 1) {
    port_asm_hole(hole);
    return nullptr;
  }
  return &pair[p->side_no];
}

// pl_action_flag[side] = 1: the side started a move this frame.
inline void pl_action_mark(PLW* p) {
  if (uint8_t* f = pl_side_cell(pl_action_flag, p, "pl_action_flag: side outside 0-1")) *f = 1;
}

// The state every attack start clears: +431 set, the per-attack bytes +404, +339, +507, +408,
// +400 (and +332 where the start clears it) cleared, animation speed 1.0, display flags 0.
inline void pl_attack_state_start(PLW* p, bool clear_332) {
  p->attacking = 1;
  p->reaction_402[2] = 0;  // +404
  p->step_339 = 0;
  p->step_507 = 0;
  p->air_step = 0;
  p->step_countdown = 0;
  if (clear_332) p->step_332 = 0;
  p->wk.alpha = 1.0f;
  p->wk.disp_flags = 0;
}

// Whether the state of routine 0 lets a MAX start or a custom combo begin: not dizzy; mode 5
// only with the cancel window open; modes 6-15 and 17-19 never; mode 3 (jump) only where
// `jump_ok` says so (null: never).
bool pl_start_state_ok(const PLW* p, bool (*jump_ok)(const PLW*));
