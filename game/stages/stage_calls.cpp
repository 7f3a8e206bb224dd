// The stage code's callees in other areas, and its small shared conversions.
#include "game/stages/stage_calls.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/system_work.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace stage_call {

port_routine<void(WORK*, int32_t)> VorqSnd_sw_vo_Req{::VorqSnd_sw_vo_Req, ::VorqSnd_sw_vo_Req};
port_routine<void(WORK*, int32_t, int32_t)> VorqSnd_st_pan_Req{::VorqSnd_st_pan_Req, ::VorqSnd_st_pan_Req};
port_routine<void(int32_t)> VorqSnd_st_vo_Req{::VorqSnd_st_vo_Req, ::VorqSnd_st_vo_Req};
port_routine<void(WORK*, int32_t, int32_t)> VorqSnd_st_vol_Req{::VorqSnd_st_vol_Req, ::VorqSnd_st_vol_Req};
port_routine<int32_t(int32_t, int32_t, int32_t)> sdVolumeSet2N{::sdVolumeSet2N, ::sdVolumeSet2N};
port_routine<WORK*(WORK*, uint32_t, uint32_t)> Pull_work{::Pull_work, ::Pull_work};
port_routine<void(WORK*)> Push_work{::Push_work, ::Push_work};
port_routine<uint32_t()> Rnd{::Rnd, ::Rnd};

port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc{"stg_mdlmove_calc"};

}  // namespace stage_call

// The pointer aims into the live record, so what a stage routine writes here is what the objects
// read back through stage_scroll() when they test for a flash or burst.
uint8_t* stage_state_of(uint32_t scroll_address) {
  return port_at<SCROLL_WORK>(scroll_address)->stage_state;
}

// With period 360, a counter zeroed by stage_set_move gives false for 359 calls; the 360th returns
// true and stores 0.
bool stage_period_step(uint8_t* state, uint32_t at, int16_t period) {
  int16_t n;
  // Copied bytewise because the counter sits at an offset into a byte array, with no s16 object
  // there to dereference.
  memcpy(&n, &state[at], 2);
  n = static_cast<int16_t>(n + 1);
  const bool reached = n >= period;
  if (reached) n = 0;
  memcpy(&state[at], &n, 2);
  return reached;
}

// Multiplies before dividing; swapping the steps could change the rounding. 90 degrees gives about
// 1.5708.
float stage_radians(float degrees) { return ps2_float_div(ps2_float_mul(degrees, 3.1415927f), 180.0f); }

bool stage_sound_on() { return CS_Option_Work[12] != 0; }
