// What the network screens' pieces call in other areas: the font, sprite and sound routines
// through pointers a test may point at recording versions, and the network mode's routines that
// are not built yet by name (a hole reported once while they are absent).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace net_call {

extern port_routine<void(int32_t)> nfSetColor;
extern port_routine<void(float, float)> nfSetScale;
extern port_routine<void(float)> nfSetSize;
extern port_routine<int32_t(uint32_t, float, float, float)> nfDisp;
extern port_routine<int32_t(uint32_t)> font_disp_type0;
extern port_routine<int32_t(uint32_t)> font_disp_type1;
extern port_routine<void(uint32_t, const SPRITE_REC*)> vorqSprPut;
extern port_routine<void()> Disp_HerecomeString;
extern port_routine<void(int32_t, int32_t)> VorqSnd_cm_sd_Req;
extern port_routine<void(int32_t, int32_t)> Sound_Heart_SYSTEM;

// (selection address, last index, mode, row address) -> 1 when the selection moved.
extern port_routine<int32_t(uint32_t, int32_t, int32_t, uint32_t)> tk_lever_ck4;
extern port_routine<void(int32_t)> entry_disp_dataN;
// (x, y, depth, text address): the long lobby texts' formatter, absent (it draws nothing).
extern port_routine<void(float, float, float, uint32_t)> nwDispStr_Html;
// (alpha): the network play-time clock's text, the network mode's.
extern port_routine<void(float)> net_time_str;

}  // namespace net_call

// The system sounds of the network screens.
constexpr int32_t net_sound_cursor = 144, net_sound_decide = 146, net_sound_cancel = 147;

// Player 1's new presses of the network pad words.
inline uint16_t net_new_presses() { return static_cast<uint16_t>(tk_dc_sw[4] | tk_dc_sw[5] << 8); }
constexpr uint16_t net_pad_ok = 0x20, net_pad_cancel = 0x10, net_pad_cancel2 = 0x100;
