// Character 0x07's callees: those of other areas not built yet, reached by name, and the built
// services its steps call, as pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl07_call {

// The character's attached object of kind 0-3 (the rushing super's releases).
extern port_routine<void(PLW*, int32_t)> pls07_set;
// The hold throw's extra frames of the thrower and the victim's escape.
extern port_routine<void(PLW*)> pl_furi_check;
extern port_routine<int32_t(PLW*, PLW*)> pl_nige_check;
// The multi-hit super's flash effect and the sound stop at the end of the rapid moves.
extern port_routine<void(PLW*, int32_t, int32_t)> pl_spcom_ef2;
extern port_routine<void(PLW*)> pl_sd_stop;

}  // namespace pl07_call

// The dash of move 4 starts on frame m of its animation, m the marker of the frame the hold
// ended on; a skip that would pass the animation's last frame (its hold frame, or one followed
// by a jump record) or leave module memory stops on that frame and is this hole.
constexpr const char* pl07_dash_skip_hole = "pl07_sp45: dash frame past its animation";
