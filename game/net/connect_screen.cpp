// The connect screen, the task's last screen: it prepares the lobby graphics, fades the music out
// and hands the line to the modem connection, and owns the states the connection layer moves it
// into (match start, direct-modem error, dial-up error, a yes/no question), with the return to
// the lobby after a network match.
#include <stdio.h>
#include <string.h>

#include "game/flow/work.h"
#include "game/menus/menu_sys.h"
#include "game/net/network_mode.h"
#include "game/sound/sound.h"

namespace {

constexpr int32_t sound_decide = 146;
constexpr uint16_t pad_decide = net_pad_ok, pad_back = net_pad_cancel;
constexpr int32_t question_dialog = 78, cut_line_dialog = 43;
// The dial-up error number this system's connect screen ends with: no game dialog has it, so the
// error step shows the port's own message box.
constexpr uint8_t no_service_error = 255;
constexpr int16_t error_close_frames = 480, error_back_deaf = 59;



void box_line(const char* text, float y) {
  nm_call::gfDisp_yu(static_cast<float>(320 - 5 * static_cast<int32_t>(strlen(text) & ~1u)), 0, y, text);
}

// The message box of the absent connection service, drawn as the save reset's box is. The text
// scale gives the 10-pixel characters the centring counts with, so the longer line fits the box
// whatever scale the screen's pieces left.
void no_service_box() {
  nm_call::menu_flat_box(94.0f, 118.0f, 546.0f, 362.0f, 11.93f, 0xFFFFFFFFu);
  nm_call::menu_flat_box(96.0f, 120.0f, 544.0f, 360.0f, 11.92f, 0xD0000000u);
  nm_call::nfSetScale(0.7f, 0.7f);
  box_line("THE NETWORK SERVICE IS NO LONGER AVAILABLE.", 210.0f);
  box_line("NO CONNECTION CAN BE MADE.", 240.0f);
}

void prepare(DCON_TASK* t) {
  if (t->connect_sub == 0) {
    net_screen_reset();
    t->connect_sub = 1;
    net_char_load(1);
    nm_call::modem_connect_init();
    shutdown_flag = 0;
    memset(dcon_free_w, 0, sizeof dcon_free_w);
    nm_call::VorqSnd_BGM_fade_out(30);
    t->timer = 32;
  } else if (net_counted_out(t->timer)) {
    t->connect_step = 1;
    t->connect_sub = 0;
    bgm_play_flag = 0;
  }
}

// With no connection service the modem cannot answer: one call, then the dial-up error.
void modem(DCON_TASK* t) {
  if (t->connect_sub != 0) return;
  nm_call::modem_connect();
  if (t->connect_step != 1) return;
  t->connect_sub = 1;
  net_no_service_line();
  nm_call::Set_PPPModemError(no_service_error);
}

void match_start() {
  nm_call::match_IO_sync();
  if (SYN_RET != 5) return;
  net_match_start_fields();
  nm_call::GameEntrance(3);
  Work_init_all();
  Palette_Init();
  Texture_Init();
}

void direct_modem_error(DCON_TASK* t) {
  if (t->connect_sub == 0) {
    nm_call::modem_finish();
    t->timer = 900;
    t->connect_sub = 1;
    memset(ScreenWork, 0, sizeof ScreenWork);
    Work_chain_init(9);
  } else if (t->connect_sub == 1) {
    t->timer = static_cast<int16_t>(t->timer - 1);
    if (t->timer > 540) return;  // deaf for the first 359 frames
    t->timer = static_cast<int16_t>(t->timer - 1);
    if (t->timer < 0 || nm_call::tk_pad_bit_ck(pad_decide) != 0) {
      t->timer = 20;
      t->connect_sub = 2;
      nm_call::screen_fade_set(net_black, 20, net_fade_out);
    }
  } else if (t->connect_sub == 2 && net_counted_out(t->timer)) {
    shutdown_flag = 0;
    ret_lobby_init();
  }
}

void dialup_error(DCON_TASK* t) {
  if (t->connect_sub == 0) {
    nm_call::screen_fade_set(net_black, 1, net_fade_in);
    t->connect_sub = 1;
    net_screen_reset();
    nm_call::tk_bg_set();
    t->timer = 0;
    if (t->error_dialog != no_service_error) nm_call::tk_disp_dialog(t->error_dialog);
  } else if (t->connect_sub == 1) {
    t->timer = static_cast<int16_t>(t->timer + 1);
    if (t->timer >= error_close_frames || net_pressed(pad_decide) || (net_pressed(pad_back) && t->timer > error_back_deaf)) {
      t->timer = 20;
      t->connect_sub = 2;
      nm_call::screen_fade_set(net_white, 20, net_fade_out);
    }
  } else if (t->connect_sub == 2 && net_counted_out(t->timer)) {
    t->task_step = 3;
  }
  if (t->error_dialog == no_service_error && t->connect_sub != 0) no_service_box();
}

void question(DCON_TASK* t) {
  int16_t* answer = &Vs_Cnt_1;
  int16_t& frames = reinterpret_cast<int16_t&>(Vs_Cnt_0);
  if (t->connect_sub == 0) {
    t->connect_sub = 1;
    net_screen_reset();
    nm_call::tk_bg_set();
    *answer = 0;
    frames = 0;
    nm_call::tk_disp_dialog2(question_dialog, port_addr(answer));
    nm_call::screen_fade_set(net_black, 1, net_fade_in);
  }
  if (t->connect_sub == 1) {
    frames = static_cast<int16_t>(frames + 1);
    if (frames < 32) return;
    t->connect_sub = 2;
  }
  if (t->connect_sub == 2) {
    nm_call::tk_lever_ck(port_addr(answer), 1, 2);
    if (net_pressed(pad_decide)) {
      dialog_signal = 1;
      net_mode_sound(sound_decide);
      frames = 16;
      t->connect_sub = 3;
    }
  } else if (t->connect_sub == 3) {
    frames = static_cast<int16_t>(frames - 1);
    if (frames > 0) return;
    t->timer = 20;
    t->connect_sub = 4;
    nm_call::screen_fade_set(*answer == 0 ? net_black : net_white, 20, net_fade_out);
  } else if (t->connect_sub == 4 && net_counted_out(t->timer)) {
    if (*answer == 0) {
      ret_lobby_init();
    } else {
      t->task_step = 3;
    }
  }
}

}  // namespace

extern "C" {

int32_t network_connect() {
  DCON_TASK* t = dcon_task_rec();
  switch (t->connect_step) {
    case 0:
      prepare(t);
      break;
    case 1:
      modem(t);
      break;
    case 2:
      match_start();
      break;
    case 3:
      direct_modem_error(t);
      break;
    case 4:
      dialup_error(t);
      break;
    case 14:
      question(t);
      break;
    default:
      break;
  }
  return 0;
}

void ret_lobby_init() {
  sdStreamStopN();
  sdAllSoundOffN();
  net_screen_reset();
  nm_call::modem_connect_init();
  sys_u8(0) = 3;
  sys_u8(48) = 128;
  sys_u8(1) = 7;
  sys_u8(3) = 2;
  memset(&sys_u8(5), 0, 11);
  sys_u8(4) = 2;
  DCON_TASK* t = dcon_task_rec();
  t->connect_step = t->connect_sub = 0;
  t->task_step = 0;
  t->screen = 5;
  t->screen_step = 3;
  t->branch = 1;
  kbd_act_flag = 0;
  if (shutdown_flag == 0) return;
  Replay_record_stop();
  net_char_load(0);
  t->connect_step = 3;
  Set_DirectModemError(cut_line_dialog);
}

int32_t Set_DirectModemError(int32_t dialog) {
  if (COM_R_No_0 == 21) {
    NET_FLAG = 3;
  }
  DCON_TASK* t = dcon_task_rec();
  t->connect_step = 3;
  t->connect_sub = 0;
  net_screen_reset();
  nm_call::tk_bg_set();
  nm_call::tk_disp_dialog(static_cast<uint8_t>(dialog));
  nm_call::screen_fade_set(net_black, 1, net_fade_in);
  return 0;
}

int32_t rival_answer_wait() { return static_cast<int8_t>(SearchErrorNo); }

}  // extern "C"
