// Toward-zero arithmetic of the batch code (host/video/gpu_batch_exact.cpp).
#pragma once

struct port_hal_exact_setup {
  float a, b, c, d, sign, inv;
};

// {min(a, b) (b when a is not a number), max(|b - a|, 1), ta x size, tb x size - ta x size}.
void port_hal_sdl3_sprite_axis(float a, float b, float ta, float tb, float size, float out[4]);
// The edge terms of an exact triangle; false when |det| is below 0.001 (or not a number).
bool port_hal_exact_triangle_setup(const float x[3], const float y[3], port_hal_exact_setup* out);
// a x b rounded toward zero.
float port_hal_tz_mul(float a, float b);
