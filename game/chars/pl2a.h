// Character 0x2a's callees of other areas: those not built yet reached by name, and the built
// ones of its blackout super as pointers the tests may point at recorders.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2a_call {

// The character's attached objects by kind and sub-kind: (1, n) the dash's and grab's sparks,
// (0, 0) the blackout's, (3, 0) the releases'.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls2a_set;
// The end of the blackout: the stage's background colour back and, while the opponent stands,
// SYSTEM_WORK +284 = 0.
extern port_named<void(PLW*)> tavesh_mp_off;
// Whether the hit record `attack` knocks the opponent out; the music stream's volume; its fade
// back in over n frames; the renderer's state (20: the background colour).
extern port_routine<int32_t(PLW*, int32_t)> dm_die_ck;
extern port_routine<int32_t(int32_t)> sdStrVolumeSetN;
extern port_routine<void(int32_t)> VorqSnd_BGM_fade_in;
extern port_routine<uint32_t(uint32_t, uint32_t)> flSetRenderState;

}  // namespace pl2a_call

// The countdown of a move timer: stores it minus 1, gives the value read.
inline int16_t pl2a_count_down(int16_t& t) {
  int16_t read = t;
  t = static_cast<int16_t>(read - 1);
  return read;
}
