// Character 0x1f's callees of other areas not built yet, reached by name, and the bytes of its
// record its moves share with the command list. Its moves also make character 0x11's objects
// (pl11_call): the rising attack's pair, the projectile and the grabs' explosions.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "port/runtime/call_by_name.h"

namespace pl1f_call {

// The character's own attached objects of type t (the jumping rush super makes type 4).
extern port_named<void(PLW*, int32_t)> pls1f_set;

}  // namespace pl1f_call

namespace pl1f_field {

using follow_up = mv_char_field<960, uint8_t>;   // the rush's follow-up request (the command list)
using requests = mv_char_field<960, uint16_t>;   // the request and its count at once
using sub_step = mv_char_field<962, uint8_t>;    // the rush's sub-step; the punch's combo request

}  // namespace pl1f_field
