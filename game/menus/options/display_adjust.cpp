// Options page 3: the picture position in whole steps, up to ten either way on each axis, kept as
// two floats of the options record and applied as the display offset when the page closes; with
// its row cursor, emblem, sliding arrows and their echoes, signs, digits, labels and the preview.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Runs one options page as a small state machine. display_adjust_move loads the page, builds its
// objects, takes input and fades out, while adj_mode_move dispatches each object through a jump
// table. Input changes two working bytes, and restore_display_adjust writes them into the options
// record as floats. The objects share no messages with the input code: they read the same working
// bytes and the row cursor themselves. AdjustScreen copies the record into the live display offset
// after the closing fade, so the record must be up to date by then.
constexpr int32_t adjust_set = 38;
// The cursor value doubles as the mode. adjusting_row is no stop for up and down; confirm on
// adjust_row enters it and confirm again leaves it.
constexpr int32_t adjust_row = 0, adjusting_row = 1, default_row = 2, exit_row = 3;
constexpr int32_t limit = 10;
constexpr uint32_t records = 20;
constexpr int16_t slide_frames = 30;

float option_float(uint32_t offset) {
  float v;
  memcpy(&v, CS_Option_Work + offset, 4);
  return v;
}
void set_option_float(uint32_t offset, float v) { memcpy(CS_Option_Work + offset, &v, 4); }

// A stored float as a whole step: toward zero, saturating into the byte.
int8_t whole(float f) {
  int32_t v = ps2_float_to_int(f);
  return static_cast<int8_t>(v < -128 ? -128 : v > 127 ? 127 : v);
}

// Returned by reference, so the input code writes through these while the signs, digits, arrows
// and preview read the same bytes.
int8_t& work_x() { return display_adjust_buff[0]; }
int8_t& work_y() { return display_adjust_buff[1]; }
bool adjusting() { return item_cursor() == adjusting_row; }

// Handles input while the cursor is on adjusting_row. Cancel goes back to the snapshot taken when
// the page opened, not to the last confirmed position, and leaves the cursor in this mode.
void adjust_input() {
  if (option_cancel_pressed()) {
    cs_snd_can(0);
    memcpy(display_adjust_buff, display_adjust_buff2, 2);
    restore_display_adjust();
    return;
  }
  uint16_t d = op_new_presses() & menu_directions;
  if (d == 0) return;
  // Each test comes before its step, which holds the value in -10..10: at 9 a right press gives
  // 10, at 10 it does nothing. The axes are tested separately, so a diagonal press moves both. Up
  // lowers y.
  if ((d & menu_right) != 0 && work_x() <= limit - 1) work_x()++;
  if ((d & menu_left) != 0 && work_x() >= 1 - limit) work_x()--;
  if ((d & menu_up) != 0 && work_y() >= 1 - limit) work_y()--;
  if ((d & menu_down) != 0 && work_y() <= limit - 1) work_y()++;
  restore_display_adjust();
}

// Moves between the three selectable rows. option_timer is the repeat delay: after a move the next
// eight calls only count down, and cancel waits for them too.
void row_input() {
  if (option_timer() != 0) {
    option_timer() = static_cast<int16_t>(option_timer() - 1);
    return;
  }
  int16_t row = item_cursor();
  if (option_cancel_pressed()) {
    // Cancel does not leave the page; it jumps to the exit row, and there it does nothing.
    if (row == adjust_row || row == default_row) {
      option_timer() = 8;
      cs_snd_can(0);
      item_cursor() = exit_row;
    }
    return;
  }
  uint16_t d = op_swdata();
  if ((d & (menu_up | menu_down)) == 0) return;
  option_timer() = 8;
  cs_snd_cur(0);
  if ((d & menu_up) != 0) {
    // Down runs 0, 2, 3, 0 and up runs the other way, stepping over 1 because that value means
    // adjusting. Up wins when both bits are set.
    item_cursor() = row == adjust_row ? exit_row : row == exit_row ? default_row : adjust_row;
  } else {
    item_cursor() = row == adjust_row ? default_row : row == default_row ? exit_row : adjust_row;
  }
}

void page_input() {
  // Confirm is looked at before either input routine, so the repeat delay in row_input does not
  // hold it back.
  if (option_confirm_pressed()) {
    cs_snd_ok(0);
    switch (item_cursor()) {
      case adjust_row:
        item_cursor() = adjusting_row;
        return;
      case adjusting_row:
        item_cursor() = adjust_row;
        return;
      case default_row: {
        float x, y;
        // The defaults lie at the same byte offsets, 16 and 20, as in the record. The page-open
        // snapshot is left alone, so a later cancel while adjusting still returns to the old
        // position.
        memcpy(&x, option_init_tbl + 16, 4);
        memcpy(&y, option_init_tbl + 20, 4);
        work_x() = whole(x);
        work_y() = whole(y);
        restore_display_adjust();
        return;
      }
      case exit_row:
        page_step() = 4;
        restore_display_adjust();
        return;
      default:
        return;
    }
  }
  if (adjusting()) {
    adjust_input();
  } else {
    row_input();
  }
}

// ---- Objects ----

uint8_t& noted_row(WORK* w) { return w->count143; }  // +143
// Set by a press and cleared by adj_model_002 when it acts on it.
uint8_t& arrow_marked(WORK* w) { return w->data141; }

bool row_settled(WORK* w) { return op_follow(w, noted_row(w), item_cursor()); }

int32_t axis_value(int32_t axis) { return axis == 0 ? work_x() : work_y(); }

// Short of the limit on the side of arrow direction d (0 up, 1 down, 2 left, 3 right).
bool short_of_limit(int32_t d) {
  switch (d) {
    case 0: return work_y() > -limit;
    case 1: return work_y() < limit;
    case 2: return work_x() > -limit;
    case 3: return work_x() < limit;
    default: return false;
  }
}

// The order must match short_of_limit and the speed table, since an arrow's direction number
// indexes all three; numbers below 2 are vertical.
constexpr uint16_t direction_bits[4] = {menu_up, menu_down, menu_left, menu_right};

}  // namespace

extern "C" {

// Reads the record and not the working bytes, so restore_display_adjust has to run before it for a
// change to show.
void AdjustScreen() {
  CS_Adjust_X = option_float(16);
  CS_Adjust_Y = option_float(20);
}

void restore_display_adjust() {
  set_option_float(16, static_cast<float>(work_x()));
  set_option_float(20, static_cast<float>(work_y()));
}

// Builds the page's objects from four-byte records: model, object kind, then two bytes for the
// object's own use. A null from op_object ends the whole build, including the background request
// at the end.
void display_set00() {
  for (uint32_t k = 0; k < records; k++) {
    const uint8_t* r = &adjust_set00_tbl[4 * k];
    WORK* w = op_object(port_slot_of(&adj_mode_move), r[0], r[1], false);
    if (w == nullptr) return;
    w->kind[0] = r[2];
    w->kind[1] = r[3];
    w->disp_flags = 0x401;
    op_colour_set(w, r[0] == 22 ? 7 : 5);
  }
  option_bg_set(27);
}

// Starts two echoes of a sliding arrow. They copy its position and rates, so the caller must set
// the rates first and call this before the arrow has moved.
void display_set01(WORK* arrow) {
  for (uint8_t n = 1; n <= 2; n++) {
    WORK* e = op_object(port_slot_of(&adj_mode_move), arrow->kind[0] + 5, 7, false);
    if (e == nullptr) return;
    // The number becomes the echo's start delay in adj_model_007, 15 frames for the first and 30
    // for the second.
    e->kind[0] = n;
    memcpy(e->pos, arrow->pos, 12);
    e->rate[0] = arrow->rate[0];
    e->rate[1] = arrow->rate[1];
    // Taken off alpha in each of the 30 slide frames, a total fade of about 1.
    e->rate[2] = ps2_float_div(1.0f, 30.0f);
    e->disp_flags = 0x421;
  }
}

void display_adjust_move(int32_t) {
  switch (page_step()) {
    case 0:
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(adjust_set);
      menu_call::load(7);
      // The same value goes to the working byte and the snapshot, so cancel and the preview both
      // measure from the position at page open.
      work_x() = display_adjust_buff2[0] = whole(option_float(16));
      work_y() = display_adjust_buff2[1] = whole(option_float(20));
      return;
    case 1:
      // Stays on this step until loading ends, since the objects built below use the loaded sets.
      if (option_load_busy()) return;
      close_flag() = 0;
      page_step() = 2;
      option_set_common();
      display_set00();
      option_timer() = 20;
      option_fade(20, 0);
      return;
    case 2:
      if (option_runs_out(option_timer())) {
        item_cursor() = 0;
        page_step() = 3;
        // The fade and the repeat delay share this timer; row_input would take a leftover count as
        // a delay.
        option_timer() = 0;
      }
      return;
    case 3:
      page_input();
      return;
    case 4:
      // One frame longer than the 20-frame fade it waits for.
      option_timer() = 21;
      page_step() = 5;
      restore_display_adjust();
      option_fade(20, 1);
      return;
    case 5:
      if (option_runs_out(option_timer())) {
        option_menu_return();
        AdjustScreen();
      }
      return;
    default:
      return;
  }
}

void adj_mode_move(WORK* w) {
  if (w->phase == option_erase) {
    Push_work(w);
    return;
  }
  port_table_call<void(WORK*)>(adj_mode_move_jp__118, obj_kind(w), "adj_mode_move_jp__118", w);
}

void adj_model_000(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  if (w->phase == 0) {
    op_colour_set(w, 1);
    w->pos[2] = -938.0f;
  }
  w->shown = 1;
  if (row_settled(w)) w->pos[1] = OP_F32(adj_model_000_pos, noted_row(w));
}

// The emblem flies in during phase 1, then spins at the cursor's place. The position table holds
// an x, y pair for each cursor value, so row 3 reads entries 6 and 7.
void adj_model_001(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  int32_t row = item_cursor();
  float x = OP_F32(adj_model_011_pos, 2 * row), y = OP_F32(adj_model_011_pos, 2 * row + 1);
  if (w->phase == 0) {
    const float from[3] = {50.0f, 30.0f, 150.0f};
    const float to[3] = {x, y, -880.0f};
    float step[3];
    // A tenth of the way on each axis; for z that is (-880 - 150) / 10 = -103 a step.
    for (int k = 0; k < 3; k++) step[k] = ps2_float_div(ps2_float_sub(to[k], from[k]), 10.0f);
    op_colour_set(w, 2);
    op_icon_start(w, from, step);
    w->disp_flags |= 0x406;
    return;
  }
  if (w->phase == 1) {
    op_icon_fly(w);
    return;
  }
  op_icon_spin(w);
  w->pos[0] = x;
  w->pos[1] = y;
}

// The mark is tested before new presses are recorded, which gives the one-frame delay. A press
// during a slide keeps its mark until timer0 reaches 0 and is then judged against the limit.
void adj_model_002(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  int32_t d = w->kind[0] & 3;
  w->shown = 1;
  op_colour_set(w, adjusting() ? 1 : 0);
  // A press marks the arrow; the next frame, with the page's step done, it slides only while the
  // value can still go that way.
  if (arrow_marked(w) != 0 && w->timer0 <= 0) {
    arrow_marked(w) = 0;
    if (short_of_limit(d)) {
      // The table holds the whole travel, spread here over the 30 slide frames.
      float step = ps2_float_div(OP_F32(adj_model_012_sp, d), 30.0f);
      w->rate[0] = d >= 2 ? step : 0.0f;
      w->rate[1] = d < 2 ? step : 0.0f;
      w->timer0 = slide_frames;
      display_set01(w);
    }
  }
  if (adjusting() && (op_new_presses() & direction_bits[d]) != 0) arrow_marked(w) = 1;
  if (w->timer0 > 0) {
    w->pos[0] = ps2_float_add(w->pos[0], w->rate[0]);
    w->pos[1] = ps2_float_add(w->pos[1], w->rate[1]);
    // Goes back to the exact home position, so rounding from the added steps never builds up.
    if (--w->timer0 == 0) memcpy(w->pos, op_p3_tbl, 12);
  }
}

void adj_model_003(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  int32_t axis = w->kind[0] & 1;
  w->shown = 1;
  w->pos[1] = OP_F32(adj_model_013_pos, axis);
  w->frame_no = axis_value(axis) < 0 ? 11 : 10;
  op_colour_set(w, adjusting() ? 0 : 5);
}

// Shows one digit of one axis; frame 12 is the digit 0. For -7 the ones digit uses frame 19 and
// the tens digit is hidden; for 10 they use 12 and 13 and both show.
void adj_model_004(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  int32_t axis = w->kind[0] & 1, place = w->kind[1] & 1;
  int32_t v = axis_value(axis);
  int32_t a = v < 0 ? -v : v;
  w->pos[0] = OP_F32(adj_model_014_pos, 4 * axis + 2 * place);
  w->pos[1] = OP_F32(adj_model_014_pos, 4 * axis + 2 * place + 1);
  op_colour_set(w, adjusting() ? 0 : 5);
  w->shown = place == 0 || a == limit ? 1 : 0;
  int16_t model = static_cast<int16_t>(12 + (place == 0 ? a % 10 : a / 10));
  // Phase 0 keeps the first fill of frame_no silent; afterwards a changed digit makes the sound,
  // whatever changed the value.
  if (w->phase != 0 && model != w->frame_no) cs_snd_cur2(0);
  w->frame_no = model;
  w->phase = 1;
}

void adj_model_005(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (!row_settled(w)) return;
  if (noted_row(w) == w->kind[0]) {
    op_colour_set(w, w->kind[1] == 0 ? 7 : 0);
  } else {
    op_colour_set(w, 5);
  }
}

void adj_model_006(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  if (w->phase == 0) {
    op_colour_set(w, 0);
    w->phase = 1;
  }
  w->shown = 1;
  // Two units a step from the page-open value: three steps right give +6. The y term is subtracted
  // because work_y grows downward.
  w->pos[0] = op_p3_tbl[0] + 2.0f * static_cast<float>(work_x() - display_adjust_buff2[0]);
  w->pos[1] = op_p3_tbl[1] - 2.0f * static_cast<float>(work_y() - display_adjust_buff2[1]);
  w->pos[2] = -935.0f;
}

// An echo waits hidden, slides 30 frames while fading, moves back for 10 frames at the same rate,
// a third of the way, and then marks itself for erasing.
void adj_model_007(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  switch (w->phase) {
    case 0:
      op_colour_set(w, 1);
      w->shown = 0;
      w->timer0 = static_cast<int16_t>(15 * w->kind[0]);
      w->phase = 1;
      [[fallthrough]];
    case 1:
      // With a delay of 15 this returns 15 times; the next call falls through and makes the first
      // move at once.
      if (w->timer0-- > 0) return;
      w->shown = 1;
      w->timer0 = slide_frames;
      w->phase = 2;
      [[fallthrough]];
    case 2:
      w->pos[0] = ps2_float_add(w->pos[0], w->rate[0]);
      w->pos[1] = ps2_float_add(w->pos[1], w->rate[1]);
      w->alpha = ps2_float_sub(w->alpha, w->rate[2]);
      if (--w->timer0 > 0) return;
      w->timer0 = 10;
      w->phase = 3;
      return;
    case 3:
      w->pos[0] = ps2_float_sub(w->pos[0], w->rate[0]);
      w->pos[1] = ps2_float_sub(w->pos[1], w->rate[1]);
      if (--w->timer0 > 0) return;
      w->shown = 0;
      w->phase = option_erase;
      return;
    default:
      return;
  }
}

}  // extern "C"
