// The pause's three training pages: the dummy's settings (the side that did not pause), the
// pausing player's own side and the system settings. A value the side's character cannot use is
// greyed and falls back to its default once the cursor leaves its row.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_text.h"
#include "game/menus/pause_work.h"
#include "game/menus/train_work.h"

namespace {

// Whose character a page checks: none, the side that did not pause, the pausing side.
enum page_side_rule { side_none, side_not_paused, side_pausing };

// One training page: its tables, the bytes its rows edit, its special rows and its layout.
struct train_page {
  int32_t rows;
  const uint8_t* max;
  const int8_t* top;
  const uint8_t* psy;
  const uint32_t* str;
  uint32_t str_words;
  uint32_t first;     // CS_Train_Work byte of row 0; also the first of the eight defaults
  int32_t defaults;   // the defaults row
  int32_t leave;      // the leave row
  int32_t checked;    // settings checked against the character (0: none)
  page_side_rule side;
  int32_t title;      // pause_str label
  int32_t box[4];     // title window
  int32_t title_y;
  int32_t list[4];    // list window
  int32_t base;       // line base
  int32_t mark_x, label_x, value_end;
};

// The tables are the game data's, so the pages are made when asked for.
train_page dummy_page() {
  return {9,  p07_max, p07_top, p07_psy, p07_str, sizeof p07_str / 4, 0, 7, 8, 9, side_not_paused,
          6,  {32, 110, 576, 32}, 118, {32, 158, 576, 212}, 166, 46, 60, 580};
}
train_page player_page() {
  return {6,  p08_max, p08_top, p08_psy, p08_str, sizeof p08_str / 4, 8, 4, 5, 6, side_pausing,
          7,  {32, 140, 576, 32}, 148, {32, 188, 576, 152}, 196, 46, 60, 580};
}
train_page system_page() {
  return {7,  p09_max, p09_top, p09_psy, p09_str, sizeof p09_str / 4, 16, 5, 6, 0, side_none,
          8,  {96, 130, 448, 32}, 138, {96, 178, 448, 172}, 186, 110, 124, 516};
}

constexpr uint32_t defaults_per_page = 8;
constexpr int32_t item_gauge = 1;
constexpr int8_t gauge_kind_vitality = 3;
constexpr uint8_t gauge_kind_locked = 0x80;
constexpr uint8_t byte_dummy_control = 2;

uint32_t train_addr() { return port_data_addr_CS_Train_Work; }

// The side whose character the page checks: the dummy page the side that did not pause, the
// player page the pausing side.
int32_t page_side(const train_page& g, const CS_PAUSE* p) {
  return g.side == side_not_paused ? (p->pause_state & 1) : pausing_side(p);
}

// The page's row cursor; one past the page's rows starts again at row 0.
int32_t row_of(const train_page& g, CS_PAUSE* p) {
  if (p->page_row >= g.rows) p->page_row = 0;
  return p->page_row;
}

// Each checked setting whose value the character cannot use takes its default; the row under the
// cursor (skip) keeps its value until the cursor leaves it.
void normalise(const train_page& g, int32_t side, int32_t skip) {
  uint8_t* t = CS_Train_Work;
  for (int32_t i = 0; i < g.checked; i++) {
    if (i == skip) continue;
    uint32_t b = g.first + static_cast<uint32_t>(i);
    if (tr_item_ck(train_addr(), i, t[b], side) != 0) t[b] = train_def_tbl[b];
  }
}

void step0(const train_page& g, uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  p->pause_step = 1;
  normalise(g, page_side(g, p), -1);
}

void input(const train_page& g, uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  int32_t r = row_of(g, p);
  const PSW_REC& pad = Psw[pausing_side(p)];
  uint16_t pressed = pad.sw_new;
  uint16_t moved = static_cast<uint16_t>(pressed | pad.repeat);
  int32_t side = page_side(g, p);
  uint8_t& v = CS_Train_Work[g.first + static_cast<uint32_t>(r)];

  p->pause_count[0] = static_cast<int16_t>(p->pause_count[0] + 1 >= 16 ? 0 : p->pause_count[0] + 1);
  if (pressed & menu_ok) {
    if (r == g.defaults) {
      memcpy(CS_Train_Work + g.first, train_def_tbl + g.first, defaults_per_page);
      pause_se(snd_ok, 0);
    } else if (r == g.leave) {
      p->pause_step = static_cast<uint8_t>(p->pause_step + 1);
      pause_se(snd_ok, 0);
    }
  } else if (pressed & menu_cancel) {
    p->pause_step = static_cast<uint8_t>(p->pause_step + 1);
    pause_se(snd_cancel, 0);
  } else if (moved & menu_down) {
    p->pause_count[0] = 0;
    p->page_row = static_cast<uint8_t>(r + 1 >= g.rows ? 0 : r + 1);
    pause_se(snd_cursor, 0);
  } else if (moved & menu_up) {
    p->pause_count[0] = 0;
    p->page_row = static_cast<uint8_t>(r == 0 ? g.rows - 1 : r - 1);
    pause_se(snd_cursor, 0);
  } else if (moved & (menu_right | menu_left)) {
    uint8_t max = g.max[r];
    // The defaults and leave rows have no value: their bytes belong to the next page's settings
    // or to nobody, and stay as they are. So does a row without a value count.
    bool has_value = g.top[r] >= 0 && max != 0;
    bool locked = g.checked != 0 && tr_item_ck2(train_addr(), r, side) != 0;
    if (has_value && !locked) {
      uint8_t n;
      if (moved & menu_right) {
        n = static_cast<uint8_t>(v + 1 >= max ? 0 : v + 1);
      } else {
        n = static_cast<uint8_t>(v == 0 ? max - 1 : v - 1);
      }
      if (n != v) {
        v = n;
        pause_se(snd_value, 0);
      }
    }
  }
  // The row under the cursor now keeps its value; the one it left falls back at once.
  if (g.checked != 0) normalise(g, side, p->page_row);
}

// Pages 7 and 8 leave with their settings normalised once more.
void leave_page7(uint32_t pw) {
  CS_PauseMove070(pw);
  pause_back_to_menu(pause_at(pw));
}
void leave_page8(uint32_t pw) {
  CS_PauseMove080(pw);
  pause_back_to_menu(pause_at(pw));
}

void draw(const train_page& g) {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  CS_PAUSE* p = pause_work();
  draw_mado(g.box[0], g.box[1], g.box[2], g.box[3]);
  pause_print_centred(320, g.title_y, attr_normal, pause_label(pause_str, g.title));
  draw_mado(g.list[0], g.list[1], g.list[2], g.list[3]);
  int32_t y = g.base + 20 * g.psy[row_of(g, p)];
  draw_cursor(pw, g.list[0], g.list[2], y, 0);
  pause_text mark;
  pause_copy_symbol(mark, anon_987);
  pause_print_text(g.mark_x, y, attr_small, mark);
  int32_t side = page_side(g, p);
  for (int32_t k = 0; k < g.rows; k++) {
    int32_t line = g.base + 20 * g.psy[k];
    uint32_t label = k < static_cast<int32_t>(g.str_words) ? g.str[k] : 0;
    if (label != 0) pause_print_word(g.label_x, line, attr_normal, label);
    if (g.top[k] < 0) continue;
    uint8_t value = CS_Train_Work[g.first + static_cast<uint32_t>(k)];
    int32_t at = value + g.top[k];
    uint32_t text = at < static_cast<int32_t>(g.str_words) ? g.str[at] : 0;
    bool greyed = k < g.checked && tr_item_ck(port_data_addr_CS_Train_Work, k, value, side) != 0;
    pause_print_right(g.value_end, line, greyed ? attr_greyed : attr_normal, text);
  }
}

}  // namespace

extern "C" {

int32_t tr_item_ck(uint32_t work, int32_t item, int32_t value, int32_t side) {
  const uint8_t* t = port_at<const uint8_t>(work);
  const PLW& pl = player_work[side & 1];
  auto is1 = [&](uint32_t offset) { return reinterpret_cast<const uint8_t*>(&pl)[offset] == 1; };
  bool special_ok = t[byte_dummy_control] != ctl_cpu;
  switch (item) {
    case 0:
      return value == 1 && static_cast<int8_t>(pl.groove_kind) != gauge_kind_vitality;
    case 1:
      return (pl.groove_kind & gauge_kind_locked) != 0;
    case 2:
      if (value == ctl_playback && t[offsetof(CS_TRAIN, rec_valid)] == 0) return 1;
      if (value == ctl_own_pad && CS_PadInfo[side & 1].connected == 0) return 1;
      return 0;
    case 3:
      if (value == 4 || value == 5) return !is1(491);
      if (value == 6 || value == 7) return !is1(492);
      if (value == 8 || value == 9) return !(is1(497) && special_ok);
      if (value >= 10 && value <= 12) return !(is1(498) && special_ok);
      return 0;
    case 6:
      if (value == 1 || value == 2) return !is1(486);
      if (value == 3 || value == 4) return !is1(487);
      if (value == 5) return !is1(486) && !is1(487);
      return 0;
    default:
      return 0;
  }
}

int32_t tr_item_ck2(uint32_t, int32_t item, int32_t side) {
  return item == item_gauge && (player_work[side & 1].groove_kind & gauge_kind_locked) != 0;
}

void train_opt_def() {
  uint32_t first = system_page().first;
  memcpy(CS_Train_Work + first, train_def_tbl + first, defaults_per_page);
}

void CS_PauseMove070(uint32_t pw) { step0(dummy_page(), pw); }
void CS_PauseMove071(uint32_t pw) { input(dummy_page(), pw); }
void CS_PauseMove080(uint32_t pw) { step0(player_page(), pw); }
void CS_PauseMove081(uint32_t pw) { input(player_page(), pw); }
void CS_PauseMove090(uint32_t pw) { pause_at(pw)->pause_step = 1; }
void CS_PauseMove091(uint32_t pw) { input(system_page(), pw); }
void CS_PauseMove092(uint32_t pw) { pause_back_to_menu(pause_at(pw)); }

void CS_PauseMove07(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove070, CS_PauseMove071, leave_page7};
  pause_run_step(pw, steps);
  pause_queue(CS_PauseDraw07);
}

void CS_PauseMove08(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove080, CS_PauseMove081, leave_page8};
  pause_run_step(pw, steps);
  pause_queue(CS_PauseDraw08);
}

void CS_PauseMove09(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove090, CS_PauseMove091, CS_PauseMove092};
  pause_run_step(pw, steps);
  pause_queue(CS_PauseDraw09);
}

void CS_PauseDraw07() { draw(dummy_page()); }
void CS_PauseDraw08() { draw(player_page()); }
void CS_PauseDraw09() { draw(system_page()); }

}  // extern "C"
