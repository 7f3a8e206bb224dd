// Character 0x23's callees of other areas not built yet, reached by name, and its own bytes.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl23_call {

// The shell turned back: a new shell of this fighter at the incoming one's height (its address,
// 0 when the pool was empty; the creator counts it in +470 and keeps it at +940).
extern port_named<HITCK_WORK*(PLW*, HITCK_WORK*)> pshl23_set;
// The smoke of the super rush, an effect object of this fighter.
extern port_routine<void(PLW*)> efct23_smoke_set;

}  // namespace pl23_call

namespace pl23_field {

// +960 is one field read two ways: the frame whose voice was played last (the normals and the
// moves that voice their frames), or two flags of the shell return and the counter stance.
using voice_frame = mv_char_field<960, uint32_t>;
using flag = mv_char_field<960, uint8_t>;       // a shell was turned back / the stance was voiced
using countered = mv_char_field<961, uint8_t>;  // the stance's counter ran

}  // namespace pl23_field
