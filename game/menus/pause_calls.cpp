/*
 * Gives the pause screens and the soft reset one replaceable pointer per outside routine. Each
 * object starts out pointing at the global routine of the same name, so calls reach the real code
 * until a pointer is changed. pause_queue, for instance, goes through SysTransSet here, and
 * pause_se through VorqSnd_cm_sd_Req. A direct call to the global routine bypasses the pointer.
 */
#include "game/menus/pause_calls.h"

#include "data_symbols.h"
#include "game/graphics/fl_render_state.h"

namespace pause_call {

// The leading :: is needed: inside this namespace the bare name would find the pointer object
// being defined, not the routine.
port_routine<int32_t()> Vib_stop{::Vib_stop, ::Vib_stop};
port_routine<void()> VorqSnd_pause_on{::VorqSnd_pause_on, ::VorqSnd_pause_on};
port_routine<void()> VorqSnd_pause_off{::VorqSnd_pause_off, ::VorqSnd_pause_off};
port_routine<void(int32_t, int32_t)> VorqSnd_cm_sd_Req{::VorqSnd_cm_sd_Req, ::VorqSnd_cm_sd_Req};
port_routine<void(uint32_t)> SysTransSet{::SysTransSet, ::SysTransSet};
port_routine<void()> ToSelect{::ToSelect, ::ToSelect};
port_routine<void()> Work_init_all{::Work_init_all, ::Work_init_all};
port_routine<int32_t()> sdAllSoundOffN{::sdAllSoundOffN, ::sdAllSoundOffN};
// The page routines go through pointers too, so a page can be replaced without touching its
// caller.
port_routine<void(uint32_t)> CS_PauseMove03{::CS_PauseMove03, ::CS_PauseMove03};
port_routine<void(uint32_t)> CS_PauseMove04{::CS_PauseMove04, ::CS_PauseMove04};
port_routine<void(uint32_t)> CS_PauseMove07{::CS_PauseMove07, ::CS_PauseMove07};
port_routine<void(uint32_t)> CS_PauseMove08{::CS_PauseMove08, ::CS_PauseMove08};
port_routine<void(uint32_t)> CS_PauseMove09{::CS_PauseMove09, ::CS_PauseMove09};
port_routine<void(int32_t, int32_t)> Vib_req{::Vib_req, ::Vib_req};
port_routine<void(float)> nfSetSize{::nfSetSize, ::nfSetSize};
port_routine<void(float)> nfSetTrnsl{::nfSetTrnsl, ::nfSetTrnsl};
port_routine<void(float, uint32_t)> FontPut{::FontPut, ::FontPut};
port_routine<void()> GameTransReset{::GameTransReset, ::GameTransReset};
port_routine<void()> SysTransReset{::SysTransReset, ::SysTransReset};
port_routine<void(uint32_t)> Work_chain_init{::Work_chain_init, ::Work_chain_init};
port_routine<void()> Work_init_all_all{::Work_init_all_all, ::Work_init_all_all};
port_routine<uint32_t(uint32_t, uint32_t)> flSetRenderState{::flSetRenderState, ::flSetRenderState};
port_routine<void()> nwInit_WorkSoftReset{::nwInit_WorkSoftReset, ::nwInit_WorkSoftReset};
port_routine<int32_t()> Texture_Init{::Texture_Init, ::Texture_Init};
port_routine<void()> Palette_Init{::Palette_Init, ::Palette_Init};

}  // namespace pause_call
