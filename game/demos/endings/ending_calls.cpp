/*
 * Defines the call points through which the endings reach scene, sound, message and picture
 * routines. Each object starts out with the global routine of its own name, so calling it runs
 * that routine until a test points it elsewhere. Its signature has to match the extern declaration
 * in the header.
 */
#include "game/demos/endings/ending_calls.h"

#include "data_symbols.h"
#include "game/flow/face_reload.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"

namespace ending_call {

// The leading :: is needed: inside this namespace the plain name means the object being defined.
scene_step<int32_t(int32_t)> Dm20_01_set{::Dm20_01_set, ::Dm20_01_set};
scene_step<int32_t(int32_t)> Dm21_set{::Dm21_set, ::Dm21_set};
scene_step<int32_t(int32_t)> Dm23_set{::Dm23_set, ::Dm23_set};
scene_step<int32_t()> Start_demo_cut{::Start_demo_cut, ::Start_demo_cut};
scene_step<void(int32_t)> StaffrollMain{::StaffrollMain, ::StaffrollMain};
scene_step<int32_t(int32_t)> sdDemoVoiceLoadN{::sdDemoVoiceLoadN, ::sdDemoVoiceLoadN};
scene_step<void(int32_t, int32_t)> VorqSnd_sl_vo_Req{::VorqSnd_sl_vo_Req, ::VorqSnd_sl_vo_Req};
scene_step<void(int32_t, int32_t)> VorqSnd_sl_vol_Req{::VorqSnd_sl_vol_Req, ::VorqSnd_sl_vol_Req};
scene_step<void(int32_t, int32_t, const float*)> dm_mes_put{::dm_mes_put, ::dm_mes_put};
scene_step<void(int32_t, int32_t, int32_t)> dm_mes_put00{::dm_mes_put00, ::dm_mes_put00};
scene_step<void(WORK*, int32_t)> EndingNameSet{::EndingNameSet, ::EndingNameSet};
scene_step<void(uint32_t, uint32_t)> face_picture_reload{::face_picture_reload, ::face_picture_reload};

}  // namespace ending_call
