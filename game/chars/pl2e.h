// Character 0x2e's callees of other areas, as pointers a test may point at recorders, and what its
// move units share: the wall of the catching dashes, their dash and carry, and the rule for
// strengths past 2. Every super opens alike (game/chars/pl2e_supers.cpp): combo_calc and the first
// animation (mv_super_set_up), the flash with +420 set on a frame marker (mv_flash_start), and on
// the frame the marker clears +420 dropped and super_time_set (mv_flash_end).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2e_call {

// The throw's impact sounds on the thrown opponent (their hit kinds in hit_sd_tbl__730).
extern port_routine<void(PLW*, int32_t)> pl_tight_sd;
extern port_routine<void(PLW*, int32_t)> pl_bone_sd;
constexpr int32_t bone_sd_kind = 12;
constexpr int32_t tight_sd_kind = 13;

// The shell of kind k with the player's strength +322 (0 move 0's, 1 the charged one, 2 move 2's,
// 3 move 5's, 4 the air special's, 5 super 7's, 6 super 13's): it counts itself in +470 and
// records itself at +20 and +940 (+940 = 0 when the pool was empty); the shell or 0.
extern port_routine<uint32_t(PLW*, int32_t)> pshl2e_set;
// The attached object of kind k (0 super 12's knock-out scene, 4-6 the dashing grab's).
extern port_routine<void(PLW*, int32_t)> pls2e_set;
// The wall-hit spark and the explosions at (dx, dy) from the player.
extern port_routine<void(PLW*, int32_t, int32_t)> ef_sp_wall_hit_set;
extern port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set;

}  // namespace pl2e_call

// The catching dashes' wall: x 272 or more facing +x, -272 or less facing -x.
bool pl2e_at_wall(const PLW* p);

// Speeds, timers and attack entries are given for strengths and levels 0-2. Another +322 (a
// rule module's) is false here, reported once as the hole `hole`: the step then sets none of them.
bool pl2e_strength_known(const PLW* p, const char* hole);

// The +960 countdown of the dashes and carries: true on the frame it runs out (it was 1).
bool pl2e_count_out(PLW* p);

// The catching dash of special 4 and super 7, each frame: it ends on the frames running out, the
// screen edge or the bodies' push (step `stopped_step`, its pose), goes on to the carry on a hit
// (the opponent caught and lifted at 10.0 forward, 1.5 up) or to step 6 when guarded or parried.
struct pl2e_dash_ends {
  uint8_t stopped_step;
  uint32_t stopped_anim;
  uint32_t guarded_anim;
  void (*caught)(PLW*);  // the step and pose of the carry
  bool clears_marker_1;  // while the y speed is 0, after animating
};
int32_t pl2e_dash(PLW* p, const pl2e_dash_ends& e);

// A carry's landing: it slides on along the floor on pose 2/anim with its smoke.
void pl2e_carry_landing(PLW* p, uint32_t anim, int32_t smoke);

