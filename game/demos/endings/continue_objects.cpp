// The continue screen's objects after a loss: the base piece, the second piece and the three
// count-down digits drawn relative to the base piece, and the half-dark board behind them.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/sound/sound_requests.h"

namespace {

constexpr uint32_t parent_matrix = 188;
constexpr uint32_t matrix_of_piece = 192;

uint32_t& word(WORK* w, uint32_t offset) { return *reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(w) + offset); }
float& real(WORK* w, uint32_t offset) { return *reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(w) + offset); }

// A hidden continue object at the tail of list 5, placed by record `record` of the tables.
WORK* piece(uint8_t step, uint32_t record, uint32_t flags) {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return nullptr;
  w->shown = 0;
  w->move = port_slot_of(&cont_set_move);
  w->kind[3] = step;
  memcpy(w->pos, continue_pos + 3 * record, 12);
  memcpy(w->angle, continue_ang + 3 * record, 12);
  w->disp_flags = flags;
  w->model = port_addr(&model_work[5]);
  return w;
}

void child_of(WORK* w, WORK* base, int32_t model) {
  w->owner = port_addr(base);
  word(w, parent_matrix) = port_addr(base) + matrix_of_piece;
  w->frame_no = static_cast<int16_t>(model);
  w->speed_x = model;  // +144
  w->speed_y = model;  // +148
}

}  // namespace

extern "C" WORK* continue_set00() {
  VorqSnd_sl_vo_Req(0, 8);
  WORK* base = piece(1, 0, 0xF);
  if (base == nullptr) return nullptr;
  base->kind[0] = 0;
  base->frame_no = 0;
  WORK* last = piece(0, 3, 0x100F);
  if (last == nullptr) return nullptr;
  child_of(last, base, 1);
  for (uint8_t k = 0; k < 3; k++) {
    WORK* digit = piece(2, 3, 0x100F);
    if (digit == nullptr) return nullptr;
    digit->kind[0] = k;
    child_of(digit, base, continue_model_no[k]);
    real(digit, 112) = cont_mul_tbl[k];
    last = digit;
  }
  WORK* board = Pull_work(nullptr, 5, pull_end);
  if (board != nullptr) {
    board->shown = 1;
    board->move = port_slot_of(&fade_screen);
    board->alpha = 0.5f;
    board->rgb[0] = board->rgb[1] = board->rgb[2] = 0.0f;
    board->pos[2] = -12.0f;
    board->disp_flags = 0x40421;
    last = board;
  }
  VorqSnd_stream_play(22);
  return last;
}
