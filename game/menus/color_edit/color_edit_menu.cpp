// The colour edit's menu and its items other than the name entry and the palette editing: the
// cursor over the menu grid, the base colour, save and load with their memory-card screens, the
// change of character and the way out with their questions, and the port's rule that in the file
// flow unsaved edits are saved before the character changes or the mode is left.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "game/menus/message_window.h"

namespace {

constexpr uint32_t menu_rows = 4;
constexpr uint32_t menu_columns = 3;
constexpr uint8_t item_save = 4;
constexpr uint8_t item_change = 6;
constexpr uint8_t item_leave = 7;
constexpr int32_t card_save = 33;
constexpr int32_t card_load = 32;
constexpr int16_t card_fade_frames = 32;
constexpr uint32_t fade_colour = 0xFFFFFFFFu;
constexpr uint8_t step_change_char = 7;

// Cell (row, column) of the menu grid, 0 outside it.
uint8_t menu_cell(int32_t row, int32_t column) {
  if (row < 0 || column < 0) return 0;
  const uint32_t i = menu_columns * static_cast<uint32_t>(row) + static_cast<uint32_t>(column);
  return i < sizeof edit_menu_tbl__135 ? edit_menu_tbl__135[i] : 0;
}

void back_to_menu() { ce_item() = ce_sub() = 0; }

void take_base_colour() {
  back_to_menu();
  ce_player().wk.colour = cew()->base_colour;
  cs_c_edit_plt_init();
}

bool toggled(uint16_t p) {
  if ((p & (menu_left | menu_right)) == 0) return false;
  cew()->answer = static_cast<int8_t>(1 - cew()->answer);
  cs_snd_cur2(0);
  return true;
}

void card_fade(int32_t kind) {
  ce_timer() = card_fade_frames;
  match_call::screen_fade_set(fade_colour, card_fade_frames, kind);
}

bool card_saved() { return static_cast<int8_t>(mc_w[3]) > 0; }

// Once the fade-out has run: the memory-card screen takes the scene.
bool card_screen_opens() {
  if (!ce_runs_out(ce_timer())) return false;
  ce_sub() = 2;
  cew()->card_screen = 1;
  return true;
}

// Once the fade-in after the card screen has run: back to the menu.
void card_screen_closes() {
  if (!ce_runs_out(ce_timer())) return;
  back_to_menu();
  match_call::mes_window_ini(0);
}

// The file flow saves unsaved edits first and comes back to `resume` from the menu.
bool saved_first(uint8_t resume) {
  if (port_save_card_flow() != 0 || cew()->unsaved == 0) return false;
  port_ce_resume_step = resume;
  ce_item() = item_save;
  ce_sub() = 0;
  return true;
}

}  // namespace

extern "C" {

void ce_menu__matched() {
  COLOR_EDIT_WORK* w = cew();
  const uint16_t p = op_swdata();
  if (p == 0) return;
  const uint8_t old = menu_cell(w->row, w->column);
  const int32_t n = w->row >= 0 && static_cast<uint32_t>(w->row) < menu_rows ? emanu_xn__136[w->row] : 0;
  // A row without columns keeps its column rather than divide by zero.
  if (n > 0) {
    if (p & menu_left) {
      w->column = static_cast<int8_t>((w->column + n - 1) % n);
    } else if (p & menu_right) {
      w->column = static_cast<int8_t>((w->column + 1) % n);
    }
  }
  if (p & menu_up) {
    w->row = static_cast<int8_t>((w->row + 3) & 3);
  } else if (p & menu_down) {
    w->row = static_cast<int8_t>((w->row + 1) & 3);
  }
  w->item = menu_cell(w->row, w->column);
  if (w->item != old) cs_snd_cur(0);
  const uint16_t press = ce_presses();
  if (press & menu_cancel) {
    w->column = 0;
    w->row = 3;
    w->item = edit_menu_tbl__135[9];
    if (old != w->item) cs_snd_can(0);
  } else if (press & menu_ok) {
    cs_snd_ok(0);
    w->answer = 0;
    ce_item() = w->item;
    ce_sub() = 0;
  }
}

void ce_ccng__matched() {
  COLOR_EDIT_WORK* w = cew();
  if (w->unsaved == 0) {
    ce_step() = step_change_char;
    return;
  }
  mes_window(window_change_char, 1);
  const uint16_t p = op_swdata();
  if (p == 0 || toggled(p)) return;
  const uint16_t press = ce_presses();
  if (press & menu_ok) {
    cs_snd_ok(0);
    if (w->answer == 1) {
      ce_step() = step_change_char;
    } else {
      ce_item() = 0;
    }
  } else if (press & menu_cancel) {
    cs_snd_can(0);
    ce_item() = 0;
  }
}

void ce_exit__matched() {
  COLOR_EDIT_WORK* w = cew();
  if (w->unsaved == 0) {
    back_to_menu();
    ce_step()++;
    return;
  }
  const uint16_t p = op_swdata();
  mes_window(window_leave, 1);
  if (p == 0 || toggled(p)) return;
  const uint16_t press = ce_presses();
  if (press & menu_cancel) {
    cs_snd_can(0);
    ce_item() = 0;
  } else if (press & menu_ok) {
    cs_snd_ok(0);
    if (w->answer == 1) {
      back_to_menu();
      ce_step()++;
    } else {
      ce_item() = 0;
    }
  }
}

void ce_reset_work() {
  Work_init_all();
  Texture_Init();
  menu_call::load(45);
  menu_call::load(7);
  cs_c_edit_plt_editinit();
  cs_c_edit_loadinit_name();
  menu_call::sel_item00_set();
  ce_work_set();
  cs_c_edit_plt_kage();
  cs_c_edit_plt_makage();
}

void ce_menu() {
  const uint8_t resume = port_ce_resume_step;
  if (resume == 0) {
    ce_menu__matched();
    return;
  }
  port_ce_resume_step = 0;
  if (cew()->unsaved != 0) {
    ce_menu__matched();  // the save failed: the change or exit is dropped
    return;
  }
  ce_item() = resume;
  ce_sub() = 0;
}

void ce_dcol() {
  COLOR_EDIT_WORK* w = cew();
  switch (ce_sub()) {
    case 0:
      ce_sub() = 1;
      cs_c_edit_plt_backup();
      cs_c_edit_plt_defcol();
      [[fallthrough]];
    case 1: {
      const uint16_t p = op_swdata();
      if (p == 0) return;
      if (p & (menu_left | menu_right)) {
        w->base_colour = static_cast<int8_t>((w->base_colour + ((p & menu_left) ? 7 : 1)) & 7);
        cs_snd_cur2(0);
        cs_c_edit_plt_defcol();
      }
      const uint16_t press = ce_presses();
      if (press & menu_cancel) {
        cs_snd_can(0);
        cs_c_edit_plt_undo();
        back_to_menu();
      } else if (press & menu_ok) {
        cs_snd_ok(0);
        if (w->unsaved & unsaved_colours) {
          ce_sub() = 2;
          w->answer = 0;
        } else {
          take_base_colour();
        }
      }
      return;
    }
    case 2: {
      mes_window(window_base_colour, 1);
      toggled(op_swdata());
      const uint16_t press = ce_presses();
      if (press & menu_cancel) {
        cs_snd_can(0);
        ce_sub() = 1;
      } else if (press & menu_ok) {
        cs_snd_ok(0);
        if (w->answer == 1) {
          take_base_colour();
          w->unsaved |= unsaved_colours;
        } else {
          ce_sub() = 1;
        }
      }
      return;
    }
    default:
      return;
  }
}

void ce_save() {
  COLOR_EDIT_WORK* w = cew();
  switch (ce_sub()) {
    case 0:
      ce_sub() = 1;
      cs_c_edit_save_name();
      cs_c_edit_plt_save();
      menu_call::memory_card_move_init();
      card_fade(1);
      return;
    case 1:
      // Marked before the write, so the written data carries the mark.
      if (card_screen_opens()) set_col_flag();
      return;
    case 2:
      if (menu_call::memory_card_move(card_save) == 0) return;
      ce_sub() = 3;
      ce_reset_work();
      w->card_screen = 0;
      if (card_saved()) {
        w->unsaved = 0;
        w->saved_note = 1;
      } else {
        ck_col_flag();
      }
      w->new_mark = 0;
      card_fade(0);
      return;
    case 3:
      card_screen_closes();
      return;
    default:
      return;
  }
}

void ce_load() {
  COLOR_EDIT_WORK* w = cew();
  switch (ce_sub()) {
    case 0:
      ce_sub() = 1;
      menu_call::memory_card_move_init();
      // The edit on screen is stored first, so a failed load leaves it in place.
      cs_c_edit_save_name();
      cs_c_edit_plt_save();
      card_fade(1);
      return;
    case 1:
      card_screen_opens();
      return;
    case 2:
      if (menu_call::memory_card_move(card_load) == 0) return;
      ce_sub() = 3;
      w->card_screen = 0;
      if (card_saved()) w->unsaved = 0;
      ce_reset_work();
      card_fade(0);
      return;
    case 3:
      card_screen_closes();
      return;
    default:
      return;
  }
}

void ce_ccng() {
  if (!saved_first(item_change)) ce_ccng__matched();
}

void ce_exit() {
  if (!saved_first(item_leave)) ce_exit__matched();
}

}  // extern "C"
