// Shared set-up of the lobby boards' tests: the pieces of list 3 in order compared with a table,
// a pool with only a few works left, and recorders for the services the builders call by name.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/net/lobby_board_calls.h"
#include "tests/module/net/net_fixture.h"

namespace lobby_boards_test {

inline int32_t timer_calls, rest_calls, banner_calls, banner_arg, convert_calls, convert_bank;
inline void rec_timer() { timer_calls++; }
inline int32_t rec_rest() { return ++rest_calls, 0; }
inline void rec_banner(int32_t a) { banner_calls++, banner_arg = a; }
inline int32_t rec_convert(uint32_t bank) { return ++convert_calls, convert_bank = static_cast<int32_t>(bank), 0; }

// Fresh pools and records, the recorders bound, and every row of model set 1's position table at
// (number, -number, number / 4) so a piece placed at creation shows its row.
inline void fresh() {
  net_test::fresh();
  port_test::bind(lb_call::net_time_disp, &rec_timer);
  port_test::bind(lb_call::set_rest_time, &rec_rest);
  port_test::bind(lb_call::disp_1line_set, &rec_banner);
  port_test::bind(lb_call::nwChange_Html2CmString, &rec_convert);
  timer_calls = rest_calls = banner_calls = convert_calls = 0;
  banner_arg = convert_bank = -1;
  for (uint32_t r = 0; r < net_pos_rows; r++) {
    dc21_model_pos_tbl__57[3 * r] = static_cast<float>(r);
    dc21_model_pos_tbl__57[3 * r + 1] = -static_cast<float>(r);
    dc21_model_pos_tbl__57[3 * r + 2] = static_cast<float>(r) / 4;
  }
  bg_set_flag = 0;
  USER_RANK = 0;
  Rank_Old = 0;
  COM_R_No_1 = COM_R_No_2 = 0;
  CHAT_LOG_VIEW = 0;
  for (uint32_t r = 0; r < 20; r++) rank_set_tbl[r] = static_cast<int16_t>(110 + r);
}

// The pieces of list 3 from its top (at most 80).
inline int32_t pieces(NET_EFF** out) {
  uint32_t a[80];
  int32_t n = flow_test::list_walk(3, a, 80);
  for (int32_t i = 0; i < n; i++) out[i] = net_eff(work_at(a[i]));
  return n;
}

// A piece as a builder makes it.
struct made {
  int16_t number;
  void (*move)(WORK*);
  int8_t selector;
  uint8_t shown;
};

// Compares list 3 with the rows, in order; `only` rows when the pool was short.
inline void expect_pieces(const made* rows, int32_t count) {
  NET_EFF* got[80];
  int32_t n = pieces(got);
  EXPECT_EQ(n, count);
  for (int32_t i = 0; i < n && i < count; i++) {
    CASE("piece", i);
    EXPECT_EQ(got[i]->part, rows[i].number);
    EXPECT_EQ(got[i]->move, port_slot_of(rows[i].move));
    EXPECT_EQ(got[i]->kind, rows[i].selector);
    EXPECT_EQ(got[i]->shown, rows[i].shown);
  }
}

// Leaves `n` works in the pool.
inline void leave_free(int32_t n) {
  while (Pull_work(nullptr, 7, pull_end) != nullptr) {
  }
  for (int32_t i = 0; i < n; i++) Push_work(work_at(Work_chain_top[7]));
}

}  // namespace lobby_boards_test
