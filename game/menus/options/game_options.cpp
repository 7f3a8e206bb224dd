// Page 0 of the options: the eleven game rules, each change written into the options record at
// once, with DEFAULT and EXIT rows and the page's label and value models.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "game/sound/sound_requests.h"

namespace {

// Edits eleven rules in game_option_buff and mirrors them into scattered bytes of the options
// record through item_byte. game_option_move steps from loading through fade-in and input to
// fade-out, and its input step calls item_move for rows and value_move for values. One record flag
// decides whether the grooves row exists, and both the cursor and the object build follow it.
constexpr int32_t game_set = 36;
constexpr int32_t rules = 11;
constexpr int32_t grooves_item = 10;
constexpr int32_t default_item = 11;
constexpr int32_t exit_item = 12;
constexpr int32_t rows = 13;

// The record byte of each item.
constexpr uint8_t item_byte[rules] = {0, 1, 64, 65, 2, 3, 8, 9, 66, 67, 10};

// Read afresh at each use; it governs the cursor skip as well as the last label and the last two
// value models.
bool grooves_shown() { return CS_Option_Work[opt_extended] != 0; }


// The values of an item; a damaged count below 1 counts as one value.
int32_t value_count(int32_t item) {
  int32_t n = game_option_max[item];
  return n < 1 ? 1 : n;
}

// Skips the grooves row while it is hidden: up from 11 lands on 9 and down from 9 lands on 11. The
// skip comes before the wrap, which takes 0 up to 12 and 12 down to 0.
void item_move(uint16_t d) {
  int32_t i = item_cursor();
  if ((d & menu_up) != 0) {
    i--;
    if (i == grooves_item && !grooves_shown()) i = grooves_item - 1;
  } else {
    i++;
    if (i == grooves_item && !grooves_shown()) i = default_item;
  }
  item_cursor() = static_cast<int16_t>((i + rows) % rows);
}

void value_move(uint16_t d) {
  int32_t i = item_cursor();
  int32_t v = static_cast<int8_t>(game_option_buff[i]);
  if ((d & menu_left) != 0) v--;
  if ((d & menu_right) != 0) v++;
  int32_t n = value_count(i);
  // Adding n first keeps the result from going negative: with three values, left from 0 gives (3 -
  // 1) % 3 = 2. Left and right together cancel out.
  game_option_buff[i] = static_cast<int8_t>((n + v) % n);
  restore_game_option();
}

}  // namespace

extern "C" {

// Writes all eleven items each time, the grooves value included even while its row is hidden.
void restore_game_option() {
  for (int32_t i = 0; i < rules; i++) CS_Option_Work[item_byte[i]] = static_cast<uint8_t>(game_option_buff[i]);
}

void option_set00() {
  uint32_t move = port_slot_of(&op_mode_move);
  for (uint32_t k = 0; k < 2; k++) {
    const uint8_t* r = &option_set00_tbl[8 * k];
    WORK* w = op_object(move, op_record_model(r), r[4], false);
    if (w == nullptr) return;
    op_colour_set(w, r[5]);
    w->disp_flags = op_colour_flags(w);
  }
  // The grooves entry is last in the table, so a shorter loop leaves it out; the value table below
  // works the same way with two entries.
  uint32_t labels = grooves_shown() ? 19 : 18;
  for (uint32_t k = 0; k < labels; k++) {
    const uint8_t* r = &option_set00_tbl2[8 * k];
    WORK* w = op_object(move, op_record_model(r), 4, false);
    if (w == nullptr) return;
    w->disp_flags = 0x401;
    obj_own(w) = r[4];
    op_colour_set(w, r[4] == 0 ? 7 : 5);
  }
  uint32_t values = grooves_shown() ? 37 : 35;
  for (uint32_t k = 0; k < values; k++) {
    const uint8_t* r = &option_set00_tbl3[8 * k];
    WORK* w = op_object(move, op_record_model(r), 5, false);
    if (w == nullptr) return;
    w->disp_flags = 0x401;
    obj_noted(w) = r[4];
    // The row a value model belongs to; models of row 0 start in the selected colour.
    obj_own(w) = r[5];
    op_colour_set(w, r[5] == 0 ? 7 : 5);
  }
  option_bg_set(61);
}

void game_option_move(int32_t) {
  switch (page_step()) {
    case 0:
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(game_set);
      menu_call::load(7);
      // Fills the buffer from the record before any later step can write the buffer back over it.
      for (int32_t i = 0; i < rules; i++) game_option_buff[i] = static_cast<int8_t>(CS_Option_Work[item_byte[i]]);
      return;
    case 1:
      if (option_load_busy()) return;
      close_flag() = 0;
      page_step() = 2;
      option_set_common();
      option_set00();
      option_timer() = 20;
      option_fade(20, 0);
      return;
    case 2:
      if (!option_runs_out(option_timer())) return;
      item_cursor() = 0;
      page_step() = 3;
      // The fade's timer becomes the repeat delay of the input step, so it must start at 0.
      option_timer() = 0;
      return;
    case 3: {
      // DEFAULT and EXIT are checked ahead of the delay and answer at once; confirm on a rule row
      // falls through to the other input.
      if (option_confirm_pressed()) {
        if (item_cursor() == default_item) {
          cs_snd_ok(0);
          // Sets buffer and record together and stays on the page, with a hidden grooves value
          // reset too.
          for (int32_t i = 0; i < rules; i++) {
            game_option_buff[i] = static_cast<int8_t>(option_init_tbl[item_byte[i]]);
            CS_Option_Work[item_byte[i]] = option_init_tbl[item_byte[i]];
          }
          return;
        }
        if (item_cursor() == exit_item) {
          cs_snd_ok(0);
          restore_game_option();
          page_step() = 4;
          return;
        }
      }
      if (option_timer() > 0) {
        option_timer() = static_cast<int16_t>(option_timer() - 1);
        return;
      }
      if (option_cancel_pressed()) {
        if (item_cursor() != exit_item) {
          item_cursor() = exit_item;
          option_timer() = 8;
          cs_snd_can(0);
        }
        return;
      }
      uint16_t d = op_swdata();
      if ((d & (menu_up | menu_down)) != 0) {
        option_timer() = 8;
        cs_snd_cur(0);
        item_move(d);
        return;
      }
      // The bound keeps DEFAULT and EXIT from indexing the value buffer, which has no entry for
      // them.
      if ((d & (menu_left | menu_right)) != 0 && item_cursor() < rules) {
        cs_snd_cur2(0);
        value_move(d);
      }
      return;
    }
    case 4:
      // One frame more than the fade of 20 started below.
      option_timer() = 21;
      page_step() = 5;
      option_fade(20, 1);
      restore_game_option();
      return;
    case 5:
      if (option_runs_out(option_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

}  // extern "C"
