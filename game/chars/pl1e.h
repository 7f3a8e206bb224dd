// Character 0x1e's callees of other areas, through pointers the tests may point at recorders, and
// the fields of its record it shares with its companion creature.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl1e_call {

// The character's attached objects by kind (4 the intro's, 5 the one of win pose 3): the
// object's address, 0 when the pool was empty.
extern port_routine<uint32_t(PLW*, int32_t)> pls1e_set;
// The character's shells: the companion's dives (kind, variant; the shell's address, 0 when the
// pool was empty) and the fighter's own of specials 10 and 12 (its answer is not used).
extern port_routine<uint32_t(WORK*, int32_t, int32_t)> pshl1e_set;
extern port_routine<int32_t(PLW*, int32_t, int32_t)> pshl1e_set2;
// The two-kick check that cuts the heal short.
extern port_routine<int32_t(PLW*)> cmd_KKK_check;
// The companion's own voices.
extern port_routine<void(WORK*, int32_t)> VorqSnd_wk_vo_Req;

}  // namespace pl1e_call

// The fighter's bytes the companion reads and writes (its own routines use more of them).
namespace pl1e_field {

using command = mv_char_field<960, uint8_t>;       // to the companion, which takes and clears it
using special2_count = mv_char_field<962, int16_t>;  // the companion stays away while it runs
using special2_phase = mv_char_field<964, uint8_t>;
using companion_anim = mv_char_field<965, uint8_t>;  // the companion's current animation
using fast_return = mv_char_field<966, uint8_t>;
using riding = mv_char_field<968, uint8_t>;        // the fighter rides the companion
using ready = mv_char_field<969, uint8_t>;         // the companion is perched on the fighter
using ride_pair = mv_char_field<968, int16_t>;     // +968 and +969 written together
using peck_count = mv_char_field<970, int16_t>;    // re-attack countdown of the pecking dive
using throw_step = mv_char_field<973, uint8_t>;    // the running throw's own step
using idle_count = mv_char_field<974, int16_t>;    // frames the fighter has stood still
using follow_up = mv_char_field<976, uint8_t>;     // special 10's follow-up request
using cleared_980 = mv_char_field<980, uint32_t>;
using win_object = mv_char_field<984, uint32_t>;   // win pose 3's object
using win_signal = mv_char_field<989, uint8_t>;    // set by that object: 1 arrived, 2 later
using opponent_member = mv_char_field<990, uint8_t>;  // the opponent's +1326 at init

}  // namespace pl1e_field

// Companion commands in +960.
constexpr uint8_t pl1e_cmd_dive = 1, pl1e_cmd_peck = 2, pl1e_cmd_ride = 3, pl1e_cmd_swoop = 4,
                  pl1e_cmd_fly_away = 5, pl1e_cmd_win0 = 6, pl1e_cmd_intro = 7, pl1e_cmd_idle = 8,
                  pl1e_cmd_second_dive = 9, pl1e_cmd_win3 = 10;
