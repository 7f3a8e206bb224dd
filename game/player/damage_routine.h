// Routine 1, being hit: what its init, move and exit phases share with the reaction starters and
// the damage modes' steps. Every handler of its tables has the type int32_t(PLW*) and returns 0;
// the routines of other subsystems not built yet are called by name (a missing one is a hole
// reported once and skipped; the tests point them at recorders).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace hit_call {

// Fight resolution, gauges and the throw routine.
extern port_routine<void(PLW*)> pl_dm_to_clr;
extern port_routine<void(PLW*, int32_t)> super_add;
extern port_routine<int32_t(PLW*)> rate_x_dir;
extern port_routine<int32_t(PLW*)> pl_move20;
// The CPU player.
extern port_named<int32_t(PLW*)> em_guard_set;
extern port_named<int32_t(PLW*)> nage_nando;
// Effects.
extern port_routine<void(PLW*)> ef_tame_set;

}  // namespace hit_call

// Damage animations are group 1 of the character's animation list.
constexpr int32_t dm_anim_group = 1;
constexpr uint8_t dm_routine = 1;
constexpr uint8_t dm_phase_init = 0;
constexpr uint8_t dm_phase_move = 1;
constexpr uint8_t dm_phase_exit = 2;
constexpr uint8_t dm_routine_ko = 6;
constexpr uint8_t dm_mode_ground_guard = 1;
constexpr int8_t dm_airborne = -1;

// The reaction's element kind (+405) and the few PLW bytes that live inside wider arrays.
inline uint8_t& dm_element(PLW* p) { return p->reaction_402[3]; }
inline uint8_t& dm_402(PLW* p) { return p->reaction_402[0]; }

// +164 := +438 unless the opponent's no-turn flag +397 is set.
void dm_face_opponent(PLW* p);
// Starts the damage mode +390 now when both hit-stop counters are 0 (else the init step counts
// them first).
void dm_start_now(PLW* p);
// Ends the init phase: counters cleared, step 0 of the move phase, the damage mode at once.
void dm_finish(PLW* p);
// The crumple (damage mode 8): facing the opponent, hit-stop gone, its animation.
void dm_crumple(PLW* p);
// One damage animation (group 1).
void dm_anim(PLW* p, uint32_t number);
// Animation damage_tbl[k] of a hit kind; a kind past the table is a hole and sets nothing.
void dm_kind_anim(PLW* p, int32_t kind);
// Byte 19 of the hit record last applied to the player (hit_keeper), 0 when the record does not
// lie in module memory.
uint8_t dm_hit_record_flag(const PLW* p);
// Puts the player onto its floor when the current frame's foot is below it.
void dm_ground_snap(PLW* p);
// The end of a reaction on the ground: a knocked-out player goes to routine 6 lying (animation
// 27) and the result is true; any other is handed to the exit phase, which runs in the next frame.
bool dm_reaction_end(PLW* p);
