// Character 0x2c's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built, and the end test its steps share.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2c_call {

// The character's shell of kind 0 (super 8) or 1 (the shell super 9 rides down): it stores
// itself at +940 (0 when the pool was empty; cleared again when the shell ends) and counts
// itself in +470; the shell, or 0. The moves ignore the result.
extern port_routine<uint32_t(PLW*, int32_t)> pshl2c_set;
// The attached objects of kinds 0-5 with their sub-kind (the moves use sub-kind 0): the object,
// or 0 when the pool was empty. The moves ignore the result.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls2c_set;

}  // namespace pl2c_call

// The steps' own animation frame, then whether the animation has ended with it.
inline bool pl2c_animate_to_end(PLW* p) {
  mv_animate(p);
  return pl_anim_ended(p);
}
