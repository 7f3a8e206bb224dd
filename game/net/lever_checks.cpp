// The network screens' pad words and the checks their cursors move by: the decide and cancel
// tests, and the lever checks with their shared repeat (a held direction moves on its press, 21
// frames later, then every 11). A cursor byte above its maximum on entry (a record written by
// data or a plugin) is taken as the maximum, so no check leaves a value outside 0..max, and the
// skip tables are read only at the entries the check can reach.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "port/records/module_range.h"

namespace {

// The pad words of tk_dc_sw: three a player, four apart.
constexpr uint32_t held_word = 0, previous_word = 1, new_word = 2, player2_words = 4;
constexpr uint16_t pad_up = 0x1, pad_down = 0x2, pad_left = 0x4, pad_right = 0x8;
// Keyboard usage codes and kbd's bytes.
constexpr uint8_t key_up = 0x52, key_down = 0x51, key_left = 0x50, key_right = 0x4F, key_tab = 0x2B,
                  key_code_enter = 0x28, key_escape = 0x29;
constexpr uint32_t kbd_typed = 0, kbd_raw = 2, kbd_modifiers = 3;
constexpr uint8_t kbd_shift = 0x22;
constexpr int16_t first_repeat = 20, next_repeat = 10;

uint16_t pad_word(uint32_t i) {
  uint16_t v;
  memcpy(&v, tk_dc_sw + 2 * i, 2);
  return v;
}
void set_pad_word(uint32_t i, uint16_t v) { memcpy(tk_dc_sw + 2 * i, &v, 2); }

uint16_t pressed() { return pad_word(new_word); }
uint16_t held() { return pad_word(held_word); }

void cursor_sound() { net_call::Sound_Heart_SYSTEM(0, net_sound_cursor & 0xFF); }

// A check's cursor mode: back and forward bits (and keys), and whether it wraps.
struct lever_mode {
  uint16_t back, forward;
  uint8_t back_key, forward_key;
  bool wraps, vertical;
};
lever_mode mode_of(int32_t mode) {
  bool vertical = (mode & 0xFD) == 0;
  lever_mode m{};
  m.vertical = vertical;
  m.back = vertical ? pad_up : pad_left;
  m.forward = vertical ? pad_down : pad_right;
  m.back_key = vertical ? key_up : key_left;
  m.forward_key = vertical ? key_down : key_right;
  m.wraps = static_cast<uint32_t>(mode & 0xFF) < 2;
  return m;
}

enum class lever_dir { none, back, forward };

// The shared repeat rule: a new press sets the timer to 20, a running timer counts down and
// blocks the held directions, a held direction at 0 sets it to 10. keys: the arrow keys count.
lever_dir repeat_dir(int16_t& timer, const lever_mode& m, bool keys) {
  uint16_t n = pressed(), h = held();
  bool back_new = (n & m.back) != 0 || (keys && kbd[kbd_raw] == m.back_key);
  bool forward_new = (n & m.forward) != 0 || (keys && kbd[kbd_raw] == m.forward_key);
  if (back_new) {
    timer = first_repeat;
    return lever_dir::back;
  }
  if (forward_new) {
    timer = first_repeat;
    return lever_dir::forward;
  }
  if (timer != 0) {
    timer = static_cast<int16_t>(timer - 1);
    return lever_dir::none;
  }
  if ((h & m.back) != 0 || (keys && kbd[kbd_typed] == m.back_key)) {
    timer = next_repeat;
    return lever_dir::back;
  }
  if ((h & m.forward) != 0 || (keys && kbd[kbd_typed] == m.forward_key)) {
    timer = next_repeat;
    return lever_dir::forward;
  }
  return lever_dir::none;
}

// The screen's cursor byte, or 0 when its address is not module memory (the check then does
// nothing).
uint8_t* cursor_byte(uint32_t address) { return port_in_module(address, 1) ? port_at<uint8_t>(address) : nullptr; }

// The cursor's value for the move: a value above max counts as max.
uint8_t start_of(const uint8_t* cursor, uint8_t max) { return *cursor > max ? max : *cursor; }

// One plain move; true when the cursor moved.
bool plain_move(uint8_t* cursor, uint8_t max, const lever_mode& m, lever_dir d) {
  uint8_t v = start_of(cursor, max);
  if (d == lever_dir::back) {
    if (v == 0) {
      if (!m.wraps) return false;
      v = max;
    } else {
      v--;
    }
  } else {
    if (v == max) {
      if (!m.wraps) return false;
      v = 0;
    } else {
      v++;
    }
  }
  *cursor = v;
  return true;
}

int32_t lever(int16_t& timer, uint32_t cursor_at, int32_t max, int32_t mode, bool keys, bool sound) {
  uint8_t* cursor = cursor_byte(cursor_at);
  if (cursor == nullptr) return 0;
  lever_mode m = mode_of(mode);
  lever_dir d = repeat_dir(timer, m, keys);
  if (d == lever_dir::none) return 0;
  if (!plain_move(cursor, static_cast<uint8_t>(max), m, d)) return 0;
  if (sound) cursor_sound();
  return 1;
}

// The skip bytes of entries 0..count-1, or 0 when they are not module memory.
const uint8_t* skip_bytes(uint32_t skip, uint32_t count) {
  return port_in_module(skip, count) ? port_at<const uint8_t>(skip) : nullptr;
}

// The entry the skipping check moves to from v (equal to v when there is none).
uint8_t skip_target(uint8_t v, uint8_t max, const uint8_t* skip, const lever_mode& m, lever_dir d) {
  uint32_t steps = static_cast<uint32_t>(max) + 1;
  uint8_t t = v;
  if (d == lever_dir::back) {
    if (m.wraps) {
      for (uint32_t i = 0; i < steps; i++) {
        t = t == 0 ? max : static_cast<uint8_t>(t - 1);
        if (skip[t] == 0) return t;
      }
      return t;
    }
    for (int32_t e = v - 1; e >= 0; e--) {
      if (skip[e] == 0) return static_cast<uint8_t>(e);
    }
    return v;
  }
  for (uint32_t i = 0; i < steps; i++) {
    if (t == max) {
      if (m.wraps) {
        t = 0;
      } else {
        return t;  // clamped: the search ends at max whatever its skip byte says
      }
    } else {
      t++;
    }
    if (skip[t] == 0) return t;
  }
  return t;
}

}  // namespace

extern "C" {

void tk_sw_set() {
  for (uint32_t p = 0; p < 2; p++) {
    uint32_t base = p * player2_words;
    uint16_t now = Psw[p].sw, before = Psw[p].old;
    set_pad_word(base + held_word, now);
    set_pad_word(base + previous_word, before);
    set_pad_word(base + new_word, static_cast<uint16_t>(now & ~before));
  }
}

int32_t tk_sw_on_ck(int32_t bits) { return (pressed() & bits) != 0 ? 1 : 0; }
int32_t tk_pad_bit_ck(int32_t bits) { return tk_sw_on_ck(bits); }
int32_t tk_sw_new_ck(int32_t bits) { return (held() & bits) != 0 ? 1 : 0; }

int32_t tk_sw_OK_ck() { return kbd[kbd_raw] == key_code_enter || (pressed() & net_pad_ok) != 0 ? 1 : 0; }
int32_t tk_sw_CANCEL_ck() { return kbd[kbd_raw] == key_escape || (pressed() & net_pad_cancel) != 0 ? 1 : 0; }

int32_t tk_lever_ck(uint32_t cursor, int32_t max, int32_t mode) {
  return lever(tk_lever_ck_wait, cursor, max, mode, false, true);
}

int32_t tk_ns_lever_ck(uint32_t cursor, int32_t max, int32_t mode) {
  return lever(tk_ns_lever_ck_wait, cursor, max, mode, false, false);
}

int32_t tk_lever_ck3(uint32_t cursor, int32_t max, int32_t mode) {
  int16_t& timer = mode_of(mode).vertical ? tk_lever_ck3_wait_v : tk_lever_ck3_wait_h;
  return lever(timer, cursor, max, mode, true, true);
}

int32_t tk_lever_ck4(uint32_t cursor_at, int32_t max_in, int32_t mode, uint32_t skip_at) {
  uint8_t* cursor = cursor_byte(cursor_at);
  uint8_t max = static_cast<uint8_t>(max_in);
  const uint8_t* skip = skip_bytes(skip_at, static_cast<uint32_t>(max) + 1);
  if (cursor == nullptr || skip == nullptr) return 0;
  lever_mode m = mode_of(mode);
  lever_dir d = repeat_dir(wait__477, m, false);
  if (d == lever_dir::none) return 0;
  uint8_t v = start_of(cursor, max);
  uint8_t t = skip_target(v, max, skip, m, d);
  if (t == v) return 0;
  *cursor = t;
  cursor_sound();
  return 1;
}

int32_t tk_lever_ck_tou(uint32_t column_at, uint32_t row_at, int32_t columns_in, int32_t rows_in, uint32_t skip_at) {
  uint8_t* column = cursor_byte(column_at);
  uint8_t* row = cursor_byte(row_at);
  uint8_t columns = static_cast<uint8_t>(columns_in), rows = static_cast<uint8_t>(rows_in);
  uint32_t total = static_cast<uint32_t>(columns) * rows;
  const uint8_t* skip = skip_bytes(skip_at, total);
  if (column == nullptr || row == nullptr || skip == nullptr || columns == 0 || rows == 0) return 0;
  // The entries count two a row whatever columns says; a cursor past the grid is taken at its
  // last column or row, and an entry outside the table or the grid counts as unavailable.
  uint8_t col = *column >= columns ? static_cast<uint8_t>(columns - 1) : *column;
  uint8_t rw = *row >= rows ? static_cast<uint8_t>(rows - 1) : *row;
  auto available = [&](uint32_t e) { return e < total && (e & 1) < columns && e / 2 < rows && skip[e] == 0; };
  auto entry = [&]() { return static_cast<uint8_t>(col + 2 * rw); };
  auto moved = [&]() {
    *column = col;
    *row = rw;
    cursor_sound();
    return 1;
  };

  bool tab_new = kbd[kbd_raw] == key_tab;
  if (tab_new || (tk_lever_ck_tou_wait_tab == 0 && kbd[kbd_typed] == key_tab)) {
    tk_lever_ck_tou_wait_tab = tab_new ? first_repeat : next_repeat;
    bool backwards = (kbd[kbd_modifiers] & kbd_shift) != 0;
    uint32_t e = entry() < total ? entry() : total - 1;
    uint32_t t = e;
    for (uint32_t i = 0; i < total; i++) {
      t = backwards ? (t == 0 ? total - 1 : t - 1) : (t + 1 == total ? 0 : t + 1);
      if (available(t)) break;
    }
    if (t == e) return 0;
    col = static_cast<uint8_t>(t & 1);
    rw = static_cast<uint8_t>(t / 2);
    return moved();
  }
  if (tk_lever_ck_tou_wait_tab != 0) tk_lever_ck_tou_wait_tab = static_cast<int16_t>(tk_lever_ck_tou_wait_tab - 1);

  uint16_t n = pressed(), h = held();
  bool up = false, down = false;
  if ((n & pad_up) != 0 || kbd[kbd_raw] == key_up) {
    up = true;
    tk_lever_ck_tou_wait_v = first_repeat;
  } else if ((n & pad_down) != 0 || kbd[kbd_raw] == key_down) {
    down = true;
    tk_lever_ck_tou_wait_v = first_repeat;
  } else if (tk_lever_ck_tou_wait_v != 0) {
    tk_lever_ck_tou_wait_v = static_cast<int16_t>(tk_lever_ck_tou_wait_v - 1);
  } else if ((h & pad_up) != 0 || kbd[kbd_typed] == key_up) {
    up = true;
    tk_lever_ck_tou_wait_v = next_repeat;
  } else if ((h & pad_down) != 0 || kbd[kbd_typed] == key_down) {
    down = true;
    tk_lever_ck_tou_wait_v = next_repeat;
  }
  if (up || down) {
    if (up && rw == 0) {
      rw = static_cast<uint8_t>(rows - 1);
    } else if (down && rw == rows - 1) {
      rw = 0;
    } else {
      rw = static_cast<uint8_t>(up ? rw - 1 : rw + 1);
      if (!available(entry())) col = 0;
    }
    return moved();
  }

  bool left = false;  // else right
  if ((n & pad_left) != 0 || kbd[kbd_raw] == key_left) {
    left = true;
    tk_lever_ck_tou_wait_h = first_repeat;
  } else if ((n & pad_right) != 0 || kbd[kbd_raw] == key_right) {
    tk_lever_ck_tou_wait_h = first_repeat;
  } else if (tk_lever_ck_tou_wait_h != 0) {
    tk_lever_ck_tou_wait_h = static_cast<int16_t>(tk_lever_ck_tou_wait_h - 1);
    return 0;
  } else if ((h & pad_left) != 0 || kbd[kbd_typed] == key_left) {
    left = true;
    tk_lever_ck_tou_wait_h = next_repeat;
  } else if ((h & pad_right) != 0 || kbd[kbd_typed] == key_right) {
    tk_lever_ck_tou_wait_h = next_repeat;
  } else {
    return 0;
  }
  if (left) {
    col = static_cast<uint8_t>((col == 0 ? columns : col) - 1);
  } else if (col == columns - 1) {
    col = 0;
  } else {
    col = static_cast<uint8_t>(col + 1);
    if (!available(entry())) col = 0;
  }
  return moved();
}

}  // extern "C"
