// Character 0x2f's wire grab super and its two throws: what their steps call of other areas, as
// pointers a test may point at recorders, the attached object's move entry among them.
// The steps, the catch test fesmar_catch_ck, its range test hit_range_ck3, the frame jump
// char_set3 and the wire creator pl2f_wire_efct are named in the guest symbol table.
#pragma once
#include <stdint.h>

#include "game/chars/move_framework.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2f_call {

// The move entry of 0x2f's attached object (pl2f_specials.h declares its creator; the grab is
// kind 0, the throw's three parts kind 5), which the wire's segments run.
extern port_routine<void(WORK*)> pls2f_move;
// The catch's sound on the victim (a cell of hit_sd_tbl__730, with its second argument) and
// the throw's placement that poses the held opponent without moving anyone.
extern port_routine<void(PLW*, int32_t)> pl_punch2_sd;
extern port_routine<void(PLW*)> catch_hosei4;

}  // namespace pl2f_call

namespace pl2f_grab {

// The catch test's answers.
constexpr int32_t caught = 1, missed = 0, escaped = -1, parried = -2;
// The wire's attack record is the level plus this; the slam deals the same record.
constexpr int32_t wire_record_base = 62;
// The pull animation has 45 frames; the catch enters it by the distance, 8 pixels a frame.
constexpr uint32_t pull_frames_last = 44;

using tip = mv_char_field<976, int32_t>;          // the wire tip's distance from the fighter, 16.16
using hold_step = mv_char_field<984, int8_t>;     // the hold's sub-step
using slammed = mv_char_field<988, uint8_t>;      // 1 once the hold ended with the slam
using segments = mv_char_field<992, uint8_t>;     // wire segments counted (other moves count too)
using thrown_up = mv_char_field<994, uint8_t>;    // throw 1 found the opponent's +466 set

// How many frames into the pull animation a catch at the fighters' distance (their 16-bit
// integer parts) begins: 8 pixels a frame from 16, and the last frame both under 16 and past 367.
uint32_t pull_frame_index(int16_t fighter_x, int16_t victim_x);

}  // namespace pl2f_grab
