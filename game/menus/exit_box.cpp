// The port's step 3 of the mode select: the game's list with a "SELECT: EXIT GAME" line, and the
// exit-game box that SELECT opens over it, which ends the program through the host on a quit.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/mode_select.h"
#include "game/sound/sound_requests.h"

extern "C" {
uint32_t port_exit_confirm;
// 0 keeps the game running and closes the box; 1 quits.
uint32_t port_exit_choice;
uint32_t port_exit_delay;
uint32_t port_exit_quit_timer;
}

namespace {

constexpr uint8_t step_list = 3;
constexpr uint32_t video_quit = 4;
constexpr int16_t close_delay = 8;

void close_box() {
  port_exit_confirm = 0;
  // The list opens the box only when this delay is 0, so a closed box cannot reopen at once.
  input_delay() = close_delay;
}

void draw_box() {
  dc00_mes_disp();
  // The white rectangle reaches 2 units past the dark one on each side and shows as its border.
  menu_flat_box(198.0f, 168.0f, 442.0f, 292.0f, 11.93f, 0xFFFFFFFFu);
  menu_flat_box(200.0f, 170.0f, 440.0f, 290.0f, 11.92f, 0xD0000000u);
  menu_call::nfSetColor(0);
  char text[64];
  snprintf(text, sizeof text, "%s", "EXIT GAME?");
  // Centres the text on x 320 at 5 units per character: ten characters start at 270.
  float x = static_cast<float>(320 - 5 * static_cast<int32_t>(strlen(text) & ~1u));
  menu_call::nfDisp_Sprite(np, x, 196.0f, 9.7f, port_addr(text));
  yes_no_disp_yu(static_cast<uint8_t>(port_exit_choice) == 0 ? 1 : 0, 244);
}

}  // namespace

void exit_box_frame() {
  draw_box();
  // Once a quit is decided, input is ignored and the box stays drawn until the count ends and the
  // host is called.
  if (port_exit_quit_timer != 0) {
    if (--port_exit_quit_timer == 0) menu_call::video_settings(video_quit, 0);
    return;
  }
  if (static_cast<int32_t>(port_exit_delay) > 0) {
    port_exit_delay--;
    return;
  }
  uint16_t pressed = Psw[0].sw_new | Psw[1].sw_new;
  // Tested before cancel, so a frame with both presses follows the current choice.
  if (pressed & (menu_ok | menu_start)) {
    if (static_cast<uint8_t>(port_exit_choice) == 0) {
      VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
      close_box();
    } else {
      VorqSnd_cm_sd_Req(snd_ok, snd_centre);
      match_call::screen_fade_set(0xFFFFFFFFu, 20, 1);
      port_exit_quit_timer = 21;
    }
    return;
  }
  if (pressed & (menu_cancel | menu_select)) {
    VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
    close_box();
    return;
  }
  // Only the cursor takes auto-repeat, and the delay of 8 frames limits how fast a held lever
  // flips the choice.
  uint16_t moved = pressed | Psw[0].repeat | Psw[1].repeat;
  if (moved & (menu_left | menu_right)) {
    VorqSnd_cm_sd_Req(snd_cursor, snd_centre);
    port_exit_delay = 8;
    port_exit_choice = static_cast<uint8_t>(port_exit_choice) ^ 1u;
  }
}

extern "C" void cs_main_menu03() {
  // While the box is open the list's own routine does not run, so it cannot react to the same
  // presses.
  if (static_cast<uint8_t>(port_exit_confirm) != 0) {
    exit_box_frame();
    return;
  }
  cs_main_menu03__matched();
  // The box opens only over the list: a press that left the list this frame opens nothing.
  if (sys_work()->main_step != step_list) return;
  menu_call::nfSetColor(0);
  static const char line[] = "SELECT: EXIT GAME";
  menu_call::nfDisp_Sprite(np, 462.0f, 18.0f, 11.91f, port_addr(line));
  uint16_t pressed = Psw[0].sw_new | Psw[1].sw_new;
  // Holding START on either pad keeps SELECT from opening the box.
  bool start_held = ((Psw[0].sw | Psw[1].sw) & menu_start) != 0;
  if ((pressed & menu_select) == 0 || input_delay() != 0 || start_held) return;
  VorqSnd_cm_sd_Req(snd_ok, snd_centre);
  port_exit_confirm = 1;
  // Starts on the choice that stays in the game, so a hasty confirm only closes the box.
  port_exit_choice = 0;
  port_exit_delay = 8;
}
