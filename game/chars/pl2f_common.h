// Character 0x2f's shared move routines: the shot checks that decide, once a frame, whether a
// running special fires its follow-up and how strong (a human from the button just pressed, the
// CPU from its variant's fire test), the button decoding they share, the bomb, the held
// opponent's and the player's small motions, and the down-kick air variant. The special moves
// and supers of 0x2f call these directly; the guest symbol table names every extern "C" one.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl2f_call {

// The shell of 0x2f (owner, kind, sub-kind): the shell, or 0 when the pool was empty.
extern port_routine<uint32_t(PLW*, int32_t, int32_t)> pshl2f_set;

}  // namespace pl2f_call

// 0x2f's own bytes of the player record that several of its moves share.
namespace pl2f_field {
using held_speed_x = mv_char_field<960, int32_t>;  // the held opponent's x speed, 16.16
using held_speed_y = mv_char_field<964, int32_t>;
using held_accel_x = mv_char_field<968, int32_t>;
using held_accel_y = mv_char_field<972, int32_t>;
using cpu_timer = mv_char_field<980, int16_t>;     // frames until the CPU's follow-up
using cpu_strength = mv_char_field<982, int8_t>;
using cpu_kick = mv_char_field<983, uint8_t>;
using sub_step = mv_char_field<984, uint32_t>;     // special 0's sub-step word
using shot_request = mv_char_field<989, int8_t>;   // 0 none, -1 or 1 asked
}  // namespace pl2f_field

// A button of the changed-bits word as a strength and a kick flag: the first of light, medium,
// heavy punch, then light, medium, heavy kick; no button is a light punch.
struct pl2f_button {
  uint8_t strength;
  uint8_t kick;
};
pl2f_button pl2f_decode_buttons(uint16_t changed);
// The same of the player's changed-bits word +1278.
inline pl2f_button pl2f_changed_button(const PLW* p) { return pl2f_decode_buttons(p->lever_face[lever_changed]); }

// The move variant byte +34 (the shot strength, or a direction of specials 11 and 12).
inline int8_t& pl2f_variant(PLW* p) { return reinterpret_cast<int8_t&>(p->wk.kind[2]); }

extern "C" {

// The shot checks of specials 4, 5 and 6 (set +989 and the strength when the shot fires) and
// of special 7 (non-zero to fire).
void sp4_shot_ck(PLW* p);
void sp5_shot_ck(PLW* p);
void sp6_shot_ck(PLW* p);
int32_t sp7_shot_ck(PLW* p);
// +989 = -1, then strength and kick flag as two bytes at `dest`.
void pl2f_sp_atck_sub(uint8_t* dest, PLW* p);
// strength | kick << 8 as an unaligned 16-bit store at `dest`, from the buttons only.
void pl2f_atck_sub_ck(PLW* p, uint8_t* dest);
void pl2f_atck_clear(PLW* p);
void pl2f_bomb_pull(PLW* p);
void pl2f_catch_rate(PLW* p);
int32_t pl2f_jlv_k1_ck(PLW* p);
void pl2f_jlv_k1_set(PLW* p);
void pl2f_lever_sub(PLW* p, int32_t amount);
void pl2f_rate_sub2(PLW* p);
void sp6_jatck_sub(PLW* p);

}  // extern "C"
