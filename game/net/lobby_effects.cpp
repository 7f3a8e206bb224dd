// Small set-ups of the lobby screens: the automatic-fight notice, the automatic-selection mark,
// the publisher's information screen, the connection mark, the rank-change presentation, the
// download progress bar and the default place of a piece. Each makes its pieces and returns; a
// piece the pool cannot make is left out with what would have been set on it.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_board_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t ranks = 20;
constexpr uint32_t cube_rows = 8, cube_row_bytes = 28;
constexpr float bar_full = 100.0f, bar_erased = 255.0f, bar_stops = 200.0f;
constexpr uint32_t largest_console_float = 0x7FFFFFFF;

NET_EFF* piece(int32_t number, void (*move)(WORK*)) {
  WORK* w = tk_eff_set(1, number, port_slot_of(move));
  return w == nullptr ? nullptr : net_eff(w);
}

// A piece of the rank presentation: hidden until its start delay has run.
NET_EFF* rank_piece(int32_t number, void (*move)(WORK*), int16_t delay) {
  NET_EFF* e = piece(number, move);
  if (e == nullptr) return nullptr;
  e->shown = 0;
  e->delay = delay;
  return e;
}

// A rank's emblem: ranks past the table show the last one's.
int32_t rank_emblem(uint32_t rank) { return rank_set_tbl[rank < ranks ? rank : ranks - 1]; }

// Cube i of the presentation, flying from the rank-up or rank-down emblem by row i of its table.
void cube(uint32_t i, int32_t number, const NET_EFF* emblem) {
  NET_EFF* e = rank_piece(number, &dm09_00_move, rank_start_tbl[3]);
  if (e == nullptr) return;
  struct {
    int16_t timer, timer2;
    float at[3], scale[3];
  } row;
  static_assert(sizeof row == cube_row_bytes);
  memcpy(&row, rank_cube_tbl + cube_row_bytes * i, sizeof row);
  e->flags = eff_placed | eff_scaled | eff_alpha;
  e->kind = static_cast<int8_t>(i);
  e->parent = emblem != nullptr ? port_addr(emblem) : 0;
  e->timer = row.timer;
  e->timer2 = row.timer2;
  memcpy(&e->x, row.at, sizeof row.at);
  memcpy(&e->sx, row.scale, sizeof row.scale);
}

// An unsigned count as a float, truncated toward zero (the console's conversion).
float truncated_float(uint32_t v) {
  uint32_t bits = 32;
  while (bits > 0 && (v >> (bits - 1)) == 0) bits--;
  if (bits > 24) v = v >> (bits - 24) << (bits - 24);
  return static_cast<float>(v);
}

// A console float's place in the order of values: exponent 255 is an ordinary exponent there, so
// the patterns a host reads as NaN order as the largest magnitudes.
int64_t console_order(float f) {
  uint32_t p = ps2_float_bits(f);
  int64_t magnitude = p & 0x7FFFFFFF;
  return (p & 0x80000000) != 0 ? -magnitude : magnitude;
}

}  // namespace

extern "C" {

// The automatic-fight notice: dialog 12 over the waiting (kind 1) or joining (kind 2) mark, with
// its two answers and cursor on the owner's choice.
int32_t nwSetEff_AutoFight(int32_t kind, uint32_t owner) {
  dialog_act = 1;
  dialog_flag = 255;
  tk_bg_set();
  if (kind == 1) piece(29, &tk_eff_dummy);
  if (kind == 2) piece(30, &tk_eff_dummy);
  tk_disp_dialog(12);
  static const int32_t answers[2] = {55, 170};
  for (int8_t k = 0; k < 2; k++) {
    NET_EFF* e = piece(answers[k], &tk_dialog_mv02_0032E100);
    if (e == nullptr) continue;
    e->item = k;
    e->kind = static_cast<int8_t>(kind);
    e->link = owner;
  }
  NET_EFF* cursor = piece(27, &tk_dialog_mv03_0032E240);
  if (cursor != nullptr) cursor->link = owner;
  lb_call::net_time_disp();
  return 0;
}

int32_t nwSetEff_AutoSelectMark(int32_t value) {
  NET_EFF* e = piece(177, &tk_eff_mv7);
  if (e == nullptr) return 0;
  e->shown = 0;
  e->item = static_cast<int8_t>(value);
  return 0;
}

// The publisher's information: its text (the lobby's) over the screen's picture.
int32_t nwSetEff_OrvaneInfomation() {
  tk_bg_set();
  NET_EFF* text = piece(8, &tk_eff_moji);
  if (text != nullptr) text->kind = 2;
  NET_EFF* picture = piece(24, &tk_eff_dummy);
  if (picture != nullptr) picture->y = 15.0f;
  lb_call::net_time_disp();
  return 0;
}

// The connection mark of dialog `value`; it goes when that dialog closes.
int32_t nwSetEff_ConnectChar(int32_t value) {
  bool dial = value == 24;
  WORK* w = tk_eff_set2(dial ? 2 : 4, port_slot_of(&tk_dialog_mv04));
  if (w == nullptr) return 0;
  NET_EFF* e = net_eff(w);
  e->item = static_cast<int8_t>(value);
  e->kind = dial ? 0 : 1;
  e->shown = 0;
  return 0;
}

// The rank change: the old and new emblems, the rank-up (direction 1) or rank-down (0) emblem
// and its eight cubes, each starting after its delay.
int32_t nwSetEff_RankUpDown(int32_t direction) {
  rank_piece(rank_emblem(Rank_Old), &tk_rank_mark, rank_start_tbl[0]);
  rank_piece(rank_emblem(USER_RANK), &tk_rank_mark2, rank_start_tbl[1]);
  const NET_EFF* emblem = rank_piece(106 + direction, &tk_rankup_eff, rank_start_tbl[2]);
  for (uint32_t i = 0; i + 1 < cube_rows; i++) cube(i, 9, emblem);
  cube(cube_rows - 1, direction == 1 ? 42 : 186, emblem);
  lb_call::net_time_disp();
  return 0;
}

// The download bar: the percentage and the bar, both reading the fill; a step of 100 / maximum.
int32_t nwInit_ProgressBar(uint32_t maximum) {
  uint32_t owner = port_addr(&progress_bar_ptr);
  NET_EFF* number = piece(41, &tk_bar_mv);
  if (number != nullptr) number->link = owner;
  NET_EFF* bar = piece(40, &tk_bar_mv);
  if (bar != nullptr) {
    bar->kind = 1;
    bar->link = owner;
    bar->sx = 0.0f;
    bar->sy = bar->sz = 1.0f;
    bar->x = -120.0f;
    bar->flags |= eff_scaled;
  }
  // The quotient rounded to nearest, as the host's single-precision division gives it.
  progress_rate = maximum == 0 ? ps2_float_value(largest_console_float) : bar_full / truncated_float(maximum);
  progress_bar_ptr = 0.0f;
  return 0;
}

// One step more, never past full; an erased bar stays erased.
int32_t nwAdd_ProgressBar() {
  float p = progress_bar_ptr;
  if (console_order(p) > console_order(bar_stops)) return 0;
  float next = ps2_float_add(p, progress_rate);
  progress_bar_ptr = console_order(next) < console_order(bar_full) ? next : bar_full;
  return 0;
}

int32_t nwSetMax_ProgressBar() {
  progress_bar_ptr = bar_full;
  return 0;
}

int32_t nwErase_ProgressBar() {
  progress_bar_ptr = bar_erased;
  return 0;
}

int32_t nwSet_ModelDefaultPos(WORK* piece, int32_t set, int32_t number) {
  net_default_place(piece, set, number);
  return 0;
}

}  // extern "C"
