// Routines of other areas that the pause, its screens and the soft reset call, besides those of
// match_call and menu_call, through a pointer a test may point at a recorder.
#pragma once
#include <stdint.h>

#include "game/graphics/vorq_sprite.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/slot_call.h"

namespace pause_call {

// Pausing and resuming.
extern port_routine<int32_t()> Vib_stop;
extern port_routine<void()> VorqSnd_pause_on;
extern port_routine<void()> VorqSnd_pause_off;
extern port_routine<void(int32_t, int32_t)> VorqSnd_cm_sd_Req;
// The pages' exits.
extern port_routine<void(uint32_t)> SysTransSet;
extern port_routine<void()> ToSelect;
extern port_routine<void()> Work_init_all;
extern port_routine<int32_t()> sdAllSoundOffN;
// The pages of the other pause screens.
extern port_routine<void(uint32_t)> CS_PauseMove03;
extern port_routine<void(uint32_t)> CS_PauseMove04;
extern port_routine<void(uint32_t)> CS_PauseMove07;
extern port_routine<void(uint32_t)> CS_PauseMove08;
extern port_routine<void(uint32_t)> CS_PauseMove09;
// The button page's rumble, the command list's font settings.
extern port_routine<void(int32_t, int32_t)> Vib_req;
extern port_routine<void(float)> nfSetSize;
extern port_routine<void(float)> nfSetTrnsl;
// Drawing.
extern port_routine<void(float, uint32_t)> FontPut;
// The soft reset's services.
extern port_routine<void()> GameTransReset;
extern port_routine<void()> SysTransReset;
extern port_routine<void(uint32_t)> Work_chain_init;
extern port_routine<void()> Work_init_all_all;
extern port_routine<uint32_t(uint32_t, uint32_t)> flSetRenderState;
extern port_routine<void()> nwInit_WorkSoftReset;
extern port_routine<int32_t()> Texture_Init;
extern port_routine<void()> Palette_Init;

}  // namespace pause_call

// Queues a pause screen's draw callback for this frame.
inline void pause_queue(void (*draw)()) { pause_call::SysTransSet(port_slot_of(draw)); }
