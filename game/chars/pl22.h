// Character 0x22's callees of other areas not built yet, reached by name, and the bytes of its
// record its rapid punches keep.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pl22_call {

// The shell of kind k (0 and 7 the projectile's, 1-6 super 3's, 8 and 9 super 4's, 11 super
// 8's); it records the shell at +940 (0 when the pool was empty).
extern port_named<uint32_t(PLW*, int32_t)> pshl22_set;
// The attached objects of type t with flags f (3 the rival intro's pair, 4 the kicks' sparks),
// and super 8's rotating object.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls22_set;
extern port_named<uint32_t(PLW*, int32_t)> pls22_cyc_set;

}  // namespace pl22_call

namespace pl22_field {

using button = mv_char_field<960, int16_t>;     // the punch button of the repetition
using pressed = mv_char_field<962, int16_t>;    // the punch buttons of this frame
using pending = mv_char_field<964, uint8_t>;    // a repetition waits for the punch's end
using presses_left = mv_char_field<965, uint8_t>;

}  // namespace pl22_field

// The win poses' animation offsets by win-pose index (a constant of the program).
constexpr uint8_t pl22_win_chr_tbl[6] = {0, 1, 2, 3, 4, 5};
