// The options' model objects: the nine kinds of op_mode_move (still and animated models, the game
// page's cursor bar, icon, labels and values, the list's entries, cursor bar and icon, with the
// port's list rows in file flow) and the creators of the list and of every page's common models.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/options/options.h"
#include "port/hal/model_draw.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Runs the options' model objects frame by frame and creates those of the list. A creator fills in
// an object's kind, colour and, for list entries, its page; op_mode_move then picks the routine by
// kind. The routines call settle first, which handles closing and release, then set up on phase 0
// and afterwards follow item_cursor or page_cursor: bars and labels through the delay of
// op_follow, icons at once. In file flow the list's bar and icon are placed by the port's rows
// instead.
constexpr float list_step_y = -122.0f;
constexpr float item_step_y = -80.5f;
constexpr uint32_t list_records = 8;
constexpr int32_t low_entry_model = 6;  // the list entry drawn 2 units lower

uint32_t op_move() { return port_slot_of(&op_mode_move); }

// The common removal: a set close flag hides an idle or refreshing object for good.
bool closing(WORK* w) {
  // Phase 0 is left out, so an object created while the flag is set is first set up and hidden a
  // frame later. Removal takes two frames: hidden here, released by settle on the next.
  if ((w->phase == 1 || w->phase == 2) && close_flag() != 0) {
    w->shown = 0;
    w->phase = option_erase;
    return true;
  }
  return false;
}

// The object's phase step before the kind's own: set-up, removal, release.
// Returns false when the kind has nothing more to do this frame.
bool settle(WORK* w) {
  if (w->phase == option_erase) {
    // The object goes back to the pool here, and false keeps the kind's routine from working on it
    // further.
    Push_work(w);
    return false;
  }
  return !closing(w);
}

// The port's list row of page c: 7/8 of its row while the extra page is offered.
float port_row(int32_t c) {
  if (c < 0 || c > 8) return static_cast<float>(c);
  // A row number of 8 becomes 8 * 7 / 8 = 7, so nine rows fit the height that rows 0 to 7 take.
  if (CS_Option_Work[opt_extra_page] != 0) return static_cast<float>(port_option_rows[c]) * 7.0f * 0.125f;
  return c == exit_page ? 7.0f : static_cast<float>(port_option_rows[c]);
}

constexpr float icon_from[3] = {50.0f, 30.0f, 150.0f};

float fly_step(float to, float from) { return ps2_float_div(ps2_float_sub(to, from), 10.0f); }
// The icons' z step: from 150 to -880 in ten frames.
float fly_z() { return ps2_float_div(-1030.0f, 10.0f); }

void still(WORK* w) {
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
  }
}

}  // namespace

extern "C" {

void op_mode_move(WORK* w) {
  port_table_call<void(WORK*)>(op_mode_move_jp__326, obj_kind(w), "op_mode_move_jp__326", w);
}

void op_model_000(WORK* w) {
  if (!settle(w)) return;
  still(w);
}

void op_model_001(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    w->timer0 = 0;
    // The loop length is the product of the two bytes: 4 and 5 give 20, and timer0 then runs from
    // 0 to 19.
    w->timer1 = static_cast<int16_t>(obj_noted(w) * obj_noted2(w));
    return;
  }
  int32_t length = w->timer1;
  // The test also guards the modulus: with either byte 0 the length is 0 and timer0 stays 0.
  if (length > 0) w->timer0 = static_cast<int16_t>((w->timer0 + 1) % length);
  w->frame_no = static_cast<int16_t>(obj_base(w) + option_call::stg_mdlmove_calc(port_data_addr_op_model_001_chr, length,
                                                                                 w->timer0, obj_noted(w)));
  w->model = port_addr(&model_work[0]) + (obj_own(w) != 0 ? 96 : 64);
}

void op_model_002(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    obj_noted(w) = static_cast<uint8_t>(item_cursor());
    // Item 2, for example, puts the bar at 2 * -80.5 = -161.
    w->pos[1] = static_cast<float>(obj_noted(w)) * item_step_y;
    return;
  }
  if (op_follow(w, obj_noted(w), item_cursor())) w->pos[1] = static_cast<float>(obj_noted(w)) * item_step_y;
}

void op_model_003(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    // Ten steps from icon_from would reach x = 50 - 800 = -750, but op_icon_fly makes only nine
    // moves, so x is set to -750 when it ends.
    const float step[3] = {-80.0f, 39.6f, fly_z()};
    op_icon_start(w, icon_from, step);
    return;
  }
  if (w->phase == 1) {
    if (op_icon_fly(w)) w->pos[0] = -750.0f;
    return;
  }
  op_icon_spin(w);
  // Reads the cursor directly, so the icon jumps at once while the bar waits its six frames.
  w->pos[1] = OP_F32(op_model_003_pos, item_cursor());
}

void op_model_004_sub(WORK* w) { op_colour_set(w, obj_own(w) == item_cursor() ? 7 : 5); }

void op_model_004(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    obj_noted(w) = static_cast<uint8_t>(item_cursor());
    return;
  }
  if (op_follow(w, obj_noted(w), item_cursor())) op_model_004_sub(w);
}

void op_model_005_sub(WORK* w) {
  uint32_t item = obj_own(w);
  // An item past the buffer gets -1, which no byte can equal, so none of its values counts as
  // current.
  int32_t current = item < sizeof game_option_buff ? game_option_buff[item] : -1;
  bool is_current = static_cast<int32_t>(obj_noted(w)) == current;
  if (static_cast<int32_t>(item) != item_cursor()) {
    // Colour 8 marks the current value of an item that isn't selected, 5 its other values. On the
    // selected item the current value flashes and the others take 7.
    op_colour_set(w, is_current ? 8 : 5);
  } else if (is_current) {
    option_call::op_item_flash_sub(w);
  } else {
    op_colour_set(w, 7);
  }
  w->scale_x = w->scale_y = 1.0f;
}

void op_model_005(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    // The remembered cursor goes into the second byte here because the first holds the value the
    // object stands for.
    obj_noted2(w) = static_cast<uint8_t>(item_cursor());
    return;
  }
  if (op_follow(w, obj_noted2(w), item_cursor())) op_model_005_sub(w);
}

void op_model_006_sub(WORK* w) { op_colour_set(w, obj_own(w) == page_cursor() ? 7 : 5); }

void op_model_006__matched(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    obj_noted(w) = page_cursor();
    return;
  }
  if (op_follow(w, obj_noted(w), page_cursor())) op_model_006_sub(w);
}

void op_model_006(WORK* w) {
  // Read before the call, which may release the object.
  port_option_entry_slot = w->move;
  op_model_006__matched(w);
}

void op_model_007__matched(WORK* w) {
  if (!settle(w)) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    obj_noted(w) = page_cursor();
    w->pos[1] = static_cast<float>(obj_noted(w)) * list_step_y;
    return;
  }
  if (op_follow(w, obj_noted(w), page_cursor())) w->pos[1] = static_cast<float>(obj_noted(w)) * list_step_y;
}

void op_model_007(WORK* w) {
  op_model_007__matched(w);
  if (!option_file_flow() || w->phase == option_erase) return;
  // Phase 1 means op_follow has settled, so the row changes only then, and during the delay the
  // bar is held at the old row. The height set below replaces the one the matched routine gave.
  if (w->phase == 1) port_option_row = page_cursor();
  if (port_option_row < 0 || port_option_row > 8) return;
  w->pos[1] = port_row(port_option_row) * list_step_y;
}

void op_model_008__matched(WORK* w) {
  if (!settle(w)) return;
  int32_t c = page_cursor();
  float x = OP_F32(op_model_008_pos, 2 * c), y = OP_F32(op_model_008_pos, 2 * c + 1);
  if (w->phase == 0) {
    const float step[3] = {fly_step(x, 50.0f), fly_step(y, 30.0f), fly_z()};
    op_icon_start(w, icon_from, step);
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

// Lends entry 0 of the position table to the current page: it gets the target's x and a y between
// those of pages 0 and 7 by row, so row 3.5 is halfway. The cursor is set to 0 for the call so
// that the matched routine reads this entry. VIDEO borrows the exit page's x and page 4 that of
// page 3. Table and cursor are put back afterwards, since other list objects read the same cursor.
void op_model_008(WORK* w) {
  int32_t c = page_cursor();
  if (!option_file_flow() || c > 8) {
    op_model_008__matched(w);
    return;
  }
  int32_t target = c == video_page ? exit_page : c == 4 ? 3 : c;
  float saved[2] = {op_model_008_pos[0], op_model_008_pos[1]};
  float y0 = op_model_008_pos[1], y7 = op_model_008_pos[15];
  op_model_008_pos[0] = op_model_008_pos[2 * target];
  op_model_008_pos[1] =
      ps2_float_add(y0, ps2_float_div(ps2_float_mul(ps2_float_sub(y7, y0), port_row(c)), 7.0f));
  page_cursor() = 0;
  op_model_008__matched(w);
  page_cursor() = static_cast<uint8_t>(c);
  op_model_008_pos[0] = saved[0];
  op_model_008_pos[1] = saved[1];
}

// ---- Creators ----

void option_set_common_sub() {
  for (uint32_t k = 0; k < 3; k++) {
    const uint8_t* r = &option_set_common_tbl[8 * k];
    WORK* w = op_object(op_move(), op_record_model(r), 0, false);
    if (w == nullptr) return;
    op_colour_set(w, r[4]);
    // The flags are derived from the colour, so the colour has to be set first.
    w->disp_flags = op_colour_flags(w);
  }
}

void option_set_common() {
  option_set_common_sub();
  menu_call::sel_item00_set();
}

void option_bg_set(int32_t model) {
  WORK* w = op_object(op_move(), model, 0, true);
  if (w == nullptr) return;
  w->disp_flags = 0x421;
  op_colour_set(w, 3);
}

void op_menu_set00() {
  for (uint32_t k = 0; k < 2; k++) {
    const uint8_t* r = &menu_set00_tbl1[8 * k];
    WORK* w = op_object(op_move(), op_record_model(r), r[4], false);
    if (w == nullptr) return;
    w->disp_flags = 0x401;
    op_colour_set(w, r[5]);
  }
  // Without the extra page the table's last record is dropped, leaving 7 entries.
  uint32_t entries = CS_Option_Work[opt_extra_page] != 0 ? list_records : list_records - 1;
  for (uint32_t k = 0; k < entries; k++) {
    const uint8_t* r = &menu_set00_tbl2[8 * k];
    WORK* w = op_object(op_move(), op_record_model(r), 6, false);
    if (w == nullptr) return;
    w->disp_flags = 0x401;
    obj_own(w) = r[4];
    if (op_record_model(r) == low_entry_model) w->pos[1] = -2.0f;
    // The entry's routine doesn't colour it on the set-up frame, so the first colour is chosen
    // here.
    op_colour_set(w, r[4] == page_cursor() ? 7 : 5);
  }
  WORK* w = op_object(op_move(), 13, 0, true);
  if (w == nullptr) return;
  w->disp_flags = 0x421;
  op_colour_set(w, 3);
}

}  // extern "C"
