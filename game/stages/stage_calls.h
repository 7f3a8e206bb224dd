// What the stage objects and routines call in other areas: the built ones through a pointer a
// test may point at a recorder (sounds, the work pool, the random generator), the ones not built
// yet by name (a hole, reported once, until they come).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace stage_call {

extern port_routine<void(WORK*, int32_t)> VorqSnd_sw_vo_Req;
extern port_routine<void(WORK*, int32_t, int32_t)> VorqSnd_st_pan_Req;
extern port_routine<void(int32_t)> VorqSnd_st_vo_Req;
extern port_routine<void(WORK*, int32_t, int32_t)> VorqSnd_st_vol_Req;
extern port_routine<int32_t(int32_t, int32_t, int32_t)> sdVolumeSet2N;
extern port_routine<WORK*(WORK*, uint32_t, uint32_t)> Pull_work;
extern port_routine<void(WORK*)> Push_work;
extern port_routine<uint32_t()> Rnd;

// The model offset of a loop of s16 entries, without interpolation.
extern port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc;

}  // namespace stage_call

// A cycle of n frames: the counter advances, and restarts at 0 when it reaches n.
inline int16_t stage_cycle(int16_t* counter, int32_t n) {
  int32_t v = *counter + 1;
  if (v >= n) v = 0;
  *counter = static_cast<int16_t>(v);
  return *counter;
}

inline SCROLL_WORK* stage_scroll() { return reinterpret_cast<SCROLL_WORK*>(scroll_work); }

// The stage routine's bytes +61..+75 of the scroll record at `scroll_address`, and its s16 frame
// counter at byte `at` of them advanced: true when it reaches `period` and restarts at 0.
uint8_t* stage_state_of(uint32_t scroll_address);
bool stage_period_step(uint8_t* state, uint32_t at, int16_t period);

// Degrees to radians as the stage code converts: x 3.1415927 / 180.
float stage_radians(float degrees);

// The sound option (CS_Option_Work +12): stage sounds play and change only while it is on.
bool stage_sound_on();
