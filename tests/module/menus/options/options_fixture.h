// Shared set-up of the options tests: a clean menu with player 1 in control, recorders for the
// save, the save flow and the rumble, colour entries that tell 5, 7 and 8 apart, and small tables
// of the list and the game page.
#pragma once
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/options/options.h"
#include "tests/module/menus/menu_fixture.h"

namespace options_test {

inline int32_t save_calls, save_answer;
inline int32_t card_flow;
inline int32_t vib_calls, vib_pad, vib_pattern;

inline int32_t rec_save() {
  save_calls++;
  return save_answer;
}
inline int32_t rec_flow() { return card_flow; }
inline void rec_vib(int32_t pad, int32_t pattern) {
  vib_calls++;
  vib_pad = pad;
  vib_pattern = pattern;
}

// The red component of colour entry n stands for the entry.
inline float red_of(uint32_t n) { return 0.05f * static_cast<float>(n); }
inline uint32_t colour_entry(const WORK* w) { return static_cast<uint32_t>(lroundf(w->rgb[0] / 0.05f)); }

inline void tables() {
  for (uint32_t n = 0; n < 14; n++) {
    op_argb_tbl[4 * n] = 1.0f;
    op_argb_tbl[4 * n + 1] = red_of(n);
    op_argb_tbl[4 * n + 2] = op_argb_tbl[4 * n + 3] = 1.0f;
  }
  // List records: EXIT before the extra page.
  static const uint8_t pages[8] = {0, 1, 2, 3, 4, 5, 7, 6};
  memset(menu_set00_tbl1, 0, sizeof menu_set00_tbl1);
  menu_set00_tbl1[4] = 7;
  menu_set00_tbl1[12] = 8;
  menu_set00_tbl1[8] = 1;
  for (uint32_t k = 0; k < 8; k++) {
    memset(&menu_set00_tbl2[8 * k], 0, 8);
    menu_set00_tbl2[8 * k] = static_cast<uint8_t>(20 + k);
    menu_set00_tbl2[8 * k + 4] = pages[k];
  }
  memset(option_set_common_tbl, 0, sizeof option_set_common_tbl);
  for (uint32_t k = 0; k < 8; k++) {
    op_model_008_pos[2 * k] = -600.0f;
    op_model_008_pos[2 * k + 1] = 200.0f - 60.0f * static_cast<float>(k);
  }
  static const int8_t max[11] = {8, 5, 4, 3, 4, 3, 2, 2, 2, 2, 2};
  memcpy(game_option_max, max, 11);
  for (uint32_t k = 0; k < 13; k++) op_model_003_pos[k] = 150.0f - 40.0f * static_cast<float>(k);
}

// A clean options scene in file flow, player 1 in control, unchanged record.
inline SYSTEM_WORK* fresh_options() {
  SYSTEM_WORK* s = menu_test::fresh_menu();
  s->input_disp = 1;
  memset(CS_Option_Work, 0, sizeof CS_Option_Work);
  CS_Option_Work[12] = 1;
  memcpy(op_buff, CS_Option_Work, sizeof op_buff);
  op_his_clear = 0;
  save_calls = save_answer = 0;
  card_flow = 0;
  vib_calls = vib_pad = vib_pattern = 0;
  port_test::bind(option_call::AutoSave, rec_save);
  port_test::bind(option_call::save_card_flow, rec_flow);
  port_test::bind(option_call::Vib_req, rec_vib);
  tables();
  return s;
}

inline void release() {
  port_test::unbind(option_call::AutoSave);
  port_test::unbind(option_call::save_card_flow);
  port_test::unbind(option_call::Vib_req);
  menu_test::release();
}

// The works of list 3 of one kind (+35), in list order.
inline int32_t works_of_kind(uint8_t kind, WORK** out, int32_t max) {
  WORK* all[300];
  int32_t n = flow_test::list_works(3, all, 300), k = 0;
  for (int32_t i = 0; i < n; i++) {
    if (all[i]->kind[3] == kind && k < max) out[k++] = all[i];
  }
  return k;
}

// New presses of player 1 (and 2) for one call of `step`.
template <typename F>
inline void press(F step, uint16_t p1, uint16_t p2 = 0) {
  Psw[0].sw_new = p1;
  Psw[1].sw_new = p2;
  step();
  Psw[0].sw_new = Psw[1].sw_new = 0;
}

}  // namespace options_test
