// Continue and game over: a player's participation moves into the continue countdown or back to
// the entry state, and the works of the continue and game-over screens are made and stepped:
// the continue fade, the number's flight, the flashes, the title halves and the run's groove
// points. Float steps follow the console float rules.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/flow_named.h"
#include "game/flow/sys.h"
#include "port/runtime/ps2_float.h"

namespace {

template <typename T>
T& field(WORK* w, uint32_t offset) {
  return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(w) + offset);
}

float& f32(WORK* w, uint32_t offset) { return field<float>(w, offset); }

float fsub(float a, float b) { return ps2_float_sub(a, b); }
float fadd(float a, float b) { return ps2_float_add(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }

// The continue and game-over screens draw from the model set 160 bytes into model_work.
uint32_t screen_model() { return port_addr(&model_work[5]); }

void set_model(WORK* w, int32_t n) {
  w->speed_x = n;  // +144
  w->frame_no = static_cast<int16_t>(n);
}

void set3(float* to, const float* from) { memcpy(to, from, 12); }

void set_scale(WORK* w, float x, float y, float z) {
  w->scale_x = x;
  w->scale_y = y;
  w->scale_z = z;
}

void white(WORK* w) {
  w->rgb[0] = 1.0f;
  w->rgb[1] = 1.0f;
  w->rgb[2] = 1.0f;
}

WORK* continue_piece() {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return nullptr;
  w->kind[3] = 3;
  w->shown = 0;
  w->move = port_slot_of(&cont_set_move);
  set3(w->pos, continue_pos + 9);
  set3(w->angle, continue_ang + 9);
  w->disp_flags = 0x100F;
  w->model = screen_model();
  w->timer0 = 0;
  return w;
}

void continue_piece_of(WORK* w, uint32_t owner, int32_t n) {
  w->owner = owner;
  field<uint32_t>(w, 188) = owner + 192;
  set_model(w, n);
  w->speed_y = n;  // +148
}

// A groove-points piece of the game-over screen at (x, y, -9.9).
WORK* points_piece(float x, float y, int32_t model) {
  WORK* w = Pull_work(nullptr, 5, pull_top);
  if (w == nullptr) return nullptr;
  w->move = port_slot_of(&gover_set_move);
  w->shown = 0;
  set3(w->angle, gover_ang + 15);
  w->disp_flags = 0x411;
  w->model = screen_model();
  w->kind[3] = 1;
  w->pos[0] = x;
  w->pos[1] = y;
  w->pos[2] = -9.9f;
  set_model(w, model);
  return w;
}

}  // namespace

extern "C" {

void to_continue_init(PLW* p) {
  p->continue_1390 = 0;
  p->survival_wins = 0;
  p->wins = 0;
  p->score = p->saved_score;
  int32_t n = static_cast<int8_t>(p->continues) + 1;
  p->continues = static_cast<uint8_t>(n > 9 ? 9 : n);
  ::cont_nando(p);
}

void to_continue_sub(PLW* p) {
  p->continue_count = 10;
  p->continue_frames = 80;
  p->participation = 2;
}

void to_over_sub(PLW* p) {
  p->game_over[0] = 10;
  p->game_over[1] = 10;
  p->continues = 0;
  p->participation = 3;
}

int32_t cont_player_id_return(WORK* w) {
  uint8_t k = sys_work()->cont_side;
  if (k == 3) return player_work[1].continue_count >= player_work[0].continue_count ? 1 : 0;
  if (k == 1 || k == 2) return k - 1;
  return w->char_id;
}

void cont_set_0002_sub(WORK* w) {
  int32_t s = cont_player_id_return(w);
  w->char_id = static_cast<uint8_t>(s);
  float frames = ps2_float_value(ps2_float_from_int(player_work[s & 1].continue_frames));
  int32_t digit = ps2_float_to_int(fdiv(frames, f32(w, 112))) % 10;
  w->model = screen_model();
  w->speed_y = w->speed_x + digit;
  w->frame_no = static_cast<int16_t>(w->speed_x + digit);
}

int32_t cont_fade_move(WORK* w) {
  uint8_t& step = w->rtn[1];  // +6
  if (step == 0) {
    w->timer0 = 80;
    step = 1;
    w->alpha = 1.0f;
    w->disp_flags |= 0x20;
    f32(w, 112) = 0.0125f;
    f32(w, 88) = fdiv(fsub(continue_ang[8], w->angle[1]), 80.0f);
  }
  if (step == 1) {
    int16_t t = w->timer0;
    w->timer0 = static_cast<int16_t>(t - 1);
    if (t <= 1) {
      w->alpha = 0.0f;
      step = 2;
      return 1;
    }
    w->angle[1] = fadd(w->angle[1], f32(w, 88));
    w->alpha = fsub(w->alpha, f32(w, 112));
    return 0;
  }
  return step == 2 ? 1 : 0;
}

void cont_num_move(WORK* w) {
  uint8_t& step = w->rtn[2];  // +7
  if (step == 0) {
    w->timer0 = 400;
    step = 1;
    f32(w, 84) = fdiv(fsub(continue_pos[3], w->pos[0]), 400.0f);
    f32(w, 88) = fdiv(fsub(continue_pos[4], w->pos[1]), 400.0f);
    f32(w, 92) = fdiv(fsub(continue_pos[5], w->pos[2]), 400.0f);
    f32(w, 116) = fdiv(fsub(continue_ang[4], w->angle[1]), 400.0f);
  }
  if (step != 1) return;
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 < 0) {
    step = 2;
    return;
  }
  w->pos[0] = fadd(w->pos[0], f32(w, 84));
  w->pos[1] = fadd(w->pos[1], f32(w, 88));
  w->pos[2] = fadd(w->pos[2], f32(w, 92));
  w->angle[1] = fadd(w->angle[1], f32(w, 116));
}

void continue_fade() {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return;
  w->rgb[1] = 0.0f;
  w->rgb[2] = 0.0f;
  w->alpha = 0.5f;
  w->rgb[0] = 0.0f;
  w->pos[2] = -12.0f;
  w->disp_flags = 0x40421;
  w->shown = 1;
  w->move = port_slot_of(&fade_screen);
}

void continue_set01(WORK* from) {
  uint32_t owner = from->owner;
  int32_t n = from->speed_y + 40;  // the lit picture of the piece's current one
  if (WORK* w = continue_piece()) continue_piece_of(w, owner, n);
}

void continue_set02(WORK* owner) {
  if (WORK* w = continue_piece()) continue_piece_of(w, port_addr(owner), 254);
}

void gemeover_set00() {
  for (uint32_t half = 0; half < 2; half++) {
    WORK* w = Pull_work(nullptr, 5, pull_top);
    if (w == nullptr) return;
    w->kind[3] = 0;
    w->shown = 0;
    w->move = port_slot_of(&gover_set_move);
    w->kind[0] = static_cast<uint8_t>(half);
    w->timer0 = 0;
    w->disp_flags = 0x15;
    w->model = screen_model();
    set3(w->pos, gover_pos + 9 * half);
    set3(w->angle, gover_ang + 9 * half);
    set3(&w->scale_x, gover_scl + 9 * half);
    set_model(w, static_cast<int32_t>(248 + half));
  }
}

void gemeover_set01() {
  SYSTEM_WORK* s = sys_work();
  if (s->no_part != 0 || s->versus != 0 || s->game_mode == 1) return;
  for (uint32_t k = 0; k < 8; k++) {
    WORK* w = points_piece(gpresult_pos[k], -3.66f, gp_model_no[k]);
    if (w == nullptr) return;
    set_scale(w, 0.63f, 0.63f, 0.63f);
    w->rgb[2] = 0.0f;
    w->rgb[0] = 1.0f;
    w->rgb[1] = 1.0f;
  }
  int32_t v = gover_gp;
  if (v < 0) {
    WORK* w = points_piece(-3.024f, -5.0f, 157);
    if (w == nullptr) return;
    set3(&w->scale_x, gpnum_scl);
    white(w);
  }
  // The magnitude as unsigned, so the most negative value shows its digits too.
  uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  uint32_t power = 1000000;
  for (uint32_t j = 0; j < 7; j++, power /= 10) {
    uint32_t digit = m / power % 10;
    WORK* w = points_piece(gpnum_pos[j], -5.0f, static_cast<int32_t>(110 + digit));
    if (w == nullptr) return;
    set3(&w->scale_x, gpnum_scl + 3 * j);
    white(w);
    m -= power * digit;
  }
  WORK* w = points_piece(3.496f, -5.0f, 158);
  if (w == nullptr) return;
  set3(&w->scale_x, gpnum_scl);
  white(w);
}

}  // extern "C"
