// Character 0x27's companion: what its states, attack scripts and checks share.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/player/hit_boxes.h"
#include "game/shells/shell_frame.h"

namespace pshl27 {

constexpr int32_t one = 0x10000;
constexpr uint8_t state_stand = 0x00, state_run_home = 0x07, state_knocked = 0x08, state_grab = 0x11;
constexpr uint32_t command_byte = 19;  // of the owner's current frame

inline uint8_t& state(HITCK_WORK* s) { return s->wk.kind[work_kind34_byte]; }
inline uint8_t& sub(HITCK_WORK* s) { return s->wk.rtn[2]; }

// The command of the owner's current frame.
inline uint8_t command(const PLW* o) { return hit_frame_byte(&o->wk, command_byte); }

// The commands the idle and walk states take themselves: the attack scripts 3-6 and 9, with the
// owner's strength (5 also clears the hit result and hit stop); true when one was taken.
bool take_attack(HITCK_WORK* s, const PLW* o);

inline void to_state(HITCK_WORK* s, uint8_t n) {
  state(s) = n;
  sub(s) = 0;
}

// The hit check on for a new attack: no contact recorded, no pause.
inline void arm(HITCK_WORK* s) {
  s->hit_result = 0;
  s->no_more_hits = 0;
  s->wk.live = 1;
}

// `v` toward the facing byte `facing` (positive when it is nonzero).
inline int32_t toward(uint8_t facing, int32_t v) { return facing != 0 ? v : -v; }

// The 16.16 words' steps, wrapping as the console's adds do.
inline int32_t plus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline void step_x(HITCK_WORK* s) { s->wk.x = plus(s->wk.x, s->wk.speed_x); }
// y += y speed, y speed += y acceleration.
inline void fall(HITCK_WORK* s) {
  s->wk.y = plus(s->wk.y, s->wk.speed_y);
  s->wk.speed_y = plus(s->wk.speed_y, s->wk.accel_y);
}

// Below the owner's floor line: put on it (fraction 0), the landing animation started; true then.
inline bool landed(HITCK_WORK* s, uint32_t anim) {
  int16_t floor = shell_owner(s)->floor_y;
  if (s->wk.y_int >= floor) return false;
  s->wk.y_int = floor;
  s->wk.y_frac = 0;
  shell_anim(s, anim);
  return true;
}

// One animation step; at the animation's end, state `then` from its first sub-step.
inline void play_then(HITCK_WORK* s, uint8_t then) {
  shell_char_move(s);
  if (shell_ended(s)) to_state(s, then);
}

}  // namespace pshl27
