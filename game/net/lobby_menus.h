// What the lobby's menus share: the routines of other areas they call beyond the network mode's
// (the save screens, the text entry's line check, the free dialogs, the two-way and skip-table
// lever checks), through pointers a test may point at recorders, the routines not built yet by
// name, and the small steps every menu repeats.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace lobby_call {

extern port_routine<int32_t()> Task_bar_ck;
extern port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck3;
extern port_routine<int32_t(uint32_t, uint32_t, int32_t, int32_t, uint32_t)> tk_lever_ck_tou;
extern port_routine<int32_t()> tk_sw_OK_ck;
extern port_routine<int32_t()> tk_sw_CANCEL_ck;
extern port_routine<uint32_t(int32_t, uint32_t)> nwSetEff_FreeDialog;
extern port_routine<uint32_t(int32_t, uint32_t, uint32_t)> nwSetEff_FreeDialog2;
extern port_routine<void()> memory_card_move_init;
extern port_routine<int32_t(int32_t)> memory_card_move;
extern port_routine<int32_t()> replay_save_move;
extern port_routine<void(uint32_t)> GameTransSet;
extern port_routine<int32_t(uint8_t*, int32_t)> check_kinsoku;
extern port_routine<int32_t(int32_t)> nwReq_DownLoadData;
extern port_routine<int32_t(int32_t)> nwReq_TopRankingSuu;
extern port_routine<int32_t(int32_t)> nwReq_TopRankingData;
extern port_routine<int32_t(int32_t)> nwReq_InvitationText;
extern port_routine<int32_t(int32_t)> nwReq_InvitationRequest;
extern port_routine<int32_t(int32_t)> nwReload_LobbyChar;
// The connection timer object and the transfer's progress bar, of the lobby's other screens.
extern port_routine<void()> net_time_disp;
extern port_routine<int32_t()> nwErase_ProgressBar;

}  // namespace lobby_call

// The lever checks' modes: vertical or horizontal, wrapping or stopping at the ends.
constexpr int32_t lever_vertical_wrap = 0, lever_horizontal_wrap = 1, lever_vertical = 2, lever_horizontal = 3;

// A screen piece of kind 1 with the routine `move` (a built one or one found by name), owned by
// the menu record `owner` (0: none) with the selector `kind`; 0 when the pool is full.
NET_EFF* lobby_piece(int32_t number, uint32_t move, uint32_t owner = 0, int8_t kind = 0);
// A still picture of kind 1.
NET_EFF* lobby_still(int32_t number);
// The grey mask laid over an item that cannot be chosen: picture 28 at (x, y, z), scaled.
void lobby_mask(float x, float y, float z, float sx, float sy);

// The decide press of a menu: decided = 1, a 16-frame pause, the next step and the decide sound.
void lobby_decide(NW_MENU_WORK* w, uint8_t next_step);
// Sub-steps `at` and `at` + 1 of a dialog on show: when its timer runs out the dialog is told to
// close (`close`) and given 12 frames, then the menu goes to step `next`. False on other sub-steps.
bool lobby_dialog_end(NW_MENU_WORK* w, uint8_t at, void (*close)(int32_t), int32_t dialog, uint8_t next);
// The two ways a menu closes its dialog: a numbered dialog, or the free dialog by its id.
inline void lobby_erase_dialog(int32_t dialog) { nm_call::tk_erase_dialog(dialog); }
inline void lobby_close_free_dialog(int32_t id) { nm_call::dialog_flag_set(id); }
// A step change; the sub-step starts again.
inline void lobby_step(NW_MENU_WORK* w, uint8_t step) {
  w->step = step;
  w->sub_step = 0;
}
