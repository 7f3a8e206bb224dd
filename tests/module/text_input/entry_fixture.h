// A text entry under test: small keyboard tables of known characters, recorders for the
// keyboard input's callees and the sounds, and frames driven by the network pad word.
//
// Keys (entry = key - 10): page 0: 10 か, 11 あ, 12 は, 13 つ, 14 the marker, 62 ゛, 63 ゜,
// 69 う, every other key い; page 1: カ everywhere; pages 2 and 3: the full-width Ａ, and at
// half width the characters of `half_keys` from key 10 on. The cursor moves one key left or
// right and ten keys up or down; an edge leads back to the same key.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/text_entry.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/net/net_fixture.h"

namespace entry_test {

inline const char half_keys[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-#*a";
inline uint8_t zen_pages[4][128];
inline uint8_t han_pages[2][64];
inline const char ten_text[] = "\x82\xa9\x82\xaa\x82\xcd\x82\xce";
inline const char maru_text[] = "\x82\xcd\x82\xcf";
inline const char ko_text[] = "\x82\xa0\x82\x9f\x82\xc2\x82\xc1";
inline const char nn_h[] = "\x82\xf1";
inline const char nn_k[] = "\x83\x93";

constexpr uint8_t key_ka = 10, key_a = 11, key_ha = 12, key_tsu = 13, key_marker = 14, key_i = 15;

inline uint16_t held_now;
inline int32_t disp_calls, kbd_input_calls, kbd_sub_calls, cursor_calls;
inline void rec_disp() { disp_calls++; }
inline void rec_kbd_input() { kbd_input_calls++; }
inline void rec_kbd_sub() { kbd_sub_calls++; }
inline void rec_cursor() { cursor_calls++; }

inline void put_unit(uint8_t* page, uint32_t key, const char* two) { memcpy(page + 2 * (key - 10), two, 2); }

inline void tables() {
  for (uint32_t k = 0; k < 74; k++) {
    csr_pos_tbl[2 * k] = static_cast<int16_t>(4 * k);
    csr_pos_tbl[2 * k + 1] = static_cast<int16_t>(-2 * static_cast<int32_t>(k));
    csr_next[4 * k] = static_cast<uint8_t>(k == 0 ? 0 : k - 1);
    csr_next[4 * k + 1] = static_cast<uint8_t>(k == 73 ? 73 : k + 1);
    csr_next[4 * k + 2] = static_cast<uint8_t>(k < 10 ? k : k - 10);
    csr_next[4 * k + 3] = static_cast<uint8_t>(k + 10 > 73 ? k : k + 10);
    csr_pict_tbl[k] = static_cast<uint8_t>(k < 4 || k == 38 ? 5 : k == 69 || k == 70 || k == 73 ? 25 : k == 72 ? 6 : 4);
  }
  for (uint32_t k = 10; k < 74; k++) {
    put_unit(zen_pages[0], k, "\x82\xa2");
    put_unit(zen_pages[1], k, "\x83\x4a");
    put_unit(zen_pages[2], k, "\x82\x60");
    put_unit(zen_pages[3], k, "\x82\x60");
    uint32_t i = k - 10;
    han_pages[0][i] = han_pages[1][i] = i < sizeof half_keys - 1 ? static_cast<uint8_t>(half_keys[i]) : 'z';
  }
  put_unit(zen_pages[0], key_ka, "\x82\xa9");
  put_unit(zen_pages[0], key_a, "\x82\xa0");
  put_unit(zen_pages[0], key_ha, "\x82\xcd");
  put_unit(zen_pages[0], key_tsu, "\x82\xc2");
  put_unit(zen_pages[0], key_marker, "\x81\x40");
  put_unit(zen_pages[0], 62, "\x81\x4a");
  put_unit(zen_pages[0], 63, "\x81\x4b");
  put_unit(zen_pages[0], 69, "\x82\xa4");
  for (uint32_t p = 0; p < 4; p++) skb_zen_moji[p] = port_addr(zen_pages[p]);
  skb_han_moji[0] = port_addr(han_pages[0]);
  skb_han_moji[1] = port_addr(han_pages[1]);
  ten_moji = port_addr(ten_text);
  maru_moji = port_addr(maru_text);
  ko_moji = port_addr(ko_text);
  nn_tbl[0] = port_addr(nn_h);
  nn_tbl[1] = port_addr(nn_k);
  memcpy(kb_marker_str, "\x81\x40\0", 4);
}

// Fresh pools, recorders and tables, nothing held on the pad.
inline void fresh() {
  net_test::fresh();
  port_holes_reset();
  tables();
  port_test::bind(text_entry::disp_input, &rec_disp);
  port_test::bind(text_entry::kbd_input, &rec_kbd_input);
  port_test::bind(text_entry::kbd_input_sub, &rec_kbd_sub);
  port_test::bind(text_entry::key_l_cursor, &rec_cursor);
  port_test::bind(text_entry::key_r_cursor, &rec_cursor);
  disp_calls = kbd_input_calls = kbd_sub_calls = cursor_calls = 0;
  memset(kbd, 0, sizeof kbd);
  kbd_act_flag = 0;
  held_now = 0;
}

inline uint8_t caller[200];

// Starts an entry over `caller` holding `initial`.
inline KB_WORK* start(const char* initial, int32_t max_len, int32_t kind) {
  memset(caller, 0x5A, sizeof caller);
  memcpy(caller, initial, strlen(initial) + 1);
  kb_input_init(0, 0, static_cast<int32_t>(port_addr(caller)), max_len, kind);
  return &kb_work;
}

// The pad word as the network task writes it: held, held last frame, new presses.
inline void pad(uint16_t held) {
  uint16_t before = held_now;
  uint16_t pressed = static_cast<uint16_t>(held & ~before);
  tk_dc_sw[0] = static_cast<uint8_t>(held);
  tk_dc_sw[1] = static_cast<uint8_t>(held >> 8);
  tk_dc_sw[2] = static_cast<uint8_t>(before);
  tk_dc_sw[3] = static_cast<uint8_t>(before >> 8);
  tk_dc_sw[4] = static_cast<uint8_t>(pressed);
  tk_dc_sw[5] = static_cast<uint8_t>(pressed >> 8);
  held_now = held;
}

// One frame of the screen: the pad word, the entry, the objects' routines.
inline int32_t frame(uint16_t held) {
  pad(held);
  int32_t r = kb_input_sub();
  Work_move(3);
  return r;
}

// One press and release of a button.
inline int32_t tap(uint16_t bits) {
  int32_t r = frame(bits);
  if (r == 0) r = frame(0);
  return r;
}

// The decide button on a key.
inline int32_t press_key(uint8_t key) {
  kb_work.csr_key = key;
  return tap(text_entry::pad_decide);
}

inline bool text_is(const uint8_t* buffer, const char* expected) {
  return strcmp(reinterpret_cast<const char*>(buffer), expected) == 0;
}

}  // namespace entry_test
