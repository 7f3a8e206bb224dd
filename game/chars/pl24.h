// Character 0x24's callees of other areas: those not built yet reached by name, the built grab
// tests, hit sound and wall spark through pointers a test may point at recorders.
#pragma once
#include <stdint.h>

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl24_call {

// The character's attached objects: kind 0 plays once 88 above the fighter's ground height,
// kind 1 follows the fighter while it stays in the specials mode.
extern port_named<uint32_t(PLW*, int32_t)> pls24_set;
// The grabs' reach tests: against an opponent in any state (air grabs), and against a standing
// opponent that a special may take (the chain's grab).
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;
extern port_routine<int32_t(PLW*, int32_t)> dm_catch_check;
// The thrown opponent's hit sound, and the spark where it strikes a wall.
extern port_routine<void(PLW*, int32_t)> pl_kick2_sd;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_sp_wall_hit_set;

}  // namespace pl24_call

// Speeds of the runs and throws, 16.16: forward is toward the facing side, backward away from
// it, and against the run opposite in sign to the current x speed.
inline int32_t pl24_forward(const PLW* p, int32_t v) { return mv_toward_facing(p, v); }
inline int32_t pl24_backward(const PLW* p, int32_t v) { return mv_away_from_facing(p, v); }
inline int32_t pl24_against_run(const PLW* p, int32_t v) {
  return p->wk.speed_x < 0 ? v : static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}

// The flight speed toward the screen edge: (D / 256, truncated toward zero) x 12, D the camera x
// 192.0 beyond its centre on the facing side minus the fighter's x, in wrapping 32-bit sums.
int32_t pl24_edge_flight_speed(const PLW* p);

// The wall a fighter touches (+480) is the one ahead when it equals +164 + 1.
bool pl24_wall_reached(const PLW* p, uint8_t wall);

// The shared pieces of the specials' steps.
// A hop: airborne, no x acceleration, y acceleration -0.375, the x speed `vx` as given (already
// turned), y speed `vy`, and advance.
void pl24_hop(PLW* p, int32_t vx, int32_t vy);
// The landing of the specials: true once land_pos_ck holds, the fighter on the ground (its
// height, sound and dust) on animation 2/`anim`, at `step`.
bool pl24_land_to(PLW* p, uint8_t step, uint32_t anim);
// An airborne step: animate, the speeds applied, and the landing to `step` on 2/`anim`; true on
// the landing frame.
bool pl24_fall_to(PLW* p, uint8_t step, uint32_t anim);
inline uint8_t pl24_next_step(const PLW* p) { return static_cast<uint8_t>(mv_step(p) + 1); }
// The thrown opponent's hit sound (the opponent's own).
void pl24_opponent_kick_sound(PLW* p);
// The thrown opponent strikes a wall: the damage of `record`, the crash and its hit sound.
void pl24_wall_hit(PLW* p, int32_t record);

// The computer's command word +1178.
inline uint16_t& pl24_cpu_word(PLW* p) { return p->cpu_operand; }
// The pressed-button word +1272 and the lever word +1268.
inline uint16_t pl24_pressed(const PLW* p) { return p->lever_face[lever_pressed]; }
inline uint16_t pl24_lever(const PLW* p) { return p->lever_face[lever_current]; }
