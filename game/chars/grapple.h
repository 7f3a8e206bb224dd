// What the grapplers' command grabs and held throws share (fighters 0x04 and 0x06, and any other
// whose grabs lift, slam and hold the opponent): the catch that puts the opponent into the hold,
// the hit of a held throw and the struggle that ends it, and the small tests of their steps.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "port/runtime/routine_pointer.h"

namespace grab_call {

// The damage of a held throw's hit (the victim stays held), a common sound, pad vibration and
// the counter-hit sparks, as pointers a test may point at recorders.
extern port_routine<int32_t(PLW*, int32_t)> catch_dm_calc3;
extern port_routine<void(PLW*, int32_t)> VorqSnd_cm_vo_Req;
extern port_routine<void(int32_t, int32_t)> Vib_req;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_spe_ctr_set;

}  // namespace grab_call

// Plays the animation on and hands back to standing once it ends.
int32_t mv_animate_then_normal(PLW* p);

// The common sound pair of a slam (`id`, then 5).
void mv_slam_sound(PLW* p, int32_t id);

// A command grab that caught: the opponent held, its damage and move state cleared (so that
// catch_hosei0 carries it until a catch_out), the grab sound, and voice 8 when `voice`. The
// thrower keeps its speeds: an air grab rises on after the catch.
void mv_caught(PLW* p, bool voice);

// A held throw: the attack rows of its hits (the first of the hold, the later ones) and the
// effects of each hit and of the release, before and after the damage (either may be none).
struct mv_held_throw {
  int32_t first_row, later_row;
  void (*before)(PLW*);
  void (*after)(PLW*);
  // The victim struggles only once the first hit was dealt (no escape before it).
  bool struggle_after_first_hit = false;
};
// The hold, each frame: animate; on a marker frame one hit (the first hit of the hold +28 = 0,
// then +28 = 1), dealt with the victim kept held. True on the frame the hold is over (the victim
// is knocked out, or the struggle ended it: +30 set), for the caller to start the release;
// otherwise the struggle runs: the thrower's own lever and button changes advance its
// animation, the victim's mashing and the hold time +508 end the hold (+30 = 1, so the next hit
// is the last).
bool mv_held_hold(PLW* p, const mv_held_throw& t);
// The release, each frame: animate; on a marker the victim is thrown out with attack row
// `out_row`. True once the animation has ended.
bool mv_held_release(PLW* p, const mv_held_throw& t, int32_t out_row);

// A special's first step: advance, the gauge's gain of 4, animation 2/(base + strength).
int32_t mv_gauge_start(PLW* p, uint32_t base);

// The screen edge is ahead of the player (+480 minus the facing +164 is 1).
inline bool mv_edge_ahead(const PLW* p) { return p->edge_pushed - p->wk.facing == 1; }
// A speed along the facing as the record keeps it: forward +v when facing positive x, -v
// otherwise; backward the opposite.
inline int32_t mv_forward_speed(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
inline int32_t mv_backward_speed(const PLW* p, int32_t v) { return -mv_forward_speed(p, v); }
// The x integer part +62 moves `d` along the facing.
inline void mv_move_forward(PLW* p, int32_t d) {
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->wk.facing != 0 ? d : -d));
}
// A frame marker's action once: true and the marker cleared when +176 equals `m`.
inline bool mv_take_marker(PLW* p, int8_t m) {
  if (mv_marker(p) != m) return false;
  p->wk.frame_b3 = 0;
  return true;
}
inline bool mv_take_any_marker(PLW* p) {
  if (mv_marker(p) == 0) return false;
  p->wk.frame_b3 = 0;
  return true;
}
// A nonzero frame value +177 read once: the value, cleared; 0 when there was none.
inline int8_t mv_take_value(PLW* p) {
  int8_t v = mv_marker2(p);
  if (v != 0) p->wk.frame_b2 = 0;
  return v;
}

// Row `s` (`per_row` entries of T) of a strength table of game data: a strength past its rows
// reads nothing and is the hole "table[strength]".
const void* mv_strength_row(uint32_t address, uint32_t size, const char* name, uint32_t row_bytes, uint32_t s);
#define MV_STRENGTH_ROW(T, table, per_row, s)                                                    \
  static_cast<const T*>(mv_strength_row(port_data_addr_##table, port_data_size_##table, #table, \
                                        (per_row) * sizeof(T), (s)))

// The take-off of a strength table's row of four (x speed, x acceleration, y speed, y
// acceleration), the x values forward and turned by the facing; none for a strength past it.
void mv_take_off_row(PLW* p, const int32_t* row);

// An entry of a three-strength constant of the unit; a strength past it is the hole `hole` and
// gives entry 0.
int32_t mv_by_strength(const int32_t (&by)[3], uint32_t s, const char* hole);
