// What the hit-spark, guard-flash, dust, explosion and super-flash setters share: the move routines
// their objects run (by name while the effects are not built; a test points them at a recording
// routine) and the fill every object of theirs gets.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/player/effect_tables.h"
#include "port/runtime/call_by_name.h"

namespace effect_call {

using move_fn = port_named<void(WORK*)>;

struct moves {
  move_fn set02_mv{"set02_mv"};                      // sparks
  move_fn set02_ef_move{"set02_ef_move"};            // particles
  move_fn ef_guard_move{"ef_guard_move"};            // guard and crush flashes
  move_fn ef_blocking_move{"ef_blocking_move"};      // parry flashes
  move_fn ef_just_dif_move{"ef_just_dif_move"};      // just-defend flashes
  move_fn ef_gcancel_move{"ef_gcancel_move"};        // guard-cancel flashes
  move_fn ef_gr_hit_move{"ef_gr_hit_move"};          // ground and wall hits, ground dust
  move_fn ef_smoke_dash_move{"ef_smoke_dash_move"};  // jump dust
  move_fn ef_jmp_move{"ef_jmp_move"};                // the second jump effect
  move_fn ef_smoke_at_move{"ef_smoke_at_move"};      // attack smoke
  move_fn set04_mv{"set04_mv"};                      // super and special-command flash
  move_fn set09_mv{"set09_mv"};                      // explosion
  move_fn ef_fire_move{"ef_fire_move"};              // burning flames
  move_fn ef_piyo_move{"ef_piyo_move"};              // dizzy stars
  move_fn ef_power_max_move{"ef_power_max_move"};    // power-max glow
};
extern moves move;

}  // namespace effect_call

namespace effect_fx {

constexpr uint32_t effect_list = 3;
constexpr uint32_t default_flags = 1088;  // 0x440
constexpr uint16_t default_trans = 260;   // drawing mode bytes 4 and 1, one 16-bit store

// The slot of a move routine, or 0 after reporting the routine as a hole: an object whose move
// slot is 0 would never run, never erase itself and keep its work for good.
uint32_t move_slot(effect_call::move_fn& m);

// A fresh object of list 3 for `owner` with its move routine, its owner's character id and side
// written; 0 when the pool is empty.
WORK* pull(uint32_t move, const WORK* owner, uint8_t side);
// The shared model record, display flags 1088 and drawing modes 4/1.
void model_and_modes(WORK* w);
void unit_scales(WORK* w);  // +72, +76, +80 = 1.0
void unit_colours(WORK* w);  // +100, +104, +108 = 1.0
// x of a point dx from a work: dx counts against the facing.
int16_t offset_x(const WORK* w, int32_t dx);
// The side of a player (+1352) or of any other work (+140).
uint8_t owner_side(const WORK* w);

// x of the screen edge a wall hit stands at: the camera's x (scroll_work +6) 192 to the side
// the facing names.
int16_t screen_edge_x(uint8_t facing);
// The one ground-hit fill: a ground hit of ef_gr_hit_tbl kind k moved by `slot`, dx before the
// player and dy below (kind 3, the wall hit, at the screen edge instead); nullptr when the pool
// is empty or k lies past the table (reported as a hole).
WORK* ground_hit(PLW* p, uint32_t slot, uint32_t k, int32_t dx, int32_t dy);

}  // namespace effect_fx
