// The network mode: its scene machine, the connection task and the task's screens (select menu,
// terms of use, modem recognition and settings, connect screen). What their files share: the
// task record and the screens' records as they lie over dcon_tk_w, dcon_free_w and network_work,
// and the routines of other areas they call, through pointers a test may point at recorders or
// by name while their owners are not built (a hole reported once and skipped).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "game/net/network_records.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// The connection task's record (dcon_tk_w).
struct DCON_TASK {
  uint8_t task_step;     // +0: 0 start, 1 run the screen, 2 restart the mode, 3 reopen the select menu, 4 leave
  uint8_t screen;        // +1: net_jmp_tbl index
  uint8_t screen_step;   // +2
  uint8_t branch;        // +3: net_jmp_tbl__112 index in the select menu
  uint8_t connect_step;  // +4
  uint8_t connect_sub;   // +5
  uint8_t pad6[2];
  int16_t timer;         // +8
  uint8_t error_dialog;  // +10
  uint8_t pad11[21];
};
static_assert(offsetof(DCON_TASK, connect_sub) == 5);
static_assert(offsetof(DCON_TASK, timer) == 8);
static_assert(offsetof(DCON_TASK, error_dialog) == 10);
static_assert(sizeof(DCON_TASK) == 32);

// The select menu's record (dcon_free_w); its cursor piece reads the cursor and decided bytes.
struct NET_SELECT_WORK {
  uint8_t step;       // +0
  uint8_t sub_step;   // +1
  uint8_t countdown;  // +2
  uint8_t pad3[5];
  int16_t timer;      // +8
  uint8_t cursor;     // +10: 0-5
  uint8_t decided;    // +11
  uint8_t answer;     // +12: dialog 39's cursor
  uint8_t pad13[19];
};
static_assert(offsetof(NET_SELECT_WORK, cursor) == offsetof(NW_NETMENU_WORK, row));
static_assert(offsetof(NET_SELECT_WORK, decided) == offsetof(NW_NETMENU_WORK, decided));
static_assert(sizeof(NET_SELECT_WORK) == 32);

// The terms of use's record (dcon_free_w); its choice cursor reads decided and choice.
struct NET_TERMS_WORK {
  uint8_t step;       // +0
  uint8_t sub_step;   // +1
  uint8_t countdown;  // +2
  uint8_t pad3[5];
  int16_t timer;      // +8
  uint8_t answer;     // +10: dialog 27's cursor
  uint8_t decided;    // +11
  uint8_t pad12;
  uint8_t choice;     // +13: 0 accept, 1 decline
  uint8_t pad14[18];
};
static_assert(offsetof(NET_TERMS_WORK, decided) == offsetof(NW_TERMS_WORK, decided));
static_assert(offsetof(NET_TERMS_WORK, choice) == offsetof(NW_TERMS_WORK, choice));
static_assert(sizeof(NET_TERMS_WORK) == 32);

// The modem settings' record over network_work; the cursors and value pictures read it.
struct NET_MODEM_WORK {
  int16_t timer;         // +0
  uint8_t step;          // +2
  uint8_t sub_step;      // +3
  uint8_t inner;         // +4
  uint8_t spare;         // +5
  uint8_t pad6;
  uint8_t item;          // +7: 0 dial type, 1 outside line, 2 done
  uint8_t value;         // +8: the value cursor
  uint8_t dial_type;     // +9
  uint8_t outside;       // +10: 0 dial the outside line, 1 do not
  uint8_t pad11;
  uint8_t item_decided;  // +12
  uint8_t editing;       // +13
  uint8_t value_decided; // +14
  uint8_t pad15;
};
static_assert(offsetof(NET_MODEM_WORK, item) == 7);
static_assert(offsetof(NET_MODEM_WORK, outside) == 10);
static_assert(offsetof(NET_MODEM_WORK, value_decided) == 14);

// How much of network_work a screen clears before its first call.
constexpr uint32_t net_screen_work_bytes = 52;

inline DCON_TASK* dcon_task_rec() { return reinterpret_cast<DCON_TASK*>(dcon_tk_w); }
inline NW_MENU_WORK* net_menu_work() { return reinterpret_cast<NW_MENU_WORK*>(network_work); }

// The network mode's colours and fade kinds.
constexpr uint32_t net_white = 0xFFFFFFFFu, net_black = 0xFF000000u;
constexpr int32_t net_fade_in = 0, net_fade_out = 1;

// The line printed once a run when a connection attempt meets the absent connection service.
void net_no_service_line();
// The two description lines of a choice: the pair of text addresses at `pair` drawn centred at
// x 320 - 5 x (length rounded down to even), at y0 and y1 (a text outside the game data is skipped).
void net_description(uint32_t pair, float y0, float y1, float depth);
// The network music back on when it is not playing.
void net_music_start();
// The network reload: the type-0 graphics of net_char_load.
void net_reload();
// The match-start fields of SystemWork a synchronised line leaves for the game flow.
void net_match_start_fields();

namespace nm_call {
// Built routines a test may point at recorders.
extern port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set;
extern port_routine<void(int32_t)> load;
extern port_routine<int32_t(uint32_t, uint32_t)> LoadBin;
extern port_routine<void(int32_t)> mes_window_ini;
extern port_routine<void(int32_t, int32_t)> VorqSnd_cm_sd_Req;
extern port_routine<void(int32_t, int32_t)> Sound_Heart_SYSTEM;
extern port_routine<void(int32_t)> nfSetColor;
extern port_routine<void(float, float)> nfSetScale;
extern port_routine<int32_t(uint32_t, float, float, float)> nfDisp;
extern port_routine<void(uint32_t, float, float, float, uint32_t)> nfDisp_Sprite;
extern port_routine<int32_t()> netfile_load_move;
extern port_routine<void()> netfile_save_sub_init;
extern port_routine<int32_t(int32_t, int32_t)> netfile_save_common;
extern port_routine<void(int32_t)> VorqSnd_BGM_fade_out;
extern port_routine<void(int32_t)> VorqSnd_stream_play;
extern port_routine<void()> demo_exit_sub;
extern port_routine<void(int32_t)> GameEntrance;
extern port_routine<void(float, float, float, float, float, uint32_t)> menu_flat_box;
extern port_routine<void(float, int32_t, float, const char*)> gfDisp_yu;
// The network screens' building blocks, the text entry and the connection layer.
extern port_routine<void()> tk_sw_set;
extern port_routine<void()> tk_bg_set;
extern port_routine<uint32_t(int32_t)> tk_disp_dialog;
extern port_routine<uint32_t(int32_t, uint32_t)> tk_disp_dialog2;
extern port_routine<void(int32_t)> tk_erase_dialog;
extern port_routine<void(int32_t)> dialog_flag_set;
extern port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck;
extern port_routine<int32_t(int32_t)> tk_pad_bit_ck;
// The text entry and the keyboard.
extern port_routine<void(int32_t, int32_t, int32_t, int32_t, int32_t)> kb_input_init;
extern port_routine<int32_t()> kb_input_sub;
extern port_routine<void()> kbdExecServer;
extern port_routine<int32_t()> usbkbdm_init_0036ABF0;
// The connection layer and its absent services.
extern port_routine<int32_t()> modem_connect_init;
extern port_routine<int32_t()> modem_connect;
extern port_routine<int32_t()> modem_IO_sync_init;
extern port_routine<int32_t()> match_IO_sync;
extern port_routine<int32_t()> modem_finish;
extern port_routine<int32_t()> tk_blacklist_init;
extern port_routine<int32_t(int32_t)> Set_PPPModemError;
// The user information form and the rules screen.
extern port_routine<int32_t(uint32_t)> netEnter_UserInfomarion;
extern port_routine<int32_t(uint32_t)> nwSetMenu_RulesAndRegulation;
}  // namespace nm_call

// The screens' pad test, system sounds and waits.
inline bool net_pressed(uint16_t bit) { return (net_new_presses() & bit) != 0; }
inline void net_mode_sound(int32_t id) { nm_call::Sound_Heart_SYSTEM(0, id); }
// A wait of n frames: true on the n-th call after the timer was set to n.
inline bool net_counted_out(int16_t& timer) {
  timer = static_cast<int16_t>(timer - 1);
  return timer <= 0;
}
// A wait that ends when the timer goes below 0 (the (n + 1)-th call).
inline bool net_below_zero(int16_t& timer) {
  timer = static_cast<int16_t>(timer - 1);
  return timer < 0;
}

// A yes/no dialog of the task's screens over its sub-step, timer and answer byte: sub-step 0
// opens it with the answer on no, sub-step 1 waits 32 frames; true while one of them runs.
bool net_question_opening(uint8_t& sub_step, int16_t& timer, uint8_t& answer, int32_t dialog);
// Sub-step 2's lever over the answer and its decide press: true on the decide frame (the
// dialog's signal, 146 and a 16-frame wait started).
bool net_question_decided(int16_t& timer, uint8_t& answer);

extern "C" {
void NetworkModeMain(int32_t);
void net_screen_reset();
void net_char_load(int32_t type);
}
