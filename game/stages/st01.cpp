// Stage 0x01 turns around one angle: the stage routine advances it, and the objects take their
// rotation from it, circle the origin against it, turn at their own speed or slide with the
// scroll.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {


// The stage angle, degrees, at scroll_work +72 (inside the routine's own bytes).
constexpr uint32_t angle_at = 72 - 61;
float stage_angle() {
  float a;
  memcpy(&a, &stage_scroll()->stage_state[angle_at], 4);
  return a;
}

// A math result rounded toward zero to f32, as the console's library gives it.
float toward_zero(double d) {
  float f = static_cast<float>(d);
  if (f != 0.0f && fabs(static_cast<double>(f)) > fabs(d)) {
    uint32_t bits;
    memcpy(&bits, &f, 4);
    bits -= 1;
    memcpy(&f, &bits, 4);
  }
  return f;
}

// A console value with exponent 255 is an ordinary (largest) number; the math library takes it
// as the largest finite f32 of its sign.
double ordinary(float v) {
  uint32_t bits;
  memcpy(&bits, &v, 4);
  if ((bits & 0x7F800000u) == 0x7F800000u) bits = (bits & 0x80000000u) | 0x7F7FFFFFu;
  memcpy(&v, &bits, 4);
  return static_cast<double>(v);
}

// The six-picture loop of kinds 03 and 04: a new model every 8 frames.
void six_pictures(STAGE_WORK* w) {
  w->model = port_data_addr_model_work;
  const int32_t t = stage_cycle(&w->counter, 48);
  w->model_no = static_cast<uint16_t>(w->base_model + t / 8);
}

}  // namespace

extern "C" {

void st01_move(uint32_t address) {
  SCROLL_WORK* sw = reinterpret_cast<SCROLL_WORK*>(port_at<uint8_t>(address));
  float a = ps2_float_add_aligned(stage_angle(), 0.1318359375f);
  if (a >= 360.0f) a = ps2_float_sub_aligned(a, 360.0f);
  memcpy(&sw->stage_state[angle_at], &a, 4);
}

void st01_00_move(WORK*) {}

void st01_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 4;
  w->ang[1] = stage_angle();
}

void st01_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 5;
  const int32_t t = stage_cycle(&w->counter, 3600);
  w->ang[1] = ps2_float_mul(stage_f32(t * static_cast<int8_t>(w->param)), 0.1f);
}

void st01_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  float& radius = w->ang[0];  // +124 and +132 are the object's own: no rotation is drawn
  float& start = w->ang[2];
  if (w->phase == 0) {
    w->draw_flags = 257;
    w->phase = 1;
    const float x0 = w->pos0[0], z0 = w->pos0[2];
    radius = toward_zero(sqrt(static_cast<double>(
        ps2_float_add_aligned(ps2_float_mul(x0, x0), ps2_float_mul(z0, z0)))));
    const float slope = ps2_float_div(-x0, z0);  // z0 = 0 saturates as the console's division does
    start = ps2_float_div(ps2_float_mul(toward_zero(atan(ordinary(slope))), 180.0f), 3.1415927f);
  }
  const float a = stage_radians(ps2_float_add_aligned(start, -stage_angle()));
  w->pos[0] = ps2_float_mul(radius, toward_zero(sin(static_cast<double>(a))));
  w->pos[2] = ps2_float_mul(radius, -toward_zero(cos(static_cast<double>(a))));
  six_pictures(w);
}

void st01_04_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 5;
  w->ang[1] = stage_angle();
  six_pictures(w);
}

void st01_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t i = static_cast<int8_t>(w->param);
  if (i < 0 || static_cast<uint32_t>(i) >= port_data_size_st01_05_limit_tbl / 4) {
    port_asm_hole("st01_05_limit_tbl");
    return;
  }
  const float part = ps2_float_div(stage_f32(stage_scroll()->x.whole), stage_f32(stage_scroll()->right_limit));
  w->pos[0] = ps2_float_add_aligned(w->pos0[0], ps2_float_mul(st01_05_limit_tbl[i], part));
}

}  // extern "C"
