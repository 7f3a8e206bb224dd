// What the standing, crouching, walking, turning, jumping and guarding steps of routine 0 share:
// the routines of other subsystems they call (by name while not built: a missing one is a hole
// reported once and skipped; the tests point them at recording functions), the small tests every
// step repeats in its own order, and the speed records they read.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/routine_word.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace play_call {

// The round-end check of the play steps (1 when it rewrote the routine bytes).
extern port_routine<int32_t(PLW*, int32_t)> pl_round_end_ck;
// Fight resolution: starters, checks and returns to neutral.
extern port_routine<int32_t(PLW*)> pl_nage_ck;
extern port_routine<void(PLW*)> pl_nage_set;
extern port_routine<int32_t(PLW*)> pl_atck_ck;
extern port_routine<void(PLW*)> pl_atck_set;
extern port_routine<int32_t(PLW*)> pl_jump_set;
extern port_routine<int32_t(PLW*)> pl_jatck_set;
extern port_routine<int32_t(PLW*)> pl_to_normal;
extern port_routine<int32_t(PLW*)> pl_to_sit;
extern port_routine<int32_t(PLW*)> pl_to_ochi;
extern port_routine<int32_t(PLW*)> land_pos_set;
extern port_routine<int32_t(PLW*)> land_pos_ck;
extern port_named<int32_t(PLW*)> pl_lplk_ck;
extern port_named<int32_t(PLW*)> pl_escape_set;
extern port_routine<int32_t(PLW*)> pl_escape_ck;
extern port_routine<int32_t(PLW*)> pl_escape_set_vanilla;
extern port_routine<void(PLW*)> sp_gauge_up_set;
extern port_routine<int32_t(PLW*)> pl_touroku;
// Sounds and effects.
extern port_routine<void(PLW*)> pl_jump_sd;
extern port_routine<void(PLW*)> pl_land_sd;
extern port_routine<void(PLW*)> pl_trijump_sd;
extern port_routine<WORK*(PLW*)> ef_jmp_set;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_gr_set;
extern port_named<int32_t(PLW*, int32_t)> ef_smoke_dash_set;
extern port_routine<int32_t(PLW*, int32_t)> ef_zanzo_set;
// The CPU player.
extern port_named<int32_t(PLW*)> em_jatck_ck;
extern port_named<int32_t(PLW*)> em_delta_ck;
extern port_named<int32_t(PLW*)> em_guard_ck;
extern port_routine<void(PLW*)> enemy_reset;
extern port_named<int32_t(PLW*)> em_mv20;
extern port_named<int32_t(PLW*)> em_mv22;
extern port_named<int32_t(PLW*)> touroku_nando;

}  // namespace play_call

// Fields of PLW that live inside wider arrays of the record.
inline uint8_t& pl_direction(PLW* p) { return p->wk.kind[2]; }          // +34
inline uint8_t pl_dash_kind(const PLW* p) { return p->groove_props[0]; }  // +485: 0, 1 dash, 255 run
inline uint8_t pl_evasion_kind(const PLW* p) { return p->groove_props[3]; }  // +488
inline uint8_t pl_short_hop(const PLW* p) { return p->groove_props490[4]; }  // +494
inline uint8_t& pl_step_404(PLW* p) { return p->reaction_402[2]; }     // +404
inline uint8_t& pl_cpu_direction(PLW* p) { return p->cpu_direction; }
inline uint8_t& pl_cpu_1190(PLW* p) { return p->cpu_1190; }
inline uint16_t pl_lever(const PLW* p) { return p->lever_face[lever_current]; }

constexpr uint16_t pl_lever_up = 0x01;
constexpr uint16_t pl_lever_down = 0x02;
constexpr uint16_t pl_lever_forward = 0x04;
constexpr uint16_t pl_lever_back = 0x08;
constexpr uint8_t pl_frame_end = 0x80;  // +179: the animation has reached its end

inline void pl_step(PLW* p, uint8_t step) { p->wk.rtn[2] = step; }
inline bool pl_anim_ended(const PLW* p) { return (p->wk.frame_flags & pl_frame_end) != 0; }
inline bool pl_faces_opponent(const PLW* p) { return p->wk.facing == p->opponent_side; }
inline bool pl_lever_horizontal_only(const PLW* p) {
  uint16_t w = pl_lever(p);
  return (w & (pl_lever_up | pl_lever_down)) == 0 && (w & (pl_lever_forward | pl_lever_back)) != 0;
}
inline PLW* pl_opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
// Per-side storage is indexed by the side byte; only its low bit picks a cell.
inline uint32_t pl_side(const PLW* p) { return p->side_no & 1u; }

// The round-end check, with or without the pose test: true when the step must end now.
bool play_round_end(PLW* p, bool with_pose);
// The two-button window of `pair` on its window byte.
bool play_pair_window(PLW* p, uint16_t pair, uint8_t& window);
// How a step starts the roll once the roll check holds.
enum play_roll_kind {
  play_roll_named,   // window test inline, then pl_escape_set by name
  play_roll_lplk,    // pl_lplk_ck and pl_escape_set by name
  play_roll_inline,  // window test inline, then pl_escape_set called directly
};
// The roll check of a human player; true when the roll or dodge was started.
bool play_roll(PLW* p, play_roll_kind kind);
// The shared starters: each tests, starts and answers true when the step must end.
// play_actions: roll (started as `roll`), charge, throw, attack, in that order.
bool play_actions(PLW* p, play_roll_kind roll);
bool play_charge(PLW* p);
bool play_throw(PLW* p);
bool play_attack(PLW* p);
bool play_jump(PLW* p);
bool play_guard(PLW* p);
bool play_dash(PLW* p);
// One frame of the animation.
void play_advance(PLW* p);
// Walk speed entry `direction` of the pair at +904, negated when the player faces larger x.
int32_t play_walk_speed(PLW* p, uint8_t direction);
// Entry `entry` (0 vertical, 1 forward, 2 back) of the jump record at +900 into the speeds and
// accelerations +144..+156 (not mirrored); a record outside module memory gives zero speeds.
void play_jump_speeds(PLW* p, uint32_t entry);
// The landing sound and dust.
void play_landing_effects(PLW* p);
// A 32-bit product and quotient as the console computes them: wrapping, truncated toward zero.
int32_t play_scale(int32_t v, int32_t mul, int32_t div);

