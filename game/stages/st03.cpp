// Stage 0x03 turns on one clock: the stage routine advances it by a speed that changes every 90
// frames and wraps it at 21,600. Objects turn with it (one passing through coloured angle
// windows), turn once a cycle against it, or step their pictures at its speed; one of these hides
// or tints itself under the supers and finishing blows.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_math.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/ps2_float.h"

namespace {

float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float mul(float a, float b) { return ps2_float_mul(a, b); }
float div(float a, float b) { return ps2_float_div(a, b); }

// The routine's bytes in scroll_work: +64 (s16) the speed step, +66 (s16) the speed, +68 (s32)
// the frames into the step, +72 (f32) the clock.
constexpr uint32_t step_at = 64 - 61, speed_at = 66 - 61, frames_at = 68 - 61, clock_at = 72 - 61;
constexpr int32_t steps = 32, step_frames = 90;
constexpr float clock_cycle = 21600.0f;

template <typename T>
T state_get(uint32_t at) {
  T v;
  memcpy(&v, &stage_scroll()->stage_state[at], sizeof v);
  return v;
}
template <typename T>
void state_put(uint8_t* state, uint32_t at, T v) {
  memcpy(&state[at], &v, sizeof v);
}

float clock_now() { return state_get<float>(clock_at); }
int32_t speed_now() { return state_get<int16_t>(speed_at); }

int32_t base_model(const STAGE_WORK* w) { return static_cast<int8_t>(w->base_model); }

// The picture steps once every 14 - speed frames; `next` gives the step after +30.
template <typename Next>
void picture_step(STAGE_WORK* w, Next next) {
  w->counter = static_cast<int16_t>(w->counter + 1);
  if (w->counter < 14 - speed_now()) return;
  w->counter = 0;
  w->model = port_data_addr_model_work;
  next(w);
}

// A loop of +34 pictures; a count of 0 or below keeps picture 0.
void picture_loop(STAGE_WORK* w) {
  picture_step(w, [](STAGE_WORK* o) {
    const int32_t n = o->timer + 1;
    o->timer = static_cast<int16_t>(n >= static_cast<int8_t>(o->param) ? 0 : n);
    o->model_no = static_cast<uint16_t>(base_model(o) + o->timer);
  });
}

constexpr uint32_t window_records = port_data_size_st03_s051_chk / 8;
constexpr uint32_t colour_records = port_data_size_st03_s051_rgb / 12;

// The angle-window colour of kind 2 for the turn r; 1.0 outside the window or for a selector
// naming no record.
void window_colour(STAGE_WORK* w, float r) {
  for (float& c : w->colour) c = 1.0f;
  const int32_t selector = static_cast<int8_t>(w->param);
  const int32_t colour = selector / 4, window = selector % 4;
  if (colour < 0 || static_cast<uint32_t>(colour) >= colour_records || window < 0 ||
      static_cast<uint32_t>(window) >= window_records) {
    return;
  }
  const float* c = &st03_s051_rgb[3 * colour];
  const int16_t* edge = &st03_s051_chk[4 * window];
  const int32_t a = edge[0], b = edge[1], cc = edge[2], d = edge[3];
  const int32_t l = static_cast<int16_t>(360 + ps2_float_to_int(r));
  const int32_t x = (l - a) % 360;
  // The fade's sine of the fraction of a quarter turn.
  auto quarter = [](int32_t into, int32_t span) {
    const float part = div(stage_f32(into), stage_f32(span));
    return flSin(div(mul(mul(part, 90.0f), 3.1415927f), 180.0f));
  };
  if (x > 0 && x <= b - a) {
    const float s = quarter(x, b - a);
    for (int32_t k = 0; k < 3; k++) w->colour[k] = sub(1.0f, mul(sub(1.0f, c[k]), s));
  } else if (x > b - a && x <= cc - a) {
    for (int32_t k = 0; k < 3; k++) w->colour[k] = c[k];
  } else if (x > cc - a && x <= d - a) {
    const float s = quarter(x - (cc - a), d - cc);
    for (int32_t k = 0; k < 3; k++) w->colour[k] = add(c[k], mul(sub(1.0f, c[k]), s));
  }
}

}  // namespace

extern "C" {

void st03_move(uint32_t address) {
  uint8_t* state = stage_state_of(address);
  int32_t frames, step;
  int16_t step16;
  memcpy(&frames, &state[frames_at], 4);
  memcpy(&step16, &state[step_at], 2);
  step = step16;
  frames++;
  if (frames > step_frames - 1) {
    frames = 0;
    step = step + 1 >= steps ? 0 : step + 1;
  }
  state_put<int32_t>(state, frames_at, frames);
  state_put<int16_t>(state, step_at, static_cast<int16_t>(step));
  // The step stays 0..31 once it has moved; a step set from outside reads the first speed.
  const int32_t speed = step >= 0 && step < steps ? st03_mov_timer_tbl__82[step] : st03_mov_timer_tbl__82[0];
  state_put<int16_t>(state, speed_at, static_cast<int16_t>(speed));
  float clock;
  memcpy(&clock, &state[clock_at], 4);
  clock = add(clock, stage_f32(speed));
  if (clock >= clock_cycle) clock = sub(clock, clock_cycle);
  state_put<float>(state, clock_at, clock);
}

void st03_00_move(WORK*) {}

void st03_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->ang[0] = add(w->ang0[0], mul(0.1f, clock_now()));
}

void st03_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 0x40F;
  const float r = mul(0.1f, clock_now());
  w->ang[0] = add(w->ang0[0], r);
  window_colour(w, r);
}

void st03_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 0x0D;
  w->ang[1] = mul(clock_now(), -1.0f / 60.0f);
}

void st03_04_move(WORK* work) { picture_loop(stage_work_of(work)); }

void st03_05_move(WORK* work) {
  picture_step(stage_work_of(work), [](STAGE_WORK* o) {
    o->timer = static_cast<int16_t>(o->timer + 1 >= 6 ? 0 : o->timer + 1);
    o->model_no = static_cast<uint16_t>(base_model(o) + st03_s010_chr[o->timer]);
  });
}

void st03_06_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->shown = 0;
  const SYSTEM_WORK* sys = sys_work();
  if (sys->ko_hold != 0) return;  // the stage is not drawn under a full-screen super
  if (sys->finish_kind != 0) {
    bool super = false;
    for (uint32_t i = 0; i < 2; i++) {
      const PLW* p = &player_work[i];
      if (p->cc_flash == 0) continue;
      super = true;
      if (p->face_variant != 0) return;  // this super hides the stage
    }
    if (super) {
      w->shown = 1;
      w->colour[0] = 1.0f;
      w->colour[1] = 0.0f;
      w->colour[2] = 1.0f;
      w->draw_flags = 0x401;
      return;
    }
  }
  w->draw_flags = 1;
  w->shown = 1;
  picture_loop(w);
}

}  // extern "C"
