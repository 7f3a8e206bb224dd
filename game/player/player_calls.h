// Routines of other subsystems that the player driver and routine 0 call: the built ones through
// pointers, those not built yet by name (a missing one is a hole reported once and skipped). The
// tests point both kinds at recording functions of their own.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace player_call {

// Command recognition of a human player, and the CPU player's eyes.
extern port_routine<void(PLW*)> pl_special_ck;
extern port_named<int32_t(PLW*)> em_eye_ck;
extern port_named<int32_t(PLW*)> em_eye_set;
// The CPU script, the screen-edge check and the custom-combo chain out of a special move.
extern port_routine<void(PLW*)> enemy_read;
extern port_routine<void(PLW*)> pl_range_ck;
extern port_routine<void(PLW*)> oricom_atck_ck;

}  // namespace player_call

extern "C" {
// Refills the guard-crush gauge: rule hook 4, by default gc_init_vanilla.
void gc_init(PLW* player);
}
