// The batch code's arithmetic that rounds toward zero, as the console's processor does: the
// sprite axes of exact sprites and the per-triangle set-up of exact triangles. This file is built
// with -ffp-contract=off -frounding-math so that the compiler neither fuses nor folds across the
// rounding mode set here.
#include <fenv.h>
#include <math.h>

#include "host/video/gpu_batch_exact.h"

namespace {

// Sets toward-zero rounding for its lifetime.
struct toward_zero {
  int saved;
  toward_zero() : saved(fegetround()) { fesetround(FE_TOWARDZERO); }
  ~toward_zero() { fesetround(saved); }
};

}  // namespace

void port_hal_sdl3_sprite_axis(float a, float b, float ta, float tb, float size, float out[4]) {
  toward_zero tz;
  volatile float d = b - a;
  float extent = fabsf(d);
  out[0] = isnan(a) ? b : (a < b ? a : b);
  out[1] = extent > 1.0f ? extent : 1.0f;
  volatile float p = ta * size;
  volatile float q = tb * size;
  out[2] = p;
  out[3] = q - p;
  if (!(out[1] >= 1.0f)) out[1] = 1.0f;  // a NaN extent
}

bool port_hal_exact_triangle_setup(const float x[3], const float y[3], port_hal_exact_setup* out) {
  toward_zero tz;
  volatile float a = y[1] - y[2];
  volatile float b = x[2] - x[1];
  volatile float c = y[2] - y[0];
  volatile float d = x[0] - x[2];
  volatile float ad = a * d;
  volatile float e = y[0] - y[2];
  volatile float det = fmaf(b, e, ad);
  if (!(fabsf(det) >= 0.001f)) return false;  // degenerate, or not a number
  volatile float inv = 1.0f / fabsf(det);
  out->a = a;
  out->b = b;
  out->c = c;
  out->d = d;
  out->sign = det < 0 ? -1.0f : 1.0f;
  out->inv = inv;
  return true;
}

float port_hal_tz_mul(float a, float b) {
  toward_zero tz;
  volatile float p = a * b;
  return p;
}
