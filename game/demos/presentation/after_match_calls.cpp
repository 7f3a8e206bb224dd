/*
 * Defines the call objects through which other demo code reaches routines that live elsewhere.
 * Each is built from the global routine of the same name, given twice, and its template argument
 * states the signature. The leading :: is required: without it the name would mean the object
 * being defined. There is no logic here; the staff roll's set-up, for one, calls sdAllSoundOffN,
 * LoadReqKill and load_req this way.
 */
#include "game/demos/presentation/after_match_calls.h"

#include "data_symbols.h"
#include "game/demos/presentation/ranking.h"
#include "game/sound/sound.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"

namespace after_match_call {
scene_step<void()> Dm06_set{::Dm06_set, ::Dm06_set};
scene_step<void(int32_t)> win_message{::win_message, ::win_message};
scene_step<void(int32_t)> CpuHereMain{::CpuHereMain, ::CpuHereMain};
scene_step<void()> here_display_control_set{::here_display_control_set, ::here_display_control_set};
scene_step<void(WORK*)> here_col_chg{::here_col_chg, ::here_col_chg};
scene_step<int32_t()> Clear_demo_cut{::Clear_demo_cut, ::Clear_demo_cut};
scene_step<void()> LoadReqKill{::LoadReqKill, ::LoadReqKill};
scene_step<void(int32_t)> load_req{::load_req, ::load_req};
scene_step<void(uint32_t)> load_req_player_face{::load_req_player_face, ::load_req_player_face};
scene_step<void(PLW*, int32_t, int32_t)> load_req_player{::load_req_player, ::load_req_player};
scene_step<int32_t(uint32_t, uint32_t)> LoadBin{::LoadBin, ::LoadBin};
scene_step<int32_t()> load_tex_dm05{::load_tex_dm05, ::load_tex_dm05};
scene_step<int32_t()> sdContVoiceLoadN{::sdContVoiceLoadN, ::sdContVoiceLoadN};
// Gives back an int32_t, which the staff roll's set-up ignores.
scene_step<int32_t()> sdAllSoundOffN{::sdAllSoundOffN, ::sdAllSoundOffN};
scene_step<void()> play_demo_work_set{::play_demo_work_set, ::play_demo_work_set};
scene_step<void()> Dm08_set{::Dm08_set, ::Dm08_set};
scene_step<void(int32_t)> Set_rank_name{::Set_rank_name, ::Set_rank_name};
scene_step<void(uint32_t, int32_t)> SetGroove{::SetGroove, ::SetGroove};
}  // namespace after_match_call
