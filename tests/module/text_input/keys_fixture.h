// A text entry fed by keyboard bytes: small key tables of known characters, the real keyboard
// input and line (the entry fixture's recorders unbound), and a recording of the line's font
// calls.
//
// Key tables (marker everywhere else): romaji: a -> 'a', k -> 'k', 1 -> １, - -> ー, @ -> ＠;
// romaji with Shift: a -> 'A'; kana layout page 0: a -> ち, page 1: a -> チ; page 2: a -> ａ.
// Half width: page 2: a, 1, -, space; with Shift: a -> A; page 3: a -> b.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/network_mode.h"
#include "tests/module/text_input/entry_fixture.h"
#include "tests/module/text_input/text_fixture.h"

namespace keys_test {

constexpr uint8_t code_a = 0x04, code_b = 0x05, code_k = 0x0E, code_1 = 0x1E, code_enter = 0x28, code_esc = 0x29,
                  code_bs = 0x2A, code_space = 0x2C, code_minus = 0x2D, code_at = 0x2F;
constexpr uint8_t ctrl = 0x01, shift = 0x02, alt = 0x04;
constexpr uint32_t entries = 0x39;

inline uint8_t zen[10][2 * entries];
inline uint8_t han[4][entries];

inline void put(uint32_t table, uint8_t code, const char* two) { memcpy(&zen[table][2 * code], two, 2); }

inline void key_tables() {
  for (auto& t : zen) {
    for (uint32_t e = 0; e < entries; e++) memcpy(&t[2 * e], "\x81\x40", 2);
  }
  memset(han, 0, sizeof han);
  put(4, code_a, "a\0");
  put(4, code_k, "k\0");
  put(4, code_1, "\x82\x50");
  put(4, code_minus, "\x81\x5b");
  put(4, code_at, "\x81\x97");
  put(9, code_a, "A\0");
  put(0, code_a, "\x82\xbf");
  put(1, code_a, "\x83\x60");
  put(2, code_a, "\x82\x81");
  han[0][code_a] = 'a';
  han[0][code_1] = '1';
  han[0][code_minus] = '-';
  han[0][code_space] = ' ';
  han[2][code_a] = 'A';
  han[1][code_a] = 'b';
  for (uint32_t t = 0; t < 10; t++) kbd_zen_dat[t] = port_addr(zen[t]);
  for (uint32_t t = 0; t < 4; t++) kbd_han_moji[t] = port_addr(han[t]);
}

// One call of the line's text routine: what was drawn, where, in which colour and scale.
struct piece {
  char text[40];
  float x, y, z, scale_x;
  int32_t colour;
  uint32_t length;
};
inline piece pieces[64];
inline int32_t piece_count, colour_now;
inline float scale_now = 1.0f;

inline void rec_colour(int32_t c) { colour_now = c; }
inline void rec_scale(float sx, float) { scale_now = sx; }
inline void rec_sprite(uint32_t, float x, float y, float z, uint32_t text) {
  if (piece_count < 64) {
    piece& p = pieces[piece_count];
    strncpy(p.text, port_at<char>(text), sizeof p.text - 1);
    p.text[sizeof p.text - 1] = 0;
    p.x = x, p.y = y, p.z = z, p.scale_x = scale_now;
    p.colour = colour_now;
    p.length = static_cast<uint32_t>(strnlen(port_at<char>(text), 256));
  }
  piece_count++;
}

inline void real_keyboard() {
  using port_test::unbind;
  unbind(text_entry::kbd_input);
  unbind(text_entry::kbd_input_sub);
  unbind(text_entry::disp_input);
  unbind(text_entry::key_l_cursor);
  unbind(text_entry::key_r_cursor);
}

// The entry fixture's fresh state with the real keyboard and line, the key and romaji tables
// and the font recorders.
inline void fresh() {
  entry_test::fresh();
  real_keyboard();
  text_test::tables();
  entry_test::tables();
  key_tables();
  port_test::bind(nm_call::nfSetColor, &rec_colour);
  port_test::bind(nm_call::nfSetScale, &rec_scale);
  port_test::bind(nm_call::nfDisp_Sprite, &rec_sprite);
  piece_count = 0;
  scale_now = 1.0f;
  memcpy(input_cursor_str, "|\0\0\0\0\0\0", 8);
}

// One frame with a key down (the bytes the keyboard service leaves in kbd), then one with it up.
inline int32_t key(uint8_t code, uint8_t mods = 0) {
  kbd[0] = kbd[2] = code;
  kbd[3] = mods;
  int32_t r = entry_test::frame(0);
  kbd[0] = kbd[2] = kbd[3] = 0;
  if (r == 0) r = entry_test::frame(0);
  return r;
}

inline const char* text(const uint8_t* buffer) { return reinterpret_cast<const char*>(buffer); }

}  // namespace keys_test
