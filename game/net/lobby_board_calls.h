// What the lobby boards' builders call in the network screens' other services: the connection
// timer, the tournament entry's time left, the one-line banner's pieces and the banner's text
// conversion (the lobby's, absent: a hole reported once).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace lb_call {

inline port_routine<void()> net_time_disp{::net_time_disp, ::net_time_disp};
inline port_routine<int32_t()> set_rest_time{::set_rest_time, ::set_rest_time};
// (0 at a room's set-up, 1 for the next bank's pieces).
inline port_routine<void(int32_t)> disp_1line_set{::disp_1line_set__as_i32_void, ::disp_1line_set__as_i32_void};
// (bank) -> 0: the lobby's text of a banner bank.
inline port_routine<int32_t(uint32_t)> nwChange_Html2CmString{::nwChange_Html2CmString, ::nwChange_Html2CmString};

}  // namespace lb_call
