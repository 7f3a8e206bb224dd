// The versus and replay result screens' model parts: the plates, the highlight bar that follows
// the selected menu line with its pulse, and each side's win, lose or draw label.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "port/runtime/ps2_float.h"

namespace {

// Roles by +35.
constexpr uint8_t role_plate = 0;
constexpr uint8_t role_bar = 1;
constexpr uint8_t role_label = 2;

constexpr int16_t pulse_half = 30;

// The result screen's scene model set: the record at byte 64 of model_work.
uint32_t scene_model_set() { return port_addr(&model_work[2]); }

void tint(PRESENT_WORK* p, float r, float g, float b) {
  p->colour[0] = r;
  p->colour[1] = g;
  p->colour[2] = b;
}

void plate(PRESENT_WORK* p) {
  if (p->phase != 0) return;
  p->shown = 1;
  p->phase = 1;
  p->model_no = p->kind;
  p->model_set = scene_model_set();
  if (p->kind != 1) return;
  p->alpha = 0.7f;
  tint(p, 0.149f, 0.066f, 0.0f);
  p->pos[2] = -100.0f;
  p->draw_flags |= draw_alpha | draw_colour | draw_depth;
}

// The bar's followed line is +34, its alpha step +92.
void bar(PRESENT_WORK* p) {
  if (p->phase == 0) {
    p->shown = 1;
    p->phase = 1;
    p->draw_flags |= draw_alpha | draw_colour | draw_depth;
    p->model_no = 3;
    p->pos[2] = -50.0f;
    p->vanish_style = sel_mode;
    p->model_set = scene_model_set();
  }
  if (p->phase == 1) {
    p->alpha = 1.0f;
    tint(p, 0.95f, 0.1f, 0.0f);
    p->frame = pulse_half;
    p->step[2] = ps2_float_div(1.0f, 30.0f);
    p->phase = 2;
  } else if (p->phase == 2) {
    p->alpha = ps2_float_sub_aligned(p->alpha, p->step[2]);
    int16_t was = p->frame;
    p->frame = static_cast<int16_t>(was - 1);
    if (was <= 1) {
      p->frame = pulse_half;
      p->step[2] = -p->step[2];
    }
  }
  // A new line moves the bar at once; the pulse starts again on the next frame.
  if (sel_mode != p->vanish_style) {
    p->vanish_style = sel_mode;
    p->phase = 1;
  }
  p->pos[1] = ps2_float_mul(ps2_float_value(ps2_float_from_int(sel_mode)), cursor_h);
}

// +34: 0 the winner, 1 the loser, 255 no winner; +32 the side.
void label(PRESENT_WORK* p) {
  if (p->phase != 0) return;
  p->shown = 1;
  p->phase = 1;
  p->draw_flags |= draw_colour | draw_depth;
  p->model_set = scene_model_set();
  uint8_t flag = p->vanish_style;
  // A flag outside the three colour entries reads as no winner.
  uint32_t entry = flag <= 1 ? flag : 2;
  p->model_no = static_cast<int16_t>(entry == 2 ? 7 : 4 + flag);
  const float* c = color_tbl__842 + 4 * entry;
  p->alpha = c[0];
  tint(p, c[1], c[2], c[3]);
  p->pos[0] = ps2_float_mul(40.0f, ps2_float_value(ps2_float_from_int(p->kind)));
}

}  // namespace

extern "C" {

// The move slot of the result screen parts; the work runner calls it as void(WORK*).
void dc15_mv(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->index) {
    case role_plate: plate(p); break;
    case role_bar: bar(p); break;
    case role_label: label(p); break;
    default: break;
  }
}

}  // extern "C"
