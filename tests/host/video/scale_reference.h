// The software path's scale worked out one destination pixel at a time, and the noise frames its
// tests scale: what the vector kernels and the window's pixels are held to.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "host/video/frame_scale.h"

namespace scale_reference {

constexpr uint8_t O = host_scale_opaque;

inline int lerp(int a, int b, int f) { return a + (((b - a) * f + 64) >> 7); }

// Destination position d of n over a source of m: the two source positions and the 7-bit weight.
struct sample {
  int first, second, weight;
};

inline sample linear_sample(int d, int n, int m) {
  long long p = (2LL * d + 1) * m * 128 / (2LL * n) - 64;
  if (p < 0) return {0, m > 1 ? 1 : 0, 0};
  int i = static_cast<int>(p / 128), f = static_cast<int>(p % 128);
  if (i >= m - 1) return {m - 1, m - 1, 0};
  return {i, i + 1, f};
}

inline int nearest_of(int d, int n, int m) { return static_cast<int>((2LL * d + 1) * m / (2LL * n)); }

// The reference: each destination pixel worked out alone.
inline std::vector<uint8_t> reference(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh, bool linear,
                               const uint8_t order[4]) {
  std::vector<uint8_t> out(static_cast<size_t>(dw) * dh * 4);
  for (int dy = 0; dy < dh; dy++)
    for (int dx = 0; dx < dw; dx++)
      for (int k = 0; k < 4; k++) {
        uint8_t& o = out[(static_cast<size_t>(dy) * dw + dx) * 4 + k];
        if (order[k] == O) {
          o = 255;
          continue;
        }
        auto at = [&](int x, int y) { return src[(static_cast<size_t>(y) * sw + x) * 4 + order[k]]; };
        if (!linear) {
          o = at(nearest_of(dx, dw, sw), nearest_of(dy, dh, sh));
          continue;
        }
        sample sx = linear_sample(dx, dw, sw), sy = linear_sample(dy, dh, sh);
        int top = lerp(at(sx.first, sy.first), at(sx.second, sy.first), sx.weight);
        int bottom = lerp(at(sx.first, sy.second), at(sx.second, sy.second), sx.weight);
        o = static_cast<uint8_t>(lerp(top, bottom, sy.weight));
      }
  return out;
}

inline std::vector<uint8_t> noise(int w, int h, uint32_t seed) {
  std::vector<uint8_t> v(static_cast<size_t>(w) * h * 4);
  for (uint8_t& b : v) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return v;
}

}  // namespace scale_reference
