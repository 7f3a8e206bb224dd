// Character 0x0d's callees of other areas: those not built yet reached by name, and the built
// ones its grabs use as pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl0d_call {

// The shells of the projectiles (kind 0 the plain shot, 1 the air shot, 2-4 the strong shot,
// 5-7 and 8-10 the supers' by strength); the creator leaves its address, or 0, at +940.
extern port_named<HITCK_WORK*(PLW*, int32_t)> pshl0d_set;
// The character's attached objects: 1, 4 and 5 the grab super's end, 2 the win pose's.
extern port_routine<void(PLW*, int32_t)> pls0d_set;
// The fight's special screen mode: SYSTEM_WORK +284 = -1, both players hidden.
extern port_routine<void()> pelun_mp_on;
// The grab super's finishing throw and the end of the special screen mode.
extern port_routine<void(PLW*, int32_t)> catch_out2;
extern port_routine<void(PLW*)> pelun_mp_off;
// The somersault's air-grab test (thrower, victim, range row).
extern port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0;

}  // namespace pl0d_call

// The dashing super's step that slows the dash and leaps on a bit-7 marker (0x0d's move 7 and
// 0x0f's lunging super): `leap_row` gives the leap's x and y speeds, or nullptr for none.
int32_t mv_dash_leap(PLW* p, const int32_t* (*leap_row)(const PLW*));

// What 0x0d's moves share with 0x0f's, by the animation each starts:
//  - the lunging super's start (8.0 forward slowing by 0.5, along +34 = 1), on 2/(anim + strength);
//  - the rush's start (11.5 for a punch, 8.0 for a kick, slowing by 3/16, with afterimages);
//  - the grab super's start at strength 2 along the facing; its flash on a marker with the
//    flash effect at (dx, dy), starting the rush at 4.5; its rush, a 4-frame pause then forward
//    testing the grab of attack row `row` until the 48th frame or the screen edge ahead
//    (`caught` runs on a catch, 0x0d's miss on neither); the catch, held `hold` frames on
//    2/anim; its hits, one on every fourth of 59 frames of row first_row or the next, then the
//    finishing throw of row `finish_row` (the opponent first put on the floor when `lands`):
//    true on that frame, for the finish;
//  - the taunt that shakes the screen (cam_shake_set(shake)) on its marked frames.
constexpr int32_t mv_grab_row_0d = 83;  // 0x0d's and 0x0f's catch range and finishing throw
int32_t mv_lunge_start(PLW* p, uint32_t anim);
int32_t mv_rush_start(PLW* p, uint32_t anim);
int32_t mv_grab_super_start(PLW* p, uint32_t anim);
int32_t mv_grab_flash(PLW* p, int32_t dx, int32_t dy);
int32_t mv_grab_rush(PLW* p, int32_t (*caught)(PLW*), int32_t row = mv_grab_row_0d);
int32_t mv_grab_caught(PLW* p, int16_t hold, uint32_t anim);
bool mv_grab_hits(PLW* p, int32_t first_row, int32_t finish_row = mv_grab_row_0d, bool lands = false);
int32_t mv_shaking_taunt_start(PLW* p, uint32_t anim);
int32_t mv_shaking_taunt(PLW* p, int32_t shake);
