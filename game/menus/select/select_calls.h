// Routines of other subsystems that the select screen calls: the built ones through a pointer a
// test may point at a recording version, the others by name (a missing one is a hole reported
// once and skipped).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace sel_call {

// Scene reset, loads and the load queue.
extern port_routine<void()> Work_init_all;
extern port_routine<void()> Palette_Init;
extern port_routine<int32_t()> Texture_Init;
extern port_routine<void(int32_t)> camera_init;
extern port_routine<void(uint32_t)> Work_chain_init;
extern port_routine<void(int32_t)> load;
extern port_routine<int32_t(int32_t)> load_set;
extern port_routine<void(int32_t)> load_req;
extern port_routine<void()> LoadReqKill;
extern port_routine<void(uint32_t)> load_req_player_face;
extern port_routine<void(uint32_t, uint32_t)> LoadBinReq;
extern port_routine<int32_t(uint32_t, uint32_t)> LoadBin;
// Sound, fades and the random generator.
extern port_routine<int32_t()> sdStreamStopN;
extern port_routine<int32_t()> sdSelVoiceLoadN;
extern port_routine<void(int32_t, int32_t)> Sound_Heart_SYSTEM;
extern port_routine<void(int32_t)> VorqSnd_stream_play;
extern port_routine<void(int32_t, int32_t)> VorqSnd_sl_vo_Req;
extern port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set;
extern port_routine<uint32_t()> Rnd;
// The common backdrop item.
extern port_routine<uint32_t()> sel_item00_set;
// The challenger's arrival.
extern port_routine<void(int32_t)> HereDemoMain;
// The next stage and the CPU's colours.
extern port_routine<void(PLW*)> next_stage_set;
extern port_routine<int32_t(int32_t, int32_t)> Pl_color_set;
// The ratio-fixed marker and the name-entry objects' kinds.
extern port_routine<void(PLW*)> dm02_00_set4;
extern port_routine<void(WORK*)> entry_mv00;
extern port_routine<void(WORK*)> entry_mv02;
extern port_routine<void(WORK*)> entry_mv03;

}  // namespace sel_call
