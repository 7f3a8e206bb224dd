// Routines of other subsystems that the groove points, the cockpit and sign set-ups, the
// challenger banner and the network match screens reach. Those not built yet are called by name
// (a hole reported once while they are absent); the built ones are pointers to the real ones so
// the tests can record what is credited and printed.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace hud {

struct services {
  // (player, points, sign message): credits groove points; message -1 shows no judgement sign.
  port_routine<void(PLW*, int32_t, int32_t)> pl_gp_calc{::pl_gp_calc, ::pl_gp_calc};
  // (set, picture, move slot) -> a picture work at the end of list 3, or 0.
  port_named<WORK*(int32_t, int32_t, uint32_t)> tk_eff_set{"tk_eff_set"};
  port_routine<void()> tk_bg_set{::tk_bg_set, ::tk_bg_set};
  port_named<void(int32_t)> net_char_load{"net_char_load"};
  port_routine<void()> net_item00_set{::net_item00_set, ::net_item00_set};
  port_routine<void()> net_time_disp{::net_time_disp, ::net_time_disp};
  void (*set_colour)(int32_t palette) = nfSetColor;
  int32_t (*disp)(uint32_t string, float x, float y, float depth) = nfDisp;
};
extern services svc;

// The function-table slot of a move step of another subsystem: 0 while it is not built, and a
// work with slot 0 reports the hole when its list runs.
inline uint32_t step_slot(const char* name) { return port_function_slot(name); }

}  // namespace hud
