// The round's end of a player (routines 4, 5 and 6): what the routines call by name, and the
// gauge clean-up they share.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace round_end_call {

// Marks the player's side finished unless the KO presentation holds the round.
extern port_routine<void(PLW*)> score_wait_set;

}  // namespace round_end_call

// Ends what the groove's gauge was doing when the round ended (custom combo, MAX).
void pl_round_end_gauge_clear(PLW* p);
