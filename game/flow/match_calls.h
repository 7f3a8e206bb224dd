// Routines of other subsystems that a match's set-up, round call, end steps and stage steps
// call: the built ones through a pointer a test may point elsewhere, the others by name (a
// missing one is a hole reported once and skipped). The fight update, the training check, the
// pause set-up and the replay input are the scene tree's (scene_calls.h).
#pragma once
#include <stdint.h>

#include "game/flow/scene_calls.h"
#include "game/flow/work.h"

// Game modes (Sys+70) the match steps tell apart.
constexpr uint8_t mode_arcade = 0;
constexpr uint8_t mode_survival = 1;
constexpr uint8_t mode_versus = 2;
constexpr uint8_t mode_training = 3;
constexpr uint8_t mode_network = 5;
constexpr uint8_t mode_replay = 7;
constexpr uint8_t replay_keys_in_fight = 0x10;  // ReplayWork +8: the fight decodes the keys

namespace match_call {

// Scene reset and loads.
extern scene_step<int32_t(int32_t)> load_set;
extern scene_step<void(int32_t)> load;
extern scene_step<void(PLW*)> load_player;
extern scene_step<void(PLW*)> load_tex_player;
extern scene_step<void(PLW*)> load_cpy_player;
extern scene_step<int32_t(uint32_t)> flMeltTransInitialize;
extern scene_step<void(int32_t)> mes_window_ini;
extern scene_step<void()> light_set_stage;
extern scene_step<void(uint32_t, uint32_t, int32_t)> screen_fade_set;
extern scene_step<void()> fog_set_stage;
extern scene_step<void(int32_t)> light_set;
extern scene_step<void(int32_t)> fog_init;
extern scene_step<void()> stage_set_init;
extern scene_step<void()> ScrollInit;
extern scene_step<int32_t(int32_t)> Player_work_init;
// Sound.
extern scene_step<int32_t()> sdPlVoiceLoadN;
extern scene_step<int32_t()> sdStVoiceLoadN;
extern scene_step<int32_t()> sdRequestEnableN;
extern scene_step<int32_t(int32_t)> sdStreamFadeOutN;
extern scene_step<int32_t()> sdStreamStopN;
extern scene_step<int32_t()> sdAllSeOffN;
extern scene_step<void(int32_t)> VorqSnd_stream_play;
extern scene_step<void(int32_t)> VorqSnd_st_vo_Req;
extern scene_step<void(int32_t, int32_t)> Sound_Heart_SYSTEM;
// Round flow, survival and the random generator.
extern scene_step<void()> round_work_init;
extern scene_step<int32_t()> rimtaso_move;
extern scene_step<int32_t()> next_score_ck;
extern scene_step<void()> next_demo_ck;
extern scene_step<uint32_t()> body_score_sub;
extern scene_step<int32_t(PLW*)> recover_hp_calc_s;
extern scene_step<uint32_t()> Rnd_copy;
// Cockpit, signs and bonuses.
extern scene_step<void(PLW*)> Pit01_set;
extern scene_step<void()> Pit00_set;
extern scene_step<void()> Pit02_set;
extern scene_step<void()> PullSign;
extern scene_step<void(int32_t)> ClearBonusCalc;
extern scene_step<void(int32_t, int32_t)> SignBoardSet;
extern scene_step<void(int32_t)> SignBoardErase;
// CPU difficulty and network loads.
extern port_named<void()> round_nando;
extern port_named<void()> round_end_nando;
extern port_named<void()> stage_nando;
extern scene_step<void()> em_init_yu;
extern scene_step<void(int32_t)> com_load_set;
// Menus, replays, presentations, endings.
extern scene_step<void()> TrainingWorkSet;
extern scene_step<void()> patch_version_disp;
extern port_named<void()> Replay_record;
extern port_named<void()> Replay_play_start;
extern port_named<void()> Replay_record_pause;
extern port_named<void()> Replay_play_pause;
extern port_named<void()> Replay_record_continue;
extern port_named<void()> Replay_play_continue;
extern port_named<void()> Replay_record_stop;
extern port_named<void()> Replay_stop;
extern scene_step<int32_t()> Game_demo_cut;
extern scene_step<int32_t()> Replay_demo_cut;
extern scene_step<int32_t()> dm09_round_set;
extern scene_step<int32_t()> dm09_fight_set;
extern scene_step<void()> Dm03_set;
extern scene_step<int32_t(int32_t)> Dm20_set;
extern scene_step<int32_t(int32_t)> Dm20_01_set;
extern scene_step<int32_t(int32_t)> Dm22_set;
extern scene_step<int32_t(int32_t)> Dm23_set;
extern scene_step<int32_t(int32_t)> Dm24_set;
extern scene_step<int32_t(int32_t)> Dm25_set;
extern scene_step<void()> SurvivalDemoMain;
extern scene_step<void()> SurvivalClearDemo;
extern scene_step<void(int32_t)> WinDemo;
extern scene_step<void(PLW*)> oder_sel_sub;
extern scene_step<void()> start_demo_work_clear;
extern scene_step<void()> ending_set;
extern scene_step<void(PLW*)> next_stage_set;
extern port_named<void()> VersusResult;
extern port_named<void()> ReplayResult;

}  // namespace match_call

// The load of one scene-data number: set up from memory when the data are there already
// (Sys+89), else read from the disc first.
void match_load(int32_t number);

// The edited colour set and name of each side's current member copied into the system record
// (by game mode: the saved sets, the replay's, or none).
void edit_color_copy();

// Sys+276 set when this round decides the match: one round to win under rule 1, or both teams
// on their last member.
void final_round_check();

// The round winner's time bonus: a multiple of 100 up to 3000 by the time left, 1600 without a
// time limit.
int32_t time_bonus();
