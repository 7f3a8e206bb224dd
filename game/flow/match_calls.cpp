/*
 * Defines the call objects through which the match steps reach other subsystems. A scene_step is
 * built from the address of a global function, given twice, so that function must exist when the
 * program links. A port_named holds only a name as text, so it needs no such function at link
 * time. The definitions follow the order of the extern declarations in the header, and each type
 * must agree with its declaration there.
 */
#include "game/flow/match_calls.h"

#include "data_symbols.h"
#include "game/graphics/sprite_system.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/scene_loaders.h"

namespace match_call {

// The leading :: is needed: inside this namespace the plain name already means the object being
// defined, not the global function. The signature in the template argument must fit that function,
// so a changed parameter or return type has to be changed here and in the header as well.
scene_step<int32_t(int32_t)> load_set{::load_set, ::load_set};
scene_step<void(int32_t)> load{::load, ::load};
scene_step<void(PLW*)> load_player{::load_player, ::load_player};
scene_step<void(PLW*)> load_tex_player{::load_tex_player, ::load_tex_player};
scene_step<void(PLW*)> load_cpy_player{::load_cpy_player, ::load_cpy_player};
scene_step<int32_t(uint32_t)> flMeltTransInitialize{::flMeltTransInitialize, ::flMeltTransInitialize};
scene_step<void(int32_t)> mes_window_ini{::mes_window_ini, ::mes_window_ini};
scene_step<void()> light_set_stage{::light_set_stage, ::light_set_stage};
scene_step<void(uint32_t, uint32_t, int32_t)> screen_fade_set{::screen_fade_set, ::screen_fade_set};
scene_step<void()> fog_set_stage{::fog_set_stage, ::fog_set_stage};
scene_step<void(int32_t)> light_set{::light_set, ::light_set};
scene_step<void(int32_t)> fog_init{::fog_init, ::fog_init};
scene_step<void()> stage_set_init{::stage_set_init, ::stage_set_init};
scene_step<void()> ScrollInit{::ScrollInit, ::ScrollInit};
// Takes a number, while the load_player family above takes the player's work itself.
scene_step<int32_t(int32_t)> Player_work_init{::Player_work_init, ::Player_work_init};
scene_step<int32_t()> sdPlVoiceLoadN{::sdPlVoiceLoadN, ::sdPlVoiceLoadN};
scene_step<int32_t()> sdStVoiceLoadN{::sdStVoiceLoadN, ::sdStVoiceLoadN};
scene_step<int32_t()> sdRequestEnableN{::sdRequestEnableN, ::sdRequestEnableN};
scene_step<int32_t(int32_t)> sdStreamFadeOutN{::sdStreamFadeOutN, ::sdStreamFadeOutN};
scene_step<int32_t()> sdStreamStopN{::sdStreamStopN, ::sdStreamStopN};
scene_step<int32_t()> sdAllSeOffN{::sdAllSeOffN, ::sdAllSeOffN};
scene_step<void(int32_t)> VorqSnd_stream_play{::VorqSnd_stream_play, ::VorqSnd_stream_play};
scene_step<void(int32_t)> VorqSnd_st_vo_Req{::VorqSnd_st_vo_Req, ::VorqSnd_st_vo_Req};
scene_step<void(int32_t, int32_t)> Sound_Heart_SYSTEM{::Sound_Heart_SYSTEM, ::Sound_Heart_SYSTEM};
scene_step<void()> round_work_init{::round_work_init, ::round_work_init};
scene_step<int32_t()> rimtaso_move{::rimtaso_move, ::rimtaso_move};
scene_step<int32_t()> next_score_ck{::next_score_ck, ::next_score_ck};
scene_step<void()> next_demo_ck{::next_demo_ck, ::next_demo_ck};
scene_step<uint32_t()> body_score_sub{::body_score_sub, ::body_score_sub};
scene_step<int32_t(PLW*)> recover_hp_calc_s{::recover_hp_calc_s, ::recover_hp_calc_s};
scene_step<uint32_t()> Rnd_copy{::Rnd_copy, ::Rnd_copy};
// Takes a player, so a call covers the side it is given; Pit00_set and Pit02_set take no argument.
scene_step<void(PLW*)> Pit01_set{::Pit01_set, ::Pit01_set};
scene_step<void()> Pit00_set{::Pit00_set, ::Pit00_set};
scene_step<void()> Pit02_set{::Pit02_set, ::Pit02_set};
scene_step<void()> PullSign{::PullSign, ::PullSign};
scene_step<void(int32_t)> ClearBonusCalc{::ClearBonusCalc, ::ClearBonusCalc};
scene_step<void(int32_t, int32_t)> SignBoardSet{::SignBoardSet, ::SignBoardSet};
scene_step<void(int32_t)> SignBoardErase{::SignBoardErase, ::SignBoardErase};
// The text in quotes is what gets looked up, and the compiler cannot check its spelling or the
// signature against the routine. Turning such an entry into a scene_step changes the object's
// type, so its extern line must change with it.
port_named<void()> round_nando{"round_nando"};
port_named<void()> round_end_nando{"round_end_nando"};
port_named<void()> stage_nando{"stage_nando"};
scene_step<void()> em_init_yu{::em_init_yu, ::em_init_yu};
scene_step<void(int32_t)> com_load_set{::com_load_set, ::com_load_set};
scene_step<void()> TrainingWorkSet{::TrainingWorkSet, ::TrainingWorkSet};
scene_step<void()> patch_version_disp{::patch_version_disp, ::patch_version_disp};
port_named<void()> Replay_record{"Replay_record"};
port_named<void()> Replay_play_start{"Replay_play_start"};
port_named<void()> Replay_record_pause{"Replay_record_pause"};
port_named<void()> Replay_play_pause{"Replay_play_pause"};
port_named<void()> Replay_record_continue{"Replay_record_continue"};
port_named<void()> Replay_play_continue{"Replay_play_continue"};
port_named<void()> Replay_record_stop{"Replay_record_stop"};
port_named<void()> Replay_stop{"Replay_stop"};
scene_step<int32_t()> Game_demo_cut{::Game_demo_cut, ::Game_demo_cut};
scene_step<int32_t()> Replay_demo_cut{::Replay_demo_cut, ::Replay_demo_cut};
scene_step<int32_t()> dm09_round_set{::dm09_round_set, ::dm09_round_set};
scene_step<int32_t()> dm09_fight_set{::dm09_fight_set, ::dm09_fight_set};
// Takes and returns nothing, unlike the Dm20 to Dm25 set-ups below, which take a number and return
// one, so it cannot stand in for them.
scene_step<void()> Dm03_set{::Dm03_set, ::Dm03_set};
scene_step<int32_t(int32_t)> Dm20_set{::Dm20_set, ::Dm20_set};
scene_step<int32_t(int32_t)> Dm20_01_set{::Dm20_01_set, ::Dm20_01_set};
scene_step<int32_t(int32_t)> Dm22_set{::Dm22_set, ::Dm22_set};
scene_step<int32_t(int32_t)> Dm23_set{::Dm23_set, ::Dm23_set};
scene_step<int32_t(int32_t)> Dm24_set{::Dm24_set, ::Dm24_set};
scene_step<int32_t(int32_t)> Dm25_set{::Dm25_set, ::Dm25_set};
scene_step<void()> SurvivalDemoMain{::SurvivalDemoMain, ::SurvivalDemoMain};
scene_step<void()> SurvivalClearDemo{::SurvivalClearDemo, ::SurvivalClearDemo};
scene_step<void(int32_t)> WinDemo{::WinDemo, ::WinDemo};
// The spelling has to stay the same as the global function's, or the initialiser does not compile.
scene_step<void(PLW*)> oder_sel_sub{::oder_sel_sub, ::oder_sel_sub};
scene_step<void()> start_demo_work_clear{::start_demo_work_clear, ::start_demo_work_clear};
scene_step<void()> ending_set{::ending_set, ::ending_set};
scene_step<void(PLW*)> next_stage_set{::next_stage_set, ::next_stage_set};
port_named<void()> VersusResult{"VersusResult"};
port_named<void()> ReplayResult{"ReplayResult"};

}  // namespace match_call
