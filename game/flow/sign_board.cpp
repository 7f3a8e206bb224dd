// The sign boards' routines: building both boards with their three rows of twelve works,
// starting and ending a row, the glyph of every column, the slide of a row and the place of its
// columns, the pop-up marks, and queueing the clear bonuses at the round end.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"

using namespace hud;

namespace {

// This list holds both boards together with the 36 works of each board's rows.
constexpr uint32_t sign_list = 6;
constexpr uint32_t columns = 12;

// Row fields.
uint8_t& message_of(WORK* w) { return field<uint8_t>(w, 36); }
uint8_t& extra_of(WORK* w) { return field<uint8_t>(w, 37); }
int32_t& points_of(WORK* w) { return field<int32_t>(w, 144); }
uint32_t column_of(WORK* w) { return w->kind[0]; }
uint32_t row_of(WORK* w) { return w->kind[3]; }
uint32_t board_of(WORK* w) { return w->side; }

// Board fields.
uint32_t& head_slot(WORK* board, uint32_t row) { return field<uint32_t>(board, 160 + 4 * row); }
// The queue is a ring of sixteen entries in two parallel arrays, messages at +172 to +187 and
// points at +188 to +251, so both are written with the same index.
uint8_t& queue_message(WORK* board, uint32_t i) { return field<uint8_t>(board, 172 + i); }
int32_t& queue_points(WORK* board, uint32_t i) { return field<int32_t>(board, 188 + 4 * i); }
uint8_t& queue_write(WORK* board) { return field<uint8_t>(board, 253); }

bool pointless_message(uint32_t m) { return m >= 4 && m <= 17; }

// The player whose board a row belongs to: the opponent of the row's +24 player.
PLW* board_player(WORK* w) { return plw_at(plw_at(w->owner)->opponent); }

void glyph(WORK* w, int32_t number) { show_object(w, number); }
// n must be a single digit: 0 to 9 give 221 to 230, and 231 is already a sign glyph.
int32_t digit_glyph(uint32_t n) { return 221 + static_cast<int32_t>(n); }

const float* pos_entry(uint32_t index) { return &sign_pos_tbl[index * 3]; }

void set_velocity(WORK* w, const float* from, const float* to, float f) {
  for (uint32_t i = 0; i < 2; i++) w->rate[i] = fmul(f, fsub(to[i], from[i]));
}

void fly(WORK* w) {
  w->pos[0] = fadd(w->pos[0], w->rate[0]);
  w->pos[1] = fadd(w->pos[1], w->rate[1]);
}

void queue(WORK* board, uint8_t message, int32_t points) {
  uint8_t at = queue_write(board) & 15;
  queue_message(board, at) = message;
  queue_points(board, at) = points;
  queue_write(board) = static_cast<uint8_t>((at + 1) & 15);  // a full queue is overwritten
}

WORK* board_at(int32_t p) {
  if (p < 0 || p > 1 || ctrl_work[p] == 0) return nullptr;
  return work_at(ctrl_work[p]);
}

void end_active_rows(WORK* board) {
  for (uint32_t r = 0; r < 3; r++) {
    uint32_t head = head_slot(board, r);
    // A live row is only told to end here: its head goes to phase 2, while live and the columns
    // stay as they are.
    if (head != 0 && work_at(head)->live != 0) work_at(head)->phase = 2;
  }
}

// The eleven columns that follow a head in its list.
template <typename F>
void each_column(WORK* head, F f) {
  WORK* w = head;
  // The columns must stand right behind their head: d is the distance from it, not read from the
  // work, so a foreign work in between would be taken for a column.
  for (uint32_t d = 1; d < columns && w->next != 0; d++) {
    w = work_at(w->next);
    f(w, d);
  }
}

WORK* board_work(uint8_t index, PLW* watched) {
  WORK* board = Pull_work(nullptr, sign_list, pull_top);
  if (board == nullptr) return nullptr;
  ctrl_work[index] = port_addr(board);
  board->side = index;
  board->owner = port_addr(watched);
  board->move = port_slot_of(&sign_control);
  return board;
}

}  // namespace

extern "C" {

// Builds one row as a chain: each work is pulled with the one before it as reference, the order
// each_column walks. The first is the head and targets the board; the other eleven target the
// head. Null means the pool ran out before the twelfth.
WORK* pull_sign_sub(WORK* board, int32_t index, int32_t row) {
  uint32_t watched = port_addr(&player_work[index == 0 ? 1 : 0]);
  WORK* ref = board;
  WORK* head = nullptr;
  for (uint8_t d = 0; d < columns; d++) {
    WORK* w = Pull_work(ref, sign_list, pull_next);
    if (w == nullptr) return nullptr;
    if (d == 0) head = w;
    w->move = port_slot_of(&sign_mv);
    w->shown = 0;
    w->side = static_cast<uint8_t>(index);
    w->kind[0] = d;
    w->kind[3] = static_cast<uint8_t>(row);
    w->target = port_addr(d == 0 ? board : head);
    w->owner = watched;
    w->disp_flags |= 0x1;
    // On the second board only columns 0 and 5 take the half turn; turning the digit columns would
    // show their figures backwards.
    if (index == 1 && (d == 0 || d == 5)) {
      w->angle[1] = 180.0f;
      w->disp_flags |= 0x5;
    }
    ref = w;
  }
  return head;
}

void PullSign() {
  for (uint8_t b = 0; b < 2; b++) {
    WORK* board = board_work(b, &player_work[b == 0 ? 1 : 0]);
    if (board == nullptr) return;
    for (int32_t row = 2; row >= 0; row--) {
      WORK* head = pull_sign_sub(board, b, row);
      if (head == nullptr) return;
      head_slot(board, static_cast<uint32_t>(row)) = port_addr(head);
    }
  }
  player_work[0].sign_1339 = 255;
  player_work[1].sign_1339 = 255;
}

// Starts a row whose message and points are already in the head. The head is finished first
// because the columns copy live, message, extra byte and points from it.
void sign_type00_set(WORK* head) {
  SYSTEM_WORK* s = sys_work();
  head->shown = 1;
  head->live = 1;
  head->timer0 = 0;
  head->timer1 = 0;
  field<uint64_t>(head, 256) = 0;
  head->count143 = 0;
  set_scale(head, 1.0f, 1.0f, 1.0f);
  extra_of(head) = 0;
  head->disp_flags &= ~0x10u;

  uint32_t m = message_of(head);
  // This has to come before the glyphs are chosen and the points copied, or the row would show
  // them without the addition.
  add_gp_calc(head);  // the combo and no-points messages earn their points on top
  sign_mess_set(head, static_cast<int32_t>(m));

  bool counted = !pointless_message(m) && s->versus == 0 && board_player(head)->cpu == 0;
  each_column(head, [&](WORK* w, uint32_t d) {
    w->live = head->live;
    w->phase = 0;
    w->rtn[0] = 0;
    message_of(w) = static_cast<uint8_t>(m);
    extra_of(w) = extra_of(head);
    w->count143 = 0;
    points_of(w) = points_of(head);
    sign_mess_set(w, static_cast<int32_t>(m));
    if (d >= 2) w->shown = counted ? 1 : 0;
  });
}

// Puts a row to rest without giving its works back, so sign_type00_set can use the same twelve
// again. The message and points are kept.
void sign_type00_end(WORK* head) {
  head->phase = 0;
  head->rtn[0] = 0;
  head->live = 0;
  head->scale_y = 1.0f;
  head->shown = 0;
  head->count143 = 0;
  extra_of(head) = 0;
  head->disp_flags &= ~0x10u;
  each_column(head, [&](WORK* w, uint32_t) {
    w->live = head->live;
    w->shown = head->shown;
    message_of(w) = message_of(head);
    extra_of(w) = extra_of(head);
    points_of(w) = points_of(head);
    w->phase = 0;
    w->rtn[0] = 0;
    w->count143 = 0;
  });
}

// Chooses one column's glyph, showing points in whole hundreds. For 12300, h is 123: the sign goes
// in column 6 and the digits 1, 2, 3 in columns 7 to 9 as glyphs 222 to 224. Below 10000 the sign
// sits in column 7, and from 100000 in column 11, because column 6 then holds the leading digit.
void sign_mess_set(WORK* w, int32_t message) {
  uint32_t d = column_of(w);
  w->timer0 = 0;
  w->shown = 1;
  w->disp_flags &= ~0x10u;
  int32_t points = points_of(w);
  bool negative = points < 0;
  // Negating as unsigned keeps even the lowest int32_t defined, whose magnitude does not fit a
  // signed value.
  uint32_t v = negative ? 0u - static_cast<uint32_t>(points) : static_cast<uint32_t>(points);
  uint32_t h = v / 100;
  int32_t sign_glyph = negative ? 232 : 231;
  switch (d) {
    case 0: {
      // Each row has four table entries, the starts of both boards and then their ends: row 1 of
      // board 1 starts at entry 5 and ends at entry 7.
      const float* at = pos_entry(4 * row_of(w) + board_of(w));
      for (uint32_t i = 0; i < 3; i++) w->pos[i] = at[i];
      if (sys_work()->config_choice != 0) w->pos[1] = fsub(w->pos[1], 1.0f);
      glyph(w, sign_mes_mdl[2 * message]);
      break;
    }
    case 1: glyph(w, sign_mes_mdl[2 * message + 1]); break;
    case 2:
    case 3:
    case 4: w->shown = 0; break;
    case 5: glyph(w, negative ? 253 : 179); break;
    case 6:
      if (v < 10000) {
        w->shown = 0;
      } else {
        glyph(w, v < 100000 ? sign_glyph : digit_glyph(h / 1000));
      }
      break;
    case 7: glyph(w, v < 10000 ? sign_glyph : digit_glyph((h % 1000) / 100)); break;
    case 8: glyph(w, digit_glyph((h % 100) / 10)); break;
    case 9: glyph(w, digit_glyph(h % 10)); break;
    case 10: glyph(w, 233); break;
    default:
      if (v <= 99999) {
        w->shown = 0;
      } else {
        glyph(w, sign_glyph);
      }
      break;
  }
  // A computer's board shows its messages but no points.
  if (d >= 5 && board_player(w)->cpu != 0) w->shown = 0;
}

// Meant for columns 2 to 4: with a message other than 3 it hides whatever column it is given.
// Leading zeros stay hidden, so 7 shows only column 4, 105 shows all three and 0 shows none. Above
// 999 the first digit would leave glyphs 240 to 249.
void sign_num_set(WORK* w, int32_t n) {
  if (message_of(w) != 3) {
    w->shown = 0;
    return;
  }
  int32_t number;
  bool shown;
  switch (column_of(w)) {
    case 2:
      number = n / 100;
      shown = n >= 100;
      break;
    case 3:
      number = (n / 10) % 10;
      shown = n > 9;
      break;
    case 4:
      number = n % 10;
      shown = n != 0;
      break;
    default: return;
  }
  glyph(w, 240 + number);
  w->shown = shown ? 1 : 0;
  set_scale(w, 0.25f, 0.18f, 1.0f);
  w->disp_flags |= 0x10;
}

// Adds a fixed sixth of the way from start to end, so six calls complete the slide; the caller
// must count them, as nothing here stops it. Adding steps also preserves the lowering by 1 that
// sign_mess_set may have applied.
void sign_pos_calc(WORK* head) {
  uint32_t start = 4 * row_of(head) + board_of(head);
  const float* from = pos_entry(start);
  const float* to = pos_entry(start + 2);
  for (uint32_t i = 0; i < 3; i++) head->pos[i] = fadd(head->pos[i], fdiv(fsub(to[i], from[i]), 6.0f));
}

// Run this after the head has moved, or the columns trail it by a step. It overwrites the scale
// and the 0x10 flag that sign_num_set gives a column.
void sign_pos_calc_cw(WORK* w, WORK* head) {
  w->disp_flags = (w->disp_flags & ~0x10u) | (head->disp_flags & 0x10u);
  set_scale(w, head->scale_x, head->scale_y, head->scale_z);
  const float* offset = &(board_of(w) == 1 ? sign_ofst_pos1 : sign_ofst_pos)[column_of(w) * 3];
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = fadd(head->pos[i], offset[i]);
}

void sign_pit00_mv(WORK* w) {
  uint32_t r = w->kind[0];
  const float* init = &init_point__703[2 * r];
  const float* half = &half_point__704[2 * r];
  const float* end = &end_point__705[2 * r];
  switch (w->phase) {
    case 0:
      w->angle[1] = 0.0f;
      w->shown = 1;
      w->phase = 1;
      w->pos[0] = init[0];
      w->pos[1] = init[1];
      if (w->side == 1) {
        w->angle[1] = 180.0f;
        w->pos[0] = -w->pos[0];
      }
      w->timer0 = 4;
      w->disp_flags |= 0xD;
      set_velocity(w, init, half, 0.25f);
      glyph(w, 236);
      break;
    case 1: {
      fly(w);
      int16_t old = w->timer0;
      w->timer0 = static_cast<int16_t>(old - 1);
      // The timer starts at 4, so the fourth quarter step ends this leg; setting the half point
      // exactly then drops any rounding.
      if (old >= 2) break;
      w->angle[2] = 45.0f;
      w->phase = 2;
      w->pos[0] = half[0];
      w->pos[1] = half[1];
      set_velocity(w, half, end, 0.25f);
      w->timer0 = 4;
      break;
    }
    case 2:
      fly(w);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) Push_work(w);
      break;
    default: break;
  }
}

void sign_pit01_mv(WORK*) {}
void sign_pit02_mv(WORK*) {}
void sign_pit03_mv(WORK*) {}

// Phase 0 runs on into the first step. Twelve steps add 2 to the scale and 90 degrees to the
// angle, while alpha rises by a sixth for six steps and falls for six; the thirteenth call gives
// the work back.
void sign_pit04_mv(WORK* w) {
  if (w->phase == 0) {
    glyph(w, 202);
    w->rate[0] = fdiv(1.0f, 6.0f);
    w->rate[1] = 7.5f;
    w->rate[2] = fdiv(1.0f, 6.0f);
    w->alpha = 0.0f;
    w->timer0 = 12;
    w->phase = 1;
    w->disp_flags |= 0x20;
  }
  int16_t old = w->timer0;
  w->timer0 = static_cast<int16_t>(old - 1);
  if (w->timer0 < 0) {
    Push_work(w);
    return;
  }
  w->scale_x = fadd(w->scale_x, w->rate[0]);
  w->scale_y = fadd(w->scale_y, w->rate[0]);
  w->angle[2] = fadd(w->angle[2], w->rate[1]);
  w->alpha = fadd(w->alpha, w->rate[2]);
  if (old == 7) w->rate[2] = -w->rate[2];  // half way: the flash fades again
}

void sign_pit05_mv(WORK* w) {
  if (w->phase == 0) {
    w->timer0 = 24;
    w->phase = 1;
    w->tex_scroll[0] = 0.0f;
    w->alpha = 1.0f;
    w->rate[0] = fdiv(1.0f, 24.0f);
    w->rate[1] = -0.125f;
    w->pos[2] = -10.05f;
    w->disp_flags |= 0x4020;
    glyph(w, static_cast<int32_t>(w->kind[0]) + (w->kind[1] != 0 ? 250 : 218));
  }
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 < 0) {
    Push_work(w);
    return;
  }
  // The last part fades out: alpha loses an eighth a call and reaches 0 when the timer is 1.
  if (w->timer0 <= 8) w->alpha = fadd(w->alpha, -0.125f);
  w->tex_scroll[0] = fsub(w->tex_scroll[0], fdiv(1.0f, 24.0f));
}

void SignBoardSet(int32_t p, int32_t flag) {
  SYSTEM_WORK* s = sys_work();
  WORK* board = board_at(p);
  // board_at goes first because it rules out any p but 0 and 1 before player_work is indexed.
  if (board == nullptr || s->versus != 0 || player_work[p].cpu != 0) return;
  const int32_t* bonus = clr_bonus_wk;
  if (flag == 0) {
    queue(board, 27, bonus[0]);
    if (bonus[1] != 0) queue(board, 25, bonus[1]);
    if (bonus[2] != 0) queue(board, 29, bonus[2]);
  } else if (flag == 1) {
    if (bonus[3] != 0) queue(board, 28, bonus[3]);
    if (bonus[4] != 0) queue(board, 30, bonus[4]);
    if (s->past_limit != 0 && s->boss_beaten > 2) queue(board, 30, 300000);
  }
  end_active_rows(board);
}

// Ends the rows on view and leaves the queue alone, without the versus and computer checks of
// SignBoardSet.
void SignBoardErase(int32_t p) {
  WORK* board = board_at(p);
  if (board != nullptr) end_active_rows(board);
}

}  // extern "C"
