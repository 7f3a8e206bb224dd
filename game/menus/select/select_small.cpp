// Small routines of the select screens, the name entry, the replay list, training and the fight
// bookkeeping: the groove and player step dispatchers, the name-entry kinds, the letter stepper,
// the replay-list cursor start, a change detector, the complete-win count, the difficulty level
// and the training defaults.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/table_call.h"

namespace {

constexpr int32_t name_codes = 91;
constexpr int32_t name_code_gap = 60;  // a code the name entry never offers
constexpr uint32_t replay_entries = 10;
constexpr uint32_t replay_entry_size = 20;
constexpr uint32_t replays_a_page = 3;
constexpr uint32_t train_defaults = 24;

// Eight training defaults from `from` on.
void train_defaults_copy(uint32_t from) {
  static_assert(sizeof CS_Train_Work >= train_defaults && sizeof train_def_tbl >= train_defaults);
  memcpy(CS_Train_Work + from, train_def_tbl + from, 8);
}

}  // namespace

extern "C" {

int32_t pl_select_grv_sub(PLW* p) {
  port_table_call<int32_t(PLW*)>(pl_sel_grv_sub_jmp__471, sel_work()->side_step[sel_side(p)], "pl_sel_grv_sub_jmp__471", p);
  return 0;
}

int32_t pl_select_pl_sub(PLW* p) {
  port_table_call<int32_t(PLW*)>(pl_sel_grv_sub_jmp__523, sel_work()->side_step[sel_side(p)], "pl_sel_grv_sub_jmp__523", p);
  return 0;
}

void name_entry_move(WORK* w) {
  switch (w->kind[3]) {
    case 0:
    case 1:
      sel_call::entry_mv00(w);
      return;
    case 2:
      sel_call::entry_mv02(w);
      return;
    case 3:
      sel_call::entry_mv03(w);
      return;
    default:
      return;
  }
}

int32_t SelCharcode(int32_t direction, int32_t code) {
  if (direction != 0) {
    int32_t r = (code + name_codes - 1) % name_codes;
    return r == name_code_gap ? name_code_gap - 1 : r;
  }
  int32_t r = (code + 1) % name_codes;
  return r == name_code_gap ? name_code_gap + 1 : r;
}

int32_t left_check() {
  uint32_t n = 0;
  while (n < replay_entries && ReplayInfo[n * replay_entry_size + 9] == 0) n++;
  gr_data_cnt = static_cast<uint8_t>(n);
  gr_data_ix = static_cast<uint8_t>(n % replays_a_page);
  gr_data_ptr = static_cast<uint8_t>(n / replays_a_page * replays_a_page);
  return 0;
}

int32_t status_check(PLW* p) {
  uint8_t now = p->reaction_402[3];  // +405
  if (p->element_running != 0 && p->element_running == now) return -1;
  p->element_running = now;
  return 0;
}

int32_t complete_check(PLW* winner) {
  SYSTEM_WORK* s = sys_work();
  bool counted = s->match_format == 1 ? static_cast<uint8_t>(s->rounds_to_win) == s->round_no + 1
                                      : winner->team_member == 0;
  if (counted) {
    s->straight_win = 1;
    s->straight_wins++;
  }
  return 0;
}

int32_t easy_boss_sel() {
  sys_work()->clear329 = 0;
  return 0;
}

int32_t point_change() {
  sys_work()->x258 = static_cast<uint8_t>(nando_point / 8);
  return 0;
}

int32_t player_set_def() {
  train_defaults_copy(8);
  return 0;
}

int32_t dummy_set_def() {
  train_defaults_copy(0);
  return 0;
}

}  // extern "C"
