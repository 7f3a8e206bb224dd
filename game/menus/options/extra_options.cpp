// Page 6 of the options, the extra rules: vitality, guard, super gauge and guard crush for each
// side, the same-character rule and the cockpit, edited as choices and written into the options
// record after every change; the page's objects and the named conversions of the stored values.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Edits ten rule bytes of the options record as small choice numbers. On opening,
// choices_from_record turns the stored values into choices in extra_option_buff; page_input then
// steps those, and restore_extra_option copies them to the record and converts them back to stored
// values. The buffer holds choices and the record holds values, and the two must not be mixed. The
// page's objects read the buffer and the cursor to pick their frames, heights and colours.
constexpr int32_t extra_set = 43;
// Rule row n is kept at record byte 68 + n, so the ten rules fill bytes 68 to 77.
constexpr uint32_t first_byte = 68;
constexpr int32_t rule_rows = 10;
constexpr int32_t default_row = 10, exit_row = 11, rows = 12;

// Separate from fade_timer, so the input delay and the page fades do not share a count here.
int16_t& repeat_timer() { return sys_s16(8); }
// Written by page_input and read by the arrow objects, which light up for the matching side.
int16_t& flash_side() { return sys_s16(10); }  // 1 left, 2 right, 0 none
int16_t& fade_timer() { return sys_s16(16); }


// A stored value of a choice table; a choice past the table stores 0.
uint8_t table_value(const uint8_t* table, uint32_t size, uint8_t choice) { return choice < size ? table[choice] : 0; }
// A macro because sizeof needs the array itself; inside table_value it would measure only a
// pointer.
#define TABLE_VALUE(sym, c) table_value(sym, sizeof sym, c)

int32_t choice_count(int32_t row) {
  // Read as signed, so a byte of 255 becomes -1 and counts as 1. The floor of 1 also keeps the
  // modulo in page_input from dividing by zero.
  int32_t n = static_cast<int8_t>(extra_option_max[row]);
  return n < 1 ? 1 : n;
}

// The reverse of restore_extra_option2. Rows 4, 5, 8 and 9 are stored as plain choices and are
// copied unchanged.
void choices_from_record() {
  const uint8_t* r = CS_Option_Work + first_byte;
  extra_option_buff[0] = static_cast<uint8_t>(exop_gauge_sub(r[0]));
  extra_option_buff[1] = static_cast<uint8_t>(exop_gauge_sub(r[1]));
  extra_option_buff[2] = static_cast<uint8_t>(exop_gurad_sub(r[2]));
  extra_option_buff[3] = static_cast<uint8_t>(exop_gurad_sub(r[3]));
  extra_option_buff[4] = r[4];
  extra_option_buff[5] = r[5];
  extra_option_buff[6] = static_cast<uint8_t>(exop_gc_sub(r[6]));
  extra_option_buff[7] = static_cast<uint8_t>(exop_gc_sub(r[7]));
  extra_option_buff[8] = r[8];
  extra_option_buff[9] = r[9];
}

// Left and right step once a new press; up and down follow the auto-repeat.
void page_input() {
  int16_t row = item_cursor();
  // Tested before the repeat delay, so DEFAULT and EXIT answer even while it counts. On a rule row
  // confirm has no effect of its own and the other input is still handled.
  if (option_confirm_pressed()) {
    if (row == default_row) {
      cs_snd_ok(0);
      // Filling the choice buffer makes the value models follow as well; restore_extra_option then
      // writes the record.
      memcpy(extra_option_buff, option_init_tbl + first_byte, rule_rows);
      restore_extra_option();
      return;
    }
    if (row == exit_row) {
      cs_snd_ok(0);
      restore_extra_option();
      page_step() = 4;
      return;
    }
  }
  if (repeat_timer() != 0) {
    repeat_timer() = static_cast<int16_t>(repeat_timer() - 1);
    return;
  }
  if (option_cancel_pressed() && row != exit_row) {
    repeat_timer() = 8;
    cs_snd_can(0);
    item_cursor() = exit_row;
    return;
  }
  uint16_t d = op_swdata();
  if ((d & (menu_up | menu_down)) != 0) {
    repeat_timer() = 8;
    cs_snd_cur(0);
    int32_t r = row + ((d & menu_up) != 0 ? -1 : 1);
    // Adding rows before the modulo wraps both ways: up from 0 gives 11, down from 11 gives 0.
    item_cursor() = static_cast<int16_t>((r + rows) % rows);
    return;
  }
  uint16_t lr = op_new_presses() & (menu_left | menu_right);
  // Also keeps the DEFAULT and EXIT rows away from the choice buffer, which is indexed by row
  // below.
  if (lr == 0 || row < 0 || row >= rule_rows) {
    flash_side() = 0;
    return;
  }
  cs_snd_cur2(0);
  bool left = (lr & menu_left) != 0;
  flash_side() = left ? 1 : 2;
  int32_t n = choice_count(row);
  int32_t c = static_cast<int8_t>(extra_option_buff[row]) + (left ? -1 : 1);
  // Wraps within the row's count: with four choices, left from 0 gives (-1 + 4) % 4 = 3 and right
  // from 3 gives 0.
  extra_option_buff[row] = static_cast<uint8_t>((c + n) % n);
  restore_extra_option();
}

// ---- Objects ----

int32_t obj_row_of(WORK* w) { return w->kind[2]; }  // +34: its row (labels), its side (arrows)

// Makes an object that stays hidden until its own model routine first shows it. A null result
// tells the caller to stop building.
WORK* extra_object(int32_t model, uint8_t kind, uint32_t colour) {
  WORK* w = op_object(port_slot_of(&ex_mode_move), model, kind, false);
  if (w == nullptr) return nullptr;
  w->shown = 0;
  op_colour_set(w, colour);
  w->disp_flags = op_colour_flags(w);
  return w;
}

// Row 10, the first below the rules, comes to -802, the height at which ex_model_005_sub hides the
// arrows.
float cursor_y(int32_t row) { return static_cast<float>(static_cast<double>(row) * -80.2); }

bool row_settled(WORK* w) { return op_follow(w, w->kind[1], item_cursor()); }

}  // namespace

extern "C" {

// From stored value to choice: 2 gives 1, 3 gives 2, and any other value falls back to choice 0.
int32_t exop_gauge_sub(int32_t v) { return v == 3 ? 2 : v == 2 ? 1 : 0; }
int32_t exop_gc_sub(int32_t v) { return exop_gauge_sub(v); }
int32_t exop_gurad_sub(int32_t v) { return v == 1 ? 1 : v == 4 ? 2 : v == 6 ? 3 : v == 13 ? 4 : 0; }

// Converts in place, so it must run once after choices are copied in; a second run would look up
// finished values as if they were choices.
void restore_extra_option2() {
  uint8_t* r = CS_Option_Work + first_byte;
  for (int32_t s = 0; s < 2; s++) {
    r[2 + s] = TABLE_VALUE(restore_ex_tbl, r[2 + s]);
    r[0 + s] = TABLE_VALUE(restore_gg_tbl, r[0 + s]);
    r[6 + s] = TABLE_VALUE(restore_gg_tbl2, r[6 + s]);
  }
}

// Safe to repeat after each change because the copy puts fresh choices in the record before every
// conversion, while the buffer itself is never converted.
void restore_extra_option() {
  memcpy(CS_Option_Work + first_byte, extra_option_buff, rule_rows);
  restore_extra_option2();
}

// Compares eight live bytes with the defaults for record bytes 68 to 75; the last two rules are
// not looked at. Any difference writes a 32-bit 1 at byte 1404 of the player and returns 1. With
// no difference the player is left untouched.
int32_t ex_option_ck(PLW* p) {
  static const uint16_t fields[8] = {306, 307, 302, 303, 304, 305, 344, 345};
  bool same = true;
  for (uint32_t i = 0; i < 8; i++) same = same && sys_u8(fields[i]) == option_init_tbl[first_byte + i];
  if (same) return 0;
  uint32_t one = 1;
  memcpy(reinterpret_cast<uint8_t*>(p) + 1404, &one, 4);
  return 1;
}

// Keeps the object only while the list is on step 3. Otherwise it hides it, marks it for erasing
// and returns 1.
int32_t ex_sel_dead_check(WORK* w) {
  if (list_step() == 3) return 0;
  w->shown = 0;
  w->phase = option_erase;
  return 1;
}

// Reads a signed 16-bit value at a port address; 4000 itself still passes, and so do negative
// values.
int32_t ex_usable_check(uint32_t address) {
  int16_t v;
  memcpy(&v, port_at<void>(address), 2);
  return v <= 4000 ? 1 : 0;
}

// Builds in a fixed order, because the arrows made last need the second object of the first table
// as their owner. A failed allocation ends the build there, leaving out the later objects and the
// background.
void extra_op_set00() {
  WORK* second = nullptr;
  for (uint32_t k = 0; k < 2; k++) {
    const uint8_t* r = &extra_set00_tbl[8 * k];
    WORK* w = extra_object(op_record_model(r), r[4], r[5]);
    if (w == nullptr) return;
    second = w;
  }
  for (uint32_t k = 0; k < 12; k++) {
    const uint8_t* r = &extra_set00_tbl2[8 * k];
    WORK* w = extra_object(op_record_model(r), 3, r[4] == 0 ? 7 : 5);
    // Row 0 starts in the selected colour; ex_model_003 updates it as the cursor moves.
    if (w == nullptr) return;
    w->kind[2] = r[4];
  }
  for (uint32_t k = 0; k < 10; k++) {
    const uint8_t* r = &extra_set00_tbl3[8 * k];
    WORK* w = extra_object(op_record_model(r), 4, 8);
    if (w == nullptr) return;
    // The rule row this value model shows, used by ex_model_004_sub to index the choice buffer.
    w->kind[0] = static_cast<uint8_t>(k);
    w->kind[2] = r[4];
  }
  for (uint8_t side = 0; side < 2; side++) {
    WORK* w = extra_object(25 + side, 5, 7);
    if (w == nullptr) return;
    w->kind[2] = side;
    w->owner = port_addr(second);
  }
  option_bg_set(27);
}

void extra_option_move(int32_t) {
  switch (page_step()) {
    case 0:
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(extra_set);
      menu_call::load(7);
      return;
    case 1:
      if (option_load_busy()) return;
      close_flag() = 0;
      fade_timer() = 20;
      flash_side() = 0;
      page_step() = 2;
      option_set_common();
      extra_op_set00();
      choices_from_record();
      option_fade(20, 0);
      return;
    case 2:
      if (option_runs_out(fade_timer())) page_step() = 3;
      return;
    case 3:
      page_input();
      return;
    case 4:
      fade_timer() = 21;
      page_step() = 5;
      option_fade(20, 1);
      // Writes the record once more before the page closes.
      restore_extra_option();
      return;
    case 5:
      if (option_runs_out(fade_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

void ex_mode_move(WORK* w) {
  if (w->phase == option_erase) {
    Push_work(w);
    return;
  }
  port_table_call<void(WORK*)>(ex_mode_move_jp__133, obj_kind(w), "ex_mode_move_jp__133", w);
}

void ex_model_000(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
}

void ex_model_001(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (row_settled(w)) w->pos[1] = cursor_y(w->kind[1]);
}

void ex_model_002(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  float y = OP_F32(ex_model_002_pos, item_cursor());
  if (w->phase == 0) {
    const float from[3] = {50.0f, 30.0f, 150.0f};
    const float to[3] = {-750.0f, y, -880.0f};
    float step[3];
    for (int k = 0; k < 3; k++) step[k] = ps2_float_div(ps2_float_sub(to[k], from[k]), 10.0f);
    op_icon_start(w, from, step);
    return;
  }
  if (w->phase == 1) {
    // Sets x to the exact target when the flight reports its end, since later frames update only
    // y.
    if (op_icon_fly(w)) w->pos[0] = -750.0f;
    return;
  }
  op_icon_spin(w);
  w->pos[1] = y;
}

void ex_model_003(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (row_settled(w)) op_colour_set(w, obj_row_of(w) == w->kind[1] ? 7 : 5);
}

// The frame table has five entries a rule, so row 3 with choice 2 reads entry 17. A choice of 5 or
// more, or an index past the table, keeps the previous frame.
void ex_model_004_sub(WORK* w) {
  uint32_t k = w->kind[0];
  uint32_t choice = k < sizeof extra_option_buff ? extra_option_buff[k] : 0;
  uint32_t i = 5 * k + choice;
  if (choice < 5 && i < sizeof ex004_model_no) w->frame_no = ex004_model_no[i];
  w->pos[1] = static_cast<float>(k) * -80.0f;
}

void ex_model_004(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
  ex_model_004_sub(w);
  if (row_settled(w)) op_colour_set(w, static_cast<int32_t>(w->kind[0]) == w->kind[1] ? 6 : 8);
}

// Turns the owner's height into a whole row and places the arrows on the value grid of 80 a row:
// at -200 the quotient 2.49 becomes row 2, so y is -160. Without an owner it uses row 0.
void ex_model_005_sub(WORK* w) {
  float owner_y = w->owner != 0 ? port_at<WORK>(w->owner)->pos[1] : 0.0f;
  w->pos[0] = 0.0f;
  w->pos[1] = static_cast<float>(static_cast<int32_t>(owner_y / -80.2f) * -80);
  w->shown = owner_y <= -802.0f ? 0 : 1;
}

void ex_model_005(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  ex_model_005_sub(w);
  // Sides count from 0 here but from 1 in flash_side, where 0 means none. One flash colours the
  // arrow for six calls, and another restarts the count.
  if (flash_side() == w->kind[2] + 1) w->timer0 = 6;
  if (w->timer0 > 0) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    op_colour_set(w, 6);
  } else {
    op_colour_set(w, 10);
  }
}

}  // extern "C"
