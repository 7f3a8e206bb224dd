// The pause's button configuration: both players edit their button assignments and vibration at
// once, each with his own pad, in the working copy btn_w, which goes back into the options record
// every frame; either side's leave ends the page for both.
#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_text.h"
#include "game/menus/pause_work.h"

namespace {

constexpr int32_t rows = 11;
constexpr int32_t row_defaults = 9;
constexpr int32_t row_leave = 10;
constexpr uint8_t side_bytes = 9;  // btn_w: eight assignments and the vibration flag per side
constexpr uint8_t vibration_key = 8;
constexpr int8_t vibration_lock = 60;
constexpr uint8_t option_vibration = 7;
constexpr int32_t kind_one_labels = 11;  // p03_key's second half: labels for a pad of kind 1

// A row cursor from the game's storage; one out of range starts again at the first row.
int32_t row_of(int32_t side) {
  int8_t r = btn_y[side];
  if (r < 0 || r >= rows) {
    btn_y[side] = 0;
    return 0;
  }
  return r;
}

void side_sound(int32_t id, int32_t side) { pause_se(id, 1 + side); }

// The value change of a row: v + 1 wrapping to 0 at max, or v - 1 wrapping to max - 1.
uint8_t next_value(uint8_t v, uint8_t max, bool right) {
  if (right) return static_cast<uint8_t>(v + 1 >= max ? 0 : v + 1);
  return static_cast<uint8_t>(v == 0 ? max - 1 : v - 1);
}

}  // namespace

extern "C" {

void CS_PauseMove030(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  p->pause_step = 1;
  btn_y[0] = btn_y[1] = 0;
  p->list_side = 0;
  key_cfg_ld();
  m_ctr[0] = m_ctr[1] = 0;
}

void CS_PauseMove031_sub(uint32_t pw, int32_t side) {
  CS_PAUSE* p = pause_at(pw);
  side &= 1;
  int32_t r = row_of(side);
  uint8_t key = p03_key[r];
  uint8_t max = p03_max[r];
  uint8_t* values = btn_w + side_bytes * side;
  uint16_t pressed = Psw[side].sw_new;
  uint16_t moved = static_cast<uint16_t>(pressed | Psw[side].repeat);

  p->pause_count[side] = static_cast<int16_t>(p->pause_count[side] + 1 >= 16 ? 0 : p->pause_count[side] + 1);
  if (m_ctr[side] > 0) {
    m_ctr[side] = static_cast<int8_t>(m_ctr[side] - 1);
    return;
  }
  if (pressed & menu_ok) {
    if (r == row_defaults) {
      key_cfg_def(side);
      side_sound(snd_ok, side);
    } else if (r == row_leave) {
      p->pause_step = 2;
      side_sound(snd_ok, side);
    }
  } else if (pressed & menu_cancel) {
    p->pause_step = 2;
    side_sound(snd_cancel, side);
  } else if (moved & menu_down) {
    btn_y[side] = static_cast<int8_t>(r + 1 >= rows ? 0 : r + 1);
    p->pause_count[side] = 0;
    side_sound(snd_cursor, side);
  } else if (moved & menu_up) {
    btn_y[side] = static_cast<int8_t>(r == 0 ? rows - 1 : r - 1);
    p->pause_count[side] = 0;
    side_sound(snd_cursor, side);
  } else if (moved & (menu_right | menu_left)) {
    // A row without a value, or without a value count, has nothing to change.
    if (key > vibration_key || max == 0) return;
    uint8_t v = values[key];
    uint8_t n = next_value(v, max, (moved & menu_right) != 0);
    if (n == v) return;
    values[key] = n;
    side_sound(snd_value, side);
    if (key == vibration_key && n == 1) {
      CS_Option_Work[option_vibration] = static_cast<uint8_t>(btn_w[side_bytes + vibration_key] << 1 | btn_w[vibration_key]);
      pause_call::Vib_req(side, 1);
      m_ctr[side] = vibration_lock;
    }
  }
}

void CS_PauseMove031(uint32_t pw) {
  CS_PauseMove031_sub(pw, 0);
  CS_PauseMove031_sub(pw, 1);
  key_cfg_st();
}

void CS_PauseMove032(uint32_t pw) { pause_back_to_menu(pause_at(pw)); }

void CS_PauseMove03(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove030, CS_PauseMove031, CS_PauseMove032};
  pause_run_step(pw, steps);
  pause_queue(CS_PauseDraw03);
}

void CS_PauseDraw03_sub(uint32_t pw, int32_t side, int32_t x, int32_t y, int32_t w) {
  const CS_PAUSE* p = pause_at(pw);
  side &= 1;
  if (side == 1) x = 328;
  draw_mado(x, y, w, 252);
  bool on = p->pad_was_on[side] != 0;
  if (on) draw_cursor(pw, x, w, y + 20 * p03_psy[row_of(side)] + 8, side);
  bool kind_one = CS_PadInfo[side].type == 1;
  const uint8_t* values = btn_w + side_bytes * side;
  for (int32_t r = 0; r < rows; r++) {
    int32_t line = y + 20 * p03_psy[r] + 8;
    int32_t attribute = on ? attr_normal : attr_greyed;
    uint8_t key = p03_key[r];
    uint8_t label = kind_one ? p03_key[kind_one_labels + r] : key;
    int32_t centre = r < row_defaults ? x + w / 4 : x + w / 2;
    pause_print_centred(centre, line, attribute, pause_label(btn_str1, label));
    if (p03_top[r] >= 0 && key <= vibration_key) {
      pause_print_centred(x + 3 * w / 4 - 8, line, attribute, pause_label(btn_str2, values[key] + p03_top[r]));
    }
  }
}

void CS_PauseDraw03() {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  draw_mado(32, 90, 576, 32);
  pause_print_centred(320, 98, attr_normal, pause_label(pause_str, 2));
  CS_PauseDraw03_sub(pw, 0, 32, 138, 280);
  CS_PauseDraw03_sub(pw, 1, 32, 138, 280);
}

}  // extern "C"
