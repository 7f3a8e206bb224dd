// The memory-card screen behind the save and load requests, its menu objects, the replay mode's
// file list and the network file's steps: what their files share, and the routines of areas not
// built yet that they call by name (a missing one is a hole reported once and skipped).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace card_call {
// The font reset of the file-flow scene reset (it clears the work memory's font area, which tests
// keep small).
extern port_routine<uint32_t(int32_t)> nfInit;
// Menu pages and their objects.
extern port_named<int32_t(WORK*)> op_dead_check;
extern port_named<void(WORK*)> op_item_flash_sub;
extern port_named<void(int32_t)> option_bg_set;
// The menus' common exit back to the mode select.
extern port_named<void()> demo_exit_sub;
// The network screens' pad words, dialogs and lever (the background and the set-up are the
// network match screens' services).
extern port_routine<void()> tk_sw_set;
extern port_routine<uint32_t(int32_t)> tk_disp_dialog;
extern port_routine<uint32_t(int32_t)> tk_save_dialog_set;
extern port_routine<uint32_t(int32_t, uint32_t)> tk_disp_dialog2;
extern port_routine<void(int32_t)> tk_erase_dialog;
extern port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck;
extern port_named<void()> net_screen_reset;
}  // namespace card_call

// Request modes: the high four bits name the data class, the low four the operation.
constexpr uint8_t mc_class_system = 0x00;
constexpr uint8_t mc_class_replay = 0x10;
constexpr uint8_t mc_class_colour = 0x20;
constexpr uint8_t mc_class_colour2 = 0x30;
constexpr uint8_t mc_class_network = 0x40;
constexpr uint8_t mc_class_network2 = 0x50;
constexpr uint8_t mc_class_groove = 0x60;
constexpr uint8_t mc_class_data = 0x70;
constexpr uint8_t mc_modes_unused = 0x80;  // this mode and above
constexpr uint8_t mc_result_none = 255;
constexpr uint8_t mc_result_done = 1;
constexpr uint8_t mc_no_window = 255;  // mc_yn_f while no yes/no window is open

// The screen's yes/no window object of the given style (2 the small one of the card checks), the
// cursor read from mc_yn_f; it removes itself once mc_yn_f is 255.
void mc_yes_no_window(int32_t style);

extern "C" {
int32_t memory_card_move(int32_t mode);
int32_t memory_card_move__matched(int32_t mode);
void memory_card_move_init();
void mc_card_move(WORK* w);
void mc_card_set01(int32_t load);
}
