// Routines the ending machine and the cut-scenes of the endings call: the built ones through a
// pointer a test may point elsewhere.
#pragma once
#include <stdint.h>

#include "game/flow/scene_calls.h"
#include "game/flow/work.h"

namespace ending_call {

// The cut-scenes the normal endings play, and the skip button.
extern scene_step<int32_t(int32_t)> Dm20_01_set;
extern scene_step<int32_t(int32_t)> Dm21_set;
extern scene_step<int32_t(int32_t)> Dm23_set;
extern scene_step<int32_t()> Start_demo_cut;
extern scene_step<void(int32_t)> StaffrollMain;
// Sound: the demo voices, a spoken line and its volume.
extern scene_step<int32_t(int32_t)> sdDemoVoiceLoadN;
extern scene_step<void(int32_t, int32_t)> VorqSnd_sl_vo_Req;
extern scene_step<void(int32_t, int32_t)> VorqSnd_sl_vol_Req;
// A message of the demo message file, a member's name, a face picture put on its texture.
extern scene_step<void(int32_t, int32_t, const float*)> dm_mes_put;
extern scene_step<void(int32_t, int32_t, int32_t)> dm_mes_put00;
extern scene_step<void(WORK*, int32_t)> EndingNameSet;
extern scene_step<void(uint32_t, uint32_t)> face_picture_reload;

}  // namespace ending_call
