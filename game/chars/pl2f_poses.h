// Character 0x2f's win and lose poses and intros: the callees of other areas they reach (the
// attached object's creator is pl2f_specials.h's), which a test may point at recorders, and the
// fighter bytes the poses keep.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "game/chars/pl2f_specials.h"
#include "port/runtime/routine_pointer.h"

namespace pl2f_pose_call {

// The move entry of the four flames Fesmar_fire_pull lights.
extern port_routine<void(WORK*)> ef2f_fire_move;

}  // namespace pl2f_pose_call

namespace pl2f_pose_field {
using sub_step = mv_char_field<990, uint8_t>;  // of win pose 1 and of the lose pose
using lit = mv_char_field<994, uint8_t>;       // 1 from marker 2 of those poses on
}  // namespace pl2f_pose_field

// The flames' list and how many a fighter's fire has.
constexpr uint32_t pl2f_fire_list = 3;
constexpr uint32_t pl2f_fire_works = 4;
