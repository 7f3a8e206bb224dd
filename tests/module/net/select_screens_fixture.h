// Shared set-up of the select menu's own screens' tests: the network mode's doubles, the form's,
// grid's and rules index's tables as the synthetic disc lays them out, and frames of a screen
// driven by a pad word.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/net/select_screens.h"
#include "tests/module/net/network_mode_fixture.h"

namespace ss_test {

using namespace nm_test;

// A column 0-5 on page 0, 6-9 above the two buttons 10 and 11 on page 1; Tab goes round a page.
inline void form_tables() {
  static const uint8_t rows[12][7] = {
      {0, 0, 1, 0, 0, 1, 5},   {1, 0, 2, 1, 1, 2, 0},    {2, 1, 3, 2, 2, 3, 1},    {3, 2, 4, 3, 3, 4, 2},
      {4, 3, 5, 4, 4, 5, 3},   {5, 4, 5, 5, 5, 0, 4},    {6, 6, 7, 6, 6, 7, 11},   {7, 6, 8, 7, 7, 8, 6},
      {8, 7, 9, 8, 8, 9, 7},   {9, 8, 10, 9, 9, 10, 8},  {10, 9, 10, 10, 11, 11, 9}, {11, 9, 11, 10, 11, 6, 10},
  };
  memcpy(cursor_number_tbl, rows, sizeof cursor_number_tbl);
  for (int i = 0; i < 12; i++) {
    string_x_tbl[i] = 150.0f;
    string_y_tbl[i] = 120.0f + 40.0f * (i % 6);
  }
  strcpy(reinterpret_cast<char*>(entry_age_format), "%d");
  strcpy(reinterpret_cast<char*>(entry_age_format_wide), "%d");
  strcpy(reinterpret_cast<char*>(dummy_d_mail_yes), "YES");
  strcpy(reinterpret_cast<char*>(dummy_d_mail_no), "NO");
  memset(mail_check_tbl, 0, sizeof mail_check_tbl);
  mail_check_tbl['!' - 0x20] = static_cast<int8_t>(0x80);
  static const uint8_t cells[8] = {0, 0, 0, 0, 0, 0, 0, 1};
  memcpy(mess_in_ok_tbl__52, cells, sizeof cells);
}

// Sixteen sections of 1 + i % 4 pages, their counts kept past network_work's screen bytes.
inline void rules_tables() {
  uint8_t* counts = network_work + 800;
  for (uint32_t i = 0; i < rule_sections; i++) {
    counts[i] = static_cast<uint8_t>(1 + i % 4);
    sub_kiyaku_tbl[i] = port_addr(counts + i);
  }
}

inline void fresh_screens() {
  fresh();
  form_tables();
  rules_tables();
  memset(user_prof, 0, sizeof user_prof);
  memset(tmp_age, 0, sizeof tmp_age);
  memset(edit_serifu_work, 0, sizeof edit_serifu_work);
  memset(SerifuWork, 0, sizeof SerifuWork);
  memset(kbd, 0, sizeof kbd);
  mess_cur_x = mess_cur_y = 0;
  reguration_read_num = 0;
  COM_R_No_0 = 0;
  net_time_flag = 0;
  net_draw_skip = 0;
  game_trans_num = 0;
}

inline NW_MENU_WORK* work() { return net_menu_work(); }

// One frame of a screen with this frame's new presses; its result.
template <typename F>
inline int32_t frame(F screen, uint16_t bits = 0) {
  pad(bits);
  int32_t r = screen(port_data_addr_network_work);
  pad(0);
  return r;
}
template <typename F>
inline int32_t frames(F screen, int32_t n) {
  int32_t r = -1;
  for (int32_t i = 0; i < n; i++) r = frame(screen);
  return r;
}

}  // namespace ss_test
