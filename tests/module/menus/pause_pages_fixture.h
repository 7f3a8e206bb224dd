// Shared by the tests of the button configuration, the command list and the training pages: a
// fight paused by player 1 with the pages' own routines in their slots, a rumble recorder, and
// small row tables and labels.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_work.h"
#include "game/menus/train_work.h"
#include "tests/module/menus/pause_fixture.h"

namespace pages_test {

inline int32_t rumbles, rumble_pad, rumble_pattern;
inline int32_t font_colour;
inline float font_size, font_translucency;
inline void rec_size(float size) { font_size = size; }
inline void rec_translucency(float t) { font_translucency = t; }
inline void rec_colour(int32_t colour) { font_colour = colour; }
inline void rec_vib_req(int32_t pad, int32_t pattern) {
  rumbles++;
  rumble_pad = pad;
  rumble_pattern = pattern;
}

// Labels "B0".."B21" for btn_str1, "V0".."V15" for btn_str2, "T0".. for the training pages.
inline void button_tables() {
  for (uint32_t i = 0; i < 11; i++) {
    p03_key[i] = static_cast<uint8_t>(i);
    p03_key[11 + i] = static_cast<uint8_t>(11 + i);
    p03_max[i] = i < 8 ? 13 : (i == 8 ? 2 : 0);
    p03_top[i] = static_cast<int8_t>(i < 8 ? 0 : (i == 8 ? 13 : -1));
    p03_psy[i] = static_cast<uint8_t>(i < 9 ? i : i + 1);
  }
  char name[8];
  memset(btn_str1, 0, sizeof btn_str1);
  memset(btn_str2, 0, sizeof btn_str2);
  for (uint32_t i = 0; i < 22; i++) {
    snprintf(name, sizeof name, "B%u", i);
    btn_str1[i] = pause_test::put_text(512 + 8 * i, name);
  }
  for (uint32_t i = 0; i < 15; i++) {
    snprintf(name, sizeof name, "V%u", i);
    btn_str2[i] = pause_test::put_text(704 + 8 * i, name);
  }
  // Defaults: side 0 functions 0-7, side 1 7-0, vibration on for side 1 only.
  memset(option_init_tbl, 0, sizeof option_init_tbl);
  for (uint32_t k = 0; k < 8; k++) {
    option_init_tbl[32 + 2 * k] = static_cast<uint8_t>(k);
    option_init_tbl[48 + 2 * k] = static_cast<uint8_t>(7 - k);
  }
  option_init_tbl[7] = 2;
  memset(CS_Option_Work, 0, sizeof CS_Option_Work);
  for (uint32_t k = 0; k < 8; k++) {
    CS_Option_Work[32 + 2 * k] = 3;
    CS_Option_Work[48 + 2 * k] = 5;
  }
}

// A page of `rows` rows: every setting row has `count` values, the last two rows none.
inline void page_tables(uint8_t* max, int8_t* top, uint8_t* psy, uint32_t* str, uint32_t words, int32_t rows,
                        uint8_t count, uint32_t text_at) {
  memset(str, 0, 4 * words);
  char name[8];
  for (int32_t r = 0; r < rows; r++) {
    bool setting = r < rows - 2;
    max[r] = setting ? count : 0;
    top[r] = static_cast<int8_t>(setting ? rows : -1);
    psy[r] = static_cast<uint8_t>(r);
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(rows) + count && i < words; i++) {
    snprintf(name, sizeof name, "T%u", i);
    str[i] = pause_test::put_text(text_at + 6 * i, name);
  }
}

inline void training_tables() {
  page_tables(p07_max, p07_top, p07_psy, p07_str, sizeof p07_str / 4, 9, 13, 840);
  page_tables(p08_max, p08_top, p08_psy, p08_str, sizeof p08_str / 4, 6, 13, 980);
  page_tables(p09_max, p09_top, p09_psy, p09_str, sizeof p09_str / 4, 7, 8, 1120);
  for (uint32_t i = 0; i < 24; i++) train_def_tbl[i] = static_cast<uint8_t>(i % 3);
  train_def_tbl[2] = 3;  // the dummy under the CPU
}

// Paused by player 1 on `page` (after its first frame) in a game of `mode`.
inline CS_PAUSE* on_page(uint8_t page, uint8_t mode = 3) {
  CS_PAUSE* p = pause_test::fresh_pause(mode);
  button_tables();
  training_tables();
  namespace pc = pause_call;
  port_test::unbind(pc::CS_PauseMove03);
  port_test::unbind(pc::CS_PauseMove04);
  port_test::unbind(pc::CS_PauseMove07);
  port_test::unbind(pc::CS_PauseMove08);
  port_test::unbind(pc::CS_PauseMove09);
  port_test::bind(pc::Vib_req, rec_vib_req);
  port_test::bind(pc::nfSetSize, rec_size);
  port_test::bind(pc::nfSetTrnsl, rec_translucency);
  port_test::bind(menu_call::nfSetColor, rec_colour);
  font_colour = -1;
  font_size = font_translucency = 0.0f;
  rumbles = 0;
  rumble_pad = rumble_pattern = -1;
  memset(player_work[0].groove_props, 0, 4);
  memset(player_work[1].groove_props, 0, 4);
  memset(player_work[0].groove_props490, 0, 10);
  memset(player_work[1].groove_props490, 0, 10);
  player_work[0].groove_kind = player_work[1].groove_kind = 0;
  pause_test::frame(0x8000);
  for (int32_t n = 0; n < 10; n++) pause_test::frame();
  p->item_chosen = 1;
  p->pause_page = page;
  p->pause_step = 0;
  p->page_row = 0;
  pause_test::frame();
  scene_test::calls.clear();
  pause_test::sound_total = 0;
  return p;
}

inline void done() {
  port_test::unbind(pause_call::Vib_req);
  port_test::unbind(pause_call::nfSetSize);
  port_test::unbind(pause_call::nfSetTrnsl);
  port_test::unbind(menu_call::nfSetColor);
  pause_test::release();
}

// One frame with presses of both pads and the auto-repeat words.
inline void press(uint16_t p1 = 0, uint16_t p2 = 0) { pause_test::frame(p1, p2); }

}  // namespace pages_test
