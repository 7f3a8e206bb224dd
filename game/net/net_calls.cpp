// The network screens' pieces' callees (see net_calls.h).
#include "game/net/net_calls.h"

namespace net_call {

// Routes the network screens' drawing, sound and input calls through replaceable pointers, each
// built from the global routine of the same name. The leading :: is required: inside this
// namespace the bare name would mean the pointer being defined, not the routine.
port_routine<void(int32_t)> nfSetColor{::nfSetColor, ::nfSetColor};
port_routine<void(float, float)> nfSetScale{::nfSetScale, ::nfSetScale};
port_routine<void(float)> nfSetSize{::nfSetSize, ::nfSetSize};
port_routine<int32_t(uint32_t, float, float, float)> nfDisp{::nfDisp, ::nfDisp};
port_routine<int32_t(uint32_t)> font_disp_type0{::font_disp_type0, ::font_disp_type0};
port_routine<int32_t(uint32_t)> font_disp_type1{::font_disp_type1, ::font_disp_type1};
port_routine<void(uint32_t, const SPRITE_REC*)> vorqSprPut{::vorqSprPut, ::vorqSprPut};
port_routine<void()> Disp_HerecomeString{::Disp_HerecomeString, ::Disp_HerecomeString};
port_routine<void(int32_t, int32_t)> VorqSnd_cm_sd_Req{::VorqSnd_cm_sd_Req, ::VorqSnd_cm_sd_Req};
port_routine<void(int32_t, int32_t)> Sound_Heart_SYSTEM{::Sound_Heart_SYSTEM, ::Sound_Heart_SYSTEM};

port_routine<int32_t(uint32_t, int32_t, int32_t, uint32_t)> tk_lever_ck4{::tk_lever_ck4, ::tk_lever_ck4};
port_routine<void(int32_t)> entry_disp_dataN{::entry_disp_dataN, ::entry_disp_dataN};
port_routine<void(float, float, float, uint32_t)> nwDispStr_Html{::nwDispStr_Html, ::nwDispStr_Html};
// This one leads to the clock text in net_timers.cpp, which draws through nfSetScale, nfSetColor
// and nfDisp above, so replacing those also catches the clock's calls.
port_routine<void(float)> net_time_str{::net_time_str, ::net_time_str};

}  // namespace net_call
