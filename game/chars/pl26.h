// Character 0x26's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built, and the bytes of its record its shells write.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl26_call {

// The character's shell of kind 0-4: the shell, or 0 when the pool was empty. A shell made is
// also left at +20 (which it clears when it ends) and counted in +470; +940 takes the result.
extern port_routine<uint32_t(PLW*, int32_t)> pshl26_set;
// The attached object of kind 0-13 with its sub-kind: the new work, or 0 when the pool was
// empty.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls26_set;

}  // namespace pl26_call

namespace pl26_field {

// The shells of kinds 2 and 3 of super 6 store themselves here and clear the place when they
// end; while either holds a non-zero byte +334 the super does not step.
using shell_a = mv_char_field<960, uint32_t>;
using shell_b = mv_char_field<964, uint32_t>;

}  // namespace pl26_field

// The byte of a gating shell the super waits on.
constexpr uint32_t pl26_shell_hold_byte = 334;
