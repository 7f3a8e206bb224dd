// The network mode's frame and its five scenes: set-up, the network menu (connect, modem
// settings, leave), the running scene (the connection task or the modem settings), the way back
// to the mode select and the direct-modem match, which no screen offers.
#include "game/net/network_mode.h"

#include <stdio.h>
#include <string.h>

#include "game/flow/work.h"
#include "game/graphics/fl_render_state.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_exit.h"
#include "game/menus/menu_sys.h"
#include "game/menus/select_items.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/pads/game_pad.h"
#include "port/runtime/console_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"
#include "port/runtime/table_call.h"

namespace nm_call {
// Runs the network mode as a state machine kept in the system work bytes. NetworkModeMain calls
// the table's handler for the scene byte, and handlers move on by writing the scene and step
// bytes, so a new scene starts on the next call. The menu scene leaves its result in the choice
// byte, which the running scene reads to pick its task, so that byte must survive the change
// between them. Calls made through these pointers can be redirected; direct calls such as
// dcon_task cannot.
port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set{::screen_fade_set, ::screen_fade_set};
port_routine<void(int32_t)> load{::load, ::load};
port_routine<int32_t(uint32_t, uint32_t)> LoadBin{::LoadBin, ::LoadBin};
port_routine<void(int32_t)> mes_window_ini{::mes_window_ini, ::mes_window_ini};
port_routine<void(int32_t, int32_t)> VorqSnd_cm_sd_Req{::VorqSnd_cm_sd_Req, ::VorqSnd_cm_sd_Req};
port_routine<void(int32_t, int32_t)> Sound_Heart_SYSTEM{::Sound_Heart_SYSTEM, ::Sound_Heart_SYSTEM};
port_routine<void(int32_t)> nfSetColor{::nfSetColor, ::nfSetColor};
port_routine<void(float, float)> nfSetScale{::nfSetScale, ::nfSetScale};
port_routine<int32_t(uint32_t, float, float, float)> nfDisp{::nfDisp, ::nfDisp};
port_routine<void(uint32_t, float, float, float, uint32_t)> nfDisp_Sprite{::nfDisp_Sprite, ::nfDisp_Sprite};
port_routine<int32_t()> netfile_load_move{::netfile_load_move, ::netfile_load_move};
port_routine<void()> netfile_save_sub_init{::netfile_save_sub_init, ::netfile_save_sub_init};
port_routine<int32_t(int32_t, int32_t)> netfile_save_common{::netfile_save_common, ::netfile_save_common};
port_routine<void(int32_t)> VorqSnd_BGM_fade_out{::VorqSnd_BGM_fade_out, ::VorqSnd_BGM_fade_out};
port_routine<void(int32_t)> VorqSnd_stream_play{::VorqSnd_stream_play, ::VorqSnd_stream_play};
port_routine<void()> demo_exit_sub{::demo_exit_sub, ::demo_exit_sub};
port_routine<void(int32_t)> GameEntrance{::GameEntrance, ::GameEntrance};
port_routine<void(float, float, float, float, float, uint32_t)> menu_flat_box{::menu_flat_box, ::menu_flat_box};
port_routine<void(float, int32_t, float, const char*)> gfDisp_yu{::gfDisp_yu, ::gfDisp_yu};

port_routine<void()> tk_sw_set{::tk_sw_set, ::tk_sw_set};
port_routine<void()> tk_bg_set{::tk_bg_set, ::tk_bg_set};
port_routine<uint32_t(int32_t)> tk_disp_dialog{::tk_disp_dialog, ::tk_disp_dialog};
port_routine<uint32_t(int32_t, uint32_t)> tk_disp_dialog2{::tk_disp_dialog2, ::tk_disp_dialog2};
port_routine<void(int32_t)> tk_erase_dialog{::tk_erase_dialog, ::tk_erase_dialog};
port_routine<void(int32_t)> dialog_flag_set{::dialog_flag_set, ::dialog_flag_set};
port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck{::tk_lever_ck, ::tk_lever_ck};
port_routine<int32_t(int32_t)> tk_pad_bit_ck{::tk_pad_bit_ck, ::tk_pad_bit_ck};
port_routine<void(int32_t, int32_t, int32_t, int32_t, int32_t)> kb_input_init{::kb_input_init, ::kb_input_init};
port_routine<int32_t()> kb_input_sub{::kb_input_sub, ::kb_input_sub};
port_routine<void()> kbdExecServer{::kbdExecServer, ::kbdExecServer};
port_routine<int32_t()> usbkbdm_init_0036ABF0{::usbkbdm_init_0036ABF0, ::usbkbdm_init_0036ABF0};
port_routine<int32_t()> modem_connect_init{::modem_connect_init, ::modem_connect_init};
port_routine<int32_t()> modem_connect{::modem_connect, ::modem_connect};
port_routine<int32_t()> modem_IO_sync_init{::modem_IO_sync_init, ::modem_IO_sync_init};
port_routine<int32_t()> match_IO_sync{::match_IO_sync, ::match_IO_sync};
port_routine<int32_t()> modem_finish{::modem_finish, ::modem_finish};
port_routine<int32_t()> tk_blacklist_init{::tk_blacklist_init, ::tk_blacklist_init};
port_routine<int32_t(int32_t)> Set_PPPModemError{::Set_PPPModemError, ::Set_PPPModemError};
port_routine<int32_t(uint32_t)> netEnter_UserInfomarion{::netEnter_UserInfomarion, ::netEnter_UserInfomarion};
port_routine<int32_t(uint32_t)> nwSetMenu_RulesAndRegulation{::nwSetMenu_RulesAndRegulation,
                                                            ::nwSetMenu_RulesAndRegulation};
}  // namespace nm_call

namespace {

constexpr int32_t menu_cursor_sound = 144, menu_confirm_sound = 146, menu_cancel_sound = 147;
// These bits belong to the Psw words. The tk_dc_sw words in net_calls.h use 0x20 for OK, so the
// two sets must not be mixed.
constexpr uint16_t pad_up = 0x1, pad_down = 0x2, pad_cancel = 0x20;
// The menu cursor cycles through 0 to 2 only, so it never lands on choice_direct.
constexpr uint8_t choice_connect = 0, choice_modem = 1, choice_leave = 2, choice_direct = 3;

// The accessors return references into the system work, so assigning to one changes the shared
// state that later frames read.
uint8_t& scene() { return sys_u8(3); }
uint8_t& scene_step() { return sys_u8(4); }
uint8_t& modem_step() { return sys_u8(5); }
uint8_t& choice() { return sys_u8(7); }
int16_t& menu_wait() { return sys_s16(10); }
uint8_t& entry_players() { return sys_u8(45); }

void menu_sound(int32_t id) { nm_call::VorqSnd_cm_sd_Req(id, 8); }

// The network menu for one frame of its choosing sub-step.
void choose() {
  uint8_t players = entry_players();
  // Bit 0 of the entry byte is the first pad and bit 1 the second. The lowest entered pad leads:
  // entry values 1 and 3 give pad 0, and 2 gives pad 1.
  int32_t first = (players & 1) != 0 ? 0 : 1;
  // Cancel only moves the cursor to the leave item, which must still be confirmed. It is tested
  // ahead of the wait, so it works while the cursor is held back, and it does nothing once the
  // cursor is there.
  if ((Psw[first].sw_new & pad_cancel) != 0 && choice() != choice_leave) {
    choice() = choice_leave;
    menu_sound(menu_cancel_sound);
    return;
  }
  // While the wait runs, neither directions nor confirm are read. A move sets it to 10, the next
  // ten frames count it down to 0, and the eleventh reads the pads again.
  if (menu_wait() != 0) {
    menu_wait() = static_cast<int16_t>(menu_wait() - 1);
  } else {
    uint16_t dirs = 0;
    // Either entered player may move the cursor, held directions included, but confirm and cancel
    // are taken from the leading pad alone.
    for (int32_t p = 0; p < 2; p++) {
      if ((players >> p & 1) != 0) dirs |= Psw[p].sw_new | Psw[p].repeat;
    }
    // A direction wins over a confirm pressed in the same frame, so an item is never confirmed
    // while the cursor is moving off it.
    if ((dirs & (pad_up | pad_down)) != 0) {
      menu_wait() = 10;
      menu_sound(menu_cursor_sound);
      // Up goes 2, 1, 0 and wraps to 2; down wraps from 2 to 0. With both pressed the two steps
      // run in turn and cancel out: from 0, up gives 2 and down returns to 0.
      if ((dirs & pad_up) != 0) choice() = choice() == 0 ? 2 : static_cast<uint8_t>(choice() - 1);
      if ((dirs & pad_down) != 0) choice() = choice() >= 2 ? 0 : static_cast<uint8_t>(choice() + 1);
    } else if (psw_bit4_ck(first) != 0) {
      scene_step() = 4;
      menu_sound(menu_confirm_sound);
    }
  }
  nm_call::nfSetColor(0);
  nm_call::nfSetScale(0.8f, 0.8f);
  // Drawn after the input step, so the text already matches a choice changed in this frame.
  net_description(table_word(menu_mes_tbl_00382540, 4, choice()), 372.0f, 400.0f, 11.91f);
}

// The match-start fields a synchronised line leaves for the game flow.
void match_start_fields() {
  scene() = 1;
  scene_step() = 0;
  memset(&sys_u8(24), 0, 8);
  sys_s16(62) = 256;
  sys_u8(54) = 1;
  // Sets both entry bits, so both players count as entered whoever opened the menu.
  entry_players() = 3;
}

}  // namespace

void net_no_service_line() {
  // Kept for the life of the program, so repeated connection attempts print the line once.
  static bool printed;
  if (printed) return;
  printed = true;
  fprintf(stderr, "[net] no connection service: the connection ends with the error dialog\n");
}

// The pair is the address of a two-word list, one text for each row. A missing text leaves its row
// blank without moving the other.
void net_description(uint32_t pair, float y0, float y1, float depth) {
  const float ys[2] = {y0, y1};
  for (int32_t k = 0; k < 2; k++) {
    const char* text = game_text(list_word(pair, k));
    if (text == nullptr) continue;
    // Centres the text on x 320, allowing 5 units to each side per byte. The length is rounded
    // down to even: 20 and 21 bytes both start at 320 - 100 = 220.
    int32_t x = 320 - 5 * static_cast<int32_t>(strlen(text) & ~1u);
    nm_call::nfDisp(port_addr(text), static_cast<float>(x), ys[k], depth);
  }
}

void net_music_start() {
  // The flag makes repeated calls harmless to music already playing: the stream restarts only
  // after the flag has been cleared.
  if (bgm_play_flag != 0) return;
  nm_call::VorqSnd_stream_play(29);
  // The volume drops to 0 before the fade-in is requested, so the music rises from silence.
  sdStrVolumeSetN(0);
  VorqSnd_BGM_fade_in(30);
  bgm_play_flag = 1;
}

void net_reload() { net_char_load(0); }

extern "C" {

void NetworkModeMain(int32_t) {
  // Cleared before the handler runs, so a handler that wants to skip moving or drawing must ask
  // again on each frame.
  net_move_skip = 0;
  net_draw_skip = 0;
  port_table_call<int32_t()>(network_mode_jmp, scene(), "network_mode_jmp");
  // Lists 5 and 3 move here: the vertical-blank procedure that would move them never runs.
  if (net_move_skip == 0) {
    Work_move(5);
    Work_move(3);
  }
  // Requested after the handler and the moves, so a skip set by either of them still holds for
  // this frame.
  if (net_draw_skip == 0) GameTransSet(port_slot_of(&draw_net_mode));
}

int32_t network_mode00() {
  scene() = 1;
  // Bytes 8 to 11 include the cursor wait at 10, so the menu takes input without a leftover delay.
  memset(&sys_u8(8), 0, 4);
  scene_step() = 0;
  modem_step() = 0;
  choice() = 0;
  memset(tmp_buff, 0, 4);
  Work_init_all();
  net_char_load(5);
  menu_model_set();
  sel_item00_set();
  return 0;
}

// Steps 0 and 1 start the fade-in and wait for it, 2 passes one frame, 3 takes input until
// choose() sets step 4, and 4 and 5 fade out and hand over to scene 2.
int32_t network_mode01() {
  switch (scene_step()) {
    case 0:
      nm_call::screen_fade_set(net_white, 16, net_fade_in);
      scene_step() = 1;
      break;
    case 1:
      if (screen_fade_ck() == 0) scene_step() = 2;
      break;
    case 2:
      scene_step() = 3;
      break;
    case 3:
      choose();
      break;
    case 4:
      scene_step() = 5;
      // Leaving starts no fade here, because network_mode02 starts that one itself and
      // network_mode03 waits for it.
      if (choice() != choice_leave) nm_call::screen_fade_set(net_white, 16, net_fade_out);
      break;
    case 5:
      if (screen_fade_ck() == 0) {
        // The steps return to 0 because the next scene counts from there; the choice is left alone
        // for it to read.
        scene() = 2;
        scene_step() = 0;
        modem_step() = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}

int32_t network_mode02() {
  switch (choice()) {
    case choice_connect:
      if (scene_step() == 0) {
        sys_u8(6) = 0;
        scene_step() = 1;
        dcon_task_init();
      } else if (scene_step() == 1) {
        // Stays on this step, calling the load once a frame, until it returns nonzero; only then
        // does the connection task run.
        if (nm_call::netfile_load_move() != 0) scene_step() = 2;
      } else if (scene_step() == 2) {
        int32_t r = dcon_task();
        // Result 2 goes back to scene 0, so the whole set-up runs again before the menu returns.
        // Result 1 leaves through demo_exit_sub, and other values keep the task running.
        if (r == 2) {
          scene() = 0;
          scene_step() = 0;
          modem_step() = 0;
        } else if (r == 1) {
          nm_call::demo_exit_sub();
        }
      }
      break;
    case choice_modem: {
      int32_t r = modem_setting();
      if (r == 2) {
        // Returns straight to the menu without the set-up scene. Step 0 is needed so that the menu
        // fades in again after the fade-out that led here.
        scene() = 1;
        scene_step() = 0;
      } else if (r == 1) {
        // Joins the connect branch at its task step, passing over the file load. Since step 0 is
        // bypassed too, the task has to be initialised here.
        scene_step() = 2;
        choice() = choice_connect;
        dcon_task_init();
      }
      break;
    }
    case choice_leave:
      scene() = 3;
      nm_call::screen_fade_set(net_white, 16, net_fade_out);
      break;
    case choice_direct:
      scene() = 4;
      scene_step() = 0;
      break;
    default:
      break;
  }
  return 0;
}

int32_t network_mode03() {
  if (screen_fade_ck() == 0) nm_call::demo_exit_sub();
  return 0;
}

int32_t network_mode04() {
  switch (scene_step()) {
    case 0:
      modem_module_initialize();
      scene_step() = 1;
      nm_call::modem_connect_init();
      Net_mode_state = 0;
      shutdown_flag = 0;
      break;
    case 1: {
      nm_call::modem_connect();
      // Looked at once, right after the connect call: 3 means the line is up and goes on to the
      // synchronising step, and anything else returns to the menu in the same frame.
      if (COM_RET == 3) {
        scene_step() = 2;
        nm_call::modem_IO_sync_init();
        break;
      }
      // No connection service answers here: rather than poll for ever, back to the network menu.
      net_no_service_line();
      scene() = 1;
      scene_step() = 0;
      break;
    }
    case 2:
      nm_call::match_IO_sync();
      if (SYN_RET == 5) {
        // The fields are filled in before GameEntrance is called, and they also move the scene
        // byte off this scene, so the synchronising step is not entered again.
        match_start_fields();
        nm_call::GameEntrance(3);
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // extern "C"

// The connect screen's match start uses the same fields.
void net_match_start_fields() { match_start_fields(); }
