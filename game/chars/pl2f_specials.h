// What character 0x2f's special and super units (pl2f_supers.cpp, pl2f_rush.cpp,
// pl2f_specials.cpp) share beyond its common routines: their callees of other areas as pointers a
// test may point at recorders, the bytes of the record they name, and the named step fragments.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/chars/grapple.h"
#include "game/chars/pl2f_common.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2f_call {

// The attached object of 0x2f (owner, kind, sub-kind): its work, or 0 when the pool was empty.
extern port_routine<uint32_t(PLW*, int32_t, int32_t)> pls2f_set;
// The rush's next-stage command on its record.
extern port_routine<int32_t(PLW*, CMD_REC*)> cmd_236p_check;

}  // namespace pl2f_call

namespace pl2f_field {
using rush_voices = mv_char_field<991, uint8_t>;  // the rush's voice repeats still to play
using dive_started = mv_char_field<993, uint8_t>;
}  // namespace pl2f_field

// The rush's command record +728 (236 + punch).
inline CMD_REC* pl2f_rush_record(PLW* p) { return &p->char_cmd[3]; }
// The two-kick press window +669 of the air drop's command.
inline uint8_t& pl2f_kick_pair_window(PLW* p) { return reinterpret_cast<uint8_t*>(p)[669]; }
// The jump mode of the player state machine: the fall and landing of an ordinary jump.
inline void pl2f_to_jump_mode(PLW* p) { pl_routine_set(p, 0, 3, 1); }
// The fraction of x cleared, the player on a whole pixel.
inline void pl2f_whole_x(PLW* p) { p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) & 0xFFFF0000u); }

extern "C" {

// Special 2's shell k of a volley: sub-kind and speeds from the volley tables (not mirrored).
void sp2_rain_pull(PLW* p, int32_t k);
// The rush: its lunge speed by strength, its next-stage ask, the lunge and the voice, and the
// ending on animation 22 + n.
void sp3_rate_set(PLW* p);
void sp3_cmd_check(PLW* p);
void sp3_rate_sub(PLW* p);
void sp3_se_set(PLW* p);
void pl2f_sp3_exit(PLW* p, int32_t n);
// Landings, the roll and spring-off of special 5, and special 7's leaping attack.
void pl2f_sp45_land(PLW* p);
void pl2f_sp53_e1(PLW* p);
void pl2f_sp53_e3(PLW* p);
void pl2f_sp54_e(PLW* p);
void pl2f_sp54_miss(PLW* p);
void pl2f_sp6_land(PLW* p);
void pl2f_sp7_atck_set(PLW* p);

}  // extern "C"
