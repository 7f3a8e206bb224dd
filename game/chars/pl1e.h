// Character 0x1e's callees of other areas not built yet, reached by name, and the fields of its
// record it shares with its companion creature.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl1e_call {

// The character's attached objects by kind (4 the intro's, 5 the one of win pose 3): the
// object's address, 0 when the pool was empty.
extern port_named<uint32_t(PLW*, int32_t)> pls1e_set;

}  // namespace pl1e_call

// The fighter's bytes the companion reads and writes (its own routines use more of them).
namespace pl1e_field {

using command = mv_char_field<960, uint8_t>;       // to the companion, which takes and clears it
using special2_count = mv_char_field<962, int16_t>;
using special2_phase = mv_char_field<964, uint8_t>;
using riding = mv_char_field<968, uint8_t>;        // the fighter rides the companion
using ready = mv_char_field<969, uint8_t>;         // the companion is perched on the fighter
using ride_pair = mv_char_field<968, int16_t>;     // +968 and +969 written together
using throw_step = mv_char_field<973, uint8_t>;    // the running throw's own step
using follow_up = mv_char_field<976, uint8_t>;     // special 10's follow-up request
using cleared_980 = mv_char_field<980, uint32_t>;
using win_object = mv_char_field<984, uint32_t>;   // win pose 3's object
using win_signal = mv_char_field<989, uint8_t>;    // set by that object: 1 arrived, 2 later
using opponent_member = mv_char_field<990, uint8_t>;  // the opponent's +1326 at init

}  // namespace pl1e_field

// Companion commands in +960.
constexpr uint8_t pl1e_cmd_win0 = 6, pl1e_cmd_intro = 7, pl1e_cmd_win3 = 10;
