// The game over's sand storm: one model of the scene's model set, drawn at a small offset that
// circles a little further every frame, so the whole picture drifts like blown sand. The scene
// that made the work ends it; the storm itself never does.
#include <math.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t storm_start = 0, storm_run = 1;
constexpr uint32_t storm_flags = 0x4001;  // translated by +256/+260, depth-sorted by +56
constexpr uint32_t storm_model_set = 64;  // the scene's model set, at model_work +64
constexpr int16_t storm_model = 65;
constexpr float storm_depth = -10.0f;
constexpr float storm_amplitude = 1.0f / 256.0f;
constexpr float storm_radius = 16.0f;
constexpr int16_t storm_turn = 512;  // degrees a frame; the 16-bit angle wraps after 128 frames
constexpr float pi = 3.14159265f;

float mul(float a, float b) { return ps2_float_mul(a, b); }

}  // namespace

extern "C" {

void sand_storm(WORK* w) {
  switch (w->phase) {
    case storm_start:
      w->timer1 = 0;
      w->phase = storm_run;
      w->rate[0] = w->rate[1] = storm_amplitude;
      w->shown = 1;
      w->frame_no = storm_model;
      w->pos[2] = storm_depth;
      w->model = port_data_addr_model_work + storm_model_set;
      w->disp_flags |= storm_flags;
      return;
    case storm_run: {
      float a = ps2_float_div(mul(static_cast<float>(w->timer1), pi), 180.0f);
      w->tex_scroll[0] = mul(w->rate[0], mul(storm_radius, sinf(a)));
      w->tex_scroll[1] = mul(w->rate[1], mul(storm_radius, cosf(a)));
      w->timer1 = static_cast<int16_t>(w->timer1 + storm_turn);
      return;
    }
    default:
      return;
  }
}

}  // extern "C"
