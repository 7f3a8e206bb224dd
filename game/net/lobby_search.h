// What the lobby's search and message screens share with their friend-list items: the screen
// bytes' views, the choose step of an item's first sub-step, the two countdown rules, the id
// check and the routines of other areas they call (through pointers a test may point at
// recorders; the network timer display by name while it is not built).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"

namespace search_call {
// The absent lobby service's requests and checks.
extern port_routine<int32_t()> Task_bar_ck;
extern port_routine<int32_t()> Hall_search_request;
extern port_routine<int32_t()> Hall_search_return;
extern port_routine<int32_t()> Koso_message_request;
extern port_routine<int32_t()> Request_UserSite;
extern port_routine<int32_t()> Reqest_SiteMovement;
extern port_routine<int32_t()> Return_BattleApplyMode;
// (message, answer address, entry address): the delete dialog naming the friend.
extern port_routine<uint32_t(int32_t, uint32_t, uint32_t)> tk_erase_ID_dialog;
// (message, text address): a dialog showing a free text.
extern port_routine<uint32_t(int32_t, uint32_t)> nwSetEff_FreeDialog;
extern port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck3;
extern port_routine<void()> net_time_disp;
}  // namespace search_call

constexpr int32_t lobby_search_screen = 0, lobby_message_screen = 1;
constexpr uint8_t lobby_leave_item = 3;
constexpr uint32_t lobby_friends = 50;
constexpr uint32_t lobby_friend_bytes = 50 * sizeof(NET_FRIEND);
static_assert(lobby_friend_bytes == 1600);

// The friend-list rows are signed bytes.
inline int8_t& lobby_row() { return reinterpret_cast<int8_t&>(routine_3); }
inline int8_t& lobby_first() { return reinterpret_cast<int8_t&>(routine_4); }
// The decide blink's flag (kettei_flag), which the screen's cursor pieces read.
inline uint8_t& lobby_decided() { return D_003F27D8; }
// The 16-bit timer of the network task's record.
inline int16_t& lobby_timer16() { return dcon_task_rec()->timer; }
inline NET_FRIEND* lobby_working_list() { return reinterpret_cast<NET_FRIEND*>(tmp_friend_data_00555CC0); }

inline void lobby_sound(int32_t id) { nm_call::Sound_Heart_SYSTEM(0, id); }

// timer_0's two rules: runs out at 0 or less, goes negative below 0, after the decrement.
inline bool lobby_runs_out(int32_t& timer) { return --timer <= 0; }
inline bool lobby_goes_negative(int32_t& timer) { return --timer < 0; }

// id_ok from SEARCH_ID: 1 for exactly six characters.
void lobby_id_check();

// Sub-step 0 of an item: the absent task bar's check when asked for, then true on confirm (the
// item acts); cancel (when tested) moves to the leave item with 147, otherwise the item cursor
// moves.
bool lobby_choose(int32_t screen, bool task_bar, bool cancel = true);
