// What fighters 0x29-0x2d share and reach through their own tables (game/chars/pl29_2d_common.cpp):
// the first steps of their normals, taunts and some specials, two jump attacks, 0x2d's intro,
// the named routines of 0x29 and 0x2d, and the screen modes of the supers that hide both
// players or change the background. The steps and named routines are extern "C" functions of
// the guest symbol table (declared by data_symbols.h); this header adds the screen modes' rules
// and the callees the fighters' own files share.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace pl29_2d_call {

// The fighters' attached objects (kind, sub-kind; 0x2d's by variant 0-8) and shells. pshl2b_set
// leaves +940 = the shell or 0 and the live-shell count to its caller; pshl2c_set raises +470
// itself when it makes a shell.
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls2a_set;
extern port_named<uint32_t(PLW*, int32_t, int32_t)> pls2c_set;
extern port_named<void(PLW*, int32_t)> pls2d_set;
extern port_routine<void(PLW*, int32_t)> pshl2b_set;
extern port_routine<uint32_t(PLW*, int32_t)> pshl2c_set;

}  // namespace pl29_2d_call

// The screen modes of the supers (the shown flags +2 of both players):
//  - pelun_mp_on(), also named tavesh_mp_on0: SYSTEM_WORK +284 = -1, both players hidden;
//  - tavesh_mp_on1(): the background colour (render state 20) -1, both players shown;
//  - tavesh_mp_off(player): pelun_mp_off(player) (+284 back to 0 unless the player is knocked
//    out, both shown), then the stage's background colour bg_color_tbl[bg_type] again. A
//    bg_type past the table is the hole "bg_color_tbl[n]" and leaves the colour as it is.
constexpr uint32_t pl_background_state = 20;

// sdropK_lv_ck(n): the byte for n of 3-10 of its own constant table, 0 for any other n.
