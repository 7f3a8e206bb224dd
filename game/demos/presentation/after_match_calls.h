// Routines the win demo, the challenger arrival and the ranking demo call, through a pointer a
// test may point elsewhere. Loads, fades, music and the CPU loads they share with the match
// steps go through match_call.
#pragma once
#include <stdint.h>

#include "game/flow/scene_calls.h"
#include "game/flow/work.h"

namespace after_match_call {
// The win presentation's objects, the typed quote and the challenger banner's creators.
extern scene_step<void()> Dm06_set;
extern scene_step<void(int32_t)> win_message;
extern scene_step<void(int32_t)> CpuHereMain;
extern scene_step<void()> here_display_control_set;
extern scene_step<void(WORK*)> here_col_chg;
// Skips, loads and sounds.
extern scene_step<int32_t()> Clear_demo_cut;
extern scene_step<void()> LoadReqKill;
extern scene_step<void(int32_t)> load_req;
extern scene_step<void(uint32_t)> load_req_player_face;
extern scene_step<void(PLW*, int32_t, int32_t)> load_req_player;
extern scene_step<int32_t(uint32_t, uint32_t)> LoadBin;
extern scene_step<int32_t()> load_tex_dm05;
extern scene_step<int32_t()> sdContVoiceLoadN;
extern scene_step<int32_t()> sdAllSoundOffN;
// The ranking tables' objects.
extern scene_step<void()> play_demo_work_set;
extern scene_step<void()> Dm08_set;
extern scene_step<void(int32_t)> Set_rank_name;
extern scene_step<void(uint32_t, int32_t)> SetGroove;
}  // namespace after_match_call
