// The straight motions of the menu and demo objects: distance, start speed and acceleration of a
// braking or an accelerating move over n frames, and the per-frame step, on three-float vectors
// with the console's aligned addition.
#include "game/menus/select_items.h"
#include "port/runtime/ps2_float.h"

namespace {

// The distance units of speeds n, n - 1, ..., 1, kept to 16 bits as the game does (it wraps from
// n = 256).
float steps_of(int32_t n) {
  int16_t t = static_cast<int16_t>(n + n * (n - 1) / 2);
  return ps2_float_value(ps2_float_from_int(t));
}

}  // namespace

extern "C" {

int32_t dm09_dist_calc(float* out, float* from, float* to) {
  float d[3];
  for (int i = 0; i < 3; i++) d[i] = ps2_float_sub_aligned(to[i], from[i]);
  for (int i = 0; i < 3; i++) out[i] = d[i];
  return 0;
}

int32_t dm09_sp_calc_ss(float* distance, float* speed, float* accel, int32_t n) {
  float t = steps_of(n);
  float frames = ps2_float_value(ps2_float_from_int(n));
  for (int i = 0; i < 3; i++) {
    accel[i] = ps2_float_div(distance[i], t);
    speed[i] = ps2_float_mul(accel[i], frames);
    accel[i] = -accel[i];
  }
  return 0;
}

int32_t dm09_sp_calc_as(float* distance, float* speed, float* accel, int32_t n) {
  float t = steps_of(n);
  for (int i = 0; i < 3; i++) {
    float a = ps2_float_div(distance[i], t);
    speed[i] = a;
    accel[i] = a;
  }
  return 0;
}

int32_t dm09_pos_add(float* pos, float* speed, float* accel) {
  for (int i = 0; i < 3; i++) {
    pos[i] = ps2_float_add_aligned(pos[i], speed[i]);
    speed[i] = ps2_float_add_aligned(speed[i], accel[i]);
  }
  return 0;
}

}  // extern "C"
