// Shared set-up of the colour edit's tests: a clean menu with both pads, player 1 served, a small
// colour file where the free work area's colour file lies, the menu grid, window texts and the
// sounds caught; helpers for one frame of keys and the sounds and lines a frame gave.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "tests/module/menus/menu_fixture.h"

namespace colour_edit_test {

// Default set s, palette p, colour i of the test's colour file.
inline uint16_t file_colour(int32_t s, int32_t p, int32_t i) {
  return static_cast<uint16_t>(((s * 3 + i) & 31) << 10 | ((s + p * 7) & 31) << 5 | (i & 31));
}

// The colour file: its first word the offset (16) of eight sets of two palettes.
inline uint8_t colour_file[16 + 8 * 64];

inline void make_colour_file() {
  memset(colour_file, 0, sizeof colour_file);
  const uint32_t at = 16;
  memcpy(colour_file, &at, 4);
  for (int32_t s = 0; s < 8; s++) {
    for (int32_t p = 0; p < 2; p++) {
      for (int32_t i = 0; i < 16; i++) {
        const uint16_t c = file_colour(s, p, i);
        memcpy(colour_file + 16 + 64 * s + 32 * p + 2 * i, &c, 2);
      }
    }
  }
  // The colour edit finds the file 0x700000 past the free work area's address.
  RAM_FREE_WORK_START = port_addr(colour_file) - 0x700000u;
}

// Menu grid: row 0 {1}, row 1 {2, 3}, row 2 {4, 5, 3}, row 3 {7, 6}.
inline void make_menu() {
  static const uint8_t cells[12] = {1, 0, 0, 2, 3, 0, 4, 5, 3, 7, 6, 0};
  static const uint8_t widths[4] = {1, 2, 3, 2};
  memcpy(edit_menu_tbl__135, cells, 12);
  memcpy(emanu_xn__136, widths, 4);
  const uint8_t shifts[3] = {10, 5, 0};
  memcpy(shift_tbl, shifts, 3);
}

inline COLOR_EDIT_WORK* fresh() {
  menu_test::fresh_menu();
  sys_work()->input_disp = 1;
  for (uint32_t i = 0; i < 2; i++) player_work[i].psw = port_addr(&Psw[i]);
  memset(color_edit_work, 0, sizeof color_edit_work);
  memset(ColorRam, 0, sizeof ColorRam);
  memset(EditColor, 0, sizeof EditColor);
  memset(PlayerName, 0, sizeof PlayerName);
  memset(ColPlayer, 0, sizeof ColPlayer);
  memset(player_name_init_tbl, 0, sizeof player_name_init_tbl);
  memset(ce_mes_num_tbl, 0, sizeof ce_mes_num_tbl);
  memset(ce_mes_tbl, 0, sizeof ce_mes_tbl);
  port_ce_resume_step = 0;
  make_colour_file();
  make_menu();
  return cew();
}

// Keys of one frame: new presses of player 1 (also its held word) and auto-repeats.
inline void keys(uint16_t press, uint16_t repeat = 0, uint16_t held = 0) {
  Psw[0].sw_new = press;
  Psw[0].repeat = repeat;
  Psw[0].sw = press | held;
  flow_test::sound_count = 0;
  menu_test::new_frame();
}

inline void no_keys() { keys(0); }

// The ids of the frame's sound requests, "146 147" (empty when none).
inline const char* sound_ids() {
  static char text[64];
  text[0] = 0;
  for (int32_t i = 0; i < flow_test::sound_count && i < 8; i++) {
    char one[8];
    snprintf(one, sizeof one, i == 0 ? "%d" : " %d", flow_test::sounds[i].id);
    strcat(text, one);
  }
  return text;
}

// Line n of this frame's text queue.
struct queued_line {
  int32_t x, y, colour;
  const char* text;
};
inline queued_line queued(uint32_t n) {
  const uint8_t* e = game_tr_print_buff + 64 * n;
  int16_t xy[2];
  int32_t colour;
  memcpy(xy, e, 4);
  memcpy(&colour, e + 4, 4);
  return {xy[0], xy[1], colour, reinterpret_cast<const char*>(e + 8)};
}

// Eight name codes from a text, padded with spaces.
inline void set_name(uint8_t* name, const char* text) {
  const size_t n = strlen(text);
  for (size_t i = 0; i < 8; i++) name[i] = static_cast<uint8_t>(i < n ? text[i] - 32 : 0);
}

inline void done() { menu_test::release(); }

}  // namespace colour_edit_test
