// Page 1 of the options: both players assign their pad's eight buttons to game functions and
// switch the pad's vibration, each with his own pad and cursor; every change goes into the
// options record at once. And the page's objects: row bars, labels, assignment icons, arrows.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "port/runtime/table_call.h"

namespace {

// Runs the button page as a step machine in button_config_move, with a working block per player
// between the pads and the options record. The input check edits a block and restore_button_config
// writes both blocks back to the record. The page's objects hold no settings: they read the
// blocks, the cursors and the arrow bits each frame and choose position, frame and colour from
// them. Cursors, timers and arrow bits live in shared system words, so they have to be set before
// input starts.
constexpr int32_t button_set = 37;
constexpr int32_t vibration_row = 8;
constexpr int32_t default_row = 9;
constexpr int32_t exit_row = 10;
constexpr int32_t button_rows = 11;
constexpr int32_t functions = 13;
constexpr int16_t vibration_wait = 60;
// Eleven 16-bit words, one for each row, so row * 2 is the offset: assignments at +0 to +14,
// vibration at +16.
constexpr uint32_t block_size = 22;
constexpr uint32_t button_records = 76;
constexpr int32_t no_assignment = 11;

int16_t& row_cursor(int32_t p) { return sys_s16(p == 0 ? 8 : 10); }
int16_t& vib_wait() { return sys_s16(12); }
int16_t& page_timer() { return sys_s16(16); }
int16_t& presence(int32_t p) { return sys_s16(p == 0 ? 18 : 20); }
int16_t& arrow_bits() { return sys_s16(22); }

uint8_t* block(int32_t p) { return button_config_buff + block_size * static_cast<uint32_t>(p & 1); }
int16_t block_word(int32_t p, uint32_t offset) {
  int16_t v;
  memcpy(&v, block(p) + offset, 2);
  return v;
}
void set_block_word(int32_t p, uint32_t offset, int16_t v) { memcpy(block(p) + offset, &v, 2); }
int16_t vibration(int32_t p) { return block_word(p, 16); }

void fill_blocks() {
  for (int32_t p = 0; p < 2; p++) {
    for (uint32_t n = 0; n < 8; n++) {
      int16_t v;
      memcpy(&v, CS_Option_Work + 32 + 16 * p + 2 * n, 2);
      set_block_word(p, 2 * n, v);
    }
    set_block_word(p, 16, static_cast<int16_t>(CS_Option_Work[7] >> p & 1));
  }
}


// Left switches on and asks for a vibration, right switches off. A change loads the shared wait
// with 60, and until it is down to 1 further changes by either player are refused.
void vibration_change(int32_t p, uint16_t d, int16_t wait) {
  if (wait >= 2) return;
  if ((d & menu_left) != 0 && vibration(p) == 0) {
    vib_wait() = vibration_wait;
    set_block_word(p, 16, 1);
    restore_button_config();
    option_call::Vib_req(p, 1);
  }
  if ((d & menu_right) != 0 && vibration(p) != 0) {
    vib_wait() = vibration_wait;
    set_block_word(p, 16, 0);
    restore_button_config();
  }
}

// Wraps within the 13 functions: left from 0 gives 12, right from 12 gives 0. Each player has four
// arrow bits, 1 for left and 2 for right, so player 2's right sets 0x20.
void assignment_change(int32_t p, int32_t row, uint16_t d) {
  uint32_t shift = 4 * static_cast<uint32_t>(p);
  int32_t a = block_word(p, 2 * static_cast<uint32_t>(row));
  if ((d & menu_left) != 0) {
    arrow_bits() = static_cast<int16_t>(arrow_bits() | (1 << shift));
    a--;
    if (a < 0) a = functions - 1;
  } else {
    arrow_bits() = static_cast<int16_t>(arrow_bits() | (2 << shift));
    a++;
    if (a >= functions) a = 0;
  }
  set_block_word(p, 2 * static_cast<uint32_t>(row), static_cast<int16_t>(a));
  restore_button_config();
}

// ---- Objects ----

int16_t& obj_timer(WORK* w) { return w->timer0; }
int32_t obj_player(WORK* w) { return w->kind[0] & 1; }  // +32
int32_t obj_row(WORK* w) { return w->kind[1]; }         // +33
int32_t cursor_of(WORK* w) { return row_cursor(obj_player(w)); }

float row_f32(const float* table, uint32_t count, int32_t row) {
  return row >= 0 && static_cast<uint32_t>(row) < count ? table[row] : 0.0f;
}
// The argument must be the table array itself, since sizeof on a pointer would give a wrong row
// count.
#define ROW_F32(sym, row) row_f32(sym, sizeof sym / 4, row)

float column_x(WORK* w) { return 820.0f * static_cast<float>(obj_player(w)); }

}  // namespace

extern "C" {

// The copy goes from the blocks to the record. The two vibration words are packed into one byte:
// player 1 off and player 2 on gives 2.
void restore_button_config() {
  for (int32_t p = 0; p < 2; p++) memcpy(CS_Option_Work + 32 + 16 * p, block(p), 16);
  CS_Option_Work[7] = static_cast<uint8_t>((vibration(0) & 1) | ((vibration(1) * 2) & 2));
}

// Handles presence, then OK and cancel, then up and down, then left and right. OK on a button or
// vibration row has no action of its own and falls through to the directions.
void button_conf_input_check(int32_t p, int16_t* cursor) {
  uint8_t now = CS_PadInfo[p & 1].connected;
  // Acts on the change of presence: a pad that goes away parks its cursor on the exit row, and one
  // that comes back starts at row 0.
  if (now != presence(p)) {
    presence(p) = now;
    if (now == 0) {
      *cursor = exit_row;
      return;
    }
    *cursor = 0;
  } else if (now == 0) {
    return;
  }
  const PSW_REC& pad = Psw[p & 1];
  if ((pad.sw_new & menu_ok) != 0) {
    if (*cursor == default_row) {
      cs_snd_ok(p);
      // The defaults of this player alone go into the block first, because restore_button_config
      // would overwrite a direct change to the record.
      memcpy(block(p), option_init_tbl + 32 + 16 * p, 16);
      set_block_word(p, 16, static_cast<int16_t>(option_init_tbl[7] >> p & 1));
      restore_button_config();
      return;
    }
    if (*cursor == exit_row) {
      cs_snd_ok(p);
      page_step() = 4;
      restore_button_config();
      return;
    }
  } else if ((pad.sw_new & menu_cancel) != 0) {
    *cursor = exit_row;
    // Cancel just moves the cursor to the exit row; leaving still takes an OK there.
    return;
  }
  int16_t wait = vib_wait();
  vib_wait() = static_cast<int16_t>(wait > 1 ? wait - 1 : 0);
  uint16_t d = static_cast<uint16_t>((pad.repeat | pad.sw_new) & 0xFF);
  if ((d & (menu_up | menu_down)) != 0) {
    cs_snd_cur3(p);
    // Adding 11 before the remainder keeps the row from going negative: up from row 0 gives (-1 +
    // 11) % 11 = 10.
    int32_t c = *cursor;
    if ((d & menu_up) != 0) c--;
    if ((d & menu_down) != 0) c++;
    *cursor = static_cast<int16_t>((c + button_rows) % button_rows);
    return;
  }
  if ((d & (menu_left | menu_right)) != 0) {
    if (*cursor >= default_row) return;
    if (*cursor == vibration_row) {
      vibration_change(p, d, wait);
    } else if (*cursor >= 0) {
      assignment_change(p, *cursor, d);
    }
    cs_snd_cur4(p);
    return;
  }
  // Reached when no direction came in, so a lit arrow's bit lasts through the frames of a repeat
  // and goes out here, for this player alone.
  arrow_bits() = static_cast<int16_t>(arrow_bits() & ~(0xF << (4 * (p & 1))));
}

void button_set00() {
  uint32_t move = port_slot_of(&bt_mode_move);
  for (uint8_t p = 0; p < 2; p++) {
    WORK* w = op_object(move, p, 0, false);
    if (w == nullptr) return;
    w->kind[0] = p;
    w->disp_flags = 0x401;
    op_colour_set(w, 1);
  }
  // Five bytes a record: the first two go to op_object, the others are player, row and variant,
  // which the bt_model routines read back from kind.
  for (uint32_t k = 0; k < button_records; k++) {
    const uint8_t* r = &button_set00_tbl[5 * k];
    WORK* w = op_object(move, r[1], r[0], false);
    if (w == nullptr) return;
    w->kind[0] = r[2];
    w->kind[1] = r[3];
    w->kind[2] = r[4];
    w->disp_flags = 0x401;
    op_colour_set(w, 5);
  }
  option_bg_set(44);
}

// fill_blocks comes in step 0 because the objects made in step 1 read the blocks. Input is read in
// step 3 alone, so nothing can change during the fades.
void button_config_move(int32_t) {
  switch (page_step()) {
    case 0:
      page_step() = 1;
      fill_blocks();
      cs_option_init_sub();
      menu_call::load(button_set);
      menu_call::load(7);
      return;
    case 1:
      if (option_load_busy()) return;
      close_flag() = 0;
      page_timer() = 20;
      page_step() = 2;
      option_set_common();
      button_set00();
      vib_wait() = 0;
      row_cursor(0) = row_cursor(1) = 0;
      arrow_bits() = 0;
      for (int32_t p = 0; p < 2; p++) {
        presence(p) = 1;
        uint8_t now = CS_PadInfo[p].connected;
        if (now == 1) continue;
        // Storing the real state as well keeps the first input check from seeing a change and
        // moving the cursor again.
        row_cursor(p) = now == 0 ? exit_row : 0;
        presence(p) = now;
      }
      option_fade(20, 0);
      return;
    case 2:
      if (option_runs_out(page_timer())) page_step() = 3;
      return;
    case 3:
      button_conf_input_check(0, &row_cursor(0));
      // Player 2 is still handled in the frame where player 1 chooses exit, so a change made then
      // is stored too.
      button_conf_input_check(1, &row_cursor(1));
      return;
    case 4:
      page_timer() = 21;
      page_step() = 5;
      restore_button_config();
      option_fade(20, 1);
      return;
    case 5:
      if (option_runs_out(page_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

// ---- The page's objects ----

void bt_mode_move(WORK* w) {
  if (w->phase == option_erase) {
    Push_work(w);
    return;
  }
  port_table_call<void(WORK*)>(bt_mode_move_jp__156, obj_kind(w), "bt_mode_move_jp__156", w);
}

void bt_model_000(WORK* w) {
  if (w->phase == 0) {
    w->shown = 1;
    op_colour_set(w, 1);
    w->disp_flags |= 0x10;
    w->scale_y = w->scale_z = 1.0f;
    w->pos[2] = 0.0f;
    w->phase = 1;
  }
  if (option_call::op_dead_check(w) != 0) return;
  int32_t r = cursor_of(w);
  w->shown = 1;
  if (r >= 0 && r < button_rows) memcpy(&w->scale_x, &bt_model_000_scl[3 * r], 12);
  // Rows 0 to 9 keep the bar centred on its column; on the exit row the two players' bars shift by
  // 51 in opposite directions.
  w->pos[0] = r <= 9 ? 0.0f : obj_player(w) == 0 ? 51.0f : -51.0f;
  w->pos[1] = ROW_F32(bt_model_000_y, r);
}

void bt_model_001(WORK* w) {
  if (w->phase == 0) {
    w->pos[2] = 0.0f;
    w->shown = 1;
    w->disp_flags |= 0x400;
    w->pos[0] = column_x(w);
    w->pos[1] = -90.0f * static_cast<float>(obj_row(w));
    w->phase = 1;
  }
  if (option_call::op_dead_check(w) != 0) return;
  op_colour_set(w, cursor_of(w) > 9 ? 5 : 0);
}

void bt_model_002(WORK* w) {
  if (w->phase == 0) {
    w->pos[2] = 0.0f;
    w->shown = 1;
    w->phase = 1;
  }
  if (option_call::op_dead_check(w) != 0) return;
  op_colour_set(w, cursor_of(w) > 9 ? 5 : 0);
}

void bt_model_003(WORK* w) {
  int32_t f = obj_row(w);
  if (w->phase == 0) {
    w->pos[2] = 0.0f;
    w->shown = 1;
    w->pos[0] = column_x(w);
    w->pos[1] = ROW_F32(bt_003_y, f);
    w->phase = 1;
  }
  if (option_call::op_dead_check(w) != 0) return;
  int32_t p = obj_player(w);
  // Row 8 reads the vibration word here. The limit of row 10 keeps the read inside the 22-byte
  // block, whose last word is at +20.
  int32_t a = f <= exit_row ? block_word(p, 2 * static_cast<uint32_t>(f)) : 0;
  if (a == no_assignment) {
    w->frame_no = 45;
  } else if (f <= 7) {
    w->frame_no = static_cast<int16_t>(a + 25);
    w->model = port_addr(&model_work[0]) + 64;
  }
  int32_t r = cursor_of(w);
  if (r > 9) {
    op_colour_set(w, f == exit_row ? 7 : 5);
    return;
  }
  uint8_t variant = w->kind[2];
  // Variant 1 stands for vibration on and variant 2 for off, so one of the pair holds at a time;
  // variant 0 always holds. Under the cursor the icon that holds flashes and the other gets a
  // fixed colour.
  bool holds = variant == 0 || (variant == 2 && vibration(p) == 0) || (variant == 1 && vibration(p) != 0);
  if (f != r) {
    op_colour_set(w, holds ? 8 : 5);
    return;
  }
  if (holds) {
    option_call::op_item_flash_sub(w);
    return;
  }
  op_colour_set(w, 7);
}

void bt_model_004(WORK* w) {
  int32_t f = obj_row(w);
  if (w->phase == 0) {
    w->pos[0] = column_x(w);
    w->pos[1] = ROW_F32(bt_003_y, f);
    obj_timer(w) = 0;
    w->phase = 1;
  }
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 0;
  int32_t r = cursor_of(w);
  if (r >= 10 || f != r) {
    op_colour_set(w, 5);
    return;
  }
  w->shown = 1;
  uint32_t bit = (w->kind[2] != 0 ? 2u : 1u) << (4 * obj_player(w));
  // The timer stays at 6 while the bit is set and then runs down, so even a one-frame press lights
  // the arrow for 6 frames. Player 2's right arrow tests 2 << 4 = 0x20, the bit assignment_change
  // sets.
  if ((static_cast<uint16_t>(arrow_bits()) & bit) != 0) obj_timer(w) = 6;
  if (obj_timer(w) > 0) {
    obj_timer(w) = static_cast<int16_t>(obj_timer(w) - 1);
    op_colour_set(w, 6);
  } else {
    op_colour_set(w, 10);
  }
}

}  // extern "C"
