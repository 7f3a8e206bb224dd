// Routines of other subsystems that the scene tree calls: those not built yet by name (a missing
// one is a hole), the built ones through a pointer to the routine. The tests put their own
// versions in both kinds of slot.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// A built routine, called through a pointer a test may point elsewhere.
template <typename F>
using scene_step = port_routine<F>;

namespace scene_call {

// Game root and scene machines, round flow, survival.
extern scene_step<void()> PlOverMove;
extern scene_step<void()> GameMainMove;
extern scene_step<void()> ContinueMainMove;
extern scene_step<void()> GameoverMainMove;
extern scene_step<void()> game_round_next;
extern scene_step<void()> rimtaso_pull;
extern scene_step<void()> suv_disp_timer;
// The fight update, its round clock and KO test, and its draw-stack transfer.
extern scene_step<void()> game_move_sub;
extern scene_step<void()> game_round_end_ck;
extern scene_step<void()> game_sort_sub;
// Fight frame drawing.
extern scene_step<void()> draw_game__matched;
// Menus and options: pause, training, soft reset.
extern scene_step<int32_t(int32_t)> CS_SoftResetCheck;
extern scene_step<void()> CS_PauseInit;
extern scene_step<void()> CS_PauseCheck;
extern scene_step<void()> CS_PauseMove;
extern scene_step<void()> training_check;
// CPU difficulty.
extern port_named<void()> nando_init;
extern port_named<void()> nando_move;
// Replays.
extern port_named<void()> Replay_play_set;
extern port_named<int32_t()> Replay_play_main;
// Select screens, endings, fight presentation.
extern port_named<int32_t()> EasySelectMainMove;
extern scene_step<void()> SelectMainMove;
extern scene_step<int32_t(int32_t)> EndingMainMove;
extern scene_step<void(int32_t)> load_player_face;
extern scene_step<int32_t(int32_t)> dm09_result_set;

}  // namespace scene_call

// One level of the scene tree: the cell its index byte selects. An index past the table or an
// empty cell is a hole under the table's name, never a call through whatever lies beyond it.
template <size_t N>
inline void scene_dispatch(const uint32_t (&table)[N], uint32_t index, const char* name) {
  port_slot_call<void()>(index < N ? table[index] : 0, name);
}
