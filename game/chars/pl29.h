// Character 0x29's callees of other areas: its shell starter, called directly, and the others,
// reached by name until they are built, and the bytes of its own that its moves share.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl29_call {

// A shell of kind 0-3 (the moves pass sub 0), with no result; the creator counts it in +470 and
// leaves the shell, or 0 when the pool was empty, at +940.
extern port_routine<void(PLW*, int32_t, int32_t)> pshl29_set;
// An attached object by kind and sub: its address, 0 when the pool was empty.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls29_set;
// The command throw's two-punch press check (1 on the frame a press counts) and the super
// stance's hold check (clears +28 once no punch is held): steps of the fighter's second table.
extern port_named<int32_t(PLW*)> pl29_sp4_key_ck;
extern port_named<int32_t(PLW*)> pl29_sp6_key_ck;

}  // namespace pl29_call

// The fighter's own bytes.
using pl29_pressed = mv_char_field<960, uint8_t>;     // two punches pressed in time
using pl29_hold = mv_char_field<961, uint8_t>;        // 0 deciding, 1 holding, 255 released
using pl29_hold_count = mv_char_field<962, uint8_t>;  // frames held, then the extension's time
using pl29_sequence = mv_char_field<963, uint8_t>;    // the rush super's place in its sequence
using pl29_correct = mv_char_field<964, uint8_t>;     // a correct button of the sequence came
using pl29_stance_done = mv_char_field<965, uint8_t>;
using pl29_shell_made = mv_char_field<966, uint8_t>;
using pl29_hits_left = mv_char_field<967, uint8_t>;
using pl29_win_phase = mv_char_field<968, uint8_t>;
using pl29_win_phase_and_finisher = mv_char_field<968, int16_t>;  // +968 and +969 in one store
using pl29_finisher = mv_char_field<969, uint8_t>;  // the super that knocked the opponent out
using pl29_win_end = mv_char_field<970, uint8_t>;   // set from outside: win type 2 ends at once
using pl29_once = mv_char_field<971, uint8_t>;      // one object made
using pl29_trail_wait = mv_char_field<972, uint8_t>;
using pl29_trail_index = mv_char_field<973, uint8_t>;

constexpr uint16_t pl29_punches = 0x700;

// Two or more of the punch buttons in the word.
inline bool pl29_two_punches(uint16_t w) {
  uint16_t b = static_cast<uint16_t>(w & pl29_punches);
  return b != 0 && (b & (b - 1)) != 0;
}

// A count toward 0 that stops there: true once it is 0.
inline bool pl29_run_out(int16_t& t) {
  if (t > 0) t--;
  return t <= 0;
}
