/*
 * Defines the slots through which the scene tree reaches routines of other subsystems. Most start
 * on the global routine of the same name, so a call goes straight there until a test points the
 * slot elsewhere. The rest hold only a name, which is looked up instead of being linked. The slots
 * are shared by every caller, so a replaced one stays replaced until it is put back.
 */
#include "game/flow/scene_calls.h"

#include "data_symbols.h"

namespace scene_call {

// The :: picks the global routine; without it the name would mean the slot itself.
scene_step<void()> PlOverMove{::PlOverMove, ::PlOverMove};
scene_step<void()> GameMainMove{::GameMainMove, ::GameMainMove};
scene_step<void()> ContinueMainMove{::ContinueMainMove, ::ContinueMainMove};
scene_step<void()> GameoverMainMove{::GameoverMainMove, ::GameoverMainMove};
scene_step<void()> game_round_next{::game_round_next, ::game_round_next};
scene_step<void()> rimtaso_pull{::rimtaso_pull, ::rimtaso_pull};
scene_step<void()> suv_disp_timer{::suv_disp_timer, ::suv_disp_timer};
scene_step<void()> game_move_sub{::game_move_sub, ::game_move_sub};
scene_step<void()> game_round_end_ck{::game_round_end_ck, ::game_round_end_ck};
scene_step<void()> game_sort_sub{::game_sort_sub, ::game_sort_sub};
scene_step<void()> draw_game__matched{::draw_game__matched, ::draw_game__matched};
scene_step<int32_t(int32_t)> CS_SoftResetCheck{::CS_SoftResetCheck, ::CS_SoftResetCheck};
scene_step<void()> CS_PauseInit{::CS_PauseInit, ::CS_PauseInit};
scene_step<void()> CS_PauseCheck{::CS_PauseCheck, ::CS_PauseCheck};
scene_step<void()> CS_PauseMove{::CS_PauseMove, ::CS_PauseMove};
scene_step<void()> training_check{::training_check, ::training_check};
// The string is what the lookup uses, so it must match the routine's name exactly; a misspelling
// still builds and shows up only as a hole when called.
port_named<void()> nando_init{"nando_init"};
port_named<void()> nando_move{"nando_move"};
port_named<void()> Replay_play_set{"Replay_play_set"};
port_named<int32_t()> Replay_play_main{"Replay_play_main"};
port_named<int32_t()> EasySelectMainMove{"EasySelectMainMove"};
scene_step<void()> SelectMainMove{::SelectMainMove, ::SelectMainMove};
scene_step<int32_t(int32_t)> EndingMainMove{::EndingMainMove, ::EndingMainMove};
scene_step<void(int32_t)> load_player_face{::load_player_face, ::load_player_face};
scene_step<int32_t(int32_t)> dm09_result_set{::dm09_result_set, ::dm09_result_set};

}  // namespace scene_call
