// The colour edit mode: its entry from the mode select, the scene machine and the scene steps from
// the character choice through the set-up, the menu and the two ways out (back to the mode select
// or to another character).
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/graphics/fl_render_state.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_exit.h"
#include "game/menus/message_window.h"
#include "port/hal/widescreen.h"
#include "port/runtime/table_call.h"

namespace colour_edit_call {

port_named<int32_t()> EasySelectMainMove__matched{"EasySelectMainMove__matched"};

}  // namespace colour_edit_call

namespace {

constexpr uint32_t screen_list = 5;
constexpr uint32_t card_list = 3;
constexpr int16_t fade_frames = 32;
constexpr int16_t note_frames = 120;
constexpr uint32_t fade_colour = 0xFFFFFFFFu;

void clear_timers() { memset(ce_sys() + 8, 0, 4); }

bool loading() { return load_w.busy != 0; }

void fade(int32_t kind) {
  ce_timer() = fade_frames;
  match_call::screen_fade_set(fade_colour, fade_frames, kind);
}

}  // namespace

extern "C" {

// The first call of a visit just sets the flag and clears the saved note; the scene steps start
// with the next call. cs_c_edit_05 zeroes the flag on the way out, so a later entry begins here
// again.
void ColorEditModeMain() {
  if (ce_visit() == 0) {
    ce_visit() = 1;
    cew()->saved_note = 0;
    return;
  }
  color_edit_mode_main(port_addr(&ce_visit()));
}

void color_edit_mode_main(uint32_t argument) {
  port_table_call<void(uint32_t)>(cs_c_edit_main_jmp__46, ce_step(), "cs_c_edit_main_jmp__46", argument);
  // The step is read again after its routine has run. A routine that has just gone back to step 0
  // has also reset the screen's work list, so nothing is moved or drawn for it in this frame.
  if (ce_step() == 0) return;
  Work_move(screen_list);
  switch (cew()->card_screen) {
    case 0:
      cs_c_edit_draw_name();
      GameTransSet(port_slot_of(&draw_dm00));
      return;
    case 1:
      Work_move(card_list);
      GameTransSet(port_slot_of(&draw_dm23));
      return;
    default:
      return;
  }
}

void cs_c_edit_xx(uint32_t) {
  port_wide.select_countdown = 2;
  if (colour_edit_call::EasySelectMainMove__matched() == 0) return;
  COLOR_EDIT_WORK* w = cew();
  ce_step() = 1;
  const uint8_t players = sys_work()->input_disp;
  // Bit 0 wins when both are set: 3 gives side 0. With neither set the side stays as it was. This
  // has to come before ce_player() below, which picks the player by side.
  if (players & 1) {
    w->side = 0;
  } else if (players & 2) {
    w->side = 1;
  }
  const uint8_t id = ce_player().wk.char_id;
  sys_work()->edit_player = static_cast<int8_t>(id);
  mc_id = id;
  w->char_id = static_cast<int8_t>(id);
}

void cs_c_edit_00(uint32_t) {
  if (loading()) return;
  clear_timers();
  ce_item() = ce_sub() = 0;
  ce_step()++;
  Palette_Init();
  Texture_Init();
  Work_init_all();
  menu_call::LoadReqKill();
  menu_call::camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_call::fog_init(0);
  match_call::light_set(0);
  // The loads are requested last, and the next step waits until the loader is idle before it
  // builds the objects.
  menu_call::load(45);
  menu_call::load(7);
}

void cs_c_edit_01(uint32_t) {
  if (loading()) return;
  ce_timer() = fade_frames;
  ce_step()++;
  match_call::mes_window_ini(0);
  cs_c_edit_00_sub();
  menu_call::sel_item00_set();
  ce_work_set();
  cs_c_edit_plt_kage();
  cs_c_edit_plt_makage();
  match_call::screen_fade_set(fade_colour, fade_frames, 0);
}

void cs_c_edit_02(uint32_t) {
  // The timer was set to 32, so this passes on the 32nd call.
  if (ce_runs_out(ce_timer())) ce_step()++;
}

void cs_c_edit_03(uint32_t) { port_table_call<void()>(cedit_main_jmp__84, ce_item(), "cedit_main_jmp__84"); }

// Relies on ce_sub being 0 on arrival, which ce_exit sees to. With a saved note the window stays
// up for 120 counted frames; without one the fade starts at once.
void cs_c_edit_04(uint32_t) {
  if (cew()->saved_note != 0) {
    mes_window(window_saved_note, 0);
    if (ce_sub() == 0) {
      ce_timer() = note_frames;
      ce_sub() = 1;
      return;
    }
    // Setting 1 lets the decrement below reach 0, so a press ends the wait in the same frame.
    if (ce_presses() & (menu_ok | menu_cancel)) ce_timer() = 1;
    if (--ce_timer() > 0) return;
    ce_sub() = 0;
  }
  ce_step()++;
  fade(1);
}

void cs_c_edit_05(uint32_t) {
  // The window is asked for again in each frame of the fade, so the note stays up until the end.
  if (cew()->saved_note != 0) mes_window(window_saved_note, 0);
  if (!ce_runs_out(ce_timer())) return;
  Work_chain_init(screen_list);
  sys_work()->main_step = 0;
  clear_timers();
  ce_sub() = 0;
  ce_step() = ce_item() = 0;
  ce_visit() = 0;
  demo_exit_sub();
}

void cs_c_edit_06(uint32_t) {
  ce_step()++;
  fade(1);
}

// Goes back to the character choice inside the same visit: ce_visit stays 1, so ColorEditModeMain
// does not clear saved_note, and main_step is left alone.
void cs_c_edit_07(uint32_t) {
  if (!ce_runs_out(ce_timer())) return;
  Work_chain_init(screen_list);
  clear_timers();
  ce_sub() = 0;
  ce_step() = ce_item() = 0;
}

}  // extern "C"
